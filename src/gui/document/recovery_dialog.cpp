/*
 * Puts one question about a list of unsaved days and hands back a single answer for all of them.
 * The constructor fills the list, sizes it to its contents and ties each button to the choice it
 * stands for. Ask runs the dialog and returns the choice that the clicked button left in m_choice.
 * A choice set beforehand through SetNextChoice is used up by the next Ask, which then shows
 * nothing.
 */
#include "gui/document/recovery_dialog.h"

#include <algorithm>
#include <utility>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/dialogs/dialog_look.h"

namespace mw::gui {
namespace {

// The list's minimum width stops here, so a very long path makes it scroll sideways instead of
// widening the dialog without end.
constexpr int kMaxListWidth = 900;

// ActionRole buttons make the box emit neither accepted nor rejected, so the constructor connects
// each button's own clicked signal.
QPushButton* AddButton(QDialogButtonBox* box, const QString& text, const char* name,
                       const QString& accessible)
{
    auto* button = box->addButton(text, QDialogButtonBox::ActionRole);
    button->setObjectName(QString::fromUtf8(name));
    button->setAccessibleName(accessible);
    return button;
}

} // namespace

CRecoveryDlg::CRecoveryDlg(const QList<Day>& days, QWidget* parent)
    : QDialog(parent), m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("recoveryDialog"));
    setWindowTitle(QStringLiteral("Recover Unsaved Days"));
    ApplyDialogColours(this);

    auto* text =
        new QLabel(QStringLiteral("Mealwright did not end normally, and these days have changes that were "
                                  "not saved. Recover them?"),
                   this);
    text->setObjectName(QStringLiteral("recoveryText"));
    text->setWordWrap(true);

    m_list->setObjectName(QStringLiteral("recoveryList"));
    m_list->setAccessibleName(QStringLiteral("Days with unsaved changes"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setHeaderLabels({QStringLiteral("Day"), QStringLiteral("File"), QStringLiteral("Last changed")});
    bool anyChanged = false;
    for (const Day& day : days) {
        auto* row =
            new QTreeWidgetItem(m_list, {day.title, FileText(day),
                                         QLocale::system().toString(day.lastChange, QLocale::ShortFormat)});
        // The tip carries the bare path, without the remark FileText may add to the cell.
        row->setToolTip(1, day.path);
        anyChanged = anyChanged || day.fileChanged;
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(false);
    // Every column in sight without scrolling, as far as the screen allows; a few rows at least.
    int width = 2 * m_list->frameWidth();
    // The columns can be measured only now that the rows are in, since their widths come from the
    // cell texts.
    for (int column = 0; column < m_list->columnCount(); ++column) {
        m_list->resizeColumnToContents(column);
        width += m_list->columnWidth(column);
    }
    // Room for 3 rows at least and 10 at most: one day still gets 3 rows, 25 days get 10 and
    // scroll. The height of a row is taken from the first one.
    const int rows = std::clamp(static_cast<int>(days.size()), 3, 10);
    m_list->setMinimumSize(std::min(width + m_list->verticalScrollBar()->sizeHint().width(), kMaxListWidth),
                           m_list->header()->sizeHint().height() + rows * m_list->sizeHintForRow(0) +
                               2 * m_list->frameWidth());

    auto* note =
        new QLabel(QStringLiteral("A day's file that has changed since its unsaved changes were kept is "
                                  "not replaced by Recover: saving the day asks first."),
                   this);
    note->setObjectName(QStringLiteral("recoveryNote"));
    note->setWordWrap(true);
    // Set before the dialog is sized below, because a hidden label takes no room in the layout's
    // size hint.
    note->setVisible(anyChanged);

    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("recoveryButtons"));
    QPushButton* recover =
        AddButton(buttons, QStringLiteral("&Recover"), "recoverButton", QStringLiteral("Recover"));
    QPushButton* discard =
        AddButton(buttons, QStringLiteral("&Discard"), "discardButton", QStringLiteral("Discard"));
    QPushButton* later = AddButton(buttons, QStringLiteral("&Later"), "laterButton", QStringLiteral("Later"));
    recover->setDefault(true);
    // Builds the click handler for one choice. The choice is stored before the dialog closes,
    // since closing ends the exec in Ask, which reads m_choice next.
    const auto answer = [this](Choice choice) {
        return [this, choice] {
            m_choice = choice;
            if (choice == Choice::Later)
                reject();
            else
                accept();
        };
    };
    connect(recover, &QPushButton::clicked, this, answer(Choice::Recover));
    connect(discard, &QPushButton::clicked, this, answer(Choice::Discard));
    connect(later, &QPushButton::clicked, this, answer(Choice::Later));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_list);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // The width also covers what CaptionWidth gives for the title, in case the contents are
    // narrower.
    resize(std::max(sizeHint().width(), CaptionWidth(windowTitle())), sizeHint().height());
    recover->setFocus();
    CentreOverOwner(this);
}

CRecoveryDlg::~CRecoveryDlg() = default;

// The tests run in order of weight: a day without a path has no file to speak of, and a day with
// both flags set is shown as gone, not as changed.
QString CRecoveryDlg::FileText(const Day& day)
{
    if (day.path.isEmpty())
        return QStringLiteral("(never saved)");
    if (day.fileMissing)
        return day.path + QStringLiteral(" (the file is gone)");
    if (day.fileChanged)
        return day.path + QStringLiteral(" (the file has changed since)");
    return day.path;
}

CRecoveryDlg::Choice CRecoveryDlg::Ask()
{
    // The exchange empties the stored choice as it is read, so it answers one question and the one
    // after it is shown again.
    if (const std::optional<Choice> next = std::exchange(NextChoice(), std::nullopt))
        return *next;
    // Esc, the close button and Later all keep the files for the next start.
    m_choice = Choice::Later;
    (void)exec();
    // The result of exec is not needed: m_choice differs from Later only if Recover or Discard was
    // clicked.
    return m_choice;
}

// Passing nullopt withdraws a choice that no question has used yet.
void CRecoveryDlg::SetNextChoice(std::optional<Choice> choice)
{
    NextChoice() = choice;
}

std::optional<CRecoveryDlg::Choice>& CRecoveryDlg::NextChoice()
{
    // One value shared by all dialogs of the program, since it has to be set before the dialog
    // that uses it exists.
    static std::optional<Choice> next;
    return next;
}

} // namespace mw::gui
