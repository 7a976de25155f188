#pragma once

#include <chrono>

#include <QObject>
#include <QString>

#include "core/document/day.h"
#include "core/document/day_file_stamp.h"

class QWidget;

namespace mw::gui {

// One open day: the core's day content plus what the shell keeps about it (title, path,
// modified flag). Every failure is reported to the user here, in the program's words.
class CKelDoc final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CKelDoc)

public:
    explicit CKelDoc(QObject* parent = nullptr);
    ~CKelDoc() override;

    [[nodiscard]] const CDay& Day() const { return m_day; }
    [[nodiscard]] CDay& Day() { return m_day; }

    [[nodiscard]] QString Title() const { return m_title; }
    // The full path of the day file; empty for a day that was never saved.
    [[nodiscard]] QString PathName() const { return m_path; }
    [[nodiscard]] bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);
    // Tells the views that the content changed and marks the day modified.
    void ContentChanged();

    void OnNewDocument(const QString& title);
    // A new day of the journal that has no file yet: its first save goes to path, the journal
    // folder made for it, without asking for a name.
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

    // Test seam: how long a save waits for a lock that another program holds.
    static void SetLockPatience(std::chrono::milliseconds patience);

Q_SIGNALS:
    void titleChanged(const QString& title);
    void modifiedChanged(bool modified);
    void contentChanged();
    // A file was opened or saved under this path (for the recent-file list).
    void fileUsed(const QString& path);

private:
    void SetPath(const QString& path);
    [[nodiscard]] static std::chrono::milliseconds& LockPatience();

    CDay m_day;
    QString m_title;
    QString m_path;
    // The file at m_path as it was when this day was read from it or saved to it.
    DayFileStamp m_stamp;
    bool m_modified = false;
};

} // namespace mw::gui
