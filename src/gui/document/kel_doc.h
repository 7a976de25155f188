#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include <QObject>
#include <QString>

#include "core/document/day.h"
#include "core/document/day_edit.h"
#include "core/document/day_file_stamp.h"
#include "core/result.h"

class QUndoStack;
class QWidget;

namespace mw::gui {

// One open day: the core's day content plus what the shell keeps about it (title, path,
// modified flag) and its undo history. Every failure is reported to the user here, in the
// program's words.
//
// The day changes through Editor() and each change becomes one step of the history (Edit,
// Record); undoing a step reverses the core's edit, redoing it reverses that reversal. The
// modified mark follows the history: it is off exactly where the history stands at the step
// the day was last read or saved at.
class CKelDoc final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CKelDoc)

public:
    explicit CKelDoc(QObject* parent = nullptr);
    ~CKelDoc() override;

    [[nodiscard]] const CDay& Day() const { return m_day; }
    [[nodiscard]] CDay& Day() { return m_day; }
    // The editor of the day, with the meal and day totals the view shows.
    [[nodiscard]] CDayEditor& Editor() { return m_editor; }
    [[nodiscard]] const CDayEditor& Editor() const { return m_editor; }
    // Totals the day afresh, as it stands; the steps of the history no longer apply and go.
    void TotalTheDay();

    // The undo history of this day; the frame's undo group follows the active one.
    [[nodiscard]] QUndoStack* History() const { return m_history; }
    // Applies edit to the day through the editor and, when it succeeds, records it as the step
    // named what ("Add Cheddar cheese"), which drops whatever could be redone. A refused edit
    // changes neither the day nor the history. Edits made between History()->beginMacro(name)
    // and endMacro() are undone and redone together, as one step.
    Result<DayEdit> Edit(const QString& what, const std::function<Result<DayEdit>(CDayEditor&)>& edit);
    // Records an edit that was just made through Editor() as the step named what.
    void Record(const QString& what, DayEdit done);
    // The meal the views show as a step of several edits is undone and as it is redone.
    struct ShownMeals
    {
        MealSlot undone;
        MealSlot redone;
    };
    // Records edits just made through Editor(), in the order they were made, as one step named
    // what: an undo takes them back last first, a redo makes them again in order, and then the
    // views are told to show the meal of shown.
    void Record(const QString& what, std::vector<DayEdit> done, ShownMeals shown);

    [[nodiscard]] QString Title() const { return m_title; }
    // The full path of the day file; empty for a day that was never saved.
    [[nodiscard]] QString PathName() const { return m_path; }
    [[nodiscard]] bool IsModified() const { return m_modified; }
    // Setting the mark leaves the history's clean step (undo no longer clears it); clearing it
    // makes the step the history stands at the clean one.
    void SetModifiedFlag(bool modified = true);
    // The day was changed from outside the editor: it is totalled afresh, the history is
    // forgotten, the day marked modified and the views told.
    void ContentChanged();

    void OnNewDocument(const QString& title);
    // A new day of the journal that has no file yet: its first save goes to path, the journal
    // folder made for it, without asking for a name. Whatever day was here before goes, its
    // history too, as when a file is opened.
    void OnNewJournalDay(const QString& path);
    // Loads the file; on failure shows the message, keeps nothing that was read and returns false.
    [[nodiscard]] bool OnOpenDocument(const QString& path, QWidget* messageParent);
    // Saves under path. When the file this day was read from or last saved to has changed on disk
    // since, asks before replacing it; No leaves the file alone and the day modified. The file's
    // lock is taken after the question, only for the write, under a busy cursor while another
    // program holds it. On failure shows the message and leaves the day modified.
    [[nodiscard]] bool OnSaveDocument(const QString& path, QWidget* messageParent);
    // Save: asks for a name first when the day has none (or saveAs is set). False when the user
    // cancels or the save fails.
    [[nodiscard]] bool DoSave(bool saveAs, QWidget* messageParent);
    // Before closing: a modified day asks "Save Changes to ...?". False means keep it open.
    [[nodiscard]] bool SaveModified(QWidget* messageParent);

    // A day brought back from its recovery file: content, path and title as they were (a
    // journal day's title as the locale now writes its date), marked modified, with an empty
    // history; nothing is read from or written to the file. stamp: the file as the day had last
    // read or saved it, so that a save still asks when the file changed since.
    void OnRecoverDocument(CDay day, const QString& path, const QString& title, const DayFileStamp& stamp);
    // The file at PathName() as this day last read or saved it.
    [[nodiscard]] const DayFileStamp& FileStamp() const { return m_stamp; }

    // Test seam: how long a save waits for a lock that another program holds.
    static void SetLockPatience(std::chrono::milliseconds patience);

Q_SIGNALS:
    void titleChanged(const QString& title);
    void modifiedChanged(bool modified);
    // The day was replaced or changed from outside the editor: views show it afresh.
    void contentChanged();
    // An undo or redo changed the day: done is the edit just made to it (for an undo, the
    // reversal of the step's edit). Views show the edit's meal as it now is.
    void editReplayed(const mw::DayEdit& done);
    // An undo or redo changed the day by a step of several edits: views show meal as it now is,
    // with nothing selected.
    void editsReplayed(mw::MealSlot meal);
    // The day changed by a step: recorded, undone or redone.
    void dayEdited();
    // A file was opened or saved under this path (for the recent-file list).
    void fileUsed(const QString& path);

private:
    class CEditStep;
    class CEditsStep;

    void SetPath(const QString& path);
    void ShowMark(bool modified);
    void ForgetHistory();
    // A step of the history undone or redone: the stored edit is reversed.
    [[nodiscard]] bool Replay(DayEdit& edit);
    // A step of several edits undone (backwards) or redone: each stored edit is reversed, last
    // first for an undo; all or none of them.
    [[nodiscard]] bool Replay(std::vector<DayEdit>& edits, bool backwards);
    [[nodiscard]] static std::chrono::milliseconds& LockPatience();

    CDay m_day;
    CDayEditor m_editor{m_day};
    QUndoStack* m_history;
    // Set while the history is emptied, whose clean state then says nothing about the day.
    bool m_forgetting = false;
    QString m_title;
    QString m_path;
    // The file at m_path as it was when this day was read from it or saved to it.
    DayFileStamp m_stamp;
    bool m_modified = false;
};

} // namespace mw::gui
