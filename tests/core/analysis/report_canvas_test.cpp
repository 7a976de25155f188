/*
 * Verifies text layout on a report canvas and the choice of print fonts. The layout tests draw on
 * a CRecordingCanvas, whose simple font measures let line breaks and positions be worked out by
 * hand, and then compare the recorded operations. The font tests cover the fonts derived from a
 * base font, the one chosen for a print job, and the scaling from screen to printer.
 */
#include "core/analysis/report_canvas.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/report_font.h"
#include "recording_canvas.h"

namespace mw {
namespace {

using test_support::CRecordingCanvas;

struct WrapCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char* name;
    std::string text;
    int width; // characters are 10 pixels wide
    std::vector<std::string> lines;
};

class WordWrap : public ::testing::TestWithParam<WrapCase>
{
};

// The font is 20 high, so the expected height is 20 for each expected line. Empty text still
// counts as one line and takes 20.
TEST_P(WordWrap, BreaksBetweenWordsAndWithinAWordOnlyWhenItIsTooWide)
{
    const CRecordingCanvas canvas(PageArea{1000, 1000, 100, 100});
    const PrintFont font = DefaultPrintFont(20);
    EXPECT_EQ(WrapText(canvas, font, GetParam().text, GetParam().width), GetParam().lines);
    EXPECT_EQ(WrappedHeight(canvas, font, GetParam().text, GetParam().width),
              20 * static_cast<int>(GetParam().lines.size()));
}

// Dividing a width by 10 gives the characters that fit. At 140 that is 14: "Eggs, cooked," has 13
// and stays, while adding " fried" would make 19. At 60, "ab  cd" fills the 6 places exactly, so a
// line may be as wide as the limit. A width of 5 is less than one character, and a line still
// takes one, as otherwise wrapping would never end.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordWrap,
    ::testing::Values(
        WrapCase{"FitsOnOneLine", "Beer, light", 110, {"Beer, light"}},
        WrapCase{"BreaksAtTheLastBlankThatFits", "Eggs, cooked, fried", 140, {"Eggs, cooked,", "fried"}},
        WrapCase{"DropsTheBlanksAtABreakKeepsThemInside", "ab  cd   ef", 60, {"ab  cd", "ef"}},
        WrapCase{"BreaksAWordWiderThanTheLine", "abcdefgh ij", 30, {"abc", "def", "gh", "ij"}},
        WrapCase{"TheLastPieceOfABrokenWordTakesTheNextWord", "abcdefg h", 50, {"abcde", "fg h"}},
        WrapCase{"NeverSplitsACharacter", "\xC3\xA9\xC3\xA9\xC3\xA9", 20, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        WrapCase{"AtLeastOneCharacterALine", "abc", 5, {"a", "b", "c"}},
        WrapCase{"EmptyTextIsOneEmptyLine", "", 100, {""}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ReportCanvas, DrawsWrappedLinesOneFontHeightApartAndAlignsToTheRight)
{
    CRecordingCanvas canvas(PageArea{1000, 1000, 100, 100});
    const PrintFont font = DefaultPrintFont(20);
    // The return value is the height used, two lines of 20, so a caller can place what follows.
    // The second line therefore stands at 100 + 20 = 120.
    EXPECT_EQ(DrawWrapped(canvas, font, 30, 100, 140, "Eggs, cooked, fried"), 40);
    // 500 is the right edge: three characters take 30 pixels, so the text starts at 470.
    TextRightAligned(canvas, font, 500, 140, "195");
    const auto texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 3U);
    EXPECT_EQ(texts[0].x, 30);
    EXPECT_EQ(texts[0].y, 100);
    EXPECT_EQ(texts[1].text, "fried");
    EXPECT_EQ(texts[1].y, 120);
    EXPECT_EQ(texts[2].x, 470);
}

// Each wrapped line stands right or centred within the width on its own; text that fits is
// drawn as written, blanks at its ends included.
TEST(ReportCanvas, AlignsEachWrappedLineWithinTheWidth)
{
    CRecordingCanvas canvas(PageArea{1000, 1000, 100, 100});
    const PrintFont font = DefaultPrintFont(20);
    EXPECT_EQ(DrawWrapped(canvas, font, 30, 100, 140, "Eggs, cooked, fried", LineAlign::Right), 40);
    EXPECT_EQ(DrawWrapped(canvas, font, 30, 200, 140, "Eggs, cooked, fried", LineAlign::Centre), 40);
    EXPECT_EQ(DrawWrapped(canvas, font, 30, 300, 140, "Weight: "), 20);
    const auto texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 5U);
    // The 13 characters take 130 of the 140 pixels, so the line starts at 40 and ends at the right
    // edge of 170. Centred, it starts at 35.
    EXPECT_EQ(texts[0].x, 30 + 140 - 13 * 10); // "Eggs, cooked,"
    EXPECT_EQ(texts[1].x, 30 + 140 - 5 * 10);  // "fried"
    EXPECT_EQ(texts[2].x, 30 + (140 - 13 * 10) / 2);
    EXPECT_EQ(texts[3].x, 30 + (140 - 5 * 10) / 2);
    EXPECT_EQ(texts[4].text, "Weight: ");
}

struct DerivedFontCase
{
    const char* name;
    ReportFontUse use;
    int height;
    int weight;
    bool italic;
};

class DerivedFont : public ::testing::TestWithParam<DerivedFontCase>
{
};

// Face name and underline are set to values of their own, so a derived font that was built anew
// instead of copied from the base would be noticed.
TEST_P(DerivedFont, ChangesOnlyHeightWeightOrItalic)
{
    PrintFont base = DefaultPrintFont(42);
    base.faceName = "Some Serif";
    base.underline = true;
    const PrintFont font = ReportFont(base, GetParam().use);
    EXPECT_EQ(font.height, GetParam().height);
    EXPECT_EQ(font.weight, GetParam().weight);
    EXPECT_EQ(font.italic, GetParam().italic);
    EXPECT_EQ(font.faceName, "Some Serif");
    EXPECT_TRUE(font.underline);
    EXPECT_EQ(font.pitchAndFamily, kRomanFamily);
}

// Only the title and the footnote change the height, and only the meal's fat line and the footnote
// are italic. Base gives back the height, weight and slant it was handed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DerivedFont,
    ::testing::Values(DerivedFontCase{"Base", ReportFontUse::Base, 42, 400, false},
                      DerivedFontCase{"Title", ReportFontUse::Title, 52, 900, false},
                      DerivedFontCase{"ColumnTitle", ReportFontUse::ColumnTitle, 42, 700, false},
                      DerivedFontCase{"MealName", ReportFontUse::MealName, 42, 600, false},
                      DerivedFontCase{"MealFatLine", ReportFontUse::MealFatLine, 42, 400, true},
                      DerivedFontCase{"DayTotal", ReportFontUse::DayTotal, 42, 900, false},
                      DerivedFontCase{"Footnote", ReportFontUse::Footnote, 33, 400, true}),
    [](const auto& param) { return std::string(param.param.name); });

