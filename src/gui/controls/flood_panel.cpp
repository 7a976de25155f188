/*
 * Paints a panel whose face can be partly filled with a colour, with a caption or percentage that
 * stays readable across the edge of the fill. Properties arrive by name, are brought into range
 * and stored, and then request a repaint. Painting works from the outside in, shrinking one
 * rectangle past the outline, bevel and border until the face is left, then draws the fill and the
 * text on it.
 */
#include "gui/controls/flood_panel.h"

#include <algorithm>
#include <cstdint>

#include <QPainter>
#include <QPainterPath>

#include "core/format/colour_contrast.h"

namespace mw::gui {
namespace {

// Tests the stored type exactly, so that text is parsed as a colour name or code and does not fall
// through to the integer case. Text that cannot be parsed gives an invalid colour, which the
// caller rejects.
QColor ColorFrom(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QColor)
        return value.value<QColor>();
    if (value.metaType().id() == QMetaType::QString)
        return QColor::fromString(value.toString());
    // An integer colour is 0xBBGGRR, red in the low byte.
    const auto bgr = value.toUInt();
    // For example, 0xE08F4A gives red 0x4A, green 0x8F and blue 0xE0.
    return QColor(static_cast<int>(bgr & 0xff), static_cast<int>((bgr >> 8) & 0xff),
                  static_cast<int>((bgr >> 16) & 0xff));
}

// Weighs the channels by how bright they look, on a scale of 0 to 1. The fill 0x4A, 0x8F, 0xE0
// comes to about 0.52, below the limit of 0.6, so its text is white.
QColor TextOn(const QColor& fill)
{
    const double luminance = 0.299 * fill.redF() + 0.587 * fill.greenF() + 0.114 * fill.blueF();
    return luminance > 0.6 ? QColor(0x25, 0x28, 0x2d) : QColor(Qt::white);
}

} // namespace

CFloodPanel::CFloodPanel(QWidget* parent) : QWidget(parent) {}

CFloodPanel::~CFloodPanel() = default;

void CFloodPanel::SetProperty(const QString& name, const QVariant& value)
{
    if (name == QLatin1String("FloodType")) {
        const int type = value.toInt();
        // The check keeps the cast within the enumerators 0 to 5; any other number turns the fill
        // off.
        m_floodType = type >= 0 && type <= 5 ? static_cast<Flood>(type) : Flood::None;
    } else if (name == QLatin1String("FloodPercent")) {
        m_percent = std::clamp(value.toInt(), 0, 100);
    } else if (name == QLatin1String("FloodColor")) {
        const QColor color = ColorFrom(value);
        // Returns before the repaint and keeps the previous colour.
        if (!color.isValid())
            return;
        m_floodColor = color;
    } else if (name == QLatin1String("FloodShowPct")) {
        m_showPercent = value.toInt() != 0;
    } else if (name == QLatin1String("BevelWidth")) {
        m_bevelWidth = std::clamp(value.toInt(), 0, 10);
    } else if (name == QLatin1String("BorderWidth")) {
        m_borderWidth = std::clamp(value.toInt(), 0, 10);
    } else if (name == QLatin1String("Outline")) {
        m_outline = value.toInt() != 0;
    } else if (name == QLatin1String("Caption")) {
        m_caption = value.toString();
    } else if (name == QLatin1String("Alignment")) {
        const int a = value.toInt();
        m_alignment = a == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                             : (a == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    } else {
        // An unknown name changes nothing, so it skips the repaint below.
        return;
    }
    update();
}

void CFloodPanel::setText(const QString& text)
{
    m_caption = text;
    update();
}

QSize CFloodPanel::sizeHint() const
{
    const QFontMetrics fm(font());
    return {std::max(60, fm.horizontalAdvance(m_caption) + 12), fm.height() + 10};
}

// Must take off the same widths as paintEvent does step by step. With a bevel of 1 and no outline
// or border, a 100 by 20 panel has a 98 by 18 face.
QRectF CFloodPanel::FaceRect() const
{
    const double inset = (m_outline ? 1 : 0) + m_bevelWidth + m_borderWidth;
    return QRectF(rect()).adjusted(inset, inset, -inset, -inset);
}

// Returns the plain shape of the fill, which the caller clips to the rounded face. At 25 percent
// from the right, a face 200 wide is filled over its last 50.
QPainterPath CFloodPanel::FloodPath(const QRectF& face) const
{
    QPainterPath path;
    const double share = m_percent / 100.0;
    switch (m_floodType) {
    case Flood::FromLeft:
        path.addRect(QRectF(face.left(), face.top(), face.width() * share, face.height()));
        break;
    case Flood::FromRight:
        path.addRect(
            QRectF(face.right() - face.width() * share, face.top(), face.width() * share, face.height()));
        break;
    case Flood::FromTop:
        path.addRect(QRectF(face.left(), face.top(), face.width(), face.height() * share));
        break;
    case Flood::FromBottom:
        path.addRect(
            QRectF(face.left(), face.bottom() - face.height() * share, face.width(), face.height() * share));
        break;
    case Flood::Disc: {
        // The percentage scales the radius, not the area: on a 100 by 40 face, 50 percent gives a
        // radius of 10, a quarter of the largest disc's area.
        const double r = std::min(face.width(), face.height()) / 2 * share;
        path.addEllipse(face.center(), r, r);
        break;
    }
    case Flood::None:
        break;
    }
    return path;
}

QColor CFloodPanel::FaceColor() const
{
    return m_floodType != Flood::None ? palette().color(QPalette::Base).darker(104)
                                      : palette().color(QPalette::Button);
}

// The contrast is measured against FaceColor, so the result also changes with the palette. Only
// red, green and blue are carried over, so the colour drawn is opaque.
QColor CFloodPanel::ShownFloodColor() const
{
    const auto rgb = [](const QColor& c) {
        return CRgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                    static_cast<std::uint8_t>(c.blue())};
    };
    const CRgb shown = ShadeForContrast(rgb(m_floodColor), rgb(FaceColor()), kGraphicsContrast);
    return {shown.red, shown.green, shown.blue};
}

void CFloodPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    QRectF r = rect();
    // Flush panels (no outline, bevel or border) keep square corners so neighbours meet cleanly.
    const bool flush = !m_outline && m_bevelWidth == 0 && m_borderWidth == 0;
    const double radius = flush ? 0 : 3;

    // Each layer is a filled shape that the next one covers except for its rim, so the order of
    // these blocks must stay outline, bevel, border, face.
    if (m_outline) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x6b, 0x71, 0x7a));
        p.drawRoundedRect(r, radius + 1, radius + 1);
        r.adjust(1, 1, -1, -1);
    }
    if (m_bevelWidth > 0) {
        // A raised edge: light above and to the left, shaded below and to the right.
        QLinearGradient edge(r.topLeft(), r.bottomRight());
        edge.setColorAt(0, pal.color(QPalette::Light));
        edge.setColorAt(0.5, pal.color(QPalette::Button));
        edge.setColorAt(1, pal.color(QPalette::Button).darker(130));
        p.setPen(Qt::NoPen);
        p.setBrush(edge);
        p.drawRoundedRect(r, radius, radius);
        r.adjust(m_bevelWidth, m_bevelWidth, -m_bevelWidth, -m_bevelWidth);
    }
    if (m_borderWidth > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(pal.color(QPalette::Button));
        p.drawRoundedRect(r, radius, radius);
        r.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    }
    // Wide edges can use up a small panel: a bevel and border of 10 each take 40 pixels from both
    // width and height.
    if (r.width() <= 0 || r.height() <= 0)
        return;

    const double faceRadius = flush ? 0 : std::max(0.0, radius - 1);
    QPainterPath face;
    face.addRoundedRect(r, faceRadius, faceRadius);
    const bool flooding = m_floodType != Flood::None;
    p.setPen(Qt::NoPen);
    p.setBrush(FaceColor());
    p.drawPath(face);

    QPainterPath flood;
    if (flooding && m_percent > 0) {
        // Clipping to the face keeps the fill inside the rounded corners. The same path later
        // divides the text.
        flood = FloodPath(r).intersected(face);
        // Axis-aligned fills are drawn without antialiasing so their edge stays on whole pixels.
        p.setRenderHint(QPainter::Antialiasing, m_floodType == Flood::Disc || !flush);
        p.setBrush(ShownFloodColor());
        p.drawPath(flood);
        p.setRenderHint(QPainter::Antialiasing);
    }

    // At 0 percent the text is still "0%", though no fill is drawn.
    const QString text =
        flooding && m_showPercent ? QString::number(m_percent) + QLatin1Char('%') : m_caption;
    if (text.isEmpty())
        return;
    const QRectF textRect = r.adjusted(4, 0, -4, 0);
    const QColor textColor =
        pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    // Over the flood the text switches to a colour that reads on it.
    p.save();
    // The text is drawn twice in the same place with clips that do not overlap, so a letter
    // crossing the fill's edge changes colour there. With no fill, the first pass covers the whole
    // face.
    p.setClipPath(face.subtracted(flood));
    p.setPen(textColor);
    p.drawText(textRect, static_cast<int>(m_alignment), text);
    p.restore();
    if (!flood.isEmpty()) {
        p.setClipPath(flood);
        p.setPen(TextOn(ShownFloodColor()));
        p.drawText(textRect, static_cast<int>(m_alignment), text);
    }
}

} // namespace mw::gui
