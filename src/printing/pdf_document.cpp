/*
 * Makes PDF documents through QPdfWriter, either in memory or streamed to a file. Both ways use
 * the same setup and PaintReport, which opens a painter on the device, runs the report's drawing
 * on a CPainterCanvas and closes the painter. For a file, a small QIODevice passes the writer's
 * output on and holds the error code that Qt's own interface would lose.
 */
#include "printing/pdf_document.h"

#include <cerrno>
#include <cstdint>
#include <span>

#include <QBuffer>
#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>

#include "core/analysis/report_file.h"
#include "printing/painter_canvas.h"

namespace mw {

namespace {

// A device that hands what is written to it on to a file's writer and keeps the first failure;
// once one failed it takes nothing more.
class CContentDevice final : public QIODevice
{
public:
    // Opened at once, since QIODevice refuses writes until then. The callback is kept by reference
    // and must outlive the device.
    explicit CContentDevice(const ContentWrite& write) : m_write(write) { open(QIODevice::WriteOnly); }

    [[nodiscard]] int Failure() const { return m_err; }
    [[nodiscard]] bool isSequential() const override { return true; }

protected:
    // The base class demands this; nothing can be read back.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_err != 0)
            return -1;
        m_err =
            m_write(std::span(reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)));
        // A block counts as written whole or not at all.
        return m_err == 0 ? size : -1;
    }

private:
    const ContentWrite& m_write;
    int m_err = 0;
};

void SetUp(QPdfWriter& writer, const PdfPageSetup& setup)
{
    // Runs before a painter begins, so that the first page already has this resolution and layout.
    writer.setResolution(setup.dotsPerInch);
    writer.setPageLayout(setup.layout);
    writer.setTitle(setup.title);
    writer.setCreator(QStringLiteral("Mealwright"));
}

} // namespace

QByteArray RenderPdfDevice(const PdfPageSetup& setup, const std::function<bool(QPagedPaintDevice&)>& paint)
{
    QByteArray bytes;
    bool painted = false;
    {
        // Writer and buffer are destroyed in that order at the end of the block, before the bytes
        // are returned.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        SetUp(writer, setup);
        painted = paint(writer);
    }
    // An empty array is how callers learn that painting failed.
    return painted ? bytes : QByteArray();
}

QByteArray RenderPdf(const PdfPageSetup& setup, const std::function<void(CReportCanvas&)>& draw)
{
    return RenderPdfDevice(setup, [&draw](QPagedPaintDevice& device) { return PaintReport(device, draw); });
}

bool PaintReport(QPagedPaintDevice& device, const std::function<void(CReportCanvas&)>& draw)
{
    QPainter painter;
    // If the painter cannot begin, draw is not run at all.
    if (!painter.begin(&device))
        return false;
    CPainterCanvas canvas(painter, device);
    draw(canvas);
    // Ended by hand, not by the destructor, to get its result.
    return painter.end();
}

Status WritePdfFile(const std::filesystem::path& path, const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    return WriteReportFile(path, std::span(data, static_cast<std::size_t>(bytes.size())));
}

Status WritePdf(const std::filesystem::path& path, const PdfPageSetup& setup,
                const std::function<void(CReportCanvas&)>& draw)
{
    return WriteReportFile(path, [&](const ContentWrite& write) {
        CContentDevice device(write);
        bool painted = false;
        {
            // The document writes its last bytes (the fonts, the cross-reference table) as it goes.
            QPdfWriter writer(&device);
            SetUp(writer, setup);
            painted = PaintReport(writer, draw);
        }
        // The device's own code comes first because it names the cause; a painting failure without
        // one becomes EIO.
        if (device.Failure() != 0)
            return device.Failure();
        return painted ? 0 : EIO;
    });
}

} // namespace mw
