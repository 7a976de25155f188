/*
 * Checks the pictures on the day view's buttons, from the choice of a bitmap number down to the
 * pixels drawn. The numbers are gathered by asking DayViewBitmap about many screens and states,
 * and each one becomes a data row for the tests of loading, size and button face. Render draws a
 * picture straight from its SVG resource and gives those tests and the comparisons of marked and
 * plain forms their reference image. The resources have to be initialised before any picture is
 * loaded. The last test checks no picture but saves them all on one sheet for viewing, when a
 * folder is given for it.
 */
#include <set>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

#include "core/dayview/day_view_bitmaps.h"
#include "gui/dayview/bitmap_button.h"
#include "gui/resources/resources.h"

using mw::DayViewBitmap;
using mw::DayViewButton;
using mw::DayViewDisplay;

namespace {

// Every bitmap number the day view can ask for, over all buttons, displays and states.
std::set<int> ReachableBitmaps()
{
    // A set drops the numbers that several screens share, so each makes a single data row, and
    // keeps them in rising order for the sheet.
    std::set<int> numbers;
    // Walks the enum by value, so the buttons have to stay consecutive from FatIconBelowLevel to
    // Local; one placed outside that range would not be tested.
    for (int b = static_cast<int>(DayViewButton::FatIconBelowLevel);
         b <= static_cast<int>(DayViewButton::Local); ++b) {
        // The heights lie on both sides of 480 and 600, so a choice that changes at either limit
        // is met in both forms.
        for (int screenHeight : {400, 479, 480, 600, 601, 1080}) {
            for (int bitsPerPixel : {1, 4, 24}) {
                for (bool inForce : {false, true})
                    numbers.insert(DayViewBitmap(static_cast<DayViewButton>(b),
                                                 {screenHeight, 1, bitsPerPixel}, inForce));
            }
        }
    }
    return numbers;
}

QString BitmapPath(int number)
{
    return QStringLiteral(":/bitmaps/%1.svg").arg(number);
}

// The picture is drawn at a whole multiple of its own size: a 30 x 30 icon at scale 2 gives 60 x
// 60 pixels. The image starts out transparent, so a spot the SVG leaves unpainted shows up in the
// alpha check.
QImage Render(int number, int scale)
{
    QSvgRenderer svg(BitmapPath(number));
    QImage image(svg.defaultSize() * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    return image;
}

// Counts exact matches only, alpha included, so a smoothed pixel of nearly the same colour is left
// out.
int CountColour(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

class DayViewBitmapsTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before the data functions and tests; the resource paths lead nowhere until this is
    // done.
    void initTestCase() { mw::gui::InitResources(); }
    void everyChoiceLoadsAndRenders_data();
    void everyChoiceLoadsAndRenders();
    void buttonTakesItsSizeBeforeParsing_data() { everyChoiceLoadsAndRenders_data(); }
    void buttonTakesItsSizeBeforeParsing();
    void buttonFaceIsWhatTheRendererDraws_data() { everyChoiceLoadsAndRenders_data(); }
    void buttonFaceIsWhatTheRendererDraws();
    void markedFormsAddTheirSquare_data();
    void markedFormsAddTheirSquare();
    void monochromeFormsAreBlackAndWhite();
    void grid();
};

void DayViewBitmapsTest::everyChoiceLoadsAndRenders_data()
{
    QTest::addColumn<int>("number");
    for (int number : ReachableBitmaps())
        QTest::newRow(qPrintable(QString::number(number))) << number;
}

void DayViewBitmapsTest::everyChoiceLoadsAndRenders()
{
    QFETCH(int, number);
    QSvgRenderer svg(BitmapPath(number));
    QVERIFY2(svg.isValid(), qPrintable(BitmapPath(number)));

    // Icon buttons are about the size of a system icon, the others 29 wide and 21 - 23 high.
    const QSize size = svg.defaultSize();
    // Numbers up to 139 are the icon buttons; those above are the flatter ones.
    if (number <= 139) {
        QCOMPARE(size, QSize(30, 30));
    } else {
        QCOMPARE(size.width(), 29);
        QVERIFY2(size.height() >= 21 && size.height() <= 23, qPrintable(QString::number(size.height())));
    }

    for (int scale : {1, 2}) {
        const QImage image = Render(number, scale);
        QCOMPARE(image.size(), size * scale);
        // A button face covers the whole bitmap and carries a picture on it.
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QCOMPARE(qAlpha(image.pixel(x, y)), 255);
                colours.insert(image.pixel(x, y));
            }
        }
        // A single colour would mean a blank face with no picture on it.
        QVERIFY2(colours.size() >= 2, qPrintable(QStringLiteral("%1 at %2x").arg(number).arg(scale)));
    }
}

void DayViewBitmapsTest::buttonTakesItsSizeBeforeParsing()
{
    QFETCH(int, number);
    mw::gui::CBitmapButton button(QString(), nullptr);
    button.SetBitmap(number);
    // Laid out at its picture's size, which is parsed only when the button is painted.
    QCOMPARE(button.size(), QSvgRenderer(BitmapPath(number)).defaultSize());
    QCOMPARE(button.sizeHint(), button.size());
    QVERIFY(!button.IsPictureLoaded());
    const QImage face = button.grab().toImage();
    // At one time its size the picture is the pixels the build drew.
    QVERIFY(!button.IsPictureLoaded());
    // Both images are brought to one format first, since QImage treats images of different formats
    // as unequal.
    QCOMPARE(face.convertToFormat(QImage::Format_RGB32),
             Render(number, 1).convertToFormat(QImage::Format_RGB32));
}

