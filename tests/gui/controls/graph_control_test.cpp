/*
 * Drives CGraphControl through its named properties and checks both the stored points and the
 * painted chart. Labels, legends, colours and values go in one at a time, and one counter decides
 * which point receives the next, so the order of the Set calls matters throughout. Tests of the
 * painting grab the widget and look for palette colours: a bar is measured by its longest vertical
 * run, a slice by its pixel count. Printing is tested through a handler and directly onto an
 * image. Each test builds its own graphs; the print handler is static and has to be removed after
 * use.
 */
#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/controls/graph_control.h"
#include "screenshot.h"

using mw::gui::CGraphControl;

namespace {

// Allows a difference of 6 in each channel and ignores alpha.
bool Near(QRgb a, const QColor& b)
{
    return std::abs(qRed(a) - b.red()) <= 6 && std::abs(qGreen(a) - b.green()) <= 6 &&
           std::abs(qBlue(a) - b.blue()) <= 6;
}

// Covers the whole picture, so anything else painted in the colour counts too, not just a slice.
int CountPixels(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += Near(image.pixel(x, y), color) ? 1 : 0;
    }
    return count;
}

void Set(CGraphControl& graph, const char* name, const QVariant& value)
{
    graph.SetProperty(QString::fromLatin1(name), value);
}

// A bar's height: the longest vertical run of its colour.
int BarHeight(const QImage& image, const QColor& color)
{
    int longest = 0;
    for (int x = 0; x < image.width(); ++x) {
        // Starts again at 0 for each column, so that a run can't carry on from the bottom of one
        // column into the top of the next.
        int run = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = Near(image.pixel(x, y), color) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// What the graph shows of each point's colour: the bars' heights, or the slices' areas.
QList<int> Shown(CGraphControl& graph, bool bars)
{
    const QImage image = graph.grab().toImage();
    QList<int> shown;
    // Points count from 1 but the list from 0, so point 1 ends up in shown[0]. The points need
    // distinct colours, or one would be measured with the pixels of another.
    for (int point = 1; point <= graph.NumPoints(); ++point) {
        const QColor color = CGraphControl::PaletteColor(graph.ColorIndex(point));
        shown.append(bars ? BarHeight(image, color) : CountPixels(image, color));
    }
    return shown;
}

// Whether what is shown of the points grows with their values, as they were sent.
bool GrowsWith(const QList<int>& shown, const QList<double>& values)
{
    // Compares each ordered pair and demands a strict rise, so 78, 231, 64 needs the third shown
    // smallest and the second largest. Equal values demand nothing. The list shown must have at
    // least as many entries as values.
    for (qsizetype a = 0; a < values.size(); ++a)
        for (qsizetype b = 0; b < values.size(); ++b)
            if (values[a] < values[b] && !(shown[a] < shown[b]))
                return false;
    return true;
}

// Gives the measured sizes as text for the failure messages.
QString Listed(const QList<int>& shown)
{
    QStringList texts;
    for (int n : shown)
        texts << QString::number(n);
    return texts.join(QLatin1Char(' '));
}

} // namespace

class GraphControlTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pointCounterIsSharedAndWraps();
    void shrinkingNumPointsBringsCounterBack();
    void dataResetClearsOnlyValues();
    void unknownPropertyChangesNothing();
    void typeFontAndStyleProperties();
    void pieSlicesFollowShares();
    void pieIgnoresValuesThatAreNotPositive_data();
    void pieIgnoresValuesThatAreNotPositive();
    void barHeightsFollowValues_data();
    void barHeightsFollowValues();
    void drawMode5PrintsThroughHandler();
    void printStyleChoosesColourAndFrame_data();
    void printStyleChoosesColourAndFrame();
    void clickEmitsClicked();
    void sampleChartsShowEachValueInItsColour();
};

