#include "gui/controls/graph_control.h"

#include <algorithm>
#include <cmath>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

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

// Without a size of its own a chart is laid out (and printed) at a size where a pie with a
// legend beside it and five labelled bars both read well; below the smallest nothing fits.
constexpr int kPreferredWidth = 320;
constexpr int kPreferredHeight = 220;
constexpr int kSmallestWidth = 80;
constexpr int kSmallestHeight = 60;

// The texts' sizes against the widget's font, at least this many pixels for that font: the
// title a little larger and the values, which stand in numbers beside the bars, a little smaller.
constexpr int kSmallestBaseFont = 8;
constexpr double kTitleFont = 1.15;
constexpr double kValuesFont = 0.9;
constexpr double kLabelsFont = 1.0;
constexpr double kLegendFont = 0.95;

// The margin round the chart: half a label line, at least 4 pixels.
constexpr double kSmallestPadding = 4.0;
constexpr double kPaddingLines = 0.5;
// A long title first shrinks, to no less than this share of its size, then wraps onto a second
// line; a share of a title line separates it from the chart.
constexpr double kSmallestTitleScale = 0.8;
constexpr double kTitleLines = 2;
constexpr double kTitleGapLines = 0.4;

// The legend's coloured squares are three quarters of a line, a little rounded, and this far from
// their texts; its entries are a line and a bit apart.
constexpr double kSwatchLines = 0.75;
constexpr double kSwatchRounding = 0.22;
constexpr double kSwatchGapLines = 0.4;
constexpr double kLegendLineSpacing = 1.35;
// Entries flowing below the chart take their swatch's gap and a line's space before the next.
constexpr double kFlowingEntryLines = 1.4;
// A legend goes beside the chart when the chart keeps this many legend widths beside it and all
// entries fit in the height; it keeps a little from the right edge and a line from the chart.
constexpr double kBesideWidths = 2.6;
constexpr double kBesideEdgeGapLines = 0.3;
// A legend below the chart takes at most this share of the height, a share of a line above it.
constexpr double kMostLegendShare = 0.45;
constexpr double kLegendGapLines = 0.4;

// The on-screen chart's frame: a one-pixel line with slightly rounded corners.
constexpr double kFrameRounding = 4;

// Pale fills (lightness above this) take an outline this much darker, so they show on white.
constexpr int kPaleLightness = 225;
constexpr int kOutlineDarker = 140;
// On a black-and-white page the points take greys from dark (lightness 50) over this range,
// so that neighbours stay apart.
constexpr int kDarkestGrey = 50;
constexpr int kGreyRange = 170;

} // namespace

CGraphControl::CGraphControl(QWidget* parent) : QWidget(parent)
{
    // Points must exist before the first setting arrives, since SetProperty indexes the list at
    // once and Advance divides by its size.
    Resize(kDefaultPoints);
}

CGraphControl::~CGraphControl() = default;

QSize CGraphControl::sizeHint() const
{
    return {kPreferredWidth, kPreferredHeight};
}

QSize CGraphControl::minimumSizeHint() const
{
    return {kSmallestWidth, kSmallestHeight};
}

// Keeps the points that still fit, drops the tail when shrinking and appends blank ones when
// growing. The lower limit of 1 is what keeps the list from being empty.
void CGraphControl::Resize(int count)
{
    m_points.resize(static_cast<std::size_t>(std::clamp(count, 1, kMaxPoints)));
    // Going from 5 points to 3 while at index 4 restarts at 0; at index 2 the position stays.
    if (m_current >= NumPoints())
        m_current = 0;
}

void CGraphControl::Advance()
{
    // With 5 points, index 4 is followed by 0.
    m_current = (m_current + 1) % NumPoints();
}

// Clears one field, or all of them for 9, in every point. An unknown code clears nothing but still
// moves back to the first point. The number of points, title and fonts stay as they are.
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

