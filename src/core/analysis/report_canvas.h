#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/report_font.h"

namespace mw {

// The printable area of a page in device pixels, origin at its top left, x to the right and y
// downwards, and the device's pixels per inch.
struct PageArea final
{
    int width = 0;
    int height = 0;
    int dpiX = 0;
    int dpiY = 0;
};

// What a font measures on the device, in pixels.
struct FontMeasure final
{
    int height = 0;           // of a line of characters: ascent plus descent
    int averageCharWidth = 0; // of the face's characters
    int externalLeading = 0;  // the space the face asks for between lines
};

// The surface the printed reports are laid out on: a printer page, a PDF page or a recording in
// a test. Texts are UTF-8. The layouts decide every position; a canvas only measures and draws.
class CReportCanvas
{
public:
    virtual ~CReportCanvas() = default;

    [[nodiscard]] virtual PageArea Page() const = 0;
    [[nodiscard]] virtual FontMeasure Measure(const PrintFont& font) const = 0;
    [[nodiscard]] virtual int TextWidth(const PrintFont& font, std::string_view text) const = 0;

    // One line of text with its top left corner at (x, y).
    virtual void Text(const PrintFont& font, int x, int y, std::string_view text) = 0;
    // A line one pixel wide in black.
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // A rectangle filled black, right and bottom edges excluded.
    virtual void Bar(int left, int top, int right, int bottom) = 0;
    // The page drawn so far is complete; what is drawn next goes on a new page. Called between
    // pages, never after the last one.
    virtual void NewPage() = 0;
};

// The lines text breaks into within width: as many words as fit on each line, the blanks at a
// break dropped. A word wider than a line of its own is broken between characters, so nothing
// ever runs past the width; a line holds at least one character. Empty text is one empty line.
[[nodiscard]] std::vector<std::string> WrapText(const CReportCanvas& canvas, const PrintFont& font,
                                                std::string_view text, int width);
// The height of text word-wrapped within width: its line count times the font's height.
[[nodiscard]] int WrappedHeight(const CReportCanvas& canvas, const PrintFont& font, std::string_view text,
                                int width);
// How the lines of wrapped text stand within their width.
enum class LineAlign
{
    Left,
    Right,
    Centre,
};

// The lines DrawWrapped draws text in: the text as written when it fits the width, else its
// word-wrapped lines. A layout that needs a text's height before drawing it wraps it once here.
[[nodiscard]] std::vector<std::string> LinesToDraw(const CReportCanvas& canvas, const PrintFont& font,
                                                   std::string_view text, int width);
// Draws lines from x on, the first one's top at y, one font height apart, each aligned within
// the width; returns their height.
int DrawLines(CReportCanvas& canvas, const PrintFont& font, int x, int y, int width,
              const std::vector<std::string>& lines, LineAlign align = LineAlign::Left);
// Draws text word-wrapped within the width from x on, its first line's top at y, each line
// aligned within the width; returns its height. Text that fits is one line, as written.
int DrawWrapped(CReportCanvas& canvas, const PrintFont& font, int x, int y, int width, std::string_view text,
                LineAlign align = LineAlign::Left);

// A canvas that measures as another does and draws nothing: a layout run on it finds how much
// room its items take before they are drawn.
class CMeasuringCanvas final : public CReportCanvas
{
public:
    explicit CMeasuringCanvas(const CReportCanvas& measured) : m_measured(measured) {}

    [[nodiscard]] PageArea Page() const override { return m_measured.Page(); }
    [[nodiscard]] FontMeasure Measure(const PrintFont& font) const override
    {
        return m_measured.Measure(font);
    }
    [[nodiscard]] int TextWidth(const PrintFont& font, std::string_view text) const override
    {
        return m_measured.TextWidth(font, text);
    }
    void Text(const PrintFont&, int, int, std::string_view) override {}
    void Line(int, int, int, int) override {}
    void Bar(int, int, int, int) override {}
    void NewPage() override {}

private:
    const CReportCanvas& m_measured;
};

// One line of text ending at x = right.
void TextRightAligned(CReportCanvas& canvas, const PrintFont& font, int right, int y, std::string_view text);

} // namespace mw
