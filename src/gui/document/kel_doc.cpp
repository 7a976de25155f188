#include "gui/document/kel_doc.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include <QUndoCommand>
#include <QUndoStack>

#include "core/document/day_file.h"
#include "core/document/day_file_lock.h"
#include "core/document/journal.h"
#include "core/strings/string_table.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/message_box.h"
#include "gui/dialogs/wait_cursor.h"
#include "gui/document/journal_day.h"
#include "gui/platform/file_identity.h"
#include "gui/platform/path_text.h"

namespace mw::gui {
namespace {

// The path made absolute against the current folder, with "." and ".." taken out by name;
// links stay as they are.
std::filesystem::path AbsolutePath(const QString& path)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(QStringToPath(path), ec);
    return ec ? QStringToPath(path) : absolute.lexically_normal();
}

// Every day of the run, so that a save can tell whether its file belongs to another one.
std::vector<const CKelDoc*>& LiveDocuments()
{
    static std::vector<const CKelDoc*> documents;
    return documents;
}

// The steps a day keeps: older ones go as new ones come.
constexpr int kHistorySteps = 1000;

bool OpenInAnotherDocument(const QString& path, const CKelDoc* self)
{
    return std::any_of(LiveDocuments().begin(), LiveDocuments().end(), [&](const CKelDoc* doc) {
        return doc != self && !doc->PathName().isEmpty() && IsSameFile(doc->PathName(), path);
    });
}

} // namespace

// One step of the history: the core's edit as it stands, reversed by each undo and redo. The
// first redo comes as the step is pushed, after its edit was made, and does nothing.
class CKelDoc::CEditStep final : public QUndoCommand
{
public:
    CEditStep(CKelDoc& document, const QString& what, DayEdit done)
        : QUndoCommand(what), m_document(document), m_edit(std::move(done))
    {
    }

    void undo() override { Replay(); }
    void redo() override
    {
        if (!std::exchange(m_pushing, false))
            Replay();
    }

private:
    void Replay()
    {
        // Only a day changed behind the history's back refuses; the step then goes.
        if (!m_document.Replay(m_edit))
            setObsolete(true);
    }

    CKelDoc& m_document;
    DayEdit m_edit;
    bool m_pushing = true;
};

// A step of several edits, made in one go: each undo reverses them last first, each redo first
// first. As with one edit, the first redo comes as the step is pushed and does nothing.
class CKelDoc::CEditsStep final : public QUndoCommand
{
public:
    CEditsStep(CKelDoc& document, const QString& what, std::vector<DayEdit> done, ShownMeals shown)
        : QUndoCommand(what), m_document(document), m_edits(std::move(done)), m_shown(shown)
    {
    }

    void undo() override { Replay(true); }
    void redo() override
    {
        if (!std::exchange(m_pushing, false))
            Replay(false);
    }

private:
    void Replay(bool backwards)
    {
        if (!m_document.Replay(m_edits, backwards)) {
            setObsolete(true);
            return;
        }
        Q_EMIT m_document.editsReplayed(backwards ? m_shown.undone : m_shown.redone);
        Q_EMIT m_document.dayEdited();
    }

    CKelDoc& m_document;
    std::vector<DayEdit> m_edits;
    ShownMeals m_shown;
    bool m_pushing = true;
};

CKelDoc::CKelDoc(QObject* parent) : QObject(parent), m_history(new QUndoStack(this))
{
    m_history->setObjectName(QStringLiteral("dayHistory"));
    m_history->setUndoLimit(kHistorySteps);
    connect(m_history, &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (!m_forgetting)
            ShowMark(!clean);
    });
    LiveDocuments().push_back(this);
}

CKelDoc::~CKelDoc()
{
    std::erase(LiveDocuments(), this);
}

void CKelDoc::ShowMark(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(modified);
}

void CKelDoc::SetModifiedFlag(bool modified)
{
    if (!modified)
        m_history->setClean();
    else if (m_history->isClean())
        m_history->resetClean();
    ShowMark(modified);
}

void CKelDoc::ForgetHistory()
{
    m_forgetting = true;
    m_history->clear();
    m_forgetting = false;
}

