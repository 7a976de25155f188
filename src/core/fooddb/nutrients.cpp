#include "core/fooddb/nutrients.h"

#include <algorithm>
#include <limits>

namespace mw {
namespace {

// Sums of many heavy entries exceed 32 bits; a total held at the limit still reads as "very
// much", where a wrapped one would read as a negative or a small amount.
std::int32_t Held(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void CNutrients::SetAll(std::int16_t n)
{
    m_values.fill(n);
}

CNutrients& CNutrients::Add(const CNutrients& other)
{
    for (int i = 0; i < kNutrientCount; ++i) {
        if (other[i] > 0)
            (*this)[i] = Held(std::int64_t{(*this)[i]} + other[i]);
    }
    return *this;
}

CNutrients& CNutrients::Subtract(const CNutrients& other)
{
    for (int i = 0; i < kNutrientCount; ++i) {
        if (other[i] > 0)
            (*this)[i] = Held(std::int64_t{(*this)[i]} - other[i]);
    }
    return *this;
}

CNutrients CNutrients::Divide(std::uint16_t n) const
{
    CNutrients result;
    const std::int32_t divisor = n;
    for (int i = 0; i < kNutrientCount; ++i)
        result[i] = (*this)[i] / divisor;
    return result;
}

std::uint16_t CNutrients::FatPercent() const
{
    if (Fat() == 0)
        return 0;
    if (Protein() == 0 && Carbohydrate() == 0)
        return 100;
    if (Energy() == 0)
        return 99;
    // Only a food of pure fat reads 100 %; everything else is capped at 99. Fat x 900 needs more
    // than 32 bits from about 2.4 million grams of fat on.
    const std::int64_t q = std::int64_t{Fat()} * 900 / Energy();
    return q >= 100 ? 99 : static_cast<std::uint16_t>(q);
}

std::uint16_t CNutrients::ProteinPercent() const
{
    const std::int32_t p = 100 - FatPercent();
    if (Protein() == 0)
        return 0;
    if (Carbohydrate() == 0)
        return static_cast<std::uint16_t>(p);
    const std::int64_t sum = std::int64_t{Protein()} + Carbohydrate();
    if (sum == 0)
        return 0; // a subtracted total can cancel out; never divide by it
    return static_cast<std::uint16_t>(std::int64_t{Protein()} * p / sum);
}

std::uint16_t CNutrients::CarbPercent() const
{
    if (Carbohydrate() == 0)
        return 0;
    return static_cast<std::uint16_t>(100 - ProteinPercent() - FatPercent());
}

void CPyramidServings::SetAll(std::int16_t n)
{
    m_servings.fill(static_cast<float>(n));
}

CPyramidServings& CPyramidServings::Add(const CPyramidServings& other)
{
    for (int g = 0; g < kPyramidGroupCount; ++g) {
        if (other[g] > 0.0f)
            (*this)[g] += other[g];
    }
    return *this;
}

} // namespace mw
