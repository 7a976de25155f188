#pragma once

#include <array>
#include <cstdint>

namespace mw {

// Positions of the five amounts of every nutrient array, column and text run.
enum NutrientIndex : int
{
    kWeight = 0,
    kEnergy = 1,
    kProtein = 2,
    kCarbohydrate = 3,
    kFat = 4,
};
inline constexpr int kNutrientCount = 5;
inline constexpr int kPyramidGroupCount = 6;

// Five signed 32-bit amounts: weight g, energy kcal, protein g, carbohydrate g, total fat g.
class CNutrients final
{
public:
    CNutrients() = default;
    CNutrients(std::int32_t weight, std::int32_t energy, std::int32_t protein, std::int32_t carbohydrate,
               std::int32_t fat)
        : m_values{weight, energy, protein, carbohydrate, fat}
    {
    }

    void SetAll(std::int16_t n);

    [[nodiscard]] std::int32_t operator[](int i) const { return m_values[static_cast<std::size_t>(i)]; }
    [[nodiscard]] std::int32_t& operator[](int i) { return m_values[static_cast<std::size_t>(i)]; }
    [[nodiscard]] std::int32_t Weight() const { return m_values[kWeight]; }
    [[nodiscard]] std::int32_t Energy() const { return m_values[kEnergy]; }
    [[nodiscard]] std::int32_t Protein() const { return m_values[kProtein]; }
    [[nodiscard]] std::int32_t Carbohydrate() const { return m_values[kCarbohydrate]; }
    [[nodiscard]] std::int32_t Fat() const { return m_values[kFat]; }

    // A negative amount of the other side counts as 0, so a bad entry never lowers a total. A result
    // beyond 32 bits holds at the largest (or, subtracting, the smallest) value instead of wrapping.
    CNutrients& Add(const CNutrients& other);
    CNutrients& Subtract(const CNutrients& other);
    CNutrients& operator+=(const CNutrients& other) { return Add(other); }
    CNutrients& operator-=(const CNutrients& other) { return Subtract(other); }

    // Each amount divided by n, truncating toward zero; n must not be 0.
    [[nodiscard]] CNutrients Divide(std::uint16_t n) const;

    // Shares of the energy, in whole percent, truncated; exact for every amount a total can hold.
    [[nodiscard]] std::uint16_t FatPercent() const;
    [[nodiscard]] std::uint16_t ProteinPercent() const;
    [[nodiscard]] std::uint16_t CarbPercent() const;

    friend bool operator==(const CNutrients&, const CNutrients&) = default;

private:
    std::array<std::int32_t, kNutrientCount> m_values{};
};

// Servings per food-pyramid group, as 32-bit floats.
class CPyramidServings final
{
public:
    CPyramidServings() = default;

    void SetAll(std::int16_t n);
    [[nodiscard]] float operator[](int group) const { return m_servings[static_cast<std::size_t>(group)]; }
    [[nodiscard]] float& operator[](int group) { return m_servings[static_cast<std::size_t>(group)]; }

    // A negative count of the other side counts as 0.
    CPyramidServings& Add(const CPyramidServings& other);
    CPyramidServings& operator+=(const CPyramidServings& other) { return Add(other); }

    friend bool operator==(const CPyramidServings&, const CPyramidServings&) = default;

private:
    std::array<float, kPyramidGroupCount> m_servings{};
};

} // namespace mw
