#pragma once

#include <QFontMetrics>
#include <QRect>

class QWidget;

namespace mw::gui {

// Dialog templates place controls in dialog units: a quarter of the dialog font's average
// character width across and an eighth of its height down.
class DialogUnits final
{
public:
    explicit DialogUnits(const QFontMetrics& metrics);
    explicit DialogUnits(const QWidget* dialog);

    [[nodiscard]] int X(int units) const;
    [[nodiscard]] int Y(int units) const;
    [[nodiscard]] QRect Rect(int x, int y, int width, int height) const;
    [[nodiscard]] QSize Size(int width, int height) const;

    // Templates were measured with narrower fonts than ours: widens the unit until text fits
    // the template width, so the whole layout grows together and nothing is cut.
    void FitText(const QFontMetrics& metrics, const QString& text, int widthUnits);

private:
    int m_charWidth;
    int m_charHeight;
};

// Places child at the template rectangle.
void PlaceControl(QWidget* child, const DialogUnits& units, int x, int y, int width, int height);

} // namespace mw::gui
