#include "gui/app/print_setup.h"

#include <utility>

#include <QPageSetupDialog>
#include <QPrinter>
#include <QTimer>

namespace mw::gui {
namespace {

std::function<void(QDialog&)> g_nextAction;
bool g_showDialogs = true;

} // namespace

bool PrintSetup::Run(QPrinter* printer, const QString& caption, QWidget* parent)
{
    std::function<void(QDialog&)> act = std::exchange(g_nextAction, nullptr);
    if (!act && !g_showDialogs)
        return false;
    // The page set-up dialog copies its choice into the printer only from inside exec(), so a
    // test acts in the running dialog rather than in place of it.
    QPageSetupDialog dialog(printer, parent);
    dialog.setWindowTitle(caption);
    if (act)
        QTimer::singleShot(0, &dialog, [&dialog, act] {
            act(dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
    return dialog.exec() == QDialog::Accepted;
}

void PrintSetup::SetNextAction(std::function<void(QDialog&)> act)
{
    g_nextAction = std::move(act);
}

void PrintSetup::SetShowDialogs(bool show)
{
    g_showDialogs = show;
}

} // namespace mw::gui