void GraphControlTest::pointCounterIsSharedAndWraps()
{
    CGraphControl graph;
    QCOMPARE(graph.CurrentPoint(), 1);
    // Three points and three calls make one full round, which is what brings the counter back to 1
    // below.
    Set(graph, "NumPoints", 3);
    Set(graph, "LabelText", QStringLiteral("Avg."));
    Set(graph, "LegendText", QStringLiteral("Obese"));
    Set(graph, "ColorData", 4);
    // Three different properties filled points 1, 2 and 3; the counter is back at 1.
    QCOMPARE(graph.CurrentPoint(), 1);
    QCOMPARE(graph.Label(1), QStringLiteral("Avg."));
    QCOMPARE(graph.Legend(2), QStringLiteral("Obese"));
    QCOMPARE(graph.ColorIndex(3), 4);
    // The legend went to point 2, so its label stays empty: a call fills one field of one point
    // and then moves on.
    QCOMPARE(graph.Label(2), QString());

    for (double v : {10.0, 20.5, 30.0, 40.0})
        Set(graph, "GraphData", v);
    // The fourth value wrapped onto point 1.
    QCOMPARE(graph.Value(1), 40.0);
    QCOMPARE(graph.Value(2), 20.5);
    QCOMPARE(graph.Value(3), 30.0);
    // Four values on three points leave the counter one past the point written last, which was
    // point 1.
    QCOMPARE(graph.CurrentPoint(), 2);

    // Palette indices outside 0 - 15 wrap into the palette.
    Set(graph, "DataReset", 1);
    // The reset put the counter back to 1, so 17 goes to point 1 and is stored as 1 (17 - 16), and
    // -1 goes to point 2 and is stored as 15.
    Set(graph, "ColorData", 17);
    Set(graph, "ColorData", -1);
    QCOMPARE(graph.ColorIndex(1), 1);
    QCOMPARE(graph.ColorIndex(2), 15);
}

void GraphControlTest::shrinkingNumPointsBringsCounterBack()
{
    // The caloric chart sends its three values before it sets three points.
    CGraphControl graph;
    // The default of five points matters here: after three values the counter stands at 4 instead
    // of wrapping.
    QCOMPARE(graph.NumPoints(), 5);
    for (double v : {15.0, 50.0, 35.0})
        Set(graph, "GraphData", v);
    Set(graph, "DrawMode", 3);
    Set(graph, "GraphType", 2);
    // Point 4 no longer exists, so the counter must return to 1; left there, it would send the
    // next value outside the chart.
    Set(graph, "NumPoints", 3);
    QCOMPARE(graph.NumPoints(), 3);
    QCOMPARE(graph.CurrentPoint(), 1);
    QCOMPARE(graph.Value(3), 35.0);
    // 15 + 50 + 35 is 100, so the share of point 2 equals its value.
    QCOMPARE(graph.Share(2), 50.0);

    // Growing keeps the counter and the stored points.
    Set(graph, "GraphData", 1.0);
    Set(graph, "NumPoints", 6);
    // The value 1.0 went to point 1 and moved the counter to 2; growing to six points neither
    // resets it nor clears point 1, and the new point 6 starts at 0.
    QCOMPARE(graph.CurrentPoint(), 2);
    QCOMPARE(graph.Value(1), 1.0);
    QCOMPARE(graph.Value(6), 0.0);
    Set(graph, "NumPoints", 0);
    // A chart keeps at least one point, so 0 is raised to 1.
    QCOMPARE(graph.NumPoints(), 1);
}