// The first call of ForJob fixes the default, so the 38 passed later does not change the height of
// 50. Chosen turns true through Choose, which also takes over after a default was made.
TEST(PrintFontChoice, TheDefaultIsMadeOnceFromTheFirstJobAndAChoiceReplacesIt)
{
    CPrintFontChoice choice;
    EXPECT_FALSE(choice.Chosen());
    EXPECT_EQ(choice.ForJob(50), DefaultPrintFont(50));
    EXPECT_EQ(choice.ForJob(38).height, 50); // a later job on another printer keeps it
    EXPECT_EQ(choice.ForJob(38).faceName, "Times New Roman");

    PrintFont picked = DefaultPrintFont(64);
    picked.faceName = "Picked";
    choice.Choose(picked);
    EXPECT_TRUE(choice.Chosen());
    EXPECT_EQ(choice.ForJob(50), picked);

    CPrintFontChoice early;
    early.Choose(picked);
    EXPECT_EQ(early.ForJob(50), picked); // chosen before any job: no default is made
}

// Width follows the horizontal resolutions and height the vertical ones, which differ here on the
// printer. Rounding shows in the width, where cutting off would give 21.
TEST(PrintFontChoice, AScreenFontIsScaledToThePrinterToTheNearestPixel)
{
    PrintFont font = DefaultPrintFont(13);
    font.width = 7;
    const PrintFont scaled = ScaleFontToPrinter(font, 96, 96, 300, 600);
    EXPECT_EQ(scaled.height, 81); // 13 x 600 / 96 = 81.25
    EXPECT_EQ(scaled.width, 22);  // 7 x 300 / 96 = 21.875
    // A screen resolution of zero cannot be divided by, so the font comes back unchanged.
    EXPECT_EQ(ScaleFontToPrinter(font, 0, 0, 300, 300), font);
}

} // namespace
} // namespace mw