void CKelDoc::TotalTheDay()
{
    m_editor = CDayEditor(m_day);
    ForgetHistory();
    // No step leads back to where the day was last saved.
    if (m_modified)
        m_history->resetClean();
}

void CKelDoc::ContentChanged()
{
    TotalTheDay();
    SetModifiedFlag(true);
    Q_EMIT contentChanged();
}

Result<DayEdit> CKelDoc::Edit(const QString& what, const std::function<Result<DayEdit>(CDayEditor&)>& edit)
{
    Result<DayEdit> done = edit(m_editor);
    if (done)
        Record(what, *done);
    return done;
}

void CKelDoc::Record(const QString& what, DayEdit done)
{
    m_history->push(new CEditStep(*this, what, std::move(done)));
    Q_EMIT dayEdited();
}

void CKelDoc::Record(const QString& what, std::vector<DayEdit> done, ShownMeals shown)
{
    m_history->push(new CEditsStep(*this, what, std::move(done), shown));
    Q_EMIT dayEdited();
}

bool CKelDoc::Replay(std::vector<DayEdit>& edits, bool backwards)
{
    const auto reverse = [this, &edits](std::size_t at) {
        Result<DayEdit> again = m_editor.Reverse(edits[at]);
        if (!again)
            return false;
        edits[at] = std::move(again).value();
        return true;
    };
    const std::size_t count = edits.size();
    // The n-th edit in the order of this replay.
    const auto nth = [backwards, count](std::size_t n) {
        return backwards ? count - 1 - n : n;
    };
    for (std::size_t n = 0; n < count; ++n) {
        if (reverse(nth(n)))
            continue;
        // The edits replayed so far are made again, in the other order: the day is as it was.
        while (n-- > 0)
            (void)reverse(nth(n));
        return false;
    }
    return true;
}

bool CKelDoc::Replay(DayEdit& edit)
{
    Result<DayEdit> again = m_editor.Reverse(edit);
    if (!again)
        return false;
    edit = std::move(again).value();
    Q_EMIT editReplayed(edit);
    Q_EMIT dayEdited();
    return true;
}

void CKelDoc::OnNewDocument(const QString& title)
{
    m_day.Clear();
    TotalTheDay();
    m_path.clear();
    m_title = title;
    SetModifiedFlag(false);
    Q_EMIT titleChanged(m_title);
    Q_EMIT contentChanged();
}

void CKelDoc::OnNewJournalDay(const QString& path)
{
    // A window moved to another date: the steps and totals of the day it showed go with it.
    m_day.Clear();
    TotalTheDay();
    m_stamp = StampDayFile(QStringToPath(path));
    SetPath(path);
    SetModifiedFlag(false);
    Q_EMIT contentChanged();
}

void CKelDoc::SetPath(const QString& path)
{
    const std::filesystem::path file = AbsolutePath(path);
    m_path = PathToQString(file);
    const auto date = JournalDayOfPath(m_path);
    m_title = date ? JournalDayTitle(*date) : ShownPath(PathToQString(file.filename()));
    Q_EMIT titleChanged(m_title);
}

bool CKelDoc::OnOpenDocument(const QString& path, QWidget* messageParent)
{
    // Taken before the read: a change made while reading then counts as a change.
    const DayFileStamp stamp = StampDayFile(QStringToPath(path));
    Result<CDay> read = ReadDayFile(QStringToPath(path));
    if (!read.ok()) {
        MessageBox::Warning(messageParent, QString::fromStdString(read.error().message));
        return false;
    }
    m_day = std::move(read).value();
    TotalTheDay();
    m_stamp = stamp;
    SetPath(path);
    SetModifiedFlag(false);
    Q_EMIT contentChanged();
    Q_EMIT fileUsed(m_path);
    return true;
}

void CKelDoc::OnRecoverDocument(CDay day, const QString& path, const QString& title,
                                const DayFileStamp& stamp)
{
    m_day = std::move(day);
    TotalTheDay();
    m_path = path;
    // A journal day is titled by its date as the locale writes it now, which may not be the
    // locale the title was recorded in.
    const auto date = JournalDayOfPath(path);
    m_title = date ? JournalDayTitle(*date) : title;
    m_stamp = stamp;
    SetModifiedFlag(true);
    Q_EMIT titleChanged(m_title);
    Q_EMIT contentChanged();
}