void GraphControlTest::dataResetClearsOnlyValues()
{
    // The body mass index graph sets labels and colours once and then only resends the values.
    CGraphControl graph;
    Set(graph, "NumPoints", 3);
    // Each of these loops sends exactly three items, so the counter is back at 1 before the next
    // begins. One item more or less would shift all that follows by a point.
    for (const char* label : {"Avg.", "Obese", "You"})
        Set(graph, "LabelText", QString::fromLatin1(label));
    for (const char* legend : {"Avg.", "Obese", "You"})
        Set(graph, "LegendText", QString::fromLatin1(legend));
    for (int color : {1, 8, 4})
        Set(graph, "ColorData", color);
    // Stops after two of three values on purpose, so that the counter stands at 3 and the reset
    // has something to move back.
    Set(graph, "GraphData", 24.9);
    Set(graph, "GraphData", 30.0);
    QCOMPARE(graph.CurrentPoint(), 3);

    Set(graph, "DataReset", 1);
    QCOMPARE(graph.CurrentPoint(), 1);
    QCOMPARE(graph.Value(1), 0.0);
    QCOMPARE(graph.Value(2), 0.0);
    QCOMPARE(graph.Label(3), QStringLiteral("You"));
    QCOMPARE(graph.Legend(2), QStringLiteral("Obese"));
    QCOMPARE(graph.ColorIndex(2), 8);

    for (double v : {24.9, 30.0, 27.63})
        Set(graph, "GraphData", v);
    // The values land on points 1 to 3 because the reset also moved the counter. Without that the
    // first would have gone to point 3.
    QCOMPARE(graph.Value(3), 27.63);
    QCOMPARE(graph.CurrentPoint(), 1);

    // The other reset codes clear what they name and nothing else.
    Set(graph, "DataReset", 4);
    // Code 4 takes the labels and leaves legends and values; code 9, further down, takes the
    // legends and the colours.
    QCOMPARE(graph.Label(1), QString());
    QCOMPARE(graph.Legend(1), QStringLiteral("Avg."));
    QCOMPARE(graph.Value(1), 24.9);
    Set(graph, "DataReset", 9);
    QCOMPARE(graph.Legend(1), QString());
    QCOMPARE(graph.ColorIndex(1), CGraphControl().ColorIndex(1)); // back to the default colour
    // Colour 1 was the one set above. If the default were 1 as well, the comparison before this
    // would prove nothing.
    QVERIFY(graph.ColorIndex(1) != 1);
}

void GraphControlTest::unknownPropertyChangesNothing()
{
    CGraphControl graph;
    Set(graph, "NumPoints", 3);
    Set(graph, "GraphData", 5.0);
    // The title belongs to the chart and not to a point, so it leaves the counter at 2.
    Set(graph, "GraphTitle", QStringLiteral("Energy"));
    // "graphdata" differs from a real name in case alone. If it were accepted, point 2 would hold
    // 42 and the counter would have moved to 3.
    for (const char* name : {"ThickLines", "graphdata", "", "SpinOrientation", "FloodPercent"})
        Set(graph, name, 42);
    QCOMPARE(graph.CurrentPoint(), 2);
    QCOMPARE(graph.Value(1), 5.0);
    QCOMPARE(graph.Value(2), 0.0);
    QCOMPARE(graph.Title(), QStringLiteral("Energy"));
    QCOMPARE(graph.NumPoints(), 3);
}

void GraphControlTest::typeFontAndStyleProperties()
{
    CGraphControl graph;
    QCOMPARE(graph.ChartKind(), CGraphControl::Kind::Bar);
    Set(graph, "GraphType", 2);
    QCOMPARE(graph.ChartKind(), CGraphControl::Kind::Pie);
    // Type 3 is drawn as bars as well, so ChartKind doesn't give back the number that was set.
    Set(graph, "GraphType", 3);
    QCOMPARE(graph.ChartKind(), CGraphControl::Kind::Bar);
    Set(graph, "GraphStyle", 4);
    QCOMPARE(graph.GraphStyle(), 4);

    // FontUse picks the text that the following FontSize applies to, so it has to come first. With
    // 2 the labels change, while title and legend stay at 100 %.
    Set(graph, "FontUse", 2);
    Set(graph, "FontSize", 200);
    QCOMPARE(graph.FontPercent(CGraphControl::FontRole::Labels), 200);
    QCOMPARE(graph.FontPercent(CGraphControl::FontRole::Title), 100);
    QCOMPARE(graph.FontPercent(CGraphControl::FontRole::Legend), 100);
    // With 4 one FontSize reaches the title and the values together, and 5000 is cut to the limit
    // of 1000.
    Set(graph, "FontUse", 4);
    Set(graph, "FontSize", 5000);
    QCOMPARE(graph.FontPercent(CGraphControl::FontRole::Title), 1000);
    QCOMPARE(graph.FontPercent(CGraphControl::FontRole::Values), 1000);
}

