/*
 * Renders a report to PDF in memory: the caller's draw function paints through a canvas whose
 * output reaches a byte array.
 */
#include "gui/printing/pdf_document.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "gui/printing/painter_canvas.h"

namespace mw {

QByteArray RenderPdf(const PdfPageSetup& setup, const std::function<void(CReportCanvas&)>& draw)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Resolution and layout must be set before the painter opens the first page; A4 at 300 dpi
        // is about 2480 pixels wide.
        writer.setResolution(setup.dotsPerInch);
        writer.setPageLayout(
            QPageLayout(QPageSize(setup.paper), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(setup.title);
        writer.setCreator(QStringLiteral("Mealwright"));
        QPainter painter(&writer);
        CPainterCanvas canvas(painter, writer);
        draw(canvas);
        // Ending the painter writes out the rest of the PDF while the writer and buffer still
        // exist.
        painter.end();
    }
    return bytes;
}

} // namespace mw
