#include "gui/dayview/bitmap_button.h"

#include <algorithm>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "gui/resources/bitmap_sizes.h"

namespace mw::gui {
namespace {

const BitmapSize* Find(int number)
{
    const std::span<const BitmapSize> sizes = BitmapSizeTable();
    const auto it = std::find_if(sizes.begin(), sizes.end(),
                                 [number](const BitmapSize& s) { return s.number == number; });
    return it != sizes.end() ? &*it : nullptr;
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
    const BitmapSize* bitmap = Find(number);
    m_size = bitmap != nullptr ? QSize(bitmap->width, bitmap->height) : QSize();
    m_renderings = bitmap != nullptr ? bitmap->renderings : std::span<const BitmapRendering>();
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
    QPainter painter(this);
    // Held down, the picture moves a pixel down and right, as a pressed button's face does.
    const QPointF offset = isDown() ? QPointF(1, 1) : QPointF(0, 0);
    // On a screen of a device pixel ratio the build drew the picture for, its pixels are what
    // the renderer would draw; on any other the picture is parsed and drawn.
    // The painter's scale is the ratio: a widget rendered into an image of its own ratio paints
    // on the widget as its device.
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio =
        toDevice.type() <= QTransform::TxScale && toDevice.m11() == toDevice.m22() ? toDevice.m11() : 0;
    const auto drawn =
        std::find_if(m_renderings.begin(), m_renderings.end(),
                     [ratio](const BitmapRendering& r) { return r.devicePixelRatio == ratio; });
    if (drawn != m_renderings.end()) {
        QImage image(drawn->bits, m_size.width() * drawn->devicePixelRatio,
                     m_size.height() * drawn->devicePixelRatio, drawn->bytesPerLine,
                     static_cast<QImage::Format>(drawn->format));
        image.setDevicePixelRatio(drawn->devicePixelRatio);
        painter.drawImage(offset, image);
        return;
    }
    if (!m_renderer)
        m_renderer = std::make_unique<QSvgRenderer>(QStringLiteral(":/bitmaps/%1.svg").arg(m_bitmap));
    m_renderer->render(&painter, QRectF(offset, QSizeF(size())));
}

} // namespace mw::gui
