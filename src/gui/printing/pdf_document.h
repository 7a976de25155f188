#pragma once

#include <functional>

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include "core/analysis/report_canvas.h"

namespace mw {

// How the pages of a PDF report are set up: the paper and the resolution the layout works in.
// The printable area is the whole sheet; the layouts keep their own margins.
struct PdfPageSetup final
{
    QPageSize::PageSizeId paper = QPageSize::A4;
    int dotsPerInch = 300;
    QString title;
};

// Makes a PDF document, lets draw lay out its pages on a canvas over it and returns the file's
// bytes. Needs a QGuiApplication for the fonts.
[[nodiscard]] QByteArray RenderPdf(const PdfPageSetup& setup,
                                   const std::function<void(CReportCanvas&)>& draw);

} // namespace mw