void GraphControlTest::pieSlicesFollowShares()
{
    CGraphControl graph;
    graph.resize(300, 300);
    Set(graph, "GraphType", 2);
    Set(graph, "NumPoints", 3);
    for (int color : {9, 12, 10})
        Set(graph, "ColorData", color);
    // The sum is 4, so the shares are 25, 25 and 50 %.
    for (double v : {1.0, 1.0, 2.0})
        Set(graph, "GraphData", v);
    QCOMPARE(graph.Share(1), 25.0);
    QCOMPARE(graph.Share(3), 50.0);

    // Slices run clockwise from 12 o'clock: the first fills the upper right quarter, the second
    // the lower right, the third the left half.
    const QImage image = graph.grab().toImage();
    // No title or legend is set, so the pie sits in the middle of the 300 px square.
    const QPoint c(150, 150);
    const int d = 30;
    // y grows downwards, so (d, -d) lies up and to the right, halfway through the first quarter
    // turn. Each of the three samples sits in the middle of its slice, well away from the edges.
    QVERIFY(Near(image.pixel(c + QPoint(d, -d)), CGraphControl::PaletteColor(9)));
    QVERIFY(Near(image.pixel(c + QPoint(d, d)), CGraphControl::PaletteColor(12)));
    QVERIFY(Near(image.pixel(c + QPoint(-d, 0)), CGraphControl::PaletteColor(10)));
}

void GraphControlTest::pieIgnoresValuesThatAreNotPositive_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<double>>("shares");
    // The rows expect a share of 0 for whatever is not a positive finite number, and such values
    // stay out of the total too: with infinity, 1 and 3 the total is 4, giving 0, 25 and 75 %.
    // With -5 and 5 a plain sum would be 0 and leave nothing to divide by; counting just the 5
    // gives it 100 %.
    const QList<double> none{0, 0, 0};
    QTest::newRow("no data") << QList<double>{} << none;
    QTest::newRow("all zero") << QList<double>{0, 0, 0} << none;
    QTest::newRow("negative") << QList<double>{-5, 0, -1} << none;
    QTest::newRow("summing to zero") << QList<double>{-5, 5, 0} << QList<double>{0, 100, 0};
    QTest::newRow("not a number") << QList<double>{std::nan(""), 0, 0} << none;
    QTest::newRow("infinite") << QList<double>{INFINITY, 1, 3} << QList<double>{0, 25, 75};
}

void GraphControlTest::pieIgnoresValuesThatAreNotPositive()
{
    QFETCH(QList<double>, values);
    QFETCH(QList<double>, shares);
    CGraphControl graph;
    graph.resize(240, 200);
    Set(graph, "GraphType", 2);
    Set(graph, "NumPoints", 3);
    Set(graph, "GraphTitle", QStringLiteral("Energy Percentage from Each Meal"));
    for (double v : values)
        Set(graph, "GraphData", v);
    // Point 1 belongs to shares[0]. With no data sent, the points keep their initial 0 and have no
    // share.
    for (int point = 1; point <= 3; ++point)
        QCOMPARE(graph.Share(point), shares[point - 1]);

    const QImage image = graph.grab().toImage();
    for (int point = 1; point <= 3; ++point) {
        // The exact comparison works because an ignored value has a share of exactly 0. No legend
        // is set, so a single pixel in the point's colour would have to come from a slice.
        if (graph.Share(point) == 0.0)
            QCOMPARE(CountPixels(image, CGraphControl::PaletteColor(graph.ColorIndex(point))), 0);
    }
}