// Matches the name exactly, case included. A per-point setting stores first and advances
// afterwards, so a caller fills one field for all points, ends up at the first again and can go on
// with the next field. An unknown name leaves without a repaint.
void CGraphControl::SetProperty(const QString& name, const QVariant& value)
{
    // Resize may reallocate the list and leave this reference dangling, so the branches that
    // resize must not use it afterwards.
    Point& point = m_points[static_cast<std::size_t>(m_current)];
    if (name == QLatin1String("GraphData")) {
        // A value that does not convert to a number is stored as 0 and still uses up its point,
        // which keeps later values aligned.
        point.value = value.toDouble();
        Advance();
    } else if (name == QLatin1String("LabelText")) {
        point.label = value.toString();
        Advance();
    } else if (name == QLatin1String("LegendText")) {
        point.legend = value.toString();
        Advance();
    } else if (name == QLatin1String("ColorData")) {
        // C++ keeps the sign in a remainder, hence the second step: -1 becomes 15 and 17 becomes
        // 1. The result is never negative, so it cannot be mistaken for the -1 that marks an unset
        // colour.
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
        // Sizes are kept per role, so "FontUse" must be set before the "FontSize" it applies to.
        // Choosing 2 and then 150 changes the labels only; the other roles keep their earlier
        // percentages.
        for (int role = 0; role < 4; ++role) {
            if (m_fontUse == 4 || m_fontUse == role)
                m_fontPercent[static_cast<std::size_t>(role)] = percent;
        }
    } else if (name == QLatin1String("PrintStyle")) {
        m_printStyle = value.toInt();
    } else if (name == QLatin1String("DrawMode")) {
        const int mode = value.toInt();
        // Printing finishes, and its signal is raised, before the repaint is scheduled. Modes 2
        // and 3 need nothing but that repaint.
        if (mode == 5)
            Print();
        else if (mode != 2 && mode != 3)
            return;
    } else {
        return;
    }
    // Only schedules painting, so a run of settings made before control returns to the event loop
    // is normally painted once.
    update();
}

// Takes a 1-based point, and a point out of range gives 0. The stored value comes back as it is,
// even if negative or not finite; painting and Share filter it themselves.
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

// Returns -1 only for a point out of range. Points without their own colour repeat the default
// order every 16, so points 1 and 17 both get index 9.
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
        sum += std::max(0.0, Plotted(p.value));
    if (sum <= 0)
        return 0;
    return std::max(0.0, Plotted(Value(point))) * 100.0 / sum;
}

double CGraphControl::Plotted(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

QPen CGraphControl::OutlineFor(const QColor& fill)
{
    return fill.lightness() > kPaleLightness ? QPen(fill.darker(kOutlineDarker), 1) : QPen(Qt::NoPen);
}

// Accepts any integer by wrapping it into 0 to 15, so the table is never read out of bounds.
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
    return QColor::fromHsl(0, 0, kDarkestGrey + index * kGreyRange / (n - 1));
}

// A single non-empty text is enough. Render then reserves room for the legend, and DrawBars stops
// numbering the bars.
bool CGraphControl::HasLegend() const
{
    return std::any_of(m_points.begin(), m_points.end(), [](const Point& p) { return !p.legend.isEmpty(); });
}

CGraphControl::Fonts CGraphControl::MakeFonts() const
{
    // Pixel sizes keep the proportions when the chart is scaled onto a printer.
    const double base = std::max(kSmallestBaseFont, QFontInfo(font()).pixelSize());
    auto sized = [&](FontRole role, double factor) {
        QFont f = font();
        f.setPixelSize(std::max(kSmallestFontPixels, qRound(base * factor * FontPercent(role) / 100.0)));
        return f;
    };
    Fonts fonts{sized(FontRole::Title, kTitleFont), sized(FontRole::Values, kValuesFont),
                sized(FontRole::Labels, kLabelsFont), sized(FontRole::Legend, kLegendFont)};
    fonts.title.setWeight(QFont::DemiBold);
    return fonts;
}

