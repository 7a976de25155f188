#include "gui/dayview/bitmap_button.h"

#include <algorithm>

#include <QPainter>
#include <QSvgRenderer>

#include "gui/resources/bitmap_sizes.h"

namespace mw::gui {
namespace {

QSize SizeOf(int number)
{
    const std::span<const BitmapSize> sizes = BitmapSizeTable();
    const auto it = std::find_if(sizes.begin(), sizes.end(),
                                 [number](const BitmapSize& s) { return s.number == number; });
    return it != sizes.end() ? QSize(it->width, it->height) : QSize();
}

} // namespace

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
    // The picture is parsed when it is first painted: many of the view's buttons stay hidden.
    m_renderer.reset();
    m_size = SizeOf(number);
    setFixedSize(m_size);
    update();
}

QSize CBitmapButton::sizeHint() const
{
    return m_size;
}

void CBitmapButton::paintEvent(QPaintEvent*)
{
    if (m_bitmap == 0)
        return;
    if (!m_renderer)
        m_renderer = std::make_unique<QSvgRenderer>(QStringLiteral(":/bitmaps/%1.svg").arg(m_bitmap));
    QPainter painter(this);
    // Held down, the picture moves a pixel down and right, as a pressed button's face does.
    const QPointF offset = isDown() ? QPointF(1, 1) : QPointF(0, 0);
    m_renderer->render(&painter, QRectF(offset, QSizeF(size())));
}

} // namespace mw::gui
