/*
 * Rates lipid readings, estimates LDL, grades heart-disease risk and moves the profile to and from
 * the settings. Sex and age group select reference values, which also serve as defaults for
 * readings missing from the store, so both must be read before the readings. LipidValue and
 * SetLipidValue map a measure to its field, letting the step and read code treat the four measures
 * alike. Ratings and risk rows are offsets into consecutive string numbers, so their order must
 * match the string table.
 */
#include "core/calculators/cholesterol.h"

#include <algorithm>
#include <array>

#include "core/settings/settings_store.h"
#include "core/strings/string_table.h"

namespace mw {
namespace {

constexpr int kStrRatingBase = 20074;
// Six texts follow from here, rows 0 - 5: one for each limit and one for ratios at or past the
// last limit.
constexpr int kStrRiskBase = 20080;
// The total cholesterol range serves all four measures when stepping.
constexpr std::uint16_t kLipidMin = settings::kCholesterolTc.lowest;
constexpr std::uint16_t kLipidMax = settings::kCholesterolTc.highest;

// [measure][sex][level][age group], mg/dl.
constexpr std::uint16_t kReference[4][2][3][kCholesterolAgeGroupCount] = {
    {{{153, 172, 185, 188, 189}, {172, 194, 207, 211, 210}, {194, 218, 231, 235, 234}},
     {{152, 161, 175, 196, 204}, {172, 180, 197, 219, 226}, {192, 201, 221, 244, 252}}},
    {{{91, 109, 118, 121, 123}, {109, 128, 138, 144, 145}, {128, 149, 160, 165, 168}},
     {{86, 94, 105, 116, 126}, {105, 113, 125, 140, 150}, {122, 134, 148, 164, 176}}},
    {{{38, 37, 37, 37, 40}, {45, 44, 44, 45, 49}, {51, 51, 52, 53, 62}},
     {{46, 45, 48, 50, 50}, {53, 54, 57, 61, 61}, {63, 64, 67, 72, 74}}},
    {{{67, 78, 88, 87, 85}, {91, 109, 123, 122, 116}, {128, 160, 174, 175, 159}},
     {{59, 59, 67, 79, 82}, {80, 79, 91, 105, 110}, {108, 110, 127, 145, 153}}},
};

constexpr const char* kAgeGroupNames[kCholesterolAgeGroupCount] = {"20 - 29", "30 - 39", "40 - 49", "50 - 59",
                                                                   "60+"};

// Ratios in tenths below which each risk text applies; beyond the last, the highest risk.
constexpr std::array<std::uint16_t, 5> kRiskLimitsMen = {34, 40, 50, 95, 230};
// Each limit is lower than the men's, so a ratio of 45 is row 3 here but row 2 for men.
constexpr std::array<std::uint16_t, 5> kRiskLimitsWomen = {33, 38, 45, 70, 110};

std::size_t AgeGroupIndex(CholesterolAgeGroup ageGroup)
{
    // The enum can carry a number outside its named values, so an index of 7 is read as 4 instead
    // of running past the tables.
    const auto index = static_cast<std::size_t>(ageGroup);
    return index < kCholesterolAgeGroupCount ? index : kCholesterolAgeGroupCount - 1;
}

} // namespace

std::uint16_t CholesterolReference(LipidMeasure measure, Sex sex, ReferenceLevel level,
                                   CholesterolAgeGroup ageGroup)
{
    // The table holds men first, while Sex numbers Female as 0, so the sex must be mapped here and
    // not cast. Total cholesterol, male, Middle, 40 - 49 is [0][0][1][2] = 207. Measure and level
    // are used unchecked and must be named values.
    return kReference[static_cast<int>(measure)][sex == Sex::Female ? 1 : 0][static_cast<int>(level)]
                     [AgeGroupIndex(ageGroup)];
}

std::string CholesterolAgeGroupName(CholesterolAgeGroup ageGroup)
{
    return kAgeGroupNames[AgeGroupIndex(ageGroup)];
}

LipidRating RateLipid(LipidMeasure measure, std::uint16_t value, CholesterolAgeGroup ageGroup)
{
    // The youngest group is rated on the value plus 20, as if ten years older.
    const unsigned v = value + (ageGroup == CholesterolAgeGroup::From20To29 ? 20u : 0u);
    // Thresholds are tested from the highest down, so each later test can assume the value is
    // below the earlier one. The shift counts for total cholesterol and LDL: a total of 185
    // becomes 205 and rates borderline high at 20 - 29, but is desirable in the other groups.
    switch (measure) {
    case LipidMeasure::TotalCholesterol:
        return v >= 240 ? LipidRating::High : v >= 200 ? LipidRating::BorderlineHigh : LipidRating::Desirable;
    case LipidMeasure::Ldl:
        return v >= 160 ? LipidRating::High : v >= 130 ? LipidRating::BorderlineHigh : LipidRating::Desirable;
    case LipidMeasure::Hdl:
        // HDL runs the other way, with low readings being the poor ones, and uses the unshifted
        // value. 34 is low, 35 to 45 borderline, 46 desirable.
        return value < 35    ? LipidRating::Low
               : value <= 45 ? LipidRating::BorderlineLow
                             : LipidRating::Desirable;
    case LipidMeasure::Triglyceride:
        return value >= 500   ? LipidRating::VeryHigh
               : value >= 250 ? LipidRating::High
               : value >= 150 ? LipidRating::BorderlineHigh
                              : LipidRating::Desirable;
    }
    // Reached only when the measure is none of the four named values.
    return LipidRating::Desirable;
}

std::string LipidRatingText(LipidRating rating)
{
    return std::string(LoadString(kStrRatingBase + static_cast<int>(rating)));
}

std::string HeartDiseaseRiskText(const LipidValues& values, Sex sex)
{
    // The dialog never holds an HDL of 0; a caller that passes one is treated as the lowest reading.
    const unsigned ratio = values.totalCholesterol * 10u / (values.hdl == 0 ? 1u : values.hdl);
    const auto& limits = sex == Sex::Female ? kRiskLimitsWomen : kRiskLimitsMen;
    std::size_t row = 0;
    // A ratio equal to a limit moves on to the next row. The size test comes first so that a ratio
    // past every limit stops at row 5 without reading beyond the array.
    while (row < limits.size() && ratio >= limits[row])
        ++row;
    return std::string(LoadString(kStrRiskBase + static_cast<int>(row)));
}

std::uint16_t EstimateLdl(const LipidValues& values)
{
    // High triglyceride with high HDL would drive the estimate below zero; no LDL is negative.
    const auto fromTriglyceride =
        static_cast<std::int32_t>(static_cast<long double>(values.triglyceride) * -0.18181818181818182);
    // The triglyceride share is negative and was truncated toward zero: 123 gives -22, so a total
    // of 207 with HDL 44 yields 207 - 22 - 44 = 141. The sum is signed so that a negative result
    // can be caught below.
    const std::int32_t ldl = fromTriglyceride + values.totalCholesterol - values.hdl;
    return ldl < 0 ? 0 : static_cast<std::uint16_t>(ldl);
}

std::uint16_t LipidValue(const LipidValues& values, LipidMeasure measure)
{
    switch (measure) {
    case LipidMeasure::TotalCholesterol:
        return values.totalCholesterol;
    case LipidMeasure::Ldl:
        return values.ldl;
    case LipidMeasure::Hdl:
        return values.hdl;
    case LipidMeasure::Triglyceride:
        return values.triglyceride;
    }
    return 0;
}

void SetLipidValue(LipidValues& values, LipidMeasure measure, std::uint16_t value)
{
    switch (measure) {
    case LipidMeasure::TotalCholesterol:
        values.totalCholesterol = value;
        break;
    case LipidMeasure::Ldl:
        values.ldl = value;
        break;
    case LipidMeasure::Hdl:
        values.hdl = value;
        break;
    case LipidMeasure::Triglyceride:
        values.triglyceride = value;
        break;
    }
}

std::uint16_t LipidStepUp(const LipidValues& values, LipidMeasure measure)
{
    const bool boundByTotal = measure == LipidMeasure::Ldl || measure == LipidMeasure::Hdl;
    // Taking the smaller of the two keeps LDL and HDL within 500 even if the total is larger.
    const std::uint16_t limit = boundByTotal ? std::min(values.totalCholesterol, kLipidMax) : kLipidMax;
    const std::uint16_t value = LipidValue(values, measure);
    // At or past the limit the value is set to it: an LDL above a lowered total drops to the total.
    return value < limit ? static_cast<std::uint16_t>(value + 1) : limit;
}

std::uint16_t LipidStepDown(const LipidValues& values, LipidMeasure measure)
{
    const std::uint16_t value = LipidValue(values, measure);
    // The total is not consulted on the way down: an LDL of 230 over a total of 200 goes to 229,
    // whereas a step up would set it to 200.
    return value > kLipidMin ? static_cast<std::uint16_t>(value - 1) : kLipidMin;
}

CholesterolProfile ReadCholesterolProfile(const CSettingsFile& store)
{
    // Ties the settings key to the enum: its highest value must be the last group for the cast
    // below to yield a named one, and its default must match the default profile.
    static_assert(settings::kCholesterolAgeGroup.defaultValue ==
                      static_cast<std::int16_t>(CholesterolProfile{}.ageGroup) &&
                  settings::kCholesterolAgeGroup.highest == kCholesterolAgeGroupCount - 1);
    CholesterolProfile profile;
    profile.sex = SexFromFemaleFlagSetting(ReadSetting(store, settings::kCholesterolSex));
    profile.ageGroup = static_cast<CholesterolAgeGroup>(ReadClamped(store, settings::kCholesterolAgeGroup));
    // The fallback depends on the sex and age group already placed in the profile, so this must
    // run after both are set. A missing HDL for a woman of 60+ becomes 61.
    const auto read = [&](const settings::IntSetting& setting, LipidMeasure measure) {
        const auto mid = static_cast<std::int16_t>(
            CholesterolReference(measure, profile.sex, ReferenceLevel::Middle, profile.ageGroup));
        SetLipidValue(profile.values, measure, ReadClamped(store, setting, mid));
    };
    read(settings::kCholesterolTc, LipidMeasure::TotalCholesterol);
    read(settings::kCholesterolHdl, LipidMeasure::Hdl);
    read(settings::kCholesterolLdl, LipidMeasure::Ldl);
    read(settings::kCholesterolTri, LipidMeasure::Triglyceride);
    return profile;
}

Status WriteCholesterolProfile(const CSettingsFile& store, const CholesterolProfile& profile)
{
    // The array order is the write order. The pairs refer to the settings keys without copying
    // them.
    const std::pair<const settings::IntSetting&, std::int16_t> entries[] = {
        {settings::kCholesterolSex, FemaleFlagSettingFromSex(profile.sex)},
        {settings::kCholesterolAgeGroup, static_cast<std::int16_t>(profile.ageGroup)},
        {settings::kCholesterolTc, static_cast<std::int16_t>(profile.values.totalCholesterol)},
        {settings::kCholesterolLdl, static_cast<std::int16_t>(profile.values.ldl)},
        {settings::kCholesterolHdl, static_cast<std::int16_t>(profile.values.hdl)},
        {settings::kCholesterolTri, static_cast<std::int16_t>(profile.values.triglyceride)},
    };
    // Entries written before a refused one stay stored, so a failure can leave a mix of new and
    // old values.
    for (const auto& [setting, value] : entries)
        if (Status written = WriteSetting(store, setting, value); !written)
            return written;
    return Status();
}

} // namespace mw
