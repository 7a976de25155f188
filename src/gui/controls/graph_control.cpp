#include "gui/controls/graph_control.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QDate>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include "gui/printing/print_service.h"

namespace mw::gui {
namespace {

constexpr int kDefaultPoints = 5;
constexpr int kMaxPoints = 1000;

// The classic 16 colours by index, in softer modern tones of the same hues.
constexpr std::array<QRgb, 16> kPalette = {
    0xff2b2e33, // 0 black
    0xff2f5597, // 1 dark blue
    0xff2e7d4f, // 2 dark green
    0xff1b8a94, // 3 dark cyan
    0xffb0413e, // 4 dark red
    0xff8e4585, // 5 dark magenta
    0xffb08a2e, // 6 brown
    0xffc8ccd2, // 7 light grey
    0xff7b818a, // 8 dark grey
    0xff4a8fe0, // 9 blue
    0xff5cb860, // 10 green
    0xff4cc3d1, // 11 cyan
    0xffe5544b, // 12 red
    0xffd160b5, // 13 magenta
    0xfff2c94c, // 14 yellow
    0xfff4f5f7, // 15 white
};

// Points without a colour of their own take these, so neighbouring slices and bars differ.
constexpr std::array<int, 16> kDefaultOrder = {9, 12, 10, 14, 13, 11, 6, 1, 4, 2, 5, 3, 8, 7, 0, 15};

CGraphControl::PrintHandler g_printHandler;

double Finite(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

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

QString FormatShare(double percent)
{
    if (percent > 0 && percent < 0.5)
        return QStringLiteral("<1%");
    return QString::number(qRound(percent)) + QLatin1Char('%');
}

// 1, 2 or 5 times a power of ten, at least `raw`.
double NiceStep(double raw)
{
    if (raw <= 0)
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw * 0.999)
            return m * power;
    }
    return 10 * power;
}

QColor TextOn(const QColor& fill)
{
    const double luminance = 0.299 * fill.redF() + 0.587 * fill.greenF() + 0.114 * fill.blueF();
    return luminance > 0.6 ? QColor(0x25, 0x28, 0x2d) : QColor(Qt::white);
}

// The program's printing: the run's printer, else a PDF file of the user's choice.
bool DefaultPrint(const CGraphControl& graph)
{
    return PrintPainted(
        graph.Title(), QStringLiteral("chart.pdf"),
        [&graph](QPagedPaintDevice& device) { return graph.PrintTo(device); }, graph.window());
}

} // namespace

struct CGraphControl::Fonts
{
    QFont title;
    QFont values;
    QFont labels;
    QFont legend;
};

CGraphControl::CGraphControl(QWidget* parent) : QWidget(parent)
{
    Resize(kDefaultPoints);
}

CGraphControl::~CGraphControl() = default;

void CGraphControl::SetPrintHandler(PrintHandler handler)
{
    g_printHandler = std::move(handler);
}

QSize CGraphControl::sizeHint() const
{
    return {320, 220};
}

QSize CGraphControl::minimumSizeHint() const
{
    return {80, 60};
}

void CGraphControl::Resize(int count)
{
    m_points.resize(static_cast<std::size_t>(std::clamp(count, 1, kMaxPoints)));
    if (m_current >= NumPoints())
        m_current = 0;
}

void CGraphControl::Advance()
{
    m_current = (m_current + 1) % NumPoints();
}

void CGraphControl::Reset(int what)
{
    for (Point& point : m_points) {
        if (what == 1 || what == 9)
            point.value = 0;
        if (what == 2 || what == 9)
            point.color = -1;
        if (what == 4 || what == 9)
            point.label.clear();
        if (what == 5 || what == 9)
            point.legend.clear();
    }
    m_current = 0;
}

