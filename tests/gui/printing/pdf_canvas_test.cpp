// The PDF writer without Qt measures as the Qt canvas on a PDF document does, declines what it
// cannot set so, writes whole documents or stops at the first write error, and reads font
// files defensively.
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include "core/analysis/report_font.h"
#include "printing/painter_canvas.h"
#include "printing/pdf_canvas.h"
#include "printing/print_face_match.h"
#include "printing/sfnt_font.h"

using namespace mw;

namespace {

// Texts of the reports' kinds: names with kerning pairs and ligatures, numbers, signs, accents.
const char* const kTexts[] = {
    "",
    "Eggs, cooked, fried [1 egg]",
    "AVAWAY To Ta Te Vo Wa Ya LT",
    "office affluent ffi fl fi",
    "1,234.5",
    "100 %",
    "(kcalorie)",
    "Crème brûlée à la façon de Zoë, Ñandú & Ærøskøbing",
    "“Quoted” – dashed — ellipsis… ’n’ €4 ½ × 20",
    "   spaced   out   ",
    "Supercalifragilisticexpialidociousnessandmoreandmorewithoutanyspace",
};

std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t FileChecksum(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < bytes.size() ? bytes[i + k] : 0);
        sum += word;
    }
    return sum;
}

} // namespace

class PdfCanvasTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const auto face = MatchPrintFace(DefaultPrintFont(42));
        if (!face)
            QSKIP("no TrueType face for the default print font");
        m_fontFile = *face;
    }

    void measuresAsTheQtCanvas_data()
    {
        QTest::addColumn<bool>("letter");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::newRow("A4, 10 pt") << false << 42 << 400 << false;
        QTest::newRow("A4, 10 pt, semibold") << false << 42 << 600 << false;
        QTest::newRow("A4, 12.5 pt, black") << false << 52 << 900 << false;
        QTest::newRow("A4, 8 pt, italic") << false << 33 << 400 << true;
        QTest::newRow("Letter, 4 pt") << true << 17 << 400 << false;
        QTest::newRow("Letter, 72 pt, bold") << true << 300 << 700 << false;
        QTest::newRow("Letter, 1 pixel") << true << 1 << 400 << false;
    }

    // Page, line measures and every text's width, against the Qt canvas on a PDF document.
    void measuresAsTheQtCanvas()
    {
        QFETCH(bool, letter);
        QFETCH(int, height);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        QVERIFY(painter.begin(&writer));
        const CPainterCanvas qt(painter, writer);

        DirectPdfSetup setup;
        if (letter) {
            setup.widthPoints = 612;
            setup.heightPoints = 792;
        }
        const ContentWrite discard = [](std::span<const std::uint8_t>) {
            return 0;
        };
        const CPdfCanvas direct(setup, discard);

        QCOMPARE(direct.Page().width, qt.Page().width);
        QCOMPARE(direct.Page().height, qt.Page().height);
        QCOMPARE(direct.Page().dpiX, qt.Page().dpiX);
        PrintFont font = DefaultPrintFont(height);
        font.weight = weight;
        font.italic = italic;
        QCOMPARE(direct.Measure(font).height, qt.Measure(font).height);
        QCOMPARE(direct.Measure(font).averageCharWidth, qt.Measure(font).averageCharWidth);
        QCOMPARE(direct.Measure(font).externalLeading, qt.Measure(font).externalLeading);
        for (const char* text : kTexts) {
            if (direct.TextWidth(font, text) != qt.TextWidth(font, text))
                QFAIL(qPrintable(QStringLiteral("\"%1\": %2, Qt %3")
                                     .arg(QString::fromUtf8(text))
                                     .arg(direct.TextWidth(font, text))
                                     .arg(qt.TextWidth(font, text))));
        }
        painter.end();
    }

    // Text outside the Latin set, controls, broken UTF-8 and decorated or stretched fonts go to
    // the Qt canvas.
    void declinesWhatOnlyQtCanSet()
    {
        const ContentWrite discard = [](std::span<const std::uint8_t>) {
            return 0;
        };
        CPdfCanvas canvas(DirectPdfSetup{}, discard);
        const PrintFont font = DefaultPrintFont(42);
        for (const char* text : {"Miso \xE5\x91\xB3\xE5\x99\x8C", "tab\there", "broken \xFF byte",
                                 "soft\xC2\xADhyphen", "line\xE2\x80\xA8separator", "e\xCC\x81 combining"}) {
            QVERIFY_THROWS_EXCEPTION(QtCanvasNeeded, (void)canvas.TextWidth(font, text));
            QVERIFY_THROWS_EXCEPTION(QtCanvasNeeded, canvas.Text(font, 10, 10, text));
        }
        PrintFont underlined = font;
        underlined.underline = true;
        QVERIFY_THROWS_EXCEPTION(QtCanvasNeeded, (void)canvas.Measure(underlined));
        PrintFont narrow = font;
        narrow.width = 12;
        QVERIFY_THROWS_EXCEPTION(QtCanvasNeeded, (void)canvas.Measure(narrow));
        QCOMPARE(canvas.TextWidth(font, "still fine"), canvas.TextWidth(font, "still fine"));
        QVERIFY(!RenderDirectPdf(DirectPdfSetup{}, [&](CReportCanvas& c) { c.Text(font, 0, 0, "\t"); }));
    }

    // A document of three pages, whole; and one whose writes fail after its first bytes, which
    // reports the failure and offers nothing more to write.
    void writesWholeDocumentsOrStopsAtTheFirstFailure()
    {
        const PrintFont font = DefaultPrintFont(42);
        const auto draw = [&](CReportCanvas& canvas) {
            for (int page = 0; page < 3; ++page) {
                if (page > 0)
                    canvas.NewPage();
                canvas.Text(font, 100, 100, "AVAWAY Crème brûlée");
                canvas.Line(100, 200, 900, 200);
                canvas.Bar(100, 300, 400, 320);
            }
        };
        const auto bytes = RenderDirectPdf(DirectPdfSetup{612, 792, 300, "Title"}, draw);
        QVERIFY(bytes);
        const std::string text(bytes->begin(), bytes->end());
        QVERIFY(text.starts_with("%PDF-1.4\n"));
        QVERIFY(text.ends_with("%%EOF\n"));
        QVERIFY(text.find("/Count 3") != std::string::npos);
        QVERIFY(text.find("/MediaBox [0 0 612 792]") != std::string::npos);
        QVERIFY(text.find("/Subtype /CIDFontType2") != std::string::npos);

        std::size_t written = 0;
        int calls = 0;
        const ContentWrite failing = [&](std::span<const std::uint8_t> data) {
            ++calls;
            if (written > 0)
                return ENOSPC;
            written += data.size();
            return 0;
        };
        CPdfCanvas canvas(DirectPdfSetup{}, failing);
        draw(canvas);
        QCOMPARE(canvas.Finish(), ENOSPC);
        QCOMPARE(calls, 2);
    }

    // A subset is a font file of its own: the glyphs in the order given, their components after
    // them, the same advances, and a whole-file checksum that fonts require.
    void subsetsKeepTheGlyphsAndTheirMetrics()
    {
        auto font = CSfntFont::Load(ReadFile(m_fontFile.path), m_fontFile.index);
        QVERIFY(font);
        std::vector<std::uint16_t> glyphs = {0};
        for (std::uint16_t glyph = 1; glyph < font->GlyphCount() && glyphs.size() < 40; glyph += 37)
            glyphs.push_back(glyph);
        const std::vector<std::uint8_t> subset = font->Subset(glyphs);
        QCOMPARE(FileChecksum(subset), 0xB1B0AFBAu);
        const auto again = CSfntFont::Load(subset, 0);
        QVERIFY(again);
        QVERIFY(again->GlyphCount() >= static_cast<int>(glyphs.size()));
        QCOMPARE(again->UnitsPerEm(), font->UnitsPerEm());
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            QCOMPARE(again->Advance(static_cast<std::uint32_t>(i)), font->Advance(glyphs[i]));
    }

    // Cut short anywhere or with its table directory pointing past the end, a file is refused
    // or read within its bytes (the sanitizers watch); a face index past a single face's is refused.
    void refusesBrokenFontFiles()
    {
        const std::vector<std::uint8_t> whole = ReadFile(m_fontFile.path);
        QVERIFY(whole.size() > 1024);
        for (std::size_t length = 0; length < whole.size(); length += whole.size() / 97 + 1) {
            const auto cut =
                CSfntFont::Load(std::vector<std::uint8_t>(whole.begin(), whole.begin() + length), 0);
            if (cut)
                (void)cut->Subset({0, 1, 2, 3});
        }
        QVERIFY(!CSfntFont::Load(whole, 1));
        QVERIFY(!CSfntFont::Load({}, 0));
        std::vector<std::uint8_t> forged = whole;
        // The first table's offset far past the end of the file.
        forged[12 + 8] = 0x7F;
        QVERIFY(!CSfntFont::Load(forged, 0));
        forged = whole;
        forged[4] = 0xFF; // thousands of tables
        QVERIFY(!CSfntFont::Load(forged, 0));
        forged = whole;
        forged[0] = 'O'; // OTTO: CFF outlines
        forged[1] = 'T';
        forged[2] = 'T';
        forged[3] = 'O';
        QVERIFY(!CSfntFont::Load(forged, 0));
    }

private:
    PrintFaceFile m_fontFile;
};

QTEST_MAIN(PdfCanvasTest)
#include "pdf_canvas_test.moc"
