// The pie of the graph control: slices clockwise from 12 o'clock, labelled inside or, where a
// label does not fit, outside with a leader line.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "gui/controls/graph_control.h"

namespace mw::gui {
namespace {

// Labels sit at this share of the radius: far enough out to clear the centre, where thin
// slices meet, and far enough in to stay inside a slice.
constexpr double kLabelRadius = 0.62;
// A label fits inside when its slice's arc at the label radius is this much longer than the
// label (or its height, for a short label) and the label is narrower than this share of the
// radius.
constexpr double kInsideArcMargin = 1.1;
constexpr double kInsideMaxWidth = 0.8;
// Outside labels take room from the pie: their width plus this many label lines across, and
// this many lines above and below.
constexpr double kOutsideSideLines = 0.8;
constexpr double kOutsideEndLines = 1.2;
// However many labels go outside, the pie keeps at least a quarter of the smaller side.
constexpr double kSmallestRadiusOfSide = 4;
// The gaps between slices grow with the pie: one pixel for every 70 of radius, at least one.
constexpr double kGapPerRadius = 70;
// Outside labels start half a line beyond the rim; their leader lines leave from just inside it.
constexpr double kOutsideLabelLines = 0.45;
constexpr double kLeaderStart = 0.92;
// Pixels between a leader line's end and its label.
constexpr double kLeaderToLabel = 3;
// The empty pie's dashed outline.
constexpr double kEmptyOutlineWidth = 1.5;
// Shares below half a percent would round to 0 %.
constexpr double kSmallestRoundedShare = 0.5;
// Fills lighter than this take dark text, others white.
constexpr double kLightFill = 0.6;

QString FormatShare(double percent)
{
    if (percent > 0 && percent < kSmallestRoundedShare)
        return QStringLiteral("<1%");
    return QString::number(qRound(percent)) + QLatin1Char('%');
}

QColor TextOn(const QColor& fill)
{
    // The luma weights of the broadcast standard, so the judgement follows the eye.
    const double luminance = 0.299 * fill.redF() + 0.587 * fill.greenF() + 0.114 * fill.blueF();
    return luminance > kLightFill ? QColor(0x25, 0x28, 0x2d) : QColor(Qt::white);
}

} // namespace

void CGraphControl::DrawPie(QPainter& painter, const QRectF& area, const Fonts& fonts, bool monochrome) const
{
    const QFontMetricsF fm(fonts.labels);
    const QPointF centre = area.center();
    double sum = 0;
    for (const Point& p : m_points)
        sum += std::max(0.0, Plotted(p.value));

    if (sum <= 0) {
        // Nothing to share out: an empty outline and a hint instead of slices.
        const double r = std::min(area.width(), area.height()) / 2 - 1;
        QPen pen(palette().color(QPalette::Mid), kEmptyOutlineWidth, Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, r, r);
        painter.setFont(fonts.labels);
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("No data"));
        return;
    }

    struct Slice
    {
        int index;
        double start; // degrees, counter-clockwise from 3 o'clock
        double span;
        QString text;
        bool inside;
    };
    std::vector<Slice> slices;
    double angle = 90; // the first slice starts at 12 o'clock and they run clockwise
    for (int i = 0; i < NumPoints(); ++i) {
        const double v = std::max(0.0, Plotted(m_points[static_cast<std::size_t>(i)].value));
        if (v <= 0)
            continue;
        const double span = v * 360.0 / sum;
        const QString& label = m_points[static_cast<std::size_t>(i)].label;
        const double share = v * 100.0 / sum;
        const QString text = m_graphStyle == 4 || label.isEmpty() ? FormatShare(share) : label;
        slices.push_back({i, angle, span, text, true});
        angle -= span;
    }

    // A label goes inside its slice when it fits there, else outside with a leader line.
    double radius = std::min(area.width(), area.height()) / 2;
    double outsideWidth = 0;
    for (Slice& s : slices) {
        const double w = fm.horizontalAdvance(s.text);
        const double arc = s.span * std::numbers::pi / 180.0 * radius * kLabelRadius;
        s.inside = slices.size() == 1 ||
                   (arc >= std::max(w, fm.height()) * kInsideArcMargin && w < radius * kInsideMaxWidth);
        if (!s.inside)
            outsideWidth = std::max(outsideWidth, w);
    }
    if (outsideWidth > 0) {
        radius = std::min(area.width() / 2 - outsideWidth - fm.height() * kOutsideSideLines,
                          area.height() / 2 - fm.height() * kOutsideEndLines);
        radius = std::max(radius, std::min(area.width(), area.height()) / kSmallestRadiusOfSide);
    }
    const QRectF pieRect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);

    const QColor background = palette().color(QPalette::Base);
    for (const Slice& s : slices) {
        painter.setBrush(PointColor(s.index, monochrome));
        painter.setPen(slices.size() > 1 ? QPen(background, std::max(1.0, radius / kGapPerRadius),
                                                Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                                         : Qt::NoPen);
        if (slices.size() == 1) {
            painter.drawEllipse(pieRect);
        } else {
            QPainterPath path(centre);
            path.arcTo(pieRect, s.start, -s.span);
            path.closeSubpath();
            painter.drawPath(path);
        }
    }

    painter.setFont(fonts.labels);
    const QColor textColor = palette().color(QPalette::WindowText);
    // Outside labels on each side are pushed apart so neighbours do not overlap.
    std::vector<std::pair<QPointF, const Slice*>> left;
    std::vector<std::pair<QPointF, const Slice*>> right;
    for (const Slice& s : slices) {
        const double mid = (s.start - s.span / 2) * std::numbers::pi / 180.0;
        const QPointF dir(std::cos(mid), -std::sin(mid));
        if (s.inside) {
            const double at = slices.size() == 1 ? 0 : radius * kLabelRadius;
            const QPointF p = centre + dir * at;
            const QRectF box(p.x() - radius, p.y() - fm.height() / 2, 2 * radius, fm.height());
            painter.setPen(TextOn(PointColor(s.index, monochrome)));
            painter.drawText(box, Qt::AlignCenter, s.text);
            continue;
        }
        const QPointF anchor = centre + dir * (radius + fm.height() * kOutsideLabelLines);
        (dir.x() < 0 ? left : right).emplace_back(anchor, &s);
    }
    for (auto* side : {&left, &right}) {
        std::sort(side->begin(), side->end(),
                  [](const auto& a, const auto& b) { return a.first.y() < b.first.y(); });
        double lastBottom = -1e9;
        for (auto& [anchor, s] : *side) {
            const double mid = (s->start - s->span / 2) * std::numbers::pi / 180.0;
            const QPointF dir(std::cos(mid), -std::sin(mid));
            QPointF at = anchor;
            at.setY(std::max(at.y(), lastBottom + fm.height() / 2));
            lastBottom = at.y() + fm.height() / 2;
            painter.setPen(QPen(palette().color(QPalette::Mid), 1));
            painter.drawLine(centre + dir * (radius * kLeaderStart), at);
            const double w = fm.horizontalAdvance(s->text);
            const bool onLeft = side == &left;
            const QRectF box(onLeft ? at.x() - w - kLeaderToLabel : at.x() + kLeaderToLabel,
                             at.y() - fm.height() / 2, w, fm.height());
            painter.setPen(textColor);
            painter.drawText(box, Qt::AlignCenter, s->text);
        }
    }
}

} // namespace mw::gui
