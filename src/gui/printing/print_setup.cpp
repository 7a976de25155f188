#include "gui/printing/print_setup.h"

#include <memory>
#include <utility>

#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

namespace mw::gui {
namespace {

std::function<void(QDialog&)> g_nextAction;
bool g_showDialogs = true;
std::optional<bool> g_printQueues;
std::optional<bool> g_printerReachable;

// The print dialog offers the printer and its properties; the choices of one job (pages,
// copies, a file instead of the printer) stay behind its options button, which is hidden, and
// its confirming button is OK, since a set-up prints nothing.
std::unique_ptr<QDialog> PrinterChoiceDialog(QPrinter* printer, QWidget* parent)
{
    auto dialog = std::make_unique<QPrintDialog>(printer, parent);
    dialog->setOptions(QAbstractPrintDialog::PrintDialogOptions{});
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
        for (QAbstractButton* b : buttons->buttons())
            if (buttons->buttonRole(b) == QDialogButtonBox::ResetRole)
                b->hide();
    }
    return dialog;
}

} // namespace

bool PrintSetup::Run(QPrinter* printer, const QString& caption, QWidget* parent)
{
    if (!g_nextAction && !g_showDialogs)
        return false;
    std::unique_ptr<QDialog> dialog = HasPrintQueues(*printer)
                                          ? PrinterChoiceDialog(printer, parent)
                                          : std::make_unique<QPageSetupDialog>(printer, parent);
    dialog->setWindowTitle(caption);
    return Exec(*dialog) == QDialog::Accepted;
}

int PrintSetup::Exec(QDialog& dialog)
{
    std::function<void(QDialog&)> act = std::exchange(g_nextAction, nullptr);
    if (!act && !g_showDialogs)
        return QDialog::Rejected;
    // The print dialogs copy their choice into the printer only from inside exec(), so a test
    // acts in the running dialog rather than in place of it.
    if (act)
        QTimer::singleShot(0, &dialog, [d = &dialog, act] {
            act(*d);
            if (d->isVisible())
                d->reject();
        });
    return dialog.exec();
}

bool PrintSetup::HasPrintQueues(const QPrinter& printer)
{
    if (g_printQueues)
        return *g_printQueues;
    return printer.outputFormat() == QPrinter::NativeFormat &&
           !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool PrintSetup::PrinterReachable(const QPrinter& printer)
{
    return g_printerReachable ? *g_printerReachable : printer.isValid();
}

void PrintSetup::SetNextAction(std::function<void(QDialog&)> act)
{
    g_nextAction = std::move(act);
}

void PrintSetup::SetShowDialogs(bool show)
{
    g_showDialogs = show;
}

void PrintSetup::SetPrintQueuesForTest(std::optional<bool> available)
{
    g_printQueues = available;
}

void PrintSetup::SetPrinterReachableForTest(std::optional<bool> reachable)
{
    g_printerReachable = reachable;
}

} // namespace mw::gui
