/*
 * Turns template units into pixels from the measured size of one font. FitText can widen the
 * horizontal unit afterwards, so it has to run before controls are placed; rectangles already set
 * keep the old width.
 */
#include "gui/dialogs/dialog_units.h"

#include <QWidget>

namespace mw::gui {
namespace {

int AverageCharWidth(const QFontMetrics& metrics)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Dividing 52 letters by 26 gives twice the average, which the last step halves, rounding up:
    // 400 pixels give 15, then 8.
    return (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
}

} // namespace

DialogUnits::DialogUnits(const QFontMetrics& metrics)
    : m_charWidth(AverageCharWidth(metrics)), m_charHeight(metrics.height())
{
}

DialogUnits::DialogUnits(const QWidget* dialog) : DialogUnits(dialog->fontMetrics()) {}

int DialogUnits::X(int units) const
{
    // Adding half the divisor rounds to nearest: 7 units at width 6 are 44 / 4 = 11.
    return (units * m_charWidth + 2) / 4;
}

int DialogUnits::Y(int units) const
{
    return (units * m_charHeight + 4) / 8;
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const
{
    return {X(x), Y(y), X(width), Y(height)};
}

QSize DialogUnits::Size(int width, int height) const
{
    return {X(width), Y(height)};
}

void DialogUnits::FitText(const QFontMetrics& metrics, const QString& text, int widthUnits)
{
    const int needed = metrics.horizontalAdvance(text) + 2;
    // Needs a positive widthUnits, since only then does a wider unit raise X.
    while (X(widthUnits) < needed)
        ++m_charWidth;
}

void PlaceControl(QWidget* child, const DialogUnits& units, int x, int y, int width, int height)
{
    child->setGeometry(units.Rect(x, y, width, height));
}

} // namespace mw::gui
