#include "core/calculators/sex.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace mw {

// Failure messages name the sex instead of showing its byte.
void PrintTo(Sex sex, std::ostream* os)
{
    *os << (sex == Sex::Female ? "Female" : "Male");
}

namespace {

struct StoredSexCase
{
    const char* name;
    std::int16_t stored;
    Sex fromBmi;
    Sex fromFemaleFlag;
};

// Kept in the same namespace as StoredSexCase so that GoogleTest finds it by argument-dependent
// lookup; otherwise a failing case is shown as raw bytes.
void PrintTo(const StoredSexCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.stored << ")";
}

class StoredSexTest : public ::testing::TestWithParam<StoredSexCase>
{
};

TEST_P(StoredSexTest, ReadsBothEncodings)
{
    const StoredSexCase& c = GetParam();
    EXPECT_EQ(SexFromBmiSetting(c.stored), c.fromBmi);
    EXPECT_EQ(SexFromFemaleFlagSetting(c.stored), c.fromFemaleFlag);
}

// The two encodings disagree on 0 and on 1; anything else reads as male in both.
INSTANTIATE_TEST_SUITE_P(Table, StoredSexTest,
                         ::testing::Values(StoredSexCase{"Zero", 0, Sex::Female, Sex::Male},
                                           StoredSexCase{"One", 1, Sex::Male, Sex::Female},
                                           StoredSexCase{"Two", 2, Sex::Male, Sex::Male},
                                           StoredSexCase{"MinusOne", -1, Sex::Male, Sex::Male},
                                           StoredSexCase{"Largest", 32767, Sex::Male, Sex::Male}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(StoredSex, WrittenValuesReadBackAsTheSameSex)
{
    EXPECT_EQ(FemaleFlagSettingFromSex(Sex::Female), 1);
    EXPECT_EQ(FemaleFlagSettingFromSex(Sex::Male), 0);
    for (const Sex sex : {Sex::Female, Sex::Male}) {
        EXPECT_EQ(SexFromFemaleFlagSetting(FemaleFlagSettingFromSex(sex)), sex);
    }
}

} // namespace
} // namespace mw
