/*
 * Draws a two-halved stepping button and turns mouse and key presses into spinUp and spinDown
 * signals. A left press records its half in m_pressed, steps once and starts the timer, whose
 * ticks step that same half again until Release clears it. Painting reads m_pressed too, so the
 * sunken half is the one that repeats. Keys go straight to Fire and touch neither the timer nor
 * m_pressed. Hit testing and painting share HalfRect, so what is drawn is what reacts.
 */
#include "gui/controls/spin_button.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace mw::gui {

CSpinButton::CSpinButton(QWidget* parent) : QWidget(parent)
{
    // Focus by click as well as by Tab: the keys need it, and losing it is what ends a hold whose
    // release never arrives.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // Precise, so that a repeat never comes early, not even by the few per cent a coarse timer may.
    m_repeat.setTimerType(Qt::PreciseTimer);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        // The first tick comes after RepeatPause; from here on the shorter interval applies.
        // Setting it on each tick lets a "Delay" changed during a hold take effect.
        m_repeat.setInterval(RepeatInterval());
        Fire(m_pressed);
    });
}

CSpinButton::~CSpinButton() = default;

void CSpinButton::SetProperty(const QString& name, const QVariant& value)
{
    if (name == QLatin1String("Delay")) {
        // A value that is no number converts to 0 and so becomes 1 ms, which RepeatInterval then
        // raises to its floor.
        m_delay = std::max(1, value.toInt());
    } else if (name == QLatin1String("SpinOrientation")) {
        m_horizontal = value.toInt() != 0;
    } else if (name == QLatin1String("BorderThickness")) {
        m_borderThickness = std::clamp(value.toInt(), 0, 8);
    } else if (name == QLatin1String("TdThickness")) {
        m_depth = std::clamp(value.toInt(), 0, 8);
    } else if (name == QLatin1String("ForeColor")) {
        m_foreColor = value.value<QColor>();
    } else {
        // An unknown name changes nothing, so the repaint is skipped.
        return;
    }
    update();
}

int CSpinButton::RepeatPause() const
{
    // The pause the style gives a spin box before a held arrow repeats; 300 - 500 ms elsewhere.
    const int pause = style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this);
    return std::clamp(pause, 300, 500);
}

int CSpinButton::RepeatInterval() const
{
    // A "Delay" of 10 repeats every 50 ms, one of 100 every 100 ms.
    return std::max(m_delay, kFastestRepeatMs);
}

QSize CSpinButton::sizeHint() const
{
    return m_horizontal ? QSize(40, 20) : QSize(20, 32);
}

// The second half takes the odd pixel, so the two tile the control without a gap: 33 pixels of
// height give 16 to Up and 17 to Down. HalfAt relies on this when it takes whatever is not Up for
// Down.
QRect CSpinButton::HalfRect(Half half) const
{
    const QRect r = rect();
    if (m_horizontal) {
        // Left lowers, right raises.
        const int mid = r.width() / 2;
        return half == Half::Down ? QRect(0, 0, mid, r.height()) : QRect(mid, 0, r.width() - mid, r.height());
    }
    const int mid = r.height() / 2;
    return half == Half::Up ? QRect(0, 0, r.width(), mid) : QRect(0, mid, r.width(), r.height() - mid);
}

CSpinButton::Half CSpinButton::HalfAt(const QPoint& pos) const
{
    if (!rect().contains(pos))
        return Half::None;
    return HalfRect(Half::Up).contains(pos) ? Half::Up : Half::Down;
}

void CSpinButton::Fire(Half half)
{
    if (half == Half::Up)
        Q_EMIT spinUp();
    else if (half == Half::Down)
        Q_EMIT spinDown();
}

// Harmless to repeat, as when a mouse release follows a loss of focus.
void CSpinButton::Release()
{
    m_repeat.stop();
    m_pressed = Half::None;
    update();
}

void CSpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = HalfAt(event->position().toPoint());
    update();
    Fire(m_pressed);
    // Checked after Fire, because a slot that takes the focus away has run Release by now;
    // starting the timer then would repeat with no half pressed.
    if (m_pressed != Half::None)
        m_repeat.start(RepeatPause());
}

void CSpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Release();
}

void CSpinButton::focusOutEvent(QFocusEvent* event)
{
    Release();
    QWidget::focusOutEvent(event);
}

void CSpinButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Plus:
        Fire(Half::Up);
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Minus:
        Fire(Half::Down);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CSpinButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    for (Half half : {Half::Up, Half::Down}) {
        // Half a pixel in, so that a one-pixel outline falls on whole pixels.
        const QRectF r = QRectF(HalfRect(half)).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool down = m_pressed == half;
        p.setPen(Qt::NoPen);
        p.setBrush(down ? pal.color(QPalette::Mid) : pal.color(QPalette::Button));
        p.drawRoundedRect(r, 3, 3);
        if (m_depth > 0) {
            // A light upper-left and dark lower-right edge; swapped while pressed.
            p.setPen(
                QPen(down ? pal.color(QPalette::Dark) : pal.color(QPalette::Light), m_depth / 2.0 + 0.5));
            // Stops two pixels short at both ends to keep off the rounded corners.
            p.drawLine(r.topLeft() + QPointF(2, 1), r.topRight() + QPointF(-2, 1));
            p.setPen(
                QPen(down ? pal.color(QPalette::Light) : pal.color(QPalette::Dark), m_depth / 2.0 + 0.5));
            p.drawLine(r.bottomLeft() + QPointF(2, -1), r.bottomRight() + QPointF(-2, -1));
        }
        if (m_borderThickness > 0) {
            p.setPen(QPen(pal.color(QPalette::Dark), m_borderThickness));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r, 3, 3);
        }
        // The arrow, a third of the half's shorter side.
        const qreal s = std::min(r.width(), r.height()) / 3.0;
        // A pressed arrow shifts half a pixel down and right.
        const QPointF c = r.center() + (down ? QPointF(0.5, 0.5) : QPointF());
        QPainterPath arrow;
        if (m_horizontal) {
            const qreal dir = half == Half::Up ? 1 : -1;
            arrow.moveTo(c + QPointF(dir * s * 0.6, 0));
            arrow.lineTo(c + QPointF(-dir * s * 0.6, -s));
            arrow.lineTo(c + QPointF(-dir * s * 0.6, s));
        } else {
            // y grows downwards, so the Up tip lies at a negative offset. At 20 x 32 a half's r is
            // 19 x 15, s is 5, and the arrow is 10 wide and 6 high.
            const qreal dir = half == Half::Up ? -1 : 1;
            arrow.moveTo(c + QPointF(0, dir * s * 0.6));
            arrow.lineTo(c + QPointF(-s, -dir * s * 0.6));
            arrow.lineTo(c + QPointF(s, -dir * s * 0.6));
        }
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? m_foreColor : pal.color(QPalette::Disabled, QPalette::WindowText));
        p.drawPath(arrow);
    }
    // One frame around both halves, drawn last so that neither covers it.
    if (hasFocus()) {
        p.setPen(QPen(pal.color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    }
}

} // namespace mw::gui
