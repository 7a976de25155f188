#include "gui/printing/print_service.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QPrintDialog>
#include <QPrinter>

#include "core/analysis/report_micronutrients.h"
#include "core/analysis/report_nutrition.h"
#include "core/analysis/report_plan.h"
#include "core/analysis/weight_control_plan.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/message_box.h"
#include "gui/dialogs/wait_cursor.h"
#include "gui/printing/print_setup.h"
#include "printing/pdf_document.h"

namespace mw::gui {
namespace {

// One printout on its way to paper or to a PDF file.
struct Printout final
{
    QString docName;
    QString pdfName;       // the file suggested when there is no printer
    bool askFirst = false; // the print dialog comes first
    std::function<bool(QPagedPaintDevice&)> paint;
};

void Tell(QWidget* owner, CWaitCursor& wait, const QString& text)
{
    wait.Restore();
    MessageBox::Warning(owner, text);
}

bool OnPrinter(QPrinter& printer, const Printout& printout, QWidget* owner)
{
    if (printout.askFirst) {
        QPrintDialog dialog(&printer, owner);
        // The page count is known only once the last page is printed, so a job prints them all.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (PrintSetup::Exec(dialog) != QDialog::Accepted)
            return false;
    }
    printer.setDocName(printout.docName);
    CWaitCursor wait;
    if (!printout.paint(printer)) {
        const QString where =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        Tell(owner, wait, QStringLiteral("Cannot print on %1.").arg(where));
        return false;
    }
    return true;
}

// Without a printer the pages are laid out as the printer would take them, then written to
// the file in one step, so a failed write keeps the file that was there.
bool ToPdfFile(const QPrinter& printer, const Printout& printout, QWidget* owner)
{
    const QString fileName = FileDialog::SavePdf(owner, printout.pdfName);
    if (fileName.isEmpty())
        return false;
    CWaitCursor wait;
    const PdfPageSetup setup{printer.pageLayout(), printer.resolution(), printout.docName};
    const QByteArray bytes = RenderPdfDevice(setup, printout.paint);
    const Status written =
        WritePdfFile(std::filesystem::path(QFile::encodeName(fileName).toStdString()), bytes);
    if (!written) {
        Tell(owner, wait, QString::fromStdString(written.error().message));
        return false;
    }
    return true;
}

bool Deliver(CPrintContext& printing, const Printout& printout, QWidget* owner)
{
    QPrinter& printer = printing.Printer();
    return PrintSetup::HasPrintQueues(printer) ? OnPrinter(printer, printout, owner)
                                               : ToPdfFile(printer, printout, owner);
}

// The base font of a job on this canvas; the first job of the run makes the default.
const PrintFont& JobFont(CPrintContext& printing, const CReportCanvas& canvas)
{
    return printing.Font().ForJob(PointsToPixels(kPrinterFontPoints, canvas.Page().dpiY));
}

// Beside the day's file, or in the current folder for a day never saved.
QString PdfNameFor(const QString& title, const QString& path)
{
    if (path.isEmpty())
        return title + QStringLiteral(".pdf");
    const QFileInfo file(path);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
}

// A font of the screen's font dialog as a description, in the screen's pixels.
PrintFont ScreenFont(const QFont& font, int screenDpiY)
{
    PrintFont chosen;
    chosen.faceName = font.family().toStdString();
    chosen.height = font.pixelSize() > 0
                        ? font.pixelSize()
                        : static_cast<int>(std::lround(font.pointSizeF() * screenDpiY / 72.0));
    chosen.weight = font.weight();
    chosen.italic = font.italic();
    chosen.underline = font.underline();
    chosen.strikeOut = font.strikeOut();
    chosen.pitchAndFamily = font.styleHint() == QFont::Serif ? kRomanFamily : 0;
    return chosen;
}

// What the font dialog starts from when the reports go to PDF files: the print font of the run,
// or the report's base font at its 10 points before one was chosen.
QFont PdfStartFont(const CPrintFontChoice& choice, int pdfDpi)
{
    QFont font(QString::fromUtf8(kDefaultPrintFace), kPrinterFontPoints);
    font.setStyleHint(QFont::Serif);
    if (choice.Chosen()) {
        const PrintFont& current = choice.Current();
        font.setFamily(QString::fromStdString(current.faceName));
        font.setStyleHint(current.pitchAndFamily == kRomanFamily ? QFont::Serif : QFont::AnyStyle);
        if (pdfDpi > 0)
            font.setPointSizeF(current.height * 72.0 / pdfDpi);
        font.setWeight(static_cast<QFont::Weight>(current.weight));
        font.setItalic(current.italic);
    }
    // The dialog lists the faces installed; a face that is not is offered as the face that
    // stands in for it when the PDF is written.
    font.setFamily(QFontInfo(font).family());
    return font;
}

// A PDF page has no screen to scale from: its text is set in points, like the command line's
// --font-size, so a size picked prints at that size.
PrintFont SizedForPdf(PrintFont chosen, const QFont& font, int screenDpiY, int pdfDpi)
{
    chosen.height = font.pointSizeF() > 0
                        ? static_cast<int>(std::lround(font.pointSizeF() * pdfDpi / 72.0))
                        : ScaleFontToPrinter(chosen, screenDpiY, screenDpiY, pdfDpi, pdfDpi).height;
    chosen.width = 0;
    return chosen;
}

} // namespace

CPrintContext::CPrintContext() = default;

CPrintContext::~CPrintContext() = default;

QPrinter& CPrintContext::Printer()
{
    // Made on first use: finding the system's printers can take a moment.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CPrintContext::Release()
{
    m_printer.reset();
    m_font = CPrintFontChoice{};
}

bool PrintDay(CPrintContext& printing, const CDay& day, const QString& title, const QString& path,
              std::uint16_t fatWarningLevel, QWidget* owner, bool micronutrients)
{
    const std::string reportTitle = title.toStdString();
    Printout printout;
    printout.docName = title;
    printout.pdfName = PdfNameFor(title, path);
    printout.askFirst = true;
    printout.paint = [&](QPagedPaintDevice& device) {
        return PaintReport(device, [&](CReportCanvas& canvas) {
            const NutritionPrintJob job{day, reportTitle, fatWarningLevel, JobFont(printing, canvas)};
            static_cast<void>(PrintNutritionReport(canvas, job));
            if (micronutrients) {
                canvas.NewPage();
                PrintMicronutrientPage(canvas, day, reportTitle, job.baseFont);
            }
        });
    };
    return Deliver(printing, printout, owner);
}

bool PrintPlan(CPrintContext& printing, const CWeightControlPlan& plan, QWidget* owner)
{
    const PlanPrintFigures figures = PlanFiguresToPrint(plan);
    Printout printout;
    printout.docName = QStringLiteral("WCP");
    printout.pdfName = QStringLiteral("plan.pdf");
    printout.paint = [&](QPagedPaintDevice& device) {
        return PaintReport(device, [&](CReportCanvas& canvas) {
            static_cast<void>(PrintPlanReport(canvas, figures, JobFont(printing, canvas)));
        });
    };
    return Deliver(printing, printout, owner);
}

bool PrintPainted(CPrintContext& printing, const QString& docName, const QString& pdfName,
                  const PaintCallback& paint, QWidget* owner)
{
    Printout printout;
    printout.docName = docName;
    printout.pdfName = pdfName;
    printout.paint = paint;
    return Deliver(printing, printout, owner);
}

void ChoosePrinterFont(CPrintContext& printing, QWidget* owner)
{
    QPrinter& printer = printing.Printer();
    const bool toPdf = !PrintSetup::HasPrintQueues(printer);
    {
        CWaitCursor wait;
        if (!toPdf && !PrintSetup::PrinterReachable(printer)) {
            Tell(owner, wait, QStringLiteral("Cannot get printer device context."));
            return;
        }
    }
    // Every font the printer can print is a scalable font of the system's, and so is every font
    // of a PDF file.
    QFontDialog dialog(owner);
    dialog.setOption(QFontDialog::ScalableFonts);
    dialog.setWindowTitle(QStringLiteral("Font"));
    if (toPdf)
        dialog.setCurrentFont(PdfStartFont(printing.Font(), printer.resolution()));
    if (PrintSetup::Exec(dialog) != QDialog::Accepted)
        return;
    const int screenDpiX = owner != nullptr ? owner->logicalDpiX() : 96;
    const int screenDpiY = owner != nullptr ? owner->logicalDpiY() : 96;
    const PrintFont chosen = ScreenFont(dialog.selectedFont(), screenDpiY);
    printing.Font().Choose(toPdf
                               ? SizedForPdf(chosen, dialog.selectedFont(), screenDpiY, printer.resolution())
                               : ScaleFontToPrinter(chosen, screenDpiX, screenDpiY, printer.logicalDpiX(),
                                                    printer.logicalDpiY()));
}

} // namespace mw::gui
