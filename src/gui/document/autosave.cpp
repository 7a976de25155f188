#include "gui/document/autosave.h"

#include <QDateTime>

#include "core/document/day_archive.h"
#include "core/document/recovery_file.h"
#include "gui/document/kel_doc.h"
#include "gui/platform/path_text.h"

namespace mw::gui {
namespace {

constexpr std::chrono::milliseconds kDefaultInterval{30000};

std::chrono::milliseconds StartInterval()
{
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("MEALWRIGHT_AUTOSAVE_MS", &ok);
    return ok && fromEnvironment > 0 ? std::chrono::milliseconds(fromEnvironment) : kDefaultInterval;
}

} // namespace

CAutosave::CAutosave(CKelDoc& doc) : QObject(&doc), m_doc(doc)
{
    setObjectName(QStringLiteral("autosave"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CAutosave::Write);
    connect(&doc, &CKelDoc::contentChanged, this, &CAutosave::Changed);
    // Edits, undos and redos of the history.
    connect(&doc, &CKelDoc::dayEdited, this, &CAutosave::Changed);
    connect(&doc, &CKelDoc::modifiedChanged, this, [this](bool modified) {
        if (modified) {
            Changed();
        } else {
            // Saved, or back where its file is: the file has it all.
            m_timer.stop();
            Remove();
        }
    });
    // Made for a day that has unsaved changes already (a recovered one): they count from now.
    if (doc.IsModified())
        Changed();
}

CAutosave::~CAutosave() = default;

CAutosave& CAutosave::Of(CKelDoc& doc)
{
    if (auto* existing = doc.findChild<CAutosave*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new CAutosave(doc);
}

void CAutosave::Adopt(const std::filesystem::path& file, std::int64_t lastChange)
{
    m_file = file;
    m_lastChange = lastChange;
    // It holds the day already; only later changes need writing.
    m_timer.stop();
}

void CAutosave::Discard()
{
    m_timer.stop();
    Remove();
}

unsigned CAutosave::NextFileNumber()
{
    static unsigned number = 0;
    return ++number;
}

void CAutosave::SetInterval(std::chrono::milliseconds interval)
{
    Interval() = interval;
}

std::chrono::milliseconds& CAutosave::Interval()
{
    static std::chrono::milliseconds interval = StartInterval();
    return interval;
}

void CAutosave::Changed()
{
    if (!m_doc.IsModified())
        return;
    m_lastChange = QDateTime::currentMSecsSinceEpoch();
    // A change that waits already is written with this one: the wait does not start again.
    if (!m_timer.isActive())
        m_timer.start(Interval());
}

void CAutosave::Write()
{
    if (!m_doc.IsModified())
        return;
    const std::optional<ProcessIdentity>& self = CurrentProcess();
    Result<std::vector<std::uint8_t>> day = EncodeDay(m_doc.Day());
    if (!self || !day)
        return;
    if (m_file.empty()) {
        const std::filesystem::path folder = RecoveryFolder();
        if (folder.empty() || PrepareRecoveryFolder(folder) != 0)
            return;
        m_file = folder / RecoveryFileName(*self, NextFileNumber());
    } else if (PrepareRecoveryFolder(m_file.parent_path()) != 0) {
        return;
    }
    RecoveryRecord record;
    record.originalPath = QStringToBytes(m_doc.PathName());
    record.title = m_doc.Title().toStdString();
    record.lastChange = m_lastChange;
    record.owner = *self;
    record.base = m_doc.FileStamp();
    if (!record.originalPath.empty())
        record.written = StampDayFile(record.originalPath);
    record.dayBytes = std::move(day).value();
    // A failed write (a full disk) is tried again after another interval; the last file that
    // was written stays meanwhile.
    if (!WriteRecoveryFile(m_file, record).ok())
        m_timer.start(Interval());
}

void CAutosave::Remove()
{
    if (!m_file.empty())
        static_cast<void>(SystemFileCalls().Remove(m_file.string()));
}

} // namespace mw::gui
