// PDF output through QtGui: the reports are laid out on a canvas over a PDF document in memory,
// then written to disk, or to the standard output, in one step.
#include "cli/pdf_output.h"

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>

#include <QGuiApplication>
#include <QtGlobal>

#include "core/analysis/report_nutrition.h"
#include "core/document/day_file_error.h"
#include "printing/pdf_document.h"

namespace mw::cli {
namespace {

// Qt's notes about the platform it runs on (no runtime folder, no display) say nothing about
// the report; only its errors reach the terminal.
void ErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Fonts need a QGuiApplication. The tool has no window, so it runs on the offscreen platform,
// whatever display there is; a program that has its own application keeps it.
class CFontApplication final
{
public:
    CFontApplication()
    {
        if (QGuiApplication::instance() != nullptr)
            return;
        m_previousHandler = qInstallMessageHandler(ErrorsOnly);
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv.data());
    }
    CFontApplication(const CFontApplication&) = delete;
    CFontApplication& operator=(const CFontApplication&) = delete;
    ~CFontApplication()
    {
        if (!m_app)
            return;
        m_app.reset();
        qInstallMessageHandler(m_previousHandler);
    }

private:
    // The application takes the options it knows out of these, so each one gets its own.
    char m_name[16] = "mealwright-cli";
    char m_platformOption[16] = "-platform";
    char m_platform[16] = "offscreen";
    std::array<char*, 4> m_argv = {m_name, m_platformOption, m_platform, nullptr};
    int m_argc = 3;
    QtMessageHandler m_previousHandler = nullptr;
    std::unique_ptr<QGuiApplication> m_app;
};

PdfPageSetup PageSetup(const PdfOptions& options, const char* title)
{
    PdfPageSetup setup;
    const QPageSize paper(options.paper == PdfPaper::Letter ? QPageSize::Letter : QPageSize::A4);
    setup.layout = QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    setup.dotsPerInch = kPdfDotsPerInch;
    setup.title = QString::fromUtf8(title);
    return setup;
}

// A report goes straight into its file as it is made; for the standard output it is rendered
// whole first, so that a failure writes nothing there. pages is what draw counted.
Result<int> Output(const PdfOptions& options, const char* title,
                   const std::function<void(CReportCanvas&)>& draw, const int& pages)
{
    if (options.stream == nullptr) {
        if (const Status written = WritePdf(options.out, PageSetup(options, title), draw); !written)
            return written.error();
        return pages;
    }
    const QByteArray bytes = RenderPdf(PageSetup(options, title), draw);
    options.stream->write(bytes.constData(), bytes.size());
    if (!options.stream->flush())
        return DayStreamError(ErrorKind::WriteError, "standard output");
    return pages;
}

} // namespace

bool PdfOutputAvailable()
{
    return true;
}

Result<int> WriteNutritionPdf(const PdfOptions& options, const CDay& day, std::string_view title,
                              std::uint16_t fatWarningLevel)
{
    const CFontApplication app;
    const PrintFont font = PdfBaseFont(options);
    int pages = 0;
    return Output(
        options, "NUTRITIONAL  ANALYSIS",
        [&](CReportCanvas& canvas) {
            pages = PrintNutritionReport(canvas, NutritionPrintJob{day, title, fatWarningLevel, font});
        },
        pages);
}

Result<int> WritePlanPdf(const PdfOptions& options, const PlanPrintFigures& plan)
{
    const CFontApplication app;
    const PrintFont font = PdfBaseFont(options);
    int pages = 0;
    return Output(
        options, "Weight Control Plan",
        [&](CReportCanvas& canvas) { pages = PrintPlanReport(canvas, plan, font); }, pages);
}

} // namespace mw::cli
