/*
 * Checks the byte format of a day file in both directions, against bytes written out by hand. A
 * day is six meals in a fixed order, each a count word followed by its entries, and an entry is a
 * tag, a food and an amount. The first entry of the file spells out the class name, and later ones
 * refer to it by number. Small helpers join words and text into such files, and the decoder is fed
 * well-formed, overlong, altered and cut-off input.
 */
#include "core/document/day_archive.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian words, the unit of every field of a day file.
Bytes Words(std::initializer_list<std::uint16_t> words)
{
    Bytes out;
    for (const std::uint16_t w : words) {
        out.push_back(static_cast<std::uint8_t>(w & 0xFF));
        out.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return out;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// The new-class header of the first entry of a file.
const Bytes kFirstFormHeader = Cat({Words({0xFFFF, 0, 5}), Text("CFood")});

// The size adds up from 2 bytes for each of six counts, 11 + 4 for the first entry and 6 for each
// of the other two: 12 + 15 + 12 = 39.
const Bytes kWorkedExample = {
    0x01, 0x00,                                                       // breakfast: 1 entry
    0xFF, 0xFF, 0x00, 0x00, 0x05, 0x00, 0x43, 0x46, 0x6F, 0x6F, 0x64, // new class "CFood"
    0x05, 0x00, 0x38, 0x00,                                           // food 5, 56 g
    0x00, 0x00,                                                       // morning snack
    0x02, 0x00,                                                       // lunch: 2 entries
    0x01, 0x80, 0xA4, 0x00, 0x2E, 0x00,                               // food 164, 46 g
    0x01, 0x80, 0x2A, 0x00, 0x63, 0x01,                               // food 42, 355 g
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                               // three empty meals
};

CDay WorkedExampleDay()
{
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(5, 56));
    day.Meal(MealSlot::Lunch).Append(CFood(164, 46));
    day.Meal(MealSlot::Lunch).Append(CFood(42, 355));
    return day;
}

TEST(DayArchive, ThreeEntryDayEncodesAndDecodesByteForByte)
{
    ASSERT_EQ(kWorkedExample.size(), 39u);
    const auto bytes = EncodeDay(WorkedExampleDay());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, kWorkedExample);

    const auto day = DecodeDay(kWorkedExample);
    ASSERT_TRUE(day);
    EXPECT_EQ(*day, WorkedExampleDay());
    EXPECT_EQ(day->Meal(MealSlot::Lunch)[1], CFood(42, 355));
}

TEST(DayArchive, EmptyDayIsTwelveZeroBytes)
{
    const auto bytes = EncodeDay(CDay{});
    ASSERT_TRUE(bytes);
    // Six counts of 0 and no class header, since that comes only with an entry.
    EXPECT_EQ(*bytes, Bytes(12, 0));

    const auto day = DecodeDay(Bytes(12, 0));
    ASSERT_TRUE(day);
    EXPECT_EQ(day->EntryCount(), 0u);
}

TEST(DayArchive, FirstEntryTakesTheFirstFormInWhicheverMealItSits)
{
    CDay day;
    day.Meal(MealSlot::EveningSnack).Append(CFood(961, 0));
    day.Meal(MealSlot::EveningSnack).Append(CFood(7, 12));
    // Five empty meals of 2 bytes each come first, so the class header stands behind the sixth
    // count, and the second entry uses the short tag 0x8001.
    const Bytes expected =
        Cat({Bytes(10, 0), Words({2}), kFirstFormHeader, Words({961, 0}), Words({0x8001, 7, 12})});
    const auto bytes = EncodeDay(day);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, expected);
}

TEST(DayArchive, OrderAmountZeroAndUnknownFoodsSurviveARoundTrip)
{
    CDay day;
    // Holds a repeated entry, amounts of 0, both fields at the 16-bit maximum and foods out of
    // ascending order; none of this may be merged, sorted or replaced.
    const std::vector<CFood> dinner = {{900, 3}, {12, 0}, {65535, 65535}, {0, 100}, {12, 0}};
    for (const CFood& f : dinner)
        day.Meal(MealSlot::Dinner).Append(f);
    day.Meal(MealSlot::MorningSnack).Append(CFood(2000, 1));

    const auto bytes = EncodeDay(day);
    ASSERT_TRUE(bytes);
    const auto back = DecodeDay(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, day);
    ASSERT_EQ(back->Meal(MealSlot::Dinner).size(), dinner.size());
    for (std::size_t i = 0; i < dinner.size(); ++i)
        EXPECT_EQ(back->Meal(MealSlot::Dinner)[i], dinner[i]) << i;
}

TEST(DayArchive, BytesAfterTheSixthMealAreIgnored)
{
    Bytes withTail = kWorkedExample;
    for (const std::uint8_t b : {0xFF, 0xFF, 0x00, 0x12, 0x34})
        withTail.push_back(b);
    const auto day = DecodeDay(withTail);
    ASSERT_TRUE(day);
    EXPECT_EQ(*day, WorkedExampleDay());
}

