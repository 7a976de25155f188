// The bars of the graph control: one bar a point over a value axis of round steps, each bar
// with its value above it and its label (or its number) below.
#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "gui/controls/graph_control.h"

namespace mw::gui {
namespace {

// About four steps on the value axis: enough to read a bar against, few enough to label.
constexpr double kAxisSteps = 4;
// A step within a thousandth of a round number is that round number.
constexpr double kRoundStepTolerance = 0.999;
// Bounds within this share of a step of a round value are that value.
constexpr double kAxisSnap = 1e-9;
// An axis value this close to zero, in steps, is zero: summing steps leaves "-0" or "1e-17".
constexpr double kZeroOfStep = 1e-6;
// Between the axis values and the plot: half a line of the values' font.
constexpr double kAxisGapLines = 0.5;
// Labels may fill this share of their slot, and shrink to no less than this share of their size
// before they are cut short.
constexpr double kLabelSlotShare = 0.86;
constexpr double kSmallestLabelScale = 0.55;
// Room above the plot: a line and a fifth for the values over the bars, half a line without.
constexpr double kValuesRoomLines = 1.2;
constexpr double kNoValuesRoomLines = 0.5;
// Room below the plot for the labels, and where they start under the baseline.
constexpr double kLabelsRoomLines = 1.25;
constexpr double kLabelDropLines = 0.2;
// A bar fills this share of its slot; the rest is the space between bars.
constexpr double kBarShareOfSlot = 0.62;
// The free end's rounding: this share of the bar's width, at most 6 pixels.
constexpr double kBarRounding = 0.18;
constexpr double kMostBarRounding = 6.0;
// A bar shorter than this many pixels is not drawn; its value is.
constexpr double kShortestBar = 0.5;
// A value sits just above its bar, or for a negative one just below.
constexpr double kValueAboveLines = 1.1;
constexpr double kValueBelowLines = 0.1;
// The grid lines are faint, so the bars stand out.
constexpr int kGridAlpha = 90;
constexpr double kBaselineWidth = 1.2;

QString FormatValue(double v)
{
    if (std::abs(v - std::round(v)) < 1e-9)
        return QString::number(static_cast<long long>(std::llround(v)));
    QString text = QString::number(v, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// 1, 2 or 5 times a power of ten, at least `raw`.
double NiceStep(double raw)
{
    if (raw <= 0)
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw * kRoundStepTolerance)
            return m * power;
    }
    return 10 * power;
}

} // namespace

void CGraphControl::DrawBars(QPainter& painter, const QRectF& area, const Fonts& fonts, bool monochrome) const
{
    const int n = NumPoints();
    double lo = 0;
    double hi = 0;
    for (const Point& p : m_points) {
        lo = std::min(lo, Plotted(p.value));
        hi = std::max(hi, Plotted(p.value));
    }
    if (hi - lo <= 0)
        hi = 1;
    const double step = NiceStep((hi - lo) / kAxisSteps);
    const double axisLo = std::floor(lo / step + kAxisSnap) * step;
    const double axisHi = std::ceil(hi / step - kAxisSnap) * step;

    const QFontMetricsF valueFm(fonts.values);
    const bool anyLabel =
        std::any_of(m_points.begin(), m_points.end(), [](const Point& p) { return !p.label.isEmpty(); });
    const bool numberPoints = !anyLabel && !HasLegend();
    const bool showLabels = anyLabel || numberPoints;
    const bool showValues = m_graphStyle != 1;

    double tickWidth = 0;
    for (double t = axisLo; t <= axisHi + step / 2; t += step)
        tickWidth = std::max(tickWidth, valueFm.horizontalAdvance(FormatValue(t)));
    const double plotLeft = area.left() + tickWidth + valueFm.height() * kAxisGapLines;
    const double slot = (area.right() - plotLeft) / n;

    // Labels too wide for their slot shrink (to a point) before they are cut short.
    QFont labelFont = fonts.labels;
    double widestLabel = 0;
    for (const Point& p : m_points)
        widestLabel = std::max(widestLabel, QFontMetricsF(labelFont).horizontalAdvance(p.label));
    if (widestLabel > slot * kLabelSlotShare && slot > 0)
        labelFont.setPixelSize(
            std::max(kSmallestFontPixels,
                     qRound(labelFont.pixelSize() *
                            std::max(kSmallestLabelScale, slot * kLabelSlotShare / widestLabel))));
    const QFontMetricsF labelFm(labelFont);
    QRectF plot = area;
    plot.setLeft(plotLeft);
    plot.setTop(area.top() + valueFm.height() * (showValues ? kValuesRoomLines : kNoValuesRoomLines));
    if (showLabels)
        plot.setBottom(area.bottom() - labelFm.height() * kLabelsRoomLines);
    if (plot.width() < kSmallestChartSide || plot.height() < kSmallestChartSide)
        return;
    auto yOf = [&](double v) {
        return plot.bottom() - (v - axisLo) / (axisHi - axisLo) * plot.height();
    };

    // Grid and axis values.
    const QColor text = palette().color(QPalette::WindowText);
    QColor grid = palette().color(QPalette::Mid);
    grid.setAlpha(kGridAlpha);
    painter.setFont(fonts.values);
    for (double t = axisLo; t <= axisHi + step / 2; t += step) {
        // On a pixel's centre a one-pixel line stays sharp.
        const double y = std::round(yOf(t)) + 0.5;
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(QRectF(area.left(), y - valueFm.height() / 2, tickWidth, valueFm.height()),
                         Qt::AlignRight | Qt::AlignVCenter,
                         FormatValue(std::abs(t) < step * kZeroOfStep ? 0.0 : t));
    }
    const double baseline = yOf(0);

    const double barWidth = slot * kBarShareOfSlot;
    for (int i = 0; i < n; ++i) {
        const double v = Plotted(m_points[static_cast<std::size_t>(i)].value);
        const double cx = plot.left() + slot * (i + 0.5);
        const double top = std::min(yOf(v), baseline);
        const double bottom = std::max(yOf(v), baseline);
        const QRectF bar(cx - barWidth / 2, top, barWidth, bottom - top);
        const QColor color = PointColor(i, monochrome);
        if (bar.height() > kShortestBar) {
            // Rounded at the free end, square on the baseline.
            const double r = std::min({barWidth * kBarRounding, bar.height() / 2, kMostBarRounding});
            QPainterPath path;
            if (v >= 0) {
                path.moveTo(bar.bottomLeft());
                path.lineTo(bar.left(), bar.top() + r);
                path.arcTo(QRectF(bar.left(), bar.top(), 2 * r, 2 * r), 180, -90);
                path.arcTo(QRectF(bar.right() - 2 * r, bar.top(), 2 * r, 2 * r), 90, -90);
                path.lineTo(bar.bottomRight());
            } else {
                path.moveTo(bar.topLeft());
                path.lineTo(bar.topRight());
                path.lineTo(bar.right(), bar.bottom() - r);
                path.arcTo(QRectF(bar.right() - 2 * r, bar.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
                path.arcTo(QRectF(bar.left(), bar.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
            }
            path.closeSubpath();
            painter.setPen(OutlineFor(color));
            painter.setBrush(color);
            painter.drawPath(path);
        }
        if (showValues) {
            painter.setFont(fonts.values);
            painter.setPen(text);
            const double y = v >= 0 ? top - valueFm.height() * kValueAboveLines
                                    : bottom + valueFm.height() * kValueBelowLines;
            painter.drawText(QRectF(cx - slot / 2, y, slot, valueFm.height()), Qt::AlignCenter,
                             FormatValue(v));
        }
        if (showLabels) {
            const QString label =
                numberPoints ? QString::number(i + 1) : m_points[static_cast<std::size_t>(i)].label;
            painter.setFont(labelFont);
            painter.setPen(text);
            painter.drawText(QRectF(cx - slot / 2, plot.bottom() + labelFm.height() * kLabelDropLines, slot,
                                    labelFm.height()),
                             Qt::AlignCenter, labelFm.elidedText(label, Qt::ElideRight, slot));
        }
    }
    painter.setPen(QPen(palette().color(QPalette::Dark), kBaselineWidth));
    painter.drawLine(QPointF(plot.left(), baseline), QPointF(plot.right(), baseline));
}

} // namespace mw::gui