void GraphControlTest::barHeightsFollowValues_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<bool>("legend");
    // The sizes and the legend change the room left for the bars; the proportions between them
    // must hold all the same.
    QTest::newRow("plain") << QSize(300, 240) << QList<double>{10, 20, 5} << false;
    QTest::newRow("body mass index") << QSize(240, 200) << QList<double>{24.9, 27.8, 36.32} << true;
    QTest::newRow("small") << QSize(120, 90) << QList<double>{3, 1, 2} << false;
}

void GraphControlTest::barHeightsFollowValues()
{
    QFETCH(QSize, size);
    QFETCH(QList<double>, values);
    QFETCH(bool, legend);
    CGraphControl graph;
    graph.resize(size);
    Set(graph, "NumPoints", 3);
    for (int color : {1, 8, 4})
        Set(graph, "ColorData", color);
    // The body mass index dialog sets both the labels and the legend.
    for (const char* text : {"Avg.", "Obese", "You"})
        Set(graph, "LabelText", QString::fromLatin1(text));
    // The legend goes in as a full round or not at all, so the counter is at 1 for the values
    // either way.
    for (const char* text : {"Avg.", "Obese", "You"}) {
        if (legend)
            Set(graph, "LegendText", QString::fromLatin1(text));
    }
    for (double v : values)
        Set(graph, "GraphData", v);

    // Each bar's height is its longest vertical run of its colour; all stand on one baseline.
    const QImage image = graph.grab().toImage();
    QList<double> heights;
    for (int color : {1, 8, 4})
        heights.append(BarHeight(image, CGraphControl::PaletteColor(color)));
    // Guards the loop below: if no bar were drawn, the heights and the expected heights would all
    // be 0 and agree.
    QVERIFY(heights[0] > 10);
    for (int i = 1; i < 3; ++i) {
        // Scales from the first bar, so the test needs no knowledge of the plot's height. For 10,
        // 20 and 5 the second bar must be twice as high as the first and the third half as high.
        // The 2 px of play cover rounding to whole pixels.
        const double expected = heights[0] * values[i] / values[0];
        QVERIFY2(std::abs(heights[i] - expected) <= 2.0,
                 qPrintable(
                     QStringLiteral("bar %1: %2 px, expected %3").arg(i + 1).arg(heights[i]).arg(expected)));
    }
}

void GraphControlTest::drawMode5PrintsThroughHandler()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    int calls = 0;
    // The handler is static, so it serves all graphs and outlives this function unless it is
    // removed. It holds references to calls and pdf, which are local.
    CGraphControl::SetPrintHandler([&](const CGraphControl& g) {
        ++calls;
        QPdfWriter writer(pdf);
        return g.PrintTo(writer);
    });

    CGraphControl graph;
    graph.resize(300, 200);
    QSignalSpy printed(&graph, &CGraphControl::printed);
    Set(graph, "GraphType", 2);
    Set(graph, "NumPoints", 3);
    for (double v : {3.0, 4.0, 5.0})
        Set(graph, "GraphData", v);
    Set(graph, "PrintStyle", 1);
    QCOMPARE(calls, 0);
    // Mode 3 must not print; mode 5 below does, and it calls the handler before Set returns.
    Set(graph, "DrawMode", 3);
    QCOMPARE(calls, 0);
    Set(graph, "DrawMode", 5);
    // Removed before the checks, because a failing check returns at once and would leave a handler
    // that refers to dead variables.
    CGraphControl::SetPrintHandler({});

    QCOMPARE(calls, 1);
    QCOMPARE(printed.count(), 1);
    // The signal carries whether printing worked.
    QCOMPARE(printed.at(0).at(0).toBool(), true);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 1000);
    // Printing leaves the data and the counter alone.
    QCOMPARE(graph.CurrentPoint(), 1);
    QCOMPARE(graph.Value(3), 5.0);
}

void GraphControlTest::printStyleChoosesColourAndFrame_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<bool>("frame");
    // Odd styles print in colour, and styles 2 and 3 add the frame.
    QTest::newRow("grey") << 0 << false << false;
    QTest::newRow("colour") << 1 << true << false;
    QTest::newRow("grey framed") << 2 << false << true;
    QTest::newRow("colour framed") << 3 << true << true;
}

