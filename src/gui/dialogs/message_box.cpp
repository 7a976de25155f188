/*
 * Builds, shows and answers modal message boxes. The public questions and warnings differ only in
 * icon, buttons and default; all of them end in Run, which notes the text, then tries the answer
 * set in advance, then the switch that turns boxes off, and only then opens a real box. That state
 * is global to the program, so a test that changes it affects every later box until it is put
 * back.
 */
#include "gui/dialogs/message_box.h"

#include <optional>

#include <QGridLayout>
#include <QSpacerItem>

#include "core/strings/string_table.h"
#include "gui/dialogs/dialog_look.h"

namespace mw::gui {
namespace {

std::optional<QMessageBox::StandardButton> g_nextAnswer;
QString g_lastText;
bool g_showBoxes = true;

// A message box sizes itself to its text; a short text would cut the caption. A spacer across
// the box's grid keeps it as wide as the caption needs.
void FitToCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    // The margins lie outside the grid's cells, so they come off the spacer: a caption needing 300
    // pixels with margins of 11 on each side leaves 278.
    const QMargins margins = grid->contentsMargins();
    const int width = CaptionWidth(box.windowTitle()) - margins.left() - margins.right();
    // Goes into a new row below the existing ones and spans every column; with height 0 it widens
    // the box without asking for height of its own.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

QMessageBox::StandardButton Run(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons, const QString& caption,
                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    // Recorded before any early return, so LastText also works for boxes that are never shown.
    g_lastText = text;
    // Used once and returned as given, without a check that `buttons` contains it.
    if (g_nextAnswer) {
        const QMessageBox::StandardButton answer = *g_nextAnswer;
        g_nextAnswer.reset();
        return answer;
    }
    if (!g_showBoxes)
        return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Ok;
    // A box raised without an owner still belongs to the frame: it stays above it, centred.
    QWidget* owner = parent != nullptr ? parent : ProgramFrame();
    QMessageBox box(icon, caption, text, buttons, owner);
    box.setObjectName(QStringLiteral("messageBox"));
    // Changes window flags, which in Qt hides a visible widget, so it belongs before exec.
    ApplyDialogColours(&box);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    FitToCaption(box);
    // Must precede exec, which blocks until the box closes: the follower centres the box on its
    // show event. It is a child of the box and is destroyed with it at the end of this scope.
    KeepCentredOverOwner(&box);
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

QMessageBox::StandardButton MessageBox::YesNo(QWidget* parent, const QString& text,
                                              QMessageBox::StandardButton defaultButton)
{
    return Run(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, Caption(),
               defaultButton);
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
