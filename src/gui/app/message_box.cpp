/*
 * Shows the program's warnings and questions, and lets a caller answer or suppress them
 * beforehand. Each box goes through Run, which records the text before it decides whether to
 * display anything. A prepared answer, the last text and the display switch are held in file-wide
 * variables, so they carry over from one call to the next.
 */
#include "gui/app/message_box.h"

#include <optional>

#include "core/strings/string_table.h"

namespace mw::gui {
namespace {

std::optional<QMessageBox::StandardButton> g_nextAnswer;
QString g_lastText;
bool g_showBoxes = true;

QMessageBox::StandardButton Run(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons, const QString& caption)
{
    g_lastText = text;
    // A prepared answer comes before the display switch and serves one call; it is cleared here so
    // that the next question is not answered by it too.
    if (g_nextAnswer) {
        const QMessageBox::StandardButton answer = *g_nextAnswer;
        g_nextAnswer.reset();
        return answer;
    }
    // With boxes off, a question that offers Cancel counts as cancelled.
    if (!g_showBoxes)
        return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Ok;
    QMessageBox box(icon, caption, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

QString MessageBox::Caption()
{
    return QString::fromUtf8(LoadString(kStrAppTitle));
}

void MessageBox::Warning(QWidget* parent, const QString& text)
{
    (void)Run(parent, QMessageBox::Warning, text, QMessageBox::Ok, Caption());
}

QMessageBox::StandardButton MessageBox::YesNo(QWidget* parent, const QString& text)
{
    return Run(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, Caption());
}

QMessageBox::StandardButton MessageBox::YesNoCancel(QWidget* parent, const QString& text)
{
    return Run(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
               Caption());
}

void MessageBox::SetShowBoxes(bool show)
{
    g_showBoxes = show;
}

void MessageBox::SetNextAnswer(QMessageBox::StandardButton answer)
{
    g_nextAnswer = answer;
}

QString MessageBox::LastText()
{
    return g_lastText;
}

void MessageBox::ClearLastText()
{
    g_lastText.clear();
}

} // namespace mw::gui
