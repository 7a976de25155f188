#pragma once

#include <cstdint>
#include <string>

namespace mw {

// The description of a printed font, as a canvas makes it: the logical font record of the
// printer. Sizes are device pixels of the page being printed. height is the em height (the
// size of the font), width the average character width, 0 for the face's own proportions.
// Canvases draw upright text only, so the record carries no escapement or orientation.
struct PrintFont final
{
    std::string faceName;
    int height = 0;
    int width = 0;
    int weight = 400; // 100 - 900: 400 regular, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t pitchAndFamily = 0;

    friend bool operator==(const PrintFont&, const PrintFont&) = default;
};

// The roman family: a serif face is the fallback wherever the named face is missing.
inline constexpr std::uint8_t kRomanFamily = 0x10;
inline constexpr const char* kDefaultPrintFace = "Times New Roman";

// "Times New Roman" of the given height, regular, roman family.
[[nodiscard]] PrintFont DefaultPrintFont(int height);

// The size the print font starts from on a device that has no font of its own to measure: a
// printer's or a PDF page's text is set at 10 points, so a day prints alike on every device.
inline constexpr int kPrinterFontPoints = 10;
// A font size in points as pixels of a device with dpi pixels per inch, to the nearest pixel.
[[nodiscard]] int PointsToPixels(int points, int dpi);

// What the printed reports use their fonts for; each is the base font with a change.
enum class ReportFontUse
{
    Base,        // entry texts, numbers, "Food Name", units, file name, marks
    Title,       // height x 5 / 4, weight 900
    ColumnTitle, // weight 700, also the meal total row
    MealName,    // weight 600, also the health warning
    MealFatLine, // italic
    DayTotal,    // weight 900
    Footnote,    // italic, height x 4 / 5
};

[[nodiscard]] PrintFont ReportFont(const PrintFont& base, ReportFontUse use);

// A font chosen on the screen, sized for the printer: height and width each multiplied by the
// printer's pixels per inch and divided by the screen's (vertical for the height, horizontal for
// the width), to the nearest whole pixel. Screen values of 0 leave the font as it is.
[[nodiscard]] PrintFont ScaleFontToPrinter(const PrintFont& font, int screenDpiX, int screenDpiY,
                                           int printerDpiX, int printerDpiY);

// The print font of a program run. The default font is made by the first print job from that
// job's line height unless a font was chosen before; once made it stays for the run, and a
// font chosen later replaces it for the rest of the run.
class CPrintFontChoice final
{
public:
    // The base font of a print job; lineHeight is the job's measure of the printer's own font.
    [[nodiscard]] const PrintFont& ForJob(int lineHeight);
    void Choose(const PrintFont& font);
    // `PrintFontChosen`: true once the user picked a font.
    [[nodiscard]] bool Chosen() const { return m_chosen; }
    // The font as made or chosen so far; empty before either.
    [[nodiscard]] const PrintFont& Current() const { return m_font; }

private:
    PrintFont m_font;
    bool m_chosen = false;
    bool m_made = false;
};

} // namespace mw