void CKelDoc::SetLockPatience(std::chrono::milliseconds patience)
{
    LockPatience() = patience;
}

std::chrono::milliseconds& CKelDoc::LockPatience()
{
    static std::chrono::milliseconds patience = CDayFileLock::kDefaultPatience;
    return patience;
}

bool CKelDoc::OnSaveDocument(const QString& path, QWidget* messageParent)
{
    const std::filesystem::path file = QStringToPath(path);
    const QString fullPath = PathToQString(AbsolutePath(path));
    const bool ownFile = !m_path.isEmpty() && fullPath == m_path;
    // The file as the new day may replace it: as this day last saw it, or as it was when the
    // user said to replace it. A file that is gone loses nothing by being written again.
    DayFileStamp allowed = m_stamp;
    DayFileStamp now;
    const auto changedOnDisk = [&] {
        now = StampDayFile(file);
        return ownFile && now.exists && now != allowed;
    };
    // A journal's first day makes its folder.
    std::error_code notFolder;
    if (const std::filesystem::path folder = AbsolutePath(path).parent_path();
        !std::filesystem::is_directory(folder, notFolder) && JournalDayOfPath(fullPath)) {
        if (const Status made = MakeJournalFolder(folder); !made.ok()) {
            MessageBox::Warning(messageParent, QString::fromStdString(made.error().message));
            return false;
        }
    }
    for (;;) {
        if (changedOnDisk()) {
            const QString question =
                QString::fromUtf8(LoadString(kStrFileChangedOnDisk)).arg(ShownPath(fullPath));
            // Another program's changes are lost by Yes: a hasty Enter must not say it.
            if (MessageBox::YesNo(messageParent, question, QMessageBox::No) != QMessageBox::Yes)
                return false;
            allowed = now;
        }
        // Held only around the write, never while a question waits for the user, so that another
        // program's read-modify-write cannot fall in between and is kept out no longer than that.
        CWaitCursor busy;
        const Result<CDayFileLock> lock = CDayFileLock::Acquire(file, LockPatience());
        if (!lock.ok()) {
            busy.Restore();
            MessageBox::Warning(messageParent, QString::fromStdString(lock.error().message));
            return false;
        }
        // Another program saved while the question was open or the lock was awaited: ask again.
        if (changedOnDisk())
            continue;
        const Status saved = SaveDayFile(m_day, file);
        busy.Restore();
        if (!saved.ok()) {
            MessageBox::Warning(messageParent, QString::fromStdString(saved.error().message));
            return false;
        }
        m_stamp = StampDayFile(file);
        break;
    }
    SetPath(path);
    SetModifiedFlag(false);
    Q_EMIT fileUsed(m_path);
    return true;
}

bool CKelDoc::DoSave(bool saveAs, QWidget* messageParent)
{
    QString path = m_path;
    if (saveAs || path.isEmpty()) {
        // The dialog shows the name; a byte that is not UTF-8 cannot be shown, nor typed back.
        path = FileDialog::SaveDayAs(messageParent, m_path.isEmpty() ? m_title : ShownPath(m_path));
        if (path.isEmpty())
            return false;
        // The other window would go on showing what is no longer in its file, and save over it.
        if (OpenInAnotherDocument(path, this)) {
            MessageBox::Warning(messageParent, QString::fromUtf8(LoadString(kStrOpenInAnotherWindow))
                                                   .arg(ShownPath(PathToQString(AbsolutePath(path)))));
            return false;
        }
    }
    return OnSaveDocument(path, messageParent);
}

bool CKelDoc::SaveModified(QWidget* messageParent)
{
    if (!m_modified)
        return true;
    const QString prompt = QStringLiteral("Save Changes to %1?").arg(m_title);
    switch (MessageBox::YesNoCancel(messageParent, prompt)) {
    case QMessageBox::Yes:
        return DoSave(false, messageParent);
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

} // namespace mw::gui
