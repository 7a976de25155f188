/*
 * Asks the user for file and folder paths through Qt's dialogs, or hands back an answer set in
 * advance. Each request first calls TakeNext, and a Qt dialog opens only when that gives nullopt.
 * The two save dialogs share SaveAs, which also completes the extension. The answer and the show
 * switch are globals of this file, so an answer goes to whichever dialog is asked for next.
 */
#include "gui/dialogs/file_dialog.h"

#include <optional>

#include <QFileDialog>
#include <QFileInfo>

#include "core/document/doc_template.h"

namespace mw::gui {
namespace {

// Nullopt means no answer is waiting; an empty string is an answer too, Cancel.
std::optional<QString> g_nextFileName;
bool g_showDialogs = true;

QString DayFilter()
{
    // "Mealwright days (*.mwr)" names the pattern it filters on.
    return QString::fromUtf8(DayDocTemplate().filterName);
}

std::optional<QString> TakeNext()
{
    std::optional<QString> next = std::move(g_nextFileName);
    // Moving from an optional leaves it engaged, so without the reset later dialogs would take an
    // answer as well.
    g_nextFileName.reset();
    if (!next && !g_showDialogs)
        return QString();
    return next;
}

} // namespace

QString FileDialog::OpenDay(QWidget* parent)
{
    if (auto next = TakeNext())
        return *next;
    return QFileDialog::getOpenFileName(parent, QStringLiteral("File Open"), QString(),
                                        DayFilter() + QStringLiteral(";;All Files (*.*)"));
}

namespace {

// A save dialog; a name typed without an extension gets `extension` (".mwr"), as the dialog
// would add it.
QString SaveAs(QWidget* parent, const QString& caption, const QString& suggestedName, const QString& filter,
               const QString& extension)
{
    QString chosen;
    if (auto next = TakeNext()) {
        chosen = *next;
    } else {
        QFileDialog dialog(parent, caption, suggestedName, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(extension.mid(1));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        chosen = dialog.selectedFiles().constFirst();
    }
    // An answer set in advance has not been through the dialog's default suffix, so it is
    // completed here: "monday" becomes "monday.mwr", "monday.txt" stays. The empty check keeps a
    // Cancel from turning into a file named ".mwr".
    if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += extension;
    return chosen;
}

} // namespace

QString FileDialog::SaveDayAs(QWidget* parent, const QString& suggestedName)
{
    return SaveAs(parent, QStringLiteral("File Save As"), suggestedName, DayFilter(),
                  QString::fromUtf8(DayDocTemplate().extension));
}

QString FileDialog::SavePdf(QWidget* parent, const QString& suggestedName)
{
    return SaveAs(parent, QStringLiteral("Print to PDF File"), suggestedName,
                  QStringLiteral("PDF Files (*.pdf)"), QStringLiteral(".pdf"));
}

QString FileDialog::OpenCsv(QWidget* parent)
{
    if (auto next = TakeNext())
        return *next;
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Import Foods"), QString(),
                                        QStringLiteral("CSV Files (*.csv);;All Files (*.*)"));
}

QString FileDialog::ChooseFolder(QWidget* parent, const QString& caption, const QString& current)
{
    if (auto next = TakeNext())
        return *next;
    return QFileDialog::getExistingDirectory(parent, caption, current);
}

void FileDialog::SetShowDialogs(bool show)
{
    g_showDialogs = show;
}

void FileDialog::SetNextFileName(const QString& fileName)
{
    g_nextFileName = fileName;
}

} // namespace mw::gui