void GraphControlTest::printStyleChoosesColourAndFrame()
{
    QFETCH(int, style);
    QFETCH(bool, colour);
    QFETCH(bool, frame);
    CGraphControl graph;
    graph.resize(300, 200);
    Set(graph, "GraphType", 2);
    Set(graph, "NumPoints", 3);
    for (const char* legend : {"Protein", "Carbohydrate", "Fat"})
        Set(graph, "LegendText", QString::fromLatin1(legend));
    for (double v : {20.0, 50.0, 30.0})
        Set(graph, "GraphData", v);
    Set(graph, "PrintStyle", style);
    QCOMPARE(graph.PrintStyle(), style);

    // An A4 page at 100 dots per inch.
    QImage page(827, 1169, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the last check needs the part below the chart to be
    // white.
    page.fill(Qt::white);
    QVERIFY(graph.PrintTo(page));
    // Saved before the checks, so the picture is there to look at even if one of them fails. One
    // style is enough for it.
    if (style == 1 && !qEnvironmentVariableIsEmpty("MW_SCREENSHOT_DIR"))
        page.save(
            QDir(qEnvironmentVariable("MW_SCREENSHOT_DIR")).filePath(QStringLiteral("graph_printed.png")));

    // One coloured pixel settles it; the outer condition ends the search once the inner loop has
    // found it.
    bool anyColour = false;
    for (int y = 0; y < page.height() && !anyColour; ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            // Grey has equal channels. Differences up to 8 still count as grey.
            if (std::abs(qRed(p) - qGreen(p)) > 8 || std::abs(qGreen(p) - qBlue(p)) > 8) {
                anyColour = true;
                break;
            }
        }
    }
    QCOMPARE(anyColour, colour);
    // The chart fills the page's width at the top; the frame runs along its left edge.
    QCOMPARE(qGray(page.pixel(1, 300)) < 128, frame);
    // Row 1100 is far down the page, below the chart, and must stay blank whatever the style.
    QVERIFY(page.pixel(400, 1100) == qRgb(255, 255, 255));
}

void GraphControlTest::clickEmitsClicked()
{
    CGraphControl graph;
    graph.resize(200, 150);
    graph.show();
    // The window has to be on the screen before mouse events are sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(&graph));
    QSignalSpy clicked(&graph, &CGraphControl::clicked);
    QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(100, 75));
    QCOMPARE(clicked.count(), 1);
    QTest::mouseClick(&graph, Qt::RightButton, {}, QPoint(100, 75));
    // Still 1: the right button adds no signal.
    QCOMPARE(clicked.count(), 1);
}

