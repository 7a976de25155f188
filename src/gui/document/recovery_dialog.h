#pragma once

#include <optional>

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>

class QTreeWidget;

namespace mw::gui {

// The start-up question about days with unsaved changes that a program which did not end
// normally left: it lists them and asks what to do with all of them. Enter recovers, Esc keeps
// them for the next start (Later).
class CRecoveryDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CRecoveryDlg)

public:
    struct Day final
    {
        QString title;
        // The day's file as it is shown; empty for a day that was never saved.
        QString path;
        QDateTime lastChange;
        // Its file was changed, or removed, after the unsaved changes were kept.
        bool fileChanged = false;
        bool fileMissing = false;
    };
    enum class Choice
    {
        Recover,
        Discard,
        Later,
    };

    explicit CRecoveryDlg(const QList<Day>& days, QWidget* parent = nullptr);
    ~CRecoveryDlg() override;

    // Shows the question and waits for the answer.
    [[nodiscard]] Choice Ask();
    // Test seam: the next question is not shown and answers choice at once.
    static void SetNextChoice(std::optional<Choice> choice);

    // What the list shows for a day's file.
    [[nodiscard]] static QString FileText(const Day& day);

private:
    [[nodiscard]] static std::optional<Choice>& NextChoice();

    QTreeWidget* m_list;
    Choice m_choice = Choice::Later;
};

} // namespace mw::gui
