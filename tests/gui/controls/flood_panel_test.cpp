/*
 * Checks CFloodPanel's stored properties and, by reading pixels back, what it paints. Properties
 * are set by name through Set, and MakeFlush strips the frame so that the flood's position follows
 * from the widget's size and the percentage alone. The share test runs over a table of flood
 * types, percentages and sample points; the other tests build their panels by hand. FilledColumns
 * turns a row of pixels into a text such as "0-11", so that one comparison can cover eight panels.
 * The tests share no panel: each builds its own, and may run alone or in any order.
 */
#include <QHBoxLayout>
#include <QImage>
#include <QVBoxLayout>
#include <QtTest>

#include "gui/controls/flood_panel.h"
#include "screenshot.h"

using mw::gui::CFloodPanel;

namespace {

// integerColourIsBlueGreenRed expects this same colour from the integer 0x3c3cd2, so the two have
// to change together.
const QColor kFill(0xd2, 0x3c, 0x3c);

// Allows a difference of 4 in each channel, which absorbs small rounding in painting: for the red
// of kFill, 210, anything from 206 to 214 passes.
bool IsColour(const QImage& image, QPoint at, const QColor& colour)
{
    const QColor c = image.pixelColor(at);
    return std::abs(c.red() - colour.red()) <= 4 && std::abs(c.green() - colour.green()) <= 4 &&
           std::abs(c.blue() - colour.blue()) <= 4;
}

bool IsFill(const QImage& image, QPoint at)
{
    return IsColour(image, at, kFill);
}

// The columns of a panel's middle row that show its flood, in the colour it shows (shaded, if
// need be, to stand out from the face).
QString FilledColumns(CFloodPanel& panel)
{
    const QColor colour = panel.ShownFloodColor();
    const QImage image = panel.grab().toImage();
    // -1 means no match yet. The first match sets first for good, while last moves on with each
    // later one, so a flood over columns 105 to 116 comes out as "105-116".
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        if (IsColour(image, {x, image.height() / 2}, colour)) {
            first = first < 0 ? x : first;
            last = x;
        }
    return first < 0 ? QStringLiteral("none") : QStringLiteral("%1-%2").arg(first).arg(last);
}

void Set(CFloodPanel& panel, const char* name, const QVariant& value)
{
    panel.SetProperty(QString::fromLatin1(name), value);
}

// A flush panel as the pyramid uses it: no bevel, border or number.
void MakeFlush(CFloodPanel& panel, int type, const QVariant& percent)
{
    Set(panel, "FloodColor", kFill);
    Set(panel, "FloodType", type);
    // A number painted over the flood could cover a sampled pixel and make a filled point look
    // empty.
    Set(panel, "FloodShowPct", 0);
    Set(panel, "BevelWidth", 0);
    Set(panel, "BorderWidth", 0);
    Set(panel, "FloodPercent", percent);
}

} // namespace

// Qt Test runs the private slots as tests, and takes the rows for floodFillsItsShare from the slot
// of the same name ending in _data.
class FloodPanelTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void floodFillsItsShare_data();
    void floodFillsItsShare();
    void floodStaysInsideBevelAndOutline();
    void percentTextFollowsFloodShowPct();
    void integerColourIsBlueGreenRed();
    void unknownPropertyChangesNothing();
    void pyramidRowsGrowOutwardFromTheMiddle();
};

void FloodPanelTest::floodFillsItsShare_data()
{
    // The values streamed into a row must follow the order and the types of these columns, and
    // QFETCH finds them by the same names.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("expectedPercent");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("filled");
    QTest::addColumn<QList<QPoint>>("empty");

    const QSize bar(200, 40);
    // 30 % of 200 px is 60 columns, 0 to 59. The samples at 57 and 63 lie close to that edge on
    // either side but leave it a few pixels of play.
    QTest::newRow("left 30") << 1 << 30 << 30 << bar << QList<QPoint>{{1, 20}, {56, 5}, {57, 35}}
                             << QList<QPoint>{{63, 20}, {198, 20}};
    // The same 60 columns counted from the other end begin at 140, between the samples at 137 and
    // 143.
    QTest::newRow("right 30") << 2 << 30 << 30 << bar << QList<QPoint>{{198, 20}, {143, 5}}
                              << QList<QPoint>{{137, 20}, {1, 20}};
    QTest::newRow("left 0") << 1 << 0 << 0 << bar << QList<QPoint>{} << QList<QPoint>{{0, 20}, {1, 1}};
    QTest::newRow("left 100") << 1 << 100 << 100 << bar << QList<QPoint>{{0, 0}, {199, 39}, {100, 20}}
                              << QList<QPoint>{};
    QTest::newRow("above 100 clamps")
        << 2 << 150 << 100 << bar << QList<QPoint>{{0, 20}, {199, 20}} << QList<QPoint>{};
    QTest::newRow("below 0 clamps") << 2 << -20 << 0 << bar << QList<QPoint>{} << QList<QPoint>{{199, 20}};
    // A disc of half the largest radius that fits: 25 px in a 100 px square.
    const QSize square(100, 100);
    // The point (64, 64) is about 20 px from the centre and so inside the radius of 25; (72, 72)
    // is about 31 px away and outside. The diagonal samples tell a disc from a square.
    QTest::newRow("disc 50") << 5 << 50 << 50 << square
                             << QList<QPoint>{{50, 50}, {70, 50}, {50, 30}, {64, 64}}
                             << QList<QPoint>{{80, 50}, {50, 20}, {72, 72}, {2, 2}};
    // The radius is 45 here: (50, 8) is 42 px from the centre, (97, 50) is 47 and (85, 85) about
    // 49.
    QTest::newRow("disc 90") << 5 << 90 << 90 << square << QList<QPoint>{{50, 50}, {90, 50}, {50, 8}}
                             << QList<QPoint>{{97, 50}, {85, 85}, {2, 2}};
    // A wide disc panel grows by its height.
    QTest::newRow("disc in a bar") << 5 << 100 << 100 << bar << QList<QPoint>{{100, 20}, {117, 20}}
                                   << QList<QPoint>{{130, 20}, {2, 20}};
}