void CGraphControl::SetProperty(const QString& name, const QVariant& value)
{
    Point& point = m_points[static_cast<std::size_t>(m_current)];
    if (name == QLatin1String("GraphData")) {
        point.value = value.toDouble();
        Advance();
    } else if (name == QLatin1String("LabelText")) {
        point.label = value.toString();
        Advance();
    } else if (name == QLatin1String("LegendText")) {
        point.legend = value.toString();
        Advance();
    } else if (name == QLatin1String("ColorData")) {
        point.color = ((value.toInt() % 16) + 16) % 16;
        Advance();
    } else if (name == QLatin1String("NumPoints")) {
        Resize(value.toInt());
    } else if (name == QLatin1String("DataReset")) {
        Reset(value.toInt());
    } else if (name == QLatin1String("GraphTitle")) {
        m_title = value.toString();
    } else if (name == QLatin1String("GraphType")) {
        m_graphType = value.toInt();
        m_kind = m_graphType == 1 || m_graphType == 2 ? Kind::Pie : Kind::Bar;
    } else if (name == QLatin1String("GraphStyle")) {
        m_graphStyle = value.toInt();
    } else if (name == QLatin1String("FontUse")) {
        m_fontUse = std::clamp(value.toInt(), 0, 4);
    } else if (name == QLatin1String("FontSize")) {
        const int percent = std::clamp(value.toInt(), 50, 1000);
        for (int role = 0; role < 4; ++role) {
            if (m_fontUse == 4 || m_fontUse == role)
                m_fontPercent[static_cast<std::size_t>(role)] = percent;
        }
    } else if (name == QLatin1String("PrintStyle")) {
        m_printStyle = value.toInt();
    } else if (name == QLatin1String("DrawMode")) {
        const int mode = value.toInt();
        if (mode == 5)
            Print();
        else if (mode != 2 && mode != 3)
            return;
    } else {
        return;
    }
    update();
}

double CGraphControl::Value(int point) const
{
    return point >= 1 && point <= NumPoints() ? m_points[static_cast<std::size_t>(point - 1)].value : 0.0;
}

QString CGraphControl::Label(int point) const
{
    return point >= 1 && point <= NumPoints() ? m_points[static_cast<std::size_t>(point - 1)].label
                                              : QString();
}

QString CGraphControl::Legend(int point) const
{
    return point >= 1 && point <= NumPoints() ? m_points[static_cast<std::size_t>(point - 1)].legend
                                              : QString();
}

int CGraphControl::ColorIndex(int point) const
{
    if (point < 1 || point > NumPoints())
        return -1;
    const int own = m_points[static_cast<std::size_t>(point - 1)].color;
    return own >= 0 ? own : kDefaultOrder[static_cast<std::size_t>((point - 1) % 16)];
}

int CGraphControl::FontPercent(FontRole role) const
{
    return m_fontPercent[static_cast<std::size_t>(role)];
}

double CGraphControl::Share(int point) const
{
    double sum = 0;
    for (const Point& p : m_points)
        sum += std::max(0.0, Finite(p.value));
    if (sum <= 0)
        return 0;
    return std::max(0.0, Finite(Value(point))) * 100.0 / sum;
}

QColor CGraphControl::PaletteColor(int index)
{
    return QColor::fromRgb(kPalette[static_cast<std::size_t>(((index % 16) + 16) % 16)]);
}

QColor CGraphControl::PointColor(int index, bool monochrome) const
{
    if (!monochrome)
        return PaletteColor(ColorIndex(index + 1));
    // Greys from dark to light keep neighbours apart on a black-and-white page.
    const int n = std::max(2, NumPoints());
    return QColor::fromHsl(0, 0, 50 + index * 170 / (n - 1));
}

bool CGraphControl::HasLegend() const
{
    return std::any_of(m_points.begin(), m_points.end(), [](const Point& p) { return !p.legend.isEmpty(); });
}

CGraphControl::Fonts CGraphControl::MakeFonts() const
{
    // Pixel sizes keep the proportions when the chart is scaled onto a printer.
    const double base = std::max(8, QFontInfo(font()).pixelSize());
    auto sized = [&](FontRole role, double factor) {
        QFont f = font();
        f.setPixelSize(std::max(6, qRound(base * factor * FontPercent(role) / 100.0)));
        return f;
    };
    Fonts fonts{sized(FontRole::Title, 1.15), sized(FontRole::Values, 0.9), sized(FontRole::Labels, 1.0),
                sized(FontRole::Legend, 0.95)};
    fonts.title.setWeight(QFont::DemiBold);
    return fonts;
}

