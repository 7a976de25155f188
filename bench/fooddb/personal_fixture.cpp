/*
 * Builds repeatable benchmark input from fixed seeds and index arithmetic: a personal food text
 * file, and days that are filled in memory and then saved. A personal day refers to foods by index
 * alone, so it needs a file written with at least as many records.
 */
#include "personal_fixture.h"

#include <cstdio>
#include <fstream>
#include <random>

#include "core/document/day_file.h"
#include "core/fooddb/food_table.h"

namespace mw::bench {

void WritePersonalFoodFile(const std::filesystem::path& path, std::size_t records)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::mt19937 random(7);
    static constexpr const char* kWords[] = {"Apple", "Bean",  "Cheese", "Rice", "Soup",
                                             "Bread", "Salad", "Kale",   "Fish", "Cake"};
    for (std::size_t r = 0; r < records; ++r) {
        // The record number keeps names distinct although the word pairs repeat.
        out << '"' << kWords[random() % 10] << ' ' << kWords[random() % 10] << " home recipe no. " << r
            << "\"," << 20 + random() % 400 << ',' << random() % 900 << ',' << random() % 40 << ','
            << random() % 90 << ',' << random() % 50 << ',' << 1 + random() % 6 << "\r\n";
    }
}

CDay PersonalFoodDay(std::size_t entries, std::size_t records)
{
    std::mt19937 random(13);
    // Both ends are inclusive, so records must be at least 1: with 0 the upper bound would wrap
    // around.
    std::uniform_int_distribution<std::size_t> pick(0, records - 1);
    std::uniform_int_distribution<int> grams(1, 500);
    CDay day;
    for (std::size_t i = 0; i < entries; ++i) {
        const auto food = static_cast<FoodIndex>(kFirstPersonalFood + pick(random));
        day.Meal(kAllMealSlots[i % kMealCount])
            .Append(CFood(food, static_cast<std::uint16_t>(grams(random))));
    }
    return day;
}

CDay BuiltinFoodDay(std::size_t entries)
{
    CDay day;
    // Entry 500 goes to slot 500 % kMealCount with food 3500 % kBuiltinFoodCount and amount 1, as
    // amounts restart after 500.
    for (std::size_t i = 0; i < entries; ++i)
        day.Meal(kAllMealSlots[i % kMealCount])
            .Append(
                {static_cast<FoodIndex>(i * 7 % kBuiltinFoodCount), static_cast<std::uint16_t>(1 + i % 500)});
    return day;
}

bool SaveFixtureDay(const CDay& day, const std::filesystem::path& path)
{
    const Status saved = SaveDayFile(day, path);
    if (!saved)
        std::fprintf(stderr, "%s: %s\n", path.c_str(), saved.error().message.c_str());
    return saved.ok();
}

} // namespace mw::bench