TEST(DayArchive, EveryRunningNumberCountsClassesAndObjectsAlike)
{
    // A second new-class record takes number 3 (after the class 1 and the entry 2), so its
    // entries may carry 0x8003; 0x8002 names an entry, not a class.
    const Bytes twoClasses = Cat({Words({3}), kFirstFormHeader, Words({1, 10}), kFirstFormHeader,
                                  Words({2, 20}), Words({0x8003, 3, 30}), Bytes(10, 0)});
    const auto day = DecodeDay(twoClasses);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->Meal(MealSlot::Breakfast)[2], CFood(3, 30));

    Bytes objectTag = twoClasses;
    // Skips the count word and two records of 11 + 4 = 15 bytes, landing at offset 32 on the low
    // byte of the little-endian tag.
    objectTag[2 + 2 * 15] = 0x02; // the third record's tag becomes 0x8002
    EXPECT_FALSE(DecodeDay(objectTag));
}

struct RejectCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    Bytes bytes;
};

class DayArchiveRejects : public ::testing::TestWithParam<RejectCase>
{
};

TEST_P(DayArchiveRejects, WithUnexpectedFormat)
{
    const auto day = DecodeDay(GetParam().bytes);
    ASSERT_FALSE(day);
    EXPECT_EQ(day.error().kind, ErrorKind::UnexpectedFormat);
    EXPECT_EQ(day.error().message, "Unexpected file format.");
}

const Bytes kEntry = Words({5, 56});
const Bytes kFiveEmpty = Bytes(10, 0);

// From Schema1 on, each case carries complete entries and all six meals, so only the altered word
// can cause the refusal. A class tag has the 0x8000 bit set and the class number in the rest:
// 0x8000 names number 0, and 0x8005 a number not given out yet, as the file has only class 1 and
// entry 2. Tags without that bit, here 0, 2 and 0x7FFF, do not introduce an entry. A count or name
// length that claims more than the data holds must end in the same error.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, DayArchiveRejects,
    ::testing::Values(
        RejectCase{"EmptyFile", {}}, RejectCase{"OddByte", {0x00}}, RejectCase{"FiveMealsOnly", Bytes(10, 0)},
        RejectCase{"CountWithNothingBehind", Words({0xFFFF})},
        RejectCase{"ClassNameNotCFood", Cat({Words({1, 0xFFFF, 0, 5}), Text("CMeal"), kEntry, kFiveEmpty})},
        RejectCase{"ClassNamePrefixOfCFood",
                   Cat({Words({1, 0xFFFF, 0, 4}), Text("CFoo"), kEntry, kFiveEmpty})},
        RejectCase{"ClassNameLength64",
                   Cat({Words({1, 0xFFFF, 0, 64}), Text(std::string(64, 'C')), kEntry, kFiveEmpty})},
        RejectCase{"ClassNameLengthHuge", Cat({Words({1, 0xFFFF, 0, 0xFFFF}), Text("CFood")})},
        RejectCase{"Schema1", Cat({Words({1, 0xFFFF, 1, 5}), Text("CFood"), kEntry, kFiveEmpty})},
        RejectCase{"SecondFormBeforeAnyClass", Cat({Words({1, 0x8001}), kEntry, kFiveEmpty})},
        RejectCase{"ClassTagZero",
                   Cat({Words({2}), kFirstFormHeader, kEntry, Words({0x8000}), kEntry, kFiveEmpty})},
        RejectCase{"ClassNumberNeverRead",
                   Cat({Words({2}), kFirstFormHeader, kEntry, Words({0x8005}), kEntry, kFiveEmpty})},
        RejectCase{"NullEntry",
                   Cat({Words({2}), kFirstFormHeader, kEntry, Words({0x0000}), kEntry, kFiveEmpty})},
        RejectCase{"ReferenceToEarlierEntry",
                   Cat({Words({2}), kFirstFormHeader, kEntry, Words({0x0002}), kEntry, kFiveEmpty})},
        RejectCase{"TagJustBelowClassTags",
                   Cat({Words({2}), kFirstFormHeader, kEntry, Words({0x7FFF}), kEntry, kFiveEmpty})}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DayArchive, TruncationAnywhereIsAnEarlyEnd)
{
    // Each shorter prefix lacks at least part of the last meal's count, so even 38 of the 39 bytes
    // must fail.
    for (std::size_t length = 0; length < kWorkedExample.size(); ++length) {
        const auto day = DecodeDay(std::span(kWorkedExample).first(length));
        ASSERT_FALSE(day) << length;
        EXPECT_EQ(day.error().kind, ErrorKind::UnexpectedFormat) << length;
    }
}

CDay DayWithEntries(std::size_t count)
{
    CDay day;
    // Spreads the entries over the six meals in turn, so that the limit is met by the whole day
    // and not by one meal.
    for (std::size_t i = 0; i < count; ++i)
        day.Meal(kAllMealSlots[i % kMealCount]).Append(CFood(static_cast<FoodIndex>(i % 961), 100));
    return day;
}

TEST(DayArchive, HoldsAtMost32764EntriesInAll)
{
    const auto full = EncodeDay(DayWithEntries(kMaxDayEntries));
    ASSERT_TRUE(full);
    // 12 bytes for the counts, 6 for each entry and 9 more for the first one, whose header takes
    // 11 bytes instead of a 2-byte tag. The class holds number 1, so the last entry gets 32765,
    // still below the 0x8000 bit of the class tags.
    EXPECT_EQ(full->size(), 12 + 9 + 6 * kMaxDayEntries);
    const auto back = DecodeDay(*full);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->EntryCount(), kMaxDayEntries);

    const auto over = EncodeDay(DayWithEntries(kMaxDayEntries + 1));
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error().kind, ErrorKind::UnexpectedFormat);
    EXPECT_EQ(over.error().message, "Unexpected file format.");
}

} // namespace
} // namespace mw
