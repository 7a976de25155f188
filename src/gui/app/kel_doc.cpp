/*
 * Holds one day with its path, title and modified flag, and moves it to and from disk. Opening and
 * saving touch the file first; only when that succeeds do they take over the path, clear the flag
 * and announce the file. Plain save, save-as and the question about unsaved changes all end in the
 * same write, and a false result tells the caller to stop. Living documents stand in a shared
 * list, which is searched before a newly chosen file is written.
 */
#include "gui/app/kel_doc.h"

#include <algorithm>
#include <vector>

#include <QFileInfo>

#include "core/document/day_file.h"
#include "core/strings/string_table.h"
#include "gui/app/file_dialog.h"
#include "gui/app/file_identity.h"
#include "gui/app/message_box.h"

namespace mw::gui {
namespace {

std::filesystem::path ToPath(const QString& path)
{
    return std::filesystem::path(path.toStdString());
}

// Every day of the run, so that a save can tell whether its file belongs to another one.
std::vector<const CKelDoc*>& LiveDocuments()
{
    static std::vector<const CKelDoc*> documents;
    return documents;
}

bool OpenInAnotherDocument(const QString& path, const CKelDoc* self)
{
    return std::any_of(LiveDocuments().begin(), LiveDocuments().end(), [&](const CKelDoc* doc) {
        // Skipping self lets a day be saved under its own present name; a day never saved has no
        // path to compare.
        return doc != self && !doc->PathName().isEmpty() && IsSameFile(doc->PathName(), path);
    });
}

} // namespace

CKelDoc::CKelDoc(QObject* parent) : QObject(parent)
{
    LiveDocuments().push_back(this);
}

CKelDoc::~CKelDoc()
{
    std::erase(LiveDocuments(), this);
}

void CKelDoc::SetModifiedFlag(bool modified)
{
    // Listeners hear only real changes, so repeated edits of a modified day send no further
    // modifiedChanged.
    if (m_modified == modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(modified);
}

void CKelDoc::ContentChanged()
{
    SetModifiedFlag(true);
    Q_EMIT contentChanged();
}

void CKelDoc::OnNewDocument(const QString& title)
{
    m_day.Clear();
    m_path.clear();
    m_title = title;
    SetModifiedFlag(false);
    Q_EMIT titleChanged(m_title);
    Q_EMIT contentChanged();
}

void CKelDoc::SetPath(const QString& path)
{
    // Made absolute, so a later change of the working directory cannot point the day at another
    // file.
    m_path = QFileInfo(path).absoluteFilePath();
    m_title = QFileInfo(path).fileName();
    Q_EMIT titleChanged(m_title);
}

bool CKelDoc::OnOpenDocument(const QString& path, QWidget* messageParent)
{
    Result<CDay> read = ReadDayFile(ToPath(path));
    if (!read.ok()) {
        MessageBox::Warning(messageParent, QString::fromStdString(read.error().message));
        return false;
    }
    // Reached only after a complete read, so a failed open leaves the present day, path and flag
    // as they were.
    m_day = std::move(read).value();
    SetPath(path);
    SetModifiedFlag(false);
    Q_EMIT contentChanged();
    Q_EMIT fileUsed(m_path);
    return true;
}

bool CKelDoc::OnSaveDocument(const QString& path, QWidget* messageParent)
{
    const Status saved = SaveDayFile(m_day, ToPath(path));
    if (!saved.ok()) {
        MessageBox::Warning(messageParent, QString::fromStdString(saved.error().message));
        return false;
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
        // The dialog starts from the present file, or from the title while the day has none.
        path = FileDialog::SaveDayAs(messageParent, m_path.isEmpty() ? m_title : m_path);
        if (path.isEmpty())
            return false;
        // The other window would go on showing what is no longer in its file, and save over it.
        if (OpenInAnotherDocument(path, this)) {
            MessageBox::Warning(messageParent, QString::fromUtf8(LoadString(kStrOpenInAnotherWindow))
                                                   .arg(QFileInfo(path).absoluteFilePath()));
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
    // Cancel, or any other answer, counts as a refusal, so the frame's close is called off.
    default:
        return false;
    }
}

} // namespace mw::gui