void GraphControlTest::sampleChartsShowEachValueInItsColour()
{
    // The charts of the dialogs as a user sees them; MW_SCREENSHOT_DIR keeps them as pictures.
    // The nutrient analysis pie, six meals with their names in the legend.
    CGraphControl pie;
    pie.resize(360, 220);
    Set(pie, "GraphType", 2);
    Set(pie, "NumPoints", 6);
    Set(pie, "GraphTitle", QStringLiteral("Energy Percentage from Each Meal"));
    // Comes before the legends, so they start at point 1; six names then bring the counter round
    // to 1 for the values.
    Set(pie, "DataReset", 1);
    for (const char* meal :
         {"BREAKFAST", "SNACK - Morning", "LUNCH", "SNACK - Afternoon", "DINNER", "SNACK - Evening"})
        Set(pie, "LegendText", QString::fromLatin1(meal));
    // The total is 2017, so the 12 of the fourth meal is about 0.6 %, a slice of some 2 degrees.
    // It still has to show up below.
    const QList<double> meals{420.0, 95.0, 610.0, 12.0, 730.0, 150.0};
    for (double v : meals)
        Set(pie, "GraphData", v);
    Set(pie, "DrawMode", 3);
    mw::gui::test::SaveScreenshot(pie, QStringLiteral("graph_pie_meals"));
    const QList<int> slices = Shown(pie, false);
    QVERIFY2(!slices.contains(0) && GrowsWith(slices, meals), qPrintable(Listed(slices)));

    // The caloric analysis: grams as bars with large labels, energy shares as a pie.
    CGraphControl grams;
    grams.resize(224, 280);
    Set(grams, "GraphTitle", QStringLiteral("Nutrients from current day"));
    Set(grams, "GraphType", 3);
    Set(grams, "NumPoints", 3);
    Set(grams, "FontUse", 2);
    Set(grams, "FontSize", 200);
    for (const char* label : {"Protein", "Carbo.", "Fat"})
        Set(grams, "LabelText", QString::fromLatin1(label));
    const QList<double> nutrients{78.0, 231.0, 64.0};
    for (double v : nutrients)
        Set(grams, "GraphData", v);
    mw::gui::test::SaveScreenshot(grams, QStringLiteral("graph_bar_grams"));
    // No colours were sent, so the bars are told apart by the default colour of each point.
    const QList<int> gramBars = Shown(grams, true);
    QVERIFY2(gramBars[0] > 10 && GrowsWith(gramBars, nutrients), qPrintable(Listed(gramBars)));

    CGraphControl shares;
    shares.resize(224, 280);
    Set(shares, "GraphTitle", QStringLiteral("1850 calories"));
    const QList<double> energy{17.0, 50.0, 33.0};
    // Sent while the graph still has its five default points. NumPoints further down then drops
    // the two unused ones and brings the counter back.
    for (double v : energy)
        Set(shares, "GraphData", v);
    Set(shares, "DrawMode", 3);
    Set(shares, "GraphType", 2);
    Set(shares, "GraphStyle", 4);
    Set(shares, "NumPoints", 3);
    mw::gui::test::SaveScreenshot(shares, QStringLiteral("graph_pie_shares"));
    const QList<int> shareSlices = Shown(shares, false);
    QVERIFY2(!shareSlices.contains(0) && GrowsWith(shareSlices, energy), qPrintable(Listed(shareSlices)));

    // The body mass index comparison.
    CGraphControl bmi;
    bmi.resize(240, 200);
    Set(bmi, "NumPoints", 3);
    for (const char* label : {"Avg.", "Obese", "You"})
        Set(bmi, "LabelText", QString::fromLatin1(label));
    for (const char* label : {"Avg.", "Obese", "You"})
        Set(bmi, "LegendText", QString::fromLatin1(label));
    for (int color : {1, 8, 4})
        Set(bmi, "ColorData", color);
    // Clears the values and keeps the labels, legends and colours sent before it.
    Set(bmi, "DataReset", 1);
    const QList<double> indices{24.9, 27.8, 36.32};
    for (double v : indices)
        Set(bmi, "GraphData", v);
    Set(bmi, "DrawMode", 3);
    mw::gui::test::SaveScreenshot(bmi, QStringLiteral("graph_bar_bmi"));
    const QList<int> bmiBars = Shown(bmi, true);
    // The first bar must be clearly there, and the bars must rise in the order 24.9, 27.8, 36.32.
    QVERIFY2(bmiBars[0] > 10 && GrowsWith(bmiBars, indices), qPrintable(Listed(bmiBars)));

    CGraphControl empty;
    empty.resize(240, 180);
    Set(empty, "GraphType", 2);
    Set(empty, "GraphTitle", QStringLiteral("Weight Percentage from Each Meal"));
    mw::gui::test::SaveScreenshot(empty, QStringLiteral("graph_pie_empty"));
    // Without data the pie shows no slice.
    const QList<int> none = Shown(empty, false);
    QVERIFY2(std::all_of(none.begin(), none.end(), [](int n) { return n == 0; }), qPrintable(Listed(none)));
}

// As in any Qt Test with widgets, this provides main and the application object; the moc output
// for the class follows.
QTEST_MAIN(GraphControlTest)
#include "graph_control_test.moc"