void CGraphControl::Render(QPainter& painter, const QRectF& target, bool monochrome) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Fonts fonts = MakeFonts();
    const double pad = std::max(4.0, QFontMetricsF(fonts.labels).height() * 0.5);
    QRectF area = target.adjusted(pad, pad, -pad, -pad);

    if (!m_title.isEmpty()) {
        // A long title first shrinks a little, then wraps onto a second line.
        QFont titleFont = fonts.title;
        const double natural = QFontMetricsF(titleFont).horizontalAdvance(m_title);
        if (natural > area.width())
            titleFont.setPixelSize(
                std::max(6, qRound(titleFont.pixelSize() * std::max(0.8, area.width() / natural))));
        const QFontMetricsF fm(titleFont);
        const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        const double height = std::min(
            fm.boundingRect(QRectF(0, 0, area.width(), 1e6), flags, m_title).height(), fm.lineSpacing() * 2);
        const QRectF titleRect(area.left(), area.top(), area.width(), height);
        painter.setFont(titleFont);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(titleRect, flags, m_title);
        area.setTop(titleRect.bottom() + fm.height() * 0.4);
    }

    if (HasLegend()) {
        const QFontMetricsF fm(fonts.legend);
        const double swatch = fm.height() * 0.75;
        double widest = 0;
        for (const Point& p : m_points)
            widest = std::max(widest, fm.horizontalAdvance(p.legend));
        const double itemWidth = swatch + fm.height() * 0.4 + widest;
        const double rows = NumPoints() * fm.height() * 1.35;
        QRectF legendArea;
        const bool beside = area.width() >= itemWidth * 2.6 && rows <= area.height();
        if (beside) {
            // Beside the chart when there is room, else below it.
            const double gap = fm.height() * 0.3;
            legendArea = QRectF(area.right() - itemWidth - gap, area.top(), itemWidth, area.height());
            area.setRight(legendArea.left() - fm.height());
        } else {
            // As many lines as the entries need when they flow across the width.
            int lines = 1;
            double x = 0;
            for (const Point& p : m_points) {
                const double w = swatch + fm.height() * 1.4 + fm.horizontalAdvance(p.legend);
                if (x > 0 && x + w > area.width()) {
                    ++lines;
                    x = 0;
                }
                x += w;
            }
            const double height = std::min(lines * fm.height() * 1.35, area.height() * 0.45);
            legendArea = QRectF(area.left(), area.bottom() - height, area.width(), height);
            area.setBottom(legendArea.top() - fm.height() * 0.4);
        }
        DrawLegend(painter, legendArea, beside, fonts, monochrome);
    }

    if (area.width() > 4 && area.height() > 4) {
        if (m_kind == Kind::Pie)
            DrawPie(painter, area, fonts, monochrome);
        else
            DrawBars(painter, area, fonts, monochrome);
    }
    painter.restore();
}

void CGraphControl::DrawLegend(QPainter& painter, const QRectF& area, bool column, const Fonts& fonts,
                               bool monochrome) const
{
    const QFontMetricsF fm(fonts.legend);
    const double swatch = fm.height() * 0.75;
    const double line = fm.height() * 1.35;
    // A column beside the chart, or entries flowing left to right below it.
    painter.setFont(fonts.legend);
    const int count = NumPoints();
    const double totalHeight = std::min(area.height(), line * count);
    double x = area.left();
    double y = area.top();
    if (column)
        y = area.top() + (area.height() - totalHeight) / 2;
    for (int i = 0; i < count; ++i) {
        const QString& text = m_points[static_cast<std::size_t>(i)].legend;
        if (text.isEmpty())
            continue;
        const double width = swatch + fm.height() * 0.4 + fm.horizontalAdvance(text) + fm.height();
        if (!column && x > area.left() && x + width > area.right()) {
            x = area.left();
            y += line;
        }
        if (y + fm.height() > area.bottom() + 0.5)
            break;
        const QRectF box(x, y + (fm.height() - swatch) / 2, swatch, swatch);
        const QColor color = PointColor(i, monochrome);
        painter.setPen(color.lightness() > 225 ? QPen(color.darker(140), 1) : Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(box, swatch * 0.22, swatch * 0.22);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRectF textRect(box.right() + fm.height() * 0.4, y,
                              area.right() - box.right() - fm.height() * 0.4, fm.height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                         fm.elidedText(text, Qt::ElideRight, textRect.width()));
        if (column)
            y += line;
        else
            x += width;
    }
}

void CGraphControl::DrawPie(QPainter& painter, const QRectF& area, const Fonts& fonts, bool monochrome) const
{
    const QFontMetricsF fm(fonts.labels);
    const QPointF centre = area.center();
    double sum = 0;
    for (const Point& p : m_points)
        sum += std::max(0.0, Finite(p.value));

    if (sum <= 0) {
        // Nothing to share out: an empty outline and a hint instead of slices.
        const double r = std::min(area.width(), area.height()) / 2 - 1;
        QPen pen(palette().color(QPalette::Mid), 1.5, Qt::DashLine);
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
        const double v = std::max(0.0, Finite(m_points[static_cast<std::size_t>(i)].value));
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
        const double arc = s.span * std::numbers::pi / 180.0 * radius * 0.62;
        s.inside = slices.size() == 1 || (arc >= std::max(w, fm.height()) * 1.1 && w < radius * 0.8);
        if (!s.inside)
            outsideWidth = std::max(outsideWidth, w);
    }
    if (outsideWidth > 0) {
        radius = std::min(area.width() / 2 - outsideWidth - fm.height() * 0.8,
                          area.height() / 2 - fm.height() * 1.2);
        radius = std::max(radius, std::min(area.width(), area.height()) / 4);
    }
    const QRectF pieRect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);

    const QColor background = palette().color(QPalette::Base);
    for (const Slice& s : slices) {
        painter.setBrush(PointColor(s.index, monochrome));
        painter.setPen(slices.size() > 1 ? QPen(background, std::max(1.0, radius / 70), Qt::SolidLine,
                                                Qt::RoundCap, Qt::RoundJoin)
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
            const double at = slices.size() == 1 ? 0 : radius * 0.62;
            const QPointF p = centre + dir * at;
            const QRectF box(p.x() - radius, p.y() - fm.height() / 2, 2 * radius, fm.height());
            painter.setPen(TextOn(PointColor(s.index, monochrome)));
            painter.drawText(box, Qt::AlignCenter, s.text);
            continue;
        }
        const QPointF anchor = centre + dir * (radius + fm.height() * 0.45);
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
            painter.drawLine(centre + dir * (radius * 0.92), at);
            const double w = fm.horizontalAdvance(s->text);
            const bool onLeft = side == &left;
            const QRectF box(onLeft ? at.x() - w - 3 : at.x() + 3, at.y() - fm.height() / 2, w, fm.height());
            painter.setPen(textColor);
            painter.drawText(box, Qt::AlignCenter, s->text);
        }
    }
}

