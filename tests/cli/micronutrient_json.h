#pragma once

#include <string>

namespace mw::cli::test_support {

// The micronutrient keys of the JSON and CSV outputs, in their order.
inline constexpr const char* kMicronutrientKeys[] = {"fiber_g",
                                                     "sugars_g",
                                                     "saturated_fat_g",
                                                     "monounsaturated_fat_g",
                                                     "polyunsaturated_fat_g",
                                                     "cholesterol_mg",
                                                     "sodium_mg",
                                                     "potassium_mg",
                                                     "calcium_mg",
                                                     "iron_mg",
                                                     "magnesium_mg",
                                                     "zinc_mg",
                                                     "phosphorus_mg",
                                                     "vitamin_a_iu",
                                                     "vitamin_c_mg",
                                                     "vitamin_d_iu",
                                                     "vitamin_e_mg",
                                                     "vitamin_k_ug",
                                                     "thiamin_mg",
                                                     "riboflavin_mg",
                                                     "niacin_mg",
                                                     "vitamin_b6_mg",
                                                     "folate_ug",
                                                     "vitamin_b12_ug"};

// {"fiber_g":value,…} with every key holding the same JSON value.
inline std::string MicronutrientObjectOf(const std::string& value)
{
    std::string object;
    for (const char* key : kMicronutrientKeys)
        object += (object.empty() ? "{\"" : ",\"") + std::string(key) + "\":" + value;
    return object + "}";
}

// The members a food without micronutrient data has in food show.
inline std::string NoMicronutrients()
{
    return "\"micronutrients\":" + MicronutrientObjectOf("null");
}

// The members of a sum of entries that know no micronutrient, with the comma before them.
inline std::string UnknownMicronutrientSums()
{
    return ",\"micronutrients\":" + MicronutrientObjectOf("null") +
           ",\"micronutrients_known_g\":" + MicronutrientObjectOf("0");
}

} // namespace mw::cli::test_support