void DayViewBitmapsTest::buttonFaceIsWhatTheRendererDraws()
{
    QFETCH(int, number);
    // Drawn from the build's pixels at one and two times the size, parsed and drawn at three.
    for (int scale : {1, 2, 3}) {
        for (bool down : {false, true}) {
            mw::gui::CBitmapButton button(QString(), nullptr);
            button.SetBitmap(number);
            button.setDown(down);
            QImage face(button.size() * scale, QImage::Format_ARGB32_Premultiplied);
            // With the ratio set, the button and the renderer both draw in the button's own
            // coordinates while the image holds scale times as many pixels. It has to be set
            // before the copy below, so that the expected image has it too.
            face.setDevicePixelRatio(scale);
            // What the pressed face leaves uncovered shows what lies behind it.
            face.fill(QColor(255, 255, 0));
            QImage expected = face;
            button.render(&face, QPoint(), QRegion(), QWidget::DrawChildren);
            QPainter painter(&expected);
            // A pressed button draws its picture one unit right and down. That leaves a strip at
            // the top and left, 3 pixels wide at scale 3, where the yellow must show through.
            QSvgRenderer(BitmapPath(number))
                .render(&painter, QRectF(down ? QPointF(1, 1) : QPointF(0, 0), QSizeF(button.size())));
            painter.end();
            const QString where = QStringLiteral("%1 at %2x%3")
                                      .arg(number)
                                      .arg(scale)
                                      .arg(down ? QStringLiteral(", down") : QString());
            QVERIFY2(face == expected, qPrintable(where));
            // The SVG may be parsed only at scale 3, where there are no ready-made pixels to use.
            QVERIFY2(button.IsPictureLoaded() == (scale == 3), qPrintable(where));
        }
    }
}

void DayViewBitmapsTest::markedFormsAddTheirSquare_data()
{
    QTest::addColumn<int>("plain");
    QTest::addColumn<int>("marked");
    QTest::addColumn<QRgb>("mark");
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb black = qRgb(0, 0, 0);
    QTest::newRow("ascending") << 140 << 145 << blue;
    QTest::newRow("ascending tall") << 142 << 146 << blue;
    QTest::newRow("descending") << 141 << 144 << red;
    QTest::newRow("descending tall") << 143 << 147 << red;
    QTest::newRow("normal") << 155 << 156 << black;
    QTest::newRow("normal short") << 160 << 159 << black;
    QTest::newRow("reverse") << 153 << 154 << black;
    QTest::newRow("reverse short") << 157 << 158 << black;
}

void DayViewBitmapsTest::markedFormsAddTheirSquare()
{
    QFETCH(int, plain);
    QFETCH(int, marked);
    QFETCH(QRgb, mark);
    const QImage a = Render(plain, 1);
    const QImage b = Render(marked, 1);
    // Must come before the pixel loop, which uses the size of the plain form for both images.
    QCOMPARE(a.size(), b.size());
    // The square is 5 x 5 pixels of the mark's colour that the plain form does not have.
    QCOMPARE(CountColour(b, mark) - CountColour(a, mark), 25);
    int changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    // Gaining 25 pixels of the mark's colour takes at least 25 changes. With no more than 25
    // allowed, the square must be the only difference between the two forms.
    QVERIFY2(changed <= 25, qPrintable(QString::number(changed)));
}

void DayViewBitmapsTest::monochromeFormsAreBlackAndWhite()
{
    for (int number : {137, 138}) {
        const QImage image = Render(number, 1);
        // The circle's curve is smoothed, so grey pixels may lie between black and white.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Equal red, green and blue make a grey, so 128, 128, 128 passes and 128, 128, 129
                // fails.
                QVERIFY(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
            }
        }
    }
}

void DayViewBitmapsTest::grid()
{
    const QString dir = qEnvironmentVariable("MW_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("MW_SCREENSHOT_DIR is not set");
    // Each bitmap at 1x, its 2x rendering and its 1x pixels enlarged four times, with its
    // number, on the default yellow background.
    const std::set<int> numbers = ReachableBitmaps();
    constexpr int kCellWidth = 200;
    constexpr int kCellHeight = 140;
    constexpr int kColumns = 6;
    // Rounds up, so a last row that is only partly filled gets its space: 13 bitmaps give (13 + 5)
    // / 6 = 3 rows.
    const int rows = (static_cast<int>(numbers.size()) + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCellWidth, rows * kCellHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(255, 255, 0));
    QPainter painter(&sheet);
    int i = 0;
    for (int number : numbers) {
        // Fills the sheet row by row: the bitmap with index 7 goes to column 1 of row 1, with its
        // corner at 208, 146.
        const QPoint corner((i % kColumns) * kCellWidth + 8, (i / kColumns) * kCellHeight + 6);
        const QImage once = Render(number, 1);
        painter.setPen(Qt::black);
        painter.drawText(corner + QPoint(0, 12), QString::number(number));
        painter.drawImage(corner + QPoint(0, 24), once);
        painter.drawImage(corner + QPoint(0, 64), Render(number, 2));
        // The default scaling repeats pixels without smoothing, so single pixels can be seen. An
        // icon becomes 120 x 120 and, placed 66 to the right, ends at 194 of the cell's 200.
        painter.drawImage(corner + QPoint(66, 0), once.scaled(once.size() * 4));
        ++i;
    }
    // Painting has to end before the image is saved.
    painter.end();
    QDir().mkpath(dir);
    QVERIFY(sheet.save(QDir(dir).filePath(QStringLiteral("dayview-bitmaps.png"))));
}

QTEST_MAIN(DayViewBitmapsTest)
#include "day_view_bitmaps_test.moc"
