#include "gui/dayview/bitmap_button.h"

#include <QPainter>
#include <QSvgRenderer>

namespace mw::gui {

CBitmapButton::CBitmapButton(const QString& caption, QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setText(caption);
    // Setting the text grabs Alt + its letter for the whole window; the view presses the button
    // itself, and only while the focus is in that view.
    setShortcut(QKeySequence());
}

CBitmapButton::~CBitmapButton() = default;

void CBitmapButton::SetBitmap(int number)
{
    if (number == m_bitmap)
        return;
    m_bitmap = number;
    m_renderer = std::make_unique<QSvgRenderer>(QStringLiteral(":/bitmaps/%1.svg").arg(number));
    setFixedSize(m_renderer->defaultSize());
    update();
}

QSize CBitmapButton::sizeHint() const
{
    return m_renderer ? m_renderer->defaultSize() : QSize();
}

void CBitmapButton::paintEvent(QPaintEvent*)
{
    if (!m_renderer)
        return;
    QPainter painter(this);
    // Held down, the picture moves a pixel down and right, as a pressed button's face does.
    const QPointF offset = isDown() ? QPointF(1, 1) : QPointF(0, 0);
    m_renderer->render(&painter, QRectF(offset, QSizeF(size())));
}

} // namespace mw::gui
