#pragma once

#include <functional>
#include <optional>

class QDialog;
class QString;
class QPrinter;
class QWidget;

namespace mw::gui {

// The printer set-up of the program on the printer the caller keeps for the run. Where the
// system has print queues it is the print dialog without the choices of a single job: which
// printer, and its properties (paper, orientation, source), confirmed with OK. Without a queue
// printing goes to PDF files and only the page can be set up, in Qt's page set-up dialog.
// A seam lets an offscreen test act in the dialog instead of a user; every dialog of printing
// goes through it.
class PrintSetup final
{
public:
    // Runs the set-up dialog on `printer`, titled `caption`. True when the user confirmed it;
    // only then does the printer take the choice. Cancel leaves the printer as it was.
    [[nodiscard]] static bool Run(QPrinter* printer, const QString& caption, QWidget* parent);

    // Runs a dialog of printing (this set-up, the print dialog, the font dialog) through the
    // seams below and returns its result.
    [[nodiscard]] static int Exec(QDialog& dialog);
    // Whether the system has print queues to print on; without one, printing goes to PDF files.
    [[nodiscard]] static bool HasPrintQueues(const QPrinter& printer);
    // Whether the printer answers, so that its fonts can be measured.
    [[nodiscard]] static bool PrinterReachable(const QPrinter& printer);

    // Test seam: the next dialog runs as usual, but `act` is called once it is open and must end
    // it with accept() or reject(); a dialog `act` leaves open is rejected.
    static void SetNextAction(std::function<void(QDialog&)> act);
    // Test seam: with dialogs off, a set-up nobody acts on in advance cancels without showing.
    static void SetShowDialogs(bool show);
    // Test seam: whether the system is taken to have print queues; nullopt asks the system.
    static void SetPrintQueuesForTest(std::optional<bool> available);
    // Test seam: whether the printer is taken to answer; nullopt asks the printer.
    static void SetPrinterReachableForTest(std::optional<bool> reachable);
};

} // namespace mw::gui
