#pragma once

#include <filesystem>
#include <functional>

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include "core/analysis/report_canvas.h"
#include "core/result.h"

class QPagedPaintDevice;

namespace mw {

// How the pages of a PDF report are set up: the page layout (paper, orientation and the
// margins round the printable area) and the resolution the layout works in.
struct PdfPageSetup final
{
    QPageLayout layout{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)};
    int dotsPerInch = 300;
    QString title;
};

// Makes a PDF document, lets paint draw its pages on it with a painter of its own and returns
// the file's bytes; empty when paint returns false. Needs a QGuiApplication for the fonts.
[[nodiscard]] QByteArray RenderPdfDevice(const PdfPageSetup& setup,
                                         const std::function<bool(QPagedPaintDevice&)>& paint);
// The same for a report laid out on a canvas over the document.
[[nodiscard]] QByteArray RenderPdf(const PdfPageSetup& setup,
                                   const std::function<void(CReportCanvas&)>& draw);
// Lets draw lay out a report on a canvas over device; false when painting cannot start there.
[[nodiscard]] bool PaintReport(QPagedPaintDevice& device, const std::function<void(CReportCanvas&)>& draw);

// Writes a rendered document to path in one step, as every finished report is written.
[[nodiscard]] Status WritePdfFile(const std::filesystem::path& path, const QByteArray& bytes);
// Renders a report as RenderPdf does and writes it to path as WritePdfFile does, each byte
// straight into the new file as the document makes it, so that a long report is never held
// in memory whole. Fails as a write does when painting cannot start.
[[nodiscard]] Status WritePdf(const std::filesystem::path& path, const PdfPageSetup& setup,
                              const std::function<void(CReportCanvas&)>& draw);

} // namespace mw