void FloodPanelTest::floodFillsItsShare()
{
    QFETCH(int, type);
    QFETCH(int, percent);
    QFETCH(int, expectedPercent);
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, filled);
    QFETCH(QList<QPoint>, empty);

    CFloodPanel panel;
    panel.resize(size);
    MakeFlush(panel, type, percent);
    // The limits apply to the stored value, not just to the painting: 150 reads back as 100 and
    // -20 as 0.
    QCOMPARE(panel.FloodPercent(), expectedPercent);
    QCOMPARE(static_cast<int>(panel.FloodType()), type);

    const QImage image = panel.grab().toImage();
    for (const QPoint& p : filled)
        QVERIFY2(IsFill(image, p), qPrintable(QStringLiteral("not filled at %1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint& p : empty)
        QVERIFY2(!IsFill(image, p), qPrintable(QStringLiteral("filled at %1,%2").arg(p.x()).arg(p.y())));

    // At twice the scale the same share is filled.
    QImage hiDpi(size * 2, QImage::Format_ARGB32_Premultiplied);
    // With a ratio of 2 the image keeps the panel's logical size, so the panel fills it. Pixels
    // are still read in device coordinates, hence p * 2 below.
    hiDpi.setDevicePixelRatio(2);
    panel.render(&hiDpi);
    for (const QPoint& p : filled)
        QVERIFY(IsFill(hiDpi, p * 2));
    for (const QPoint& p : empty)
        QVERIFY(!IsFill(hiDpi, p * 2));
}

void FloodPanelTest::floodStaysInsideBevelAndOutline()
{
    CFloodPanel panel;
    panel.resize(120, 40);
    MakeFlush(panel, 1, 100);
    Set(panel, "BevelWidth", 2);
    Set(panel, "BorderWidth", 1);
    Set(panel, "Outline", 1);
    // Bevel 2, border 1 and outline 1 take 4 px from each side: 120 - 8 leaves 112 and 40 - 8
    // leaves 32.
    QCOMPARE(panel.FaceRect(), QRectF(4, 4, 112, 32));
    const QImage image = panel.grab().toImage();
    // The face covers columns 4 to 115, so this sample and the next lie one pixel inside its ends.
    // The points in the loop lie in the 4 px margin.
    QVERIFY(IsFill(image, {5, 20}));
    QVERIFY(IsFill(image, {114, 20}));
    for (const QPoint p : {QPoint(0, 20), QPoint(2, 20), QPoint(118, 20), QPoint(60, 1), QPoint(60, 38)})
        QVERIFY(!IsFill(image, p));
}

void FloodPanelTest::percentTextFollowsFloodShowPct()
{
    CFloodPanel panel;
    panel.resize(160, 30);
    MakeFlush(panel, 1, 40);
    // Taken at the same 40 % as the later picture, so that the number is the one thing that can
    // make them differ.
    const QImage plain = panel.grab().toImage();
    Set(panel, "FloodShowPct", 1);
    QVERIFY(panel.ShowsPercent());
    const QImage withNumber = panel.grab().toImage();
    QVERIFY(plain != withNumber);
    // Without a flood the panel shows its caption instead.
    Set(panel, "FloodType", 0);
    // The reference has to be grabbed after the flood is switched off; otherwise the vanished
    // flood alone would make the pictures differ.
    const QImage noCaption = panel.grab().toImage();
    panel.setText(QStringLiteral("Energy"));
    QVERIFY(noCaption != panel.grab().toImage());
    Set(panel, "Caption", QStringLiteral("Protein"));
    QCOMPARE(panel.text(), QStringLiteral("Protein"));
}

void FloodPanelTest::integerColourIsBlueGreenRed()
{
    CFloodPanel panel;
    // The lowest byte is red: 0xd2 is red, the middle 0x3c green and the highest 0x3c blue.
    Set(panel, "FloodColor", 0x3c3cd2);
    QCOMPARE(panel.FloodColor(), kFill);
    Set(panel, "FloodColor", QStringLiteral("#102030"));
    QCOMPARE(panel.FloodColor(), QColor(0x10, 0x20, 0x30));
    // Text that names no colour leaves the previous one in place.
    Set(panel, "FloodColor", QStringLiteral("not a colour"));
    QCOMPARE(panel.FloodColor(), QColor(0x10, 0x20, 0x30));
}

void FloodPanelTest::unknownPropertyChangesNothing()
{
    CFloodPanel panel;
    panel.resize(100, 30);
    MakeFlush(panel, 2, 35);
    const QImage before = panel.grab().toImage();
    // Names are matched with their case, so "floodpercent" is not "FloodPercent". The value 90
    // differs from the 35 set above, so a name taken by mistake would show.
    for (const char* name : {"Font3D", "floodpercent", "GraphData", "Delay", ""})
        Set(panel, name, 90);
    QCOMPARE(panel.FloodPercent(), 35);
    QCOMPARE(panel.FloodType(), CFloodPanel::Flood::FromRight);
    QVERIFY(before == panel.grab().toImage());
}

void FloodPanelTest::pyramidRowsGrowOutwardFromTheMiddle()
{
    // Four pyramid rows of two panels growing outward from the middle, and a colour sample;
    // MW_SCREENSHOT_DIR keeps them as a picture.
    QWidget window;
    // Filled row by row, left panel first, so row * 2 + half finds a panel again below. The window
    // owns the panels; the list just points at them.
    QList<CFloodPanel*> panels;
    auto* outer = new QHBoxLayout(&window);
    auto* rows = new QVBoxLayout;
    outer->addLayout(rows);
    const QList<QColor> colors{QColor(0xe8, 0xd8, 0xa8), QColor(0xe0, 0x5a, 0x50), QColor(0x5c, 0xb8, 0x60),
                               QColor(0x4a, 0x8f, 0xe0)};
    const QList<int> left{10, 70, 30, 55};
    const QList<int> right{10, 45, 80, 55};
    for (int row = 0; row < 4; ++row) {
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        for (int side = 0; side < 2; ++side) {
            auto* panel = new CFloodPanel(&window);
            panel->setFixedSize(117, 33);
            Set(*panel, "FloodColor", colors[row]);
            // Type 2 fills from the right edge and type 1 from the left, so both floods of a row
            // start where the two panels meet.
            Set(*panel, "FloodType", side == 0 ? 2 : 1);
            Set(*panel, "FloodShowPct", 0);
            Set(*panel, "BevelWidth", 0);
            Set(*panel, "BorderWidth", 0);
            Set(*panel, "FloodPercent", side == 0 ? left[row] : right[row]);
            line->addWidget(panel);
            panels.append(panel);
        }
        rows->addLayout(line);
    }
    auto* side = new QVBoxLayout;
    auto* sample = new CFloodPanel(&window);
    sample->setFixedSize(46, 45);
    Set(*sample, "FloodType", 5);
    Set(*sample, "FloodShowPct", 0);
    Set(*sample, "FloodPercent", 90);
    Set(*sample, "BevelWidth", 2);
    Set(*sample, "Outline", 1);
    Set(*sample, "FloodColor", colors[1]);
    side->addWidget(sample);
    auto* withNumber = new CFloodPanel(&window);
    withNumber->setFixedSize(120, 26);
    Set(*withNumber, "FloodType", 1);
    Set(*withNumber, "FloodPercent", 45);
    Set(*withNumber, "BevelWidth", 2);
    Set(*withNumber, "Outline", 1);
    side->addWidget(withNumber);
    auto* caption = new CFloodPanel(&window);
    caption->setFixedSize(120, 26);
    caption->setText(QStringLiteral("A plain caption"));
    side->addWidget(caption);
    side->addStretch();
    outer->addLayout(side);
    window.adjustSize();
    mw::gui::test::SaveScreenshot(window, QStringLiteral("flood_panels"));

    // The left panel of a row fills from the middle leftwards, the right one rightwards: the
    // first row's 10 % of 117 px are 12 columns at the inner edge of each.
    QStringList filled;
    for (int row = 0; row < 4; ++row)
        for (int half = 0; half < 2; ++half)
            filled << FilledColumns(*panels[row * 2 + half]);
    // The spans are the shares rounded to whole columns: 70 % of 117 is 81.9, so 82 columns, 35 to
    // 116; 30 % is 35.1, so 35 columns, 82 to 116.
    QCOMPARE(filled.join(QLatin1Char(' ')),
             QStringLiteral("105-116 0-11 35-116 0-52 82-116 0-93 53-116 0-63"));
    // The middle of the 46 by 45 px sample, which lies inside the disc at any size worth showing.
    QVERIFY(IsColour(sample->grab().toImage(), {23, 22}, sample->ShownFloodColor()));
    // FloodShowPct was not set on this panel, so this also pins down that the number is on by
    // default.
    QVERIFY(withNumber->ShowsPercent());
    QCOMPARE(caption->text(), QStringLiteral("A plain caption"));
}

// Supplies the application object that widgets need before they can be built. The class is
// declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(FloodPanelTest)
#include "flood_panel_test.moc"
