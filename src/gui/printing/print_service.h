#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>

#include "core/analysis/report_font.h"

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace mw {
class CDay;
class CWeightControlPlan;
} // namespace mw

namespace mw::gui {

// The printing of the program run. Every printout goes to the run's printer, which Print Setup
// sets up; where the system has no print queue it goes to a PDF file the user names in a file
// dialog instead. Failures are told in a message box. Each returns true when it printed.

// The printer and the print font of one program run, which hands it to whoever prints.
class CPrintContext final
{
public:
    CPrintContext();
    ~CPrintContext();
    CPrintContext(const CPrintContext&) = delete;
    CPrintContext& operator=(const CPrintContext&) = delete;

    // The printer of the run, made on first use.
    [[nodiscard]] QPrinter& Printer();
    // The print font of the run (`PrintFont` and `PrintFontChoice`).
    [[nodiscard]] CPrintFontChoice& Font() { return m_font; }
    // Ends the run's printing, as the main frame closes: the printer and the print font go.
    void Release();

private:
    std::unique_ptr<QPrinter> m_printer;
    CPrintFontChoice m_font;
};

// File "&Print...": the print dialog, then every page of the day's "NUTRITIONAL  ANALYSIS"
// under its title, entries marked above the run's fat warning level. Cancel prints nothing.
// Without a print queue the PDF file offered is named after the day's file at path, or after
// the title for a day never saved (empty path).
// With micronutrients, a page of the day's micronutrients follows the analysis.
bool PrintDay(CPrintContext& printing, const CDay& day, const QString& title, const QString& path,
              std::uint16_t fatWarningLevel, QWidget* owner, bool micronutrients = false);
// "&Print Plan": the plan's page (pages, for a long plan) in the print font, on the printer
// at once, without a print dialog. The days' totals are read from their files again.
bool PrintPlan(CPrintContext& printing, const CWeightControlPlan& plan, QWidget* owner);
// Paints one printout on the printer's device (or the PDF laid out as it); false when it failed.
using PaintCallback = std::function<bool(QPagedPaintDevice&)>;
// Anything that paints itself, printed alone on the printer at once, without a print dialog:
// `docName` names the job, `pdfName` is the file suggested when there is no print queue.
bool PrintPainted(CPrintContext& printing, const QString& docName, const QString& pdfName,
                  const PaintCallback& paint, QWidget* owner);

// "Choose Printer &Font ...": the font dialog for the run's printer. The chosen font, sized
// from the screen to the printer, is the print font for the rest of the run; Cancel keeps the
// font. When the printer cannot be reached it says so instead. Without a print queue the
// reports go to PDF files: the dialog starts from the run's print font (Times New Roman at 10
// points until one is chosen) and the face and size picked print in the PDFs.
void ChoosePrinterFont(CPrintContext& printing, QWidget* owner);

} // namespace mw::gui