void CGraphControl::DrawBars(QPainter& painter, const QRectF& area, const Fonts& fonts, bool monochrome) const
{
    const int n = NumPoints();
    double lo = 0;
    double hi = 0;
    for (const Point& p : m_points) {
        lo = std::min(lo, Finite(p.value));
        hi = std::max(hi, Finite(p.value));
    }
    if (hi - lo <= 0)
        hi = 1;
    const double step = NiceStep((hi - lo) / 4);
    const double axisLo = std::floor(lo / step + 1e-9) * step;
    const double axisHi = std::ceil(hi / step - 1e-9) * step;

    const QFontMetricsF valueFm(fonts.values);
    const bool anyLabel =
        std::any_of(m_points.begin(), m_points.end(), [](const Point& p) { return !p.label.isEmpty(); });
    const bool numberPoints = !anyLabel && !HasLegend();
    const bool showLabels = anyLabel || numberPoints;
    const bool showValues = m_graphStyle != 1;

    double tickWidth = 0;
    for (double t = axisLo; t <= axisHi + step / 2; t += step)
        tickWidth = std::max(tickWidth, valueFm.horizontalAdvance(FormatValue(t)));
    const double plotLeft = area.left() + tickWidth + valueFm.height() * 0.5;
    const double slot = (area.right() - plotLeft) / n;

    // Labels too wide for their slot shrink (to a point) before they are cut short.
    QFont labelFont = fonts.labels;
    double widestLabel = 0;
    for (const Point& p : m_points)
        widestLabel = std::max(widestLabel, QFontMetricsF(labelFont).horizontalAdvance(p.label));
    if (widestLabel > slot * 0.86 && slot > 0)
        labelFont.setPixelSize(
            std::max(6, qRound(labelFont.pixelSize() * std::max(0.55, slot * 0.86 / widestLabel))));
    const QFontMetricsF labelFm(labelFont);
    QRectF plot = area;
    plot.setLeft(plotLeft);
    plot.setTop(area.top() + valueFm.height() * (showValues ? 1.2 : 0.5));
    if (showLabels)
        plot.setBottom(area.bottom() - labelFm.height() * 1.25);
    if (plot.width() < 4 || plot.height() < 4)
        return;
    auto yOf = [&](double v) {
        return plot.bottom() - (v - axisLo) / (axisHi - axisLo) * plot.height();
    };

    // Grid and axis values.
    const QColor text = palette().color(QPalette::WindowText);
    QColor grid = palette().color(QPalette::Mid);
    grid.setAlpha(90);
    painter.setFont(fonts.values);
    for (double t = axisLo; t <= axisHi + step / 2; t += step) {
        const double y = std::round(yOf(t)) + 0.5;
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(QRectF(area.left(), y - valueFm.height() / 2, tickWidth, valueFm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, FormatValue(std::abs(t) < step * 1e-6 ? 0.0 : t));
    }
    const double baseline = yOf(0);

    const double barWidth = slot * 0.62;
    for (int i = 0; i < n; ++i) {
        const double v = Finite(m_points[static_cast<std::size_t>(i)].value);
        const double cx = plot.left() + slot * (i + 0.5);
        const double top = std::min(yOf(v), baseline);
        const double bottom = std::max(yOf(v), baseline);
        const QRectF bar(cx - barWidth / 2, top, barWidth, bottom - top);
        const QColor color = PointColor(i, monochrome);
        if (bar.height() > 0.5) {
            // Rounded at the free end, square on the baseline.
            const double r = std::min({barWidth * 0.18, bar.height() / 2, 6.0});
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
            painter.setPen(color.lightness() > 225 ? QPen(color.darker(140), 1) : Qt::NoPen);
            painter.setBrush(color);
            painter.drawPath(path);
        }
        if (showValues) {
            painter.setFont(fonts.values);
            painter.setPen(text);
            const double y = v >= 0 ? top - valueFm.height() * 1.1 : bottom + valueFm.height() * 0.1;
            painter.drawText(QRectF(cx - slot / 2, y, slot, valueFm.height()), Qt::AlignCenter,
                             FormatValue(v));
        }
        if (showLabels) {
            const QString label =
                numberPoints ? QString::number(i + 1) : m_points[static_cast<std::size_t>(i)].label;
            painter.setFont(labelFont);
            painter.setPen(text);
            painter.drawText(
                QRectF(cx - slot / 2, plot.bottom() + labelFm.height() * 0.2, slot, labelFm.height()),
                Qt::AlignCenter, labelFm.elidedText(label, Qt::ElideRight, slot));
        }
    }
    painter.setPen(QPen(palette().color(QPalette::Dark), 1.2));
    painter.drawLine(QPointF(plot.left(), baseline), QPointF(plot.right(), baseline));
}

void CGraphControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRoundedRect(r, 4, 4);
    Render(p, QRectF(rect()));
}

