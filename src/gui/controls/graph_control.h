#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>
#include <QWidget>

#include "gui/controls/custom_control.h"

class QDate;
class QPainter;
class QPaintDevice;

namespace mw::gui {

class CPrintContext;

// A pie or bar chart fed point by point. "GraphData", "LabelText", "LegendText" and "ColorData"
// share one point counter: each setting stores at the current point and moves on, back to point 1
// after the last of "NumPoints". The chart repaints as values arrive; "DrawMode" 5 prints it.
class CGraphControl final : public QWidget, public CCustomControl
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CGraphControl)

public:
    enum class Kind
    {
        Pie,
        Bar
    };

    // Which texts "FontSize" scales, chosen by "FontUse".
    enum class FontRole
    {
        Title = 0,
        Values = 1,
        Labels = 2,
        Legend = 3
    };

    // Where the chart goes when it prints itself. Returns false when nothing was printed.
    using PrintHandler = std::function<bool(const CGraphControl&)>;

    explicit CGraphControl(QWidget* parent = nullptr);
    ~CGraphControl() override;

    // "GraphTitle" text; "GraphType" 1 or 2 pie, any other bar; "GraphStyle" (pie: 4 labels every
    // slice with its share, others name it by its label when it has one; bar: 1 draws no value
    // above the bars); "NumPoints" 1 - 1000; "DataReset" 1 values, 2 colours, 4 labels,
    // 5 legend, 9 all, each back to point 1; "GraphData" float, "LabelText", "LegendText",
    // "ColorData" palette index 0 - 15, at the current point; "FontUse" 0 title, 1 values,
    // 2 labels, 3 legend, 4 all, then "FontSize" a percentage of the normal size (50 - 1000)
    // for those texts; "DrawMode" 2 or 3 redraw, 5 print; "PrintStyle" bit 0 colour (else
    // shades of grey), bit 1 a frame round the printed chart.
    void SetProperty(const QString& name, const QVariant& value) override;

    // The 16 palette colours by index (dark blue 1, dark green 2, dark red 4, dark grey 8, red 12 ...).
    [[nodiscard]] static QColor PaletteColor(int index);

    [[nodiscard]] Kind ChartKind() const { return m_kind; }
    [[nodiscard]] int GraphType() const { return m_graphType; }
    [[nodiscard]] int GraphStyle() const { return m_graphStyle; }
    [[nodiscard]] int PrintStyle() const { return m_printStyle; }
    [[nodiscard]] QString Title() const { return m_title; }
    [[nodiscard]] int NumPoints() const { return static_cast<int>(m_points.size()); }
    // 1-based, as the callers count.
    [[nodiscard]] int CurrentPoint() const { return m_current + 1; }
    [[nodiscard]] double Value(int point) const;
    [[nodiscard]] QString Label(int point) const;
    [[nodiscard]] QString Legend(int point) const;
    // The palette index of a point; the default sequence when "ColorData" never set it.
    [[nodiscard]] int ColorIndex(int point) const;
    [[nodiscard]] int FontPercent(FontRole role) const;
    // A pie's slice shares in percent (0 when the sum is not positive).
    [[nodiscard]] double Share(int point) const;

    // The day a printout charts, named in the heading line above a printed chart beside the date
    // it is printed on; empty for a chart of no day (the heading holds the date alone).
    void SetPrintSubject(const QString& subject) { m_printSubject = subject; }
    [[nodiscard]] QString PrintSubject() const { return m_printSubject; }
    // The two texts of that heading line: "File name: " and the day, and the date printed.
    [[nodiscard]] std::pair<QString, QString> PrintHeading(const QDate& printed) const;

    // Paints the chart into `target`, in the coordinates of the painter.
    void Render(QPainter& painter, const QRectF& target, bool monochrome = false) const;
    // Prints the heading line and the chart below it, as wide as fits, and returns false on failure.
    [[nodiscard]] bool PrintTo(QPaintDevice& device) const;

    // The run's printing the chart prints on (its printer, else a PDF file); without one it
    // prints nothing.
    void SetPrintContext(CPrintContext* printing) { m_printing = printing; }
    // Test seam: an empty handler restores the default, the run's printing.
    static void SetPrintHandler(PrintHandler handler);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

Q_SIGNALS:
    void clicked();
    // Raised after "DrawMode" 5 with the outcome of the printing.
    void printed(bool ok);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Point
    {
        double value = 0;
        QString label;
        QString legend;
        int color = -1;
    };

    // The chart's texts, each at its size.
    struct Fonts
    {
        QFont title;
        QFont values;
        QFont labels;
        QFont legend;
    };

    // The smallest pixel size any of its texts shrinks to, still legible on screen.
    static constexpr int kSmallestFontPixels = 6;
    // Below this many pixels a side there is no room to chart in.
    static constexpr double kSmallestChartSide = 4;

    // A value as charted: 0 where it is not a finite number.
    [[nodiscard]] static double Plotted(double value);
    // The outline of a swatch or bar: pale fills take a darker one so they show on white.
    [[nodiscard]] static QPen OutlineFor(const QColor& fill);

    void Resize(int count);
    void Advance();
    void Reset(int what);
    void Print();
    [[nodiscard]] Fonts MakeFonts() const;
    [[nodiscard]] QColor PointColor(int index, bool monochrome) const;
    [[nodiscard]] bool HasLegend() const;
    void DrawLegend(QPainter& painter, const QRectF& area, bool column, const Fonts& fonts,
                    bool monochrome) const;
    void DrawPie(QPainter& painter, const QRectF& area, const Fonts& fonts, bool monochrome) const;
    void DrawBars(QPainter& painter, const QRectF& area, const Fonts& fonts, bool monochrome) const;

    std::vector<Point> m_points;
    int m_current = 0;
    QString m_title;
    QString m_printSubject;
    CPrintContext* m_printing = nullptr;
    Kind m_kind = Kind::Bar;
    int m_graphType = 3;
    int m_graphStyle = 0;
    int m_printStyle = 1;
    int m_fontUse = 4;
    std::array<int, 4> m_fontPercent = {100, 100, 100, 100};
    bool m_pressed = false;
};

} // namespace mw::gui
