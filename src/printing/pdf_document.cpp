#include "printing/pdf_document.h"

#include <cstdint>
#include <span>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "core/analysis/report_file.h"
#include "printing/painter_canvas.h"

namespace mw {

QByteArray RenderPdfDevice(const PdfPageSetup& setup, const std::function<bool(QPagedPaintDevice&)>& paint)
{
    QByteArray bytes;
    bool painted = false;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(setup.dotsPerInch);
        writer.setPageLayout(setup.layout);
        writer.setTitle(setup.title);
        writer.setCreator(QStringLiteral("Mealwright"));
        painted = paint(writer);
    }
    return painted ? bytes : QByteArray();
}

QByteArray RenderPdf(const PdfPageSetup& setup, const std::function<void(CReportCanvas&)>& draw)
{
    return RenderPdfDevice(setup, [&draw](QPagedPaintDevice& device) { return PaintReport(device, draw); });
}

bool PaintReport(QPagedPaintDevice& device, const std::function<void(CReportCanvas&)>& draw)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    CPainterCanvas canvas(painter, device);
    draw(canvas);
    return painter.end();
}

Status WritePdfFile(const std::filesystem::path& path, const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    return WriteReportFile(path, std::span(data, static_cast<std::size_t>(bytes.size())));
}

} // namespace mw