std::pair<QString, QString> CGraphControl::PrintHeading(const QDate& printed) const
{
    return {m_printSubject.isEmpty() ? QString() : QStringLiteral("File name: ") + m_printSubject,
            QLocale().toString(printed, QLocale::LongFormat)};
}

bool CGraphControl::PrintTo(QPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QSizeF page(device.width(), device.height());

    // The heading in the reports' base font, 10 points on the device, over a thin line.
    QFont headingFont(QStringLiteral("Times New Roman"));
    headingFont.setStyleHint(QFont::Serif);
    headingFont.setPointSize(10);
    headingFont = QFont(headingFont, &device);
    const QFontMetricsF metrics(headingFont, &device);
    const auto [subject, date] = PrintHeading(QDate::currentDate());
    painter.setFont(headingFont);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(0, metrics.ascent()), subject);
    painter.drawText(QPointF(page.width() - metrics.horizontalAdvance(date), metrics.ascent()), date);
    const double rule = metrics.height() * 4 / 3;
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(QPointF(0, rule), QPointF(page.width(), rule));
    const double top = rule + metrics.height();

    // The chart keeps its on-screen proportions, scaled to the page's width.
    const QSizeF logical = width() >= minimumSizeHint().width() && height() >= minimumSizeHint().height()
                               ? QSizeF(size())
                               : QSizeF(sizeHint());
    const double scale =
        std::min(page.width() / logical.width(), std::max(page.height() - top, 1.0) / logical.height());
    painter.translate((page.width() - logical.width() * scale) / 2, top);
    painter.scale(scale, scale);
    const QRectF target(QPointF(), logical);
    painter.fillRect(target, Qt::white);
    Render(painter, target, (m_printStyle & 1) == 0);
    if ((m_printStyle & 2) != 0) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(target.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    return painter.end();
}

void CGraphControl::Print()
{
    const bool ok = g_printHandler ? g_printHandler(*this) : DefaultPrint(*this);
    Q_EMIT printed(ok);
}

void CGraphControl::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void CGraphControl::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace mw::gui
