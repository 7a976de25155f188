/*
 * Answers lookups and walks over a personal food file from whichever source is at hand: the
 * records picked while it was opened, the text copy in memory, or a fresh pass over the file on
 * disk. Load fills the stamp, text and picks together, and Refresh compares the path's stamp with
 * the kept one to decide whether they still hold. Outside an operation the reading methods refresh
 * first; inside one they rely on the look taken when it began. All this happens in const methods
 * through mutable members, so a call that only seems to read can replace the text or drop the
 * picks.
 */
#include "core/fooddb/user_food_file.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "core/files/file_calls.h"

namespace mw {
CUserFoodFile::CUserFoodFile(const std::filesystem::path& path, std::uint64_t countLimitBytes, bool forWalks,
                             const RecordsToPick& pick, bool pickNames)
{
    // Made absolute because the path is opened and examined again later; a relative one would
    // follow a change of working directory.
    std::error_code ec;
    m_path = std::filesystem::absolute(path, ec);
    if (ec)
        m_path = path;
    std::size_t records = 0;
    // An empty pick goes in as nullptr, since calling an empty std::function throws. When Load
    // fails it leaves records at 0, so an absent file has no records in range.
    const int err = Load(PathStamp(), !forWalks, countLimitBytes, &m_ignored, &m_ignoredAtLeast, &records,
                         pick ? &pick : nullptr, pickNames);
    m_openError = err;
    m_refused = err == kNotRegularFile;
    m_available = err == 0;
    m_count = static_cast<std::uint16_t>(records);
}

CUserFoodFile::~CUserFoodFile() = default;

// Keeps the text even for a file opened for walks, so later walks of it are served from memory.
void CUserFoodFile::AdoptOwnWrite() const
{
    std::size_t records = 0;
    const int err = Load(PathStamp(), true, 0, nullptr, nullptr, &records);
    m_openError = err;
    m_refused = err == kNotRegularFile;
    m_available = err == 0;
    m_count = static_cast<std::uint16_t>(m_available ? records : 0);
}

// The change time is taken as well as the modification time because a program can set the latter
// back; device and inode tell apart a file renamed into place with equal size and times.
CUserFoodFile::Stamp CUserFoodFile::StampOf(const struct stat& info)
{
    Stamp stamp;
    stamp.regular = S_ISREG(info.st_mode);
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    stamp.changedSeconds = static_cast<std::int64_t>(info.st_ctim.tv_sec);
    stamp.changedNanoseconds = static_cast<std::int64_t>(info.st_ctim.tv_nsec);
    return stamp;
}

// A path that cannot be examined gives the default stamp. It differs from that of a regular file,
// so Refresh notices a file that vanished; two failed looks in a row compare equal, so the open is
// not tried again each time.
CUserFoodFile::Stamp CUserFoodFile::PathStamp() const
{
    struct stat info
    {
    };
    if (::stat(m_path.c_str(), &info) != 0)
        return {};
    return StampOf(info);
}

int CUserFoodFile::Load(const Stamp& seen, bool keepText, std::uint64_t countLimitBytes,
                        std::uint64_t* ignored, bool* ignoredAtLeast, std::size_t* records,
                        const RecordsToPick* pick, bool pickNames) const
{
    // Everything is reset before the open, so that each early return leaves an empty text and no
    // picks instead of those of the former file. The text is then empty, not nullptr, even without
    // keepText.
    m_stamp = seen;
    m_text = std::make_shared<const CPersonalFoodText>();
    m_picks.reset();
    int fd = -1;
    // Never blocks: a pipe or a device in the file's place is refused, not read.
    if (const int err = SystemFileCalls().OpenForReading(m_path.string(), fd); err != 0)
        return err;
    struct stat info
    {
    };
    // The stamp of what is read, which may be newer than the one that made us look.
    if (::fstat(fd, &info) == 0)
        m_stamp = StampOf(info);
    // Asked only after the open has succeeded; an empty answer means that no picks are kept.
    const std::vector<bool> picking = pick != nullptr ? (*pick)() : std::vector<bool>{};
    // The size is clamped at 0 because a negative one would turn into a huge unsigned number.
    auto read = PersonalFoodRead::FromFile(
        fd, static_cast<std::uint64_t>(std::max<std::int64_t>(m_stamp.size, 0)), ignored != nullptr,
        countLimitBytes, keepText, kPersonalReadBlock, picking, pickNames);
    static_cast<void>(SystemFileCalls().Close(fd));
    // The stamp is already that of the file which failed to read, so Refresh does not read it
    // again until the stamp changes.
    if (!read)
        return EIO;
    if (ignored != nullptr)
        *ignored = read->recordsPast;
    if (ignoredAtLeast != nullptr)
        *ignoredAtLeast = read->pastAtLeast;
    if (records != nullptr)
        *records = read->records;
    // nullptr marks a file held for walks: Refresh then only renews the stamp, walks go to Stream,
    // and Current reads the text when a lookup needs it.
    m_text = keepText ? std::make_shared<const CPersonalFoodText>(std::move(read->text)) : nullptr;
    if (!picking.empty())
        m_picks = std::make_shared<const CPersonalFoodPicks>(std::move(read->picks));
    return 0;
}

void CUserFoodFile::Refresh() const
{
    if (!m_available)
        return;
    const Stamp now = PathStamp();
    if (now == m_stamp)
        return;
    // What was picked is of the file that was read.
    m_picks.reset();
    // A file held for walks alone has nothing to renew: each walk reads it as it is.
    if (m_text == nullptr)
        m_stamp = now;
    else
        static_cast<void>(Load(now, true));
}

std::shared_ptr<const CPersonalFoodPicks> CUserFoodFile::CurrentPicks() const
{
    if (m_operations == 0)
        Refresh();
    return m_picks;
}

// Refresh comes first, so that a missing text is loaded from the file as it now is. Load with
// keepText sets a text even on failure, so the result is never nullptr; it also drops the picks,
// which is why walks over them hold their own pointer.
std::shared_ptr<const CPersonalFoodText> CUserFoodFile::Current() const
{
    if (m_operations == 0)
        Refresh();
    // A file opened for walks is read whole at its first lookup.
    if (m_text == nullptr)
        static_cast<void>(Load(m_stamp, true));
    return m_text;
}

void CUserFoodFile::Stream(std::size_t maxRecords,
                           const std::function<bool(std::uint16_t, std::string_view)>& visit) const
{
    int fd = -1;
    if (SystemFileCalls().OpenForReading(m_path.string(), fd) != 0)
        return;
    // The limit is tested before visit is called, which keeps callers' wanted[record] within
    // bounds: with maxRecords 3, record 3 ends the walk unseen.
    static_cast<void>(WalkPersonalFoodFile(fd, [&](std::uint16_t record, std::string_view text) {
        return record < maxRecords && visit(record, text);
    }));
    static_cast<void>(SystemFileCalls().Close(fd));
}

void CUserFoodFile::ForEachRecordOf(const std::vector<bool>& wanted, const PersonalFoodVisitor& visit) const
{
    if (!m_available)
        return;
    // Held for the whole walk: a lookup made by the visitor may read the file again.
    if (const auto picks = CurrentPicks()) {
        const std::size_t count = std::min<std::size_t>(wanted.size(), m_count);
        for (std::size_t r = 0; r < count; ++r) {
            if (!wanted[r])
                continue;
            const auto record = static_cast<std::uint16_t>(r);
            // Picks kept without names cannot make a whole food, so such a record goes through
            // ReadRecord, which may load the text.
            const auto food =
                picks->HasNamed(r)
                    ? std::optional(PersonalFood{std::string(picks->Name(r)), picks->Figures(r).nutrients,
                                                 picks->Figures(r).pyramidGroup})
                    : ReadRecord(record);
            // A record that can no longer be read is skipped; only the visitor's false ends the
            // walk.
            if (food && !visit(record, *food))
                return;
        }
        return;
    }
    // Tested after CurrentPicks, whose refresh may have replaced the text.
    if (m_text != nullptr) {
        // The qualified name calls the base class's version; an unqualified call would come back
        // to this override without end.
        PersonalFoodSource::ForEachRecordOf(wanted, visit);
        return;
    }
    Stream(std::min<std::size_t>(wanted.size(), m_count), [&](std::uint16_t record, std::string_view text) {
        return !wanted[record] || visit(record, ParsePersonalFoodRecord(text));
    });
}

void CUserFoodFile::ForEachFiguresOf(
    const std::vector<bool>& wanted,
    const std::function<void(std::uint16_t record, const PersonalFoodFigures&)>& visit) const
{
    if (!m_available)
        return;
    // Records not picked (the command named others than it looks up) are looked up one by one.
    if (const auto picks = CurrentPicks()) {
        const std::size_t count = std::min<std::size_t>(wanted.size(), m_count);
        for (std::size_t r = 0; r < count; ++r) {
            if (!wanted[r])
                continue;
            const auto record = static_cast<std::uint16_t>(r);
            // Has is enough here, where ReadRecord needs HasNamed: figures are served even from
            // picks kept without names.
            if (picks->Has(r))
                visit(record, picks->Figures(r));
            else if (const auto figures = ReadFigures(record))
                visit(record, *figures);
        }
        return;
    }
    if (m_text != nullptr) {
        PersonalFoodSource::ForEachFiguresOf(wanted, visit);
        return;
    }
    // Only the records wanted are parsed, and the walk ends at the last of them.
    const std::size_t end = std::min<std::size_t>(wanted.size(), m_count);
    Stream(end, [&](std::uint16_t record, std::string_view text) {
        if (wanted[record])
            visit(record, ParsePersonalFoodFigures(text));
        return true;
    });
}

void CUserFoodFile::ForEachNamedFiguresOf(const std::vector<bool>& wanted,
                                          const PersonalNamedFiguresVisitor& visit) const
{
    if (!m_available)
        return;
    const std::size_t count = std::min<std::size_t>(wanted.size(), m_count);
    if (const auto picks = CurrentPicks()) {
        for (std::size_t r = 0; r < count; ++r) {
            if (!wanted[r])
                continue;
            const auto record = static_cast<std::uint16_t>(r);
            // The name passed on belongs to the picks or to the local food, so a visitor that
            // wants it after the call must copy it.
            if (picks->HasNamed(r))
                visit(record, picks->Name(r), picks->Figures(r));
            else if (const auto food = ReadRecord(record))
                visit(record, food->name, PersonalFoodFigures{food->nutrients, food->pyramidGroup});
        }
        return;
    }
    if (m_text != nullptr) {
        // Held for the whole walk: a lookup made by the visitor may renew the text.
        const auto text = m_text;
        // A renewed text may hold fewer records than were counted at opening: with a count of 5
        // and 3 left in the file, the loop ends after record 2.
        for (std::size_t r = 0; r < std::min(count, text->RecordCount()); ++r) {
            if (wanted[r])
                visit(static_cast<std::uint16_t>(r), PersonalFoodName(text->Record(r)), text->Figures(r));
        }
        return;
    }
    // Only the records wanted are parsed, and the walk ends at the last of them.
    Stream(count, [&](std::uint16_t record, std::string_view text) {
        if (wanted[record]) {
            const std::string_view name = PersonalFoodName(text);
            visit(record, name, ParsePersonalFoodFigures(text, name));
        }
        return true;
    });
}

void CUserFoodFile::ForEachName(bool toEnd, const PersonalNameVisitor& visit) const
{
    if (!m_available)
        return;
    if (m_operations == 0)
        Refresh();
    if (m_text != nullptr) {
        PersonalFoodSource::ForEachName(toEnd, visit);
        return;
    }
    // With toEnd the limit is not the count taken at opening, so names appended to the file since
    // then are visited too.
    Stream(toEnd ? kMaxPersonalRecords : m_count, [&](std::uint16_t record, std::string_view text) {
        return visit(record, PersonalFoodName(text));
    });
}

void CUserFoodFile::BeginOperation() const
{
    // Only the outermost operation looks at the file: going from 0 to 1 refreshes, from 1 to 2
    // does not, so nested operations see the same version.
    if (m_operations++ == 0)
        Refresh();
}

void CUserFoodFile::EndOperation() const
{
    // Never below 0: a negative count would fail the tests for 0 and stop the refreshes.
    if (m_operations > 0)
        --m_operations;
}

std::shared_ptr<const CPersonalFoodPicks> CUserFoodFile::Picks() const
{
    return m_available ? CurrentPicks() : nullptr;
}

std::shared_ptr<const CPersonalFoodText> CUserFoodFile::Text() const
{
    return Current();
}

std::optional<PersonalFood> CUserFoodFile::ReadRecord(std::uint16_t record) const
{
    if (record >= m_count)
        return std::nullopt;
    // Must come before the picks are consulted, or a changed file would be answered from its old
    // records.
    if (m_operations == 0)
        Refresh();
    if (const CPersonalFoodPicks* picks = m_picks.get(); picks != nullptr && picks->HasNamed(record)) {
        const PersonalFoodFigures figures = picks->Figures(record);
        return PersonalFood{std::string(picks->Name(record)), figures.nutrients, figures.pyramidGroup};
    }
    const auto text = Current();
    // The second bound is for a file that shrank: opened with 5 records and rewritten with 3,
    // record 4 passes the first test and stops here.
    if (record >= text->RecordCount())
        return std::nullopt;
    const PersonalFoodFigures figures = text->Figures(record);
    return PersonalFood{std::string(PersonalFoodName(text->Record(record))), figures.nutrients,
                        figures.pyramidGroup};
}

std::optional<PersonalFoodFigures> CUserFoodFile::ReadFigures(std::uint16_t record) const
{
    if (record >= m_count)
        return std::nullopt;
    // Not held: nothing is called before the figures are copied out.
    if (m_operations == 0)
        Refresh();
    if (const CPersonalFoodPicks* picks = m_picks.get(); picks != nullptr && picks->Has(record))
        return picks->Figures(record);
    const auto text = Current();
    if (record >= text->RecordCount())
        return std::nullopt;
    return text->Figures(record);
}

void CUserFoodFile::Walk(std::size_t maxRecords, const PersonalFoodVisitor& visit) const
{
    if (m_operations == 0)
        Refresh();
    if (m_text == nullptr) {
        Stream(maxRecords, [&](std::uint16_t record, std::string_view text) {
            return visit(record, ParsePersonalFoodRecord(text));
        });
        return;
    }
    // Held for the whole walk: a lookup made by the visitor may renew the text.
    const auto text = m_text;
    const std::size_t count = std::min(maxRecords, text->RecordCount());
    for (std::size_t r = 0; r < count; ++r) {
        if (!visit(static_cast<std::uint16_t>(r), ParsePersonalFoodRecord(text->Record(r))))
            return;
    }
}

void CUserFoodFile::ForEachRecord(const PersonalFoodVisitor& visit) const
{
    Walk(m_count, visit);
}

// Can hand out record numbers from m_count upwards when the file has grown; ReadRecord and
// ReadFigures return nothing for those.
void CUserFoodFile::ForEachRecordToEnd(const PersonalFoodVisitor& visit) const
{
    if (m_available)
        Walk(kMaxPersonalRecords, visit);
}

std::string UserFoodFileProblem(const CUserFoodFile& file)
{
    const int err = file.OpenError();
    if (err == 0)
        return {};
    // kNotRegularFile is the class's own code and not an errno value, so it gets its own wording.
    const std::string why =
        err == kNotRegularFile ? "it is not a regular file" : std::generic_category().message(err);
    return "cannot read the personal food file: " + why;
}

std::string IgnoredPersonalFoodsText(const CUserFoodFile& file)
{
    const std::uint64_t ignored = file.IgnoredRecords();
    if (ignored == 0)
        return {};
    // 64,575: the limit with its thousands apart.
    const std::string units = std::to_string(kMaxPersonalRecords % 1000);
    // Zeros fill the last group to three digits: a remainder of 5 would be written 005.
    const std::string limit =
        std::to_string(kMaxPersonalRecords / 1000) + "," + std::string(3 - units.size(), '0') + units;
    return (file.IgnoredAtLeast() ? "at least " : "") + std::to_string(ignored) +
           (ignored == 1 ? " personal food" : " personal foods") + " past the first " + limit +
           (ignored == 1 ? " was" : " were") + " ignored";
}

} // namespace mw
