/*
 * Derives the fonts of a printed report from one base font, by use or by device resolution, and
 * supplies a default base. The font functions return changed copies and leave their input alone;
 * just CPrintFontChoice keeps state between print jobs.
 */
#include "core/analysis/report_font.h"

#include <cmath>

namespace mw {
namespace {

// Multiply, then divide, taking the nearest integer.
int Scaled(int value, int to, int from)
{
    if (from == 0)
        return value;
    // The product is taken as a double, so it cannot overflow an int. 10 points at 600 dpi give 10
    // x 600 / 72 = 83.3, thus 83.
    return static_cast<int>(std::lround(static_cast<double>(value) * to / from));
}

} // namespace

PrintFont DefaultPrintFont(int height)
{
    PrintFont font;
    font.faceName = kDefaultPrintFace;
    font.height = height;
    font.pitchAndFamily = kRomanFamily;
    return font;
}

int PointsToPixels(int points, int dpi)
{
    return Scaled(points, dpi, 72);
}

PrintFont ReportFont(const PrintFont& base, ReportFontUse use)
{
    PrintFont font = base;
    switch (use) {
    case ReportFontUse::Base:
        break;
    case ReportFontUse::Title:
        // Integer division drops the fraction: a height of 83 becomes 415 / 4 = 103.
        font.height = base.height * 5 / 4;
        font.weight = 900;
        break;
    case ReportFontUse::ColumnTitle:
        font.weight = 700;
        break;
    case ReportFontUse::MealName:
        font.weight = 600;
        break;
    case ReportFontUse::MealFatLine:
        font.italic = true;
        break;
    case ReportFontUse::DayTotal:
        font.weight = 900;
        break;
    case ReportFontUse::Footnote:
        font.italic = true;
        font.height = base.height * 4 / 5;
        break;
    }
    return font;
}

PrintFont ScaleFontToPrinter(const PrintFont& font, int screenDpiX, int screenDpiY, int printerDpiX,
                             int printerDpiY)
{
    PrintFont scaled = font;
    scaled.height = Scaled(font.height, printerDpiY, screenDpiY);
    // A width of 0 stays 0, which keeps the face's own proportions.
    scaled.width = Scaled(font.width, printerDpiX, screenDpiX);
    return scaled;
}

const PrintFont& CPrintFontChoice::ForJob(int lineHeight)
{
    if (!m_made && !m_chosen) {
        m_font = DefaultPrintFont(lineHeight);
        m_made = true;
    }
    return m_font;
}

void CPrintFontChoice::Choose(const PrintFont& font)
{
    m_font = font;
    m_chosen = true;
}

} // namespace mw