void CGraphControl::Render(QPainter& painter, const QRectF& target, bool monochrome) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Fonts fonts = MakeFonts();
    const double pad = std::max(kSmallestPadding, QFontMetricsF(fonts.labels).height() * kPaddingLines);
    QRectF area = target.adjusted(pad, pad, -pad, -pad);

    if (!m_title.isEmpty()) {
        // A long title first shrinks a little, then wraps onto a second line.
        QFont titleFont = fonts.title;
        const double natural = QFontMetricsF(titleFont).horizontalAdvance(m_title);
        if (natural > area.width())
            titleFont.setPixelSize(std::max(
                kSmallestFontPixels,
                qRound(titleFont.pixelSize() * std::max(kSmallestTitleScale, area.width() / natural))));
        const QFontMetricsF fm(titleFont);
        const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        const double height =
            std::min(fm.boundingRect(QRectF(0, 0, area.width(), 1e6), flags, m_title).height(),
                     fm.lineSpacing() * kTitleLines);
        const QRectF titleRect(area.left(), area.top(), area.width(), height);
        painter.setFont(titleFont);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(titleRect, flags, m_title);
        area.setTop(titleRect.bottom() + fm.height() * kTitleGapLines);
    }

    if (HasLegend()) {
        const QFontMetricsF fm(fonts.legend);
        const double swatch = fm.height() * kSwatchLines;
        double widest = 0;
        for (const Point& p : m_points)
            widest = std::max(widest, fm.horizontalAdvance(p.legend));
        const double itemWidth = swatch + fm.height() * kSwatchGapLines + widest;
        const double rows = NumPoints() * fm.height() * kLegendLineSpacing;
        QRectF legendArea;
        const bool beside = area.width() >= itemWidth * kBesideWidths && rows <= area.height();
        if (beside) {
            // Beside the chart when there is room, else below it.
            const double gap = fm.height() * kBesideEdgeGapLines;
            legendArea = QRectF(area.right() - itemWidth - gap, area.top(), itemWidth, area.height());
            area.setRight(legendArea.left() - fm.height());
        } else {
            // As many lines as the entries need when they flow across the width.
            int lines = 1;
            double x = 0;
            for (const Point& p : m_points) {
                const double w = swatch + fm.height() * kFlowingEntryLines + fm.horizontalAdvance(p.legend);
                if (x > 0 && x + w > area.width()) {
                    ++lines;
                    x = 0;
                }
                x += w;
            }
            const double height =
                std::min(lines * fm.height() * kLegendLineSpacing, area.height() * kMostLegendShare);
            legendArea = QRectF(area.left(), area.bottom() - height, area.width(), height);
            area.setBottom(legendArea.top() - fm.height() * kLegendGapLines);
        }
        DrawLegend(painter, legendArea, beside, fonts, monochrome);
    }

    if (area.width() > kSmallestChartSide && area.height() > kSmallestChartSide) {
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
    const double swatch = fm.height() * kSwatchLines;
    const double line = fm.height() * kLegendLineSpacing;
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
        const double width =
            swatch + fm.height() * kSwatchGapLines + fm.horizontalAdvance(text) + fm.height();
        if (!column && x > area.left() && x + width > area.right()) {
            x = area.left();
            y += line;
        }
        if (y + fm.height() > area.bottom() + 0.5)
            break;
        const QRectF box(x, y + (fm.height() - swatch) / 2, swatch, swatch);
        const QColor color = PointColor(i, monochrome);
        painter.setPen(OutlineFor(color));
        painter.setBrush(color);
        painter.drawRoundedRect(box, swatch * kSwatchRounding, swatch * kSwatchRounding);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRectF textRect(box.right() + fm.height() * kSwatchGapLines, y,
                              area.right() - box.right() - fm.height() * kSwatchGapLines, fm.height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                         fm.elidedText(text, Qt::ElideRight, textRect.width()));
        if (column)
            y += line;
        else
            x += width;
    }
}

void CGraphControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRoundedRect(r, kFrameRounding, kFrameRounding);
    Render(p, QRectF(rect()));
}

void CGraphControl::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button while the left one is held clears the flag and cancels the click.
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void CGraphControl::mouseReleaseEvent(QMouseEvent* event)
{
    // Counts as a click only if the left button went down on the chart and comes up inside it, so
    // dragging off before letting go cancels it.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the signal, so a slot that runs further events does not find a stale press.
    m_pressed = false;
    if (click)
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace mw::gui