/*
 * Translates between Sex and its two stored encodings, reading unexpected numbers as male instead
 * of reporting an error.
 */
#include "core/calculators/sex.h"

namespace mw {

Sex SexFromBmiSetting(std::int16_t stored)
{
    return stored == 0 ? Sex::Female : Sex::Male;
}

Sex SexFromFemaleFlagSetting(std::int16_t stored)
{
    return stored == 1 ? Sex::Female : Sex::Male;
}

std::int16_t FemaleFlagSettingFromSex(Sex sex)
{
    return sex == Sex::Female ? 1 : 0;
}

} // namespace mw
