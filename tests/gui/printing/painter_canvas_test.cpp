// The canvas over a PDF document keeps the fonts it made and the widths it measured; each
// answer is still the one its own font gives, whatever was measured or drawn before.
#include <memory>
#include <string>
#include <string_view>

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include "core/analysis/report_font.h"
#include "printing/painter_canvas.h"

using namespace mw;

namespace {

constexpr std::string_view kText = "Eggs, cooked, fried [1 egg] x 2.0]";

// The width of text in font as Qt measures it on device, with no canvas in between.
int QtWidth(const CPainterCanvas& canvas, QPaintDevice& device, const PrintFont& font, std::string_view text)
{
    return QFontMetrics(canvas.QtFont(font), &device)
        .horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace

class PainterCanvasTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_buffer.setBuffer(&m_bytes);
        QVERIFY(m_buffer.open(QIODevice::WriteOnly));
        m_writer = std::make_unique<QPdfWriter>(&m_buffer);
        m_writer->setResolution(300);
        QVERIFY(m_painter.begin(m_writer.get()));
    }

    void cleanup()
    {
        m_painter.end();
        m_writer.reset();
        m_buffer.close();
        m_bytes.clear();
    }

    // The same text in fonts that differ in one thing each, measured in turn and again.
    void eachFontMeasuresTheTextItsOwnWay()
    {
        CPainterCanvas canvas(m_painter, *m_writer);
        const PrintFont base = DefaultPrintFont(42);
        PrintFont bold = base;
        bold.weight = 700;
        PrintFont italic = base;
        italic.italic = true;
        PrintFont narrow = base;
        narrow.width = 12;
        const PrintFont larger = DefaultPrintFont(84);
        const PrintFont fonts[] = {base, bold, italic, narrow, larger};

        QVERIFY(canvas.TextWidth(larger, kText) > canvas.TextWidth(base, kText));
        QVERIFY(canvas.TextWidth(bold, kText) != canvas.TextWidth(base, kText));
        QVERIFY(canvas.TextWidth(narrow, kText) < canvas.TextWidth(base, kText));
        for (int round = 0; round < 2; ++round) {
            for (const PrintFont& font : fonts) {
                QCOMPARE(canvas.TextWidth(font, kText), QtWidth(canvas, *m_writer, font, kText));
                const QFontMetrics metrics(canvas.QtFont(font), m_writer.get());
                QCOMPARE(canvas.Measure(font).height, metrics.ascent() + metrics.descent());
                QCOMPARE(canvas.Measure(font).averageCharWidth, metrics.averageCharWidth());
            }
        }
        QCOMPARE(canvas.QtFont(larger).pixelSize(), 84);
        QVERIFY(canvas.QtFont(italic).italic());
        QVERIFY(!canvas.QtFont(base).italic());
    }

    // More texts than the canvas keeps widths of: the ones measured first still measure right.
    void widthsStayRightPastTheMostKept()
    {
        CPainterCanvas canvas(m_painter, *m_writer);
        const PrintFont font = DefaultPrintFont(42);
        const int first = canvas.TextWidth(font, "1");
        for (int i = 0; i < 10000; ++i)
            QCOMPARE(canvas.TextWidth(font, std::to_string(i)),
                     QtWidth(canvas, *m_writer, font, std::to_string(i)));
        QCOMPARE(canvas.TextWidth(font, "1"), first);
        QCOMPARE(canvas.TextWidth(font, "11111"), QtWidth(canvas, *m_writer, font, "11111"));
    }

    // Drawing in one font, another and the first again leaves the painter in the last one.
    void drawsEachTextInItsOwnFont()
    {
        CPainterCanvas canvas(m_painter, *m_writer);
        const PrintFont base = DefaultPrintFont(42);
        PrintFont heavy = base;
        heavy.weight = 900;
        canvas.Text(base, 10, 10, "a");
        QCOMPARE(m_painter.font(), canvas.QtFont(base));
        canvas.Text(heavy, 10, 60, "b");
        QCOMPARE(m_painter.font(), canvas.QtFont(heavy));
        canvas.Text(base, 10, 110, "c");
        QCOMPARE(m_painter.font(), canvas.QtFont(base));
    }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
};

QTEST_MAIN(PainterCanvasTest)
#include "painter_canvas_test.moc"
