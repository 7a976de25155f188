/*
 * Finds the journal folder, maps dates to day file names and back, and lists, totals and creates
 * what lies there. The name rules sit in JournalFileName and JournalFileDate, which rely on the
 * date parser to refuse impossible dates. ListJournal goes by names and file types only;
 * JournalTotals takes its listing and opens the files one by one. No state is kept between calls,
 * so the environment and the folder are read afresh each time.
 */
#include "core/document/journal.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/document/day_file.h"
#include "core/document/day_totals.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".mwr";
constexpr std::size_t kDateLength = 10;

fs::path DataHome()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return xdg;
    // An empty HOME counts as unset; the user database is asked next, and the current directory is
    // the last resort.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return fs::path(home) / ".local" / "share";
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
        return fs::path(user->pw_dir) / ".local" / "share";
    return ".";
}

// A name of a date with the extension in another case: "2027-01-04.MWR", "2027-01-04.Mwr".
bool IsOtherCaseName(std::string_view name)
{
    // The length is checked first, so the name has exactly 14 characters: substr cannot run past
    // it, and the extension is as long as kExtension, which std::equal below needs.
    if (name.size() != kDateLength + kExtension.size() || !ParseJournalDate(name.substr(0, kDateLength)))
        return false;
    const std::string_view extension = name.substr(kDateLength);
    // The exact lower-case name is the day itself, not another case of it.
    if (extension == kExtension)
        return false;
    // Only A to Z are folded, whatever the locale, and only on the name's side, since kExtension
    // is lower-case already: 'M' - 'A' + 'a' gives 'm'.
    return std::equal(extension.begin(), extension.end(), kExtension.begin(),
                      [](char a, char b) { return a == b || (a >= 'A' && a <= 'Z' && a - 'A' + 'a' == b); });
}

Error FolderError(const fs::path& folder, const std::error_code& ec)
{
    // Only a refused permission gets its own kind; any other failure to read the folder is
    // CannotOpen.
    const ErrorKind kind =
        ec == std::errc::permission_denied ? ErrorKind::AccessDeniedReading : ErrorKind::CannotOpen;
    return Error{kind, "Cannot read the folder " + folder.string() + ": " + ec.message()};
}

} // namespace

fs::path JournalFolder(const CSettingsFile& settings)
{
    if (const char* folder = std::getenv("MEALWRIGHT_JOURNAL"); folder != nullptr && folder[0] != '\0')
        return folder;
    if (std::string chosen = ReadSetting(settings, settings::kJournalFolder); !chosen.empty())
        return chosen;
    return DataHome() / "mealwright" / "journal";
}

std::string JournalFileName(const JournalDate& date)
{
    return FormatJournalDate(date) + std::string(kExtension);
}

std::optional<JournalDate> JournalFileDate(std::string_view name)
{
    if (name.size() != kDateLength + kExtension.size() || !name.ends_with(kExtension))
        return std::nullopt;
    return ParseJournalDate(name.substr(0, kDateLength));
}

std::optional<JournalDate> JournalDateOf(const fs::path& file, const fs::path& folder)
{
    if (file.empty() || folder.empty())
        return std::nullopt;
    const auto date = JournalFileDate(file.filename().string());
    if (!date)
        return std::nullopt;
    // The same folder however it is spelled: a trailing slash, a link, "." and "..".
    std::error_code ec;
    // A bare file name has an empty parent path, which means the current directory but could not
    // be looked up as a folder.
    const fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (fs::equivalent(parent, folder, ec) && !ec)
        return date;
    // Folders that do not exist yet cannot be matched on disk, so their resolved paths are
    // compared instead. This lets a day be recognised before its first save has made the folder.
    if (fs::weakly_canonical(parent, ec) == fs::weakly_canonical(folder, ec) && !ec)
        return date;
    return std::nullopt;
}

Result<JournalListing> ListJournal(const fs::path& folder, std::optional<JournalDate> from,
                                   std::optional<JournalDate> to)
{
    JournalListing listing;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory)
            return listing;
        return FolderError(folder, ec);
    }
    std::vector<std::string> otherCase;
    // A failed increment sets ec and turns the iterator into the end one, so the loop stops and
    // the check after it tells a broken read from a finished one.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsOtherCaseName(name)) {
            // Set aside until the walk is over: a folder is read in no particular order, so the
            // lower-case day may still follow.
            otherCase.push_back(name);
            continue;
        }
        const auto date = JournalFileDate(name);
        if (!date || (from && *date < *from) || (to && *to < *date))
            continue;
        // Followed through a link; a pipe, a device or a folder of that name is no day.
        std::error_code statError;
        // With an error code given, a file that cannot be examined yields false and is left out
        // instead of failing the listing.
        if (fs::is_regular_file(it->path(), statError))
            listing.days.push_back(JournalDay{*date, it->path()});
    }
    if (ec)
        return FolderError(folder, ec);
    // Besides giving the promised order, this sort is what the binary search below depends on.
    std::sort(listing.days.begin(), listing.days.end(),
              [](const JournalDay& a, const JournalDay& b) { return a.date < b.date; });
    // An other-case name is said only where it stands beside the day, within the range asked.
    for (const std::string& name : otherCase) {
        const auto date = ParseJournalDate(std::string_view(name).substr(0, kDateLength));
        // The probe needs no path, because the comparison looks at dates alone. "2027-01-04.MWR"
        // is found only when 2027-01-04 made it into days, so one outside the range or without a
        // lower-case twin is dropped.
        const bool beside =
            std::binary_search(listing.days.begin(), listing.days.end(), JournalDay{*date, {}},
                               [](const JournalDay& a, const JournalDay& b) { return a.date < b.date; });
        if (beside)
            listing.shadowed.push_back(name);
    }
    std::sort(listing.shadowed.begin(), listing.shadowed.end());
    return listing;
}

std::string ShadowedDaysText(const JournalListing& listing)
{
    if (listing.shadowed.empty())
        return {};
    std::string text = "The journal reads the day of the lower-case name and leaves alone ";
    for (std::size_t i = 0; i < listing.shadowed.size(); ++i) {
        // Three names read "a, b and c"; two read "a and b".
        if (i > 0)
            text += i + 1 == listing.shadowed.size() ? " and " : ", ";
        text += listing.shadowed[i];
    }
    return text + '.';
}

std::vector<JournalDayTotals> JournalTotals(const JournalListing& listing)
{
    std::vector<JournalDayTotals> totals;
    totals.reserve(listing.days.size());
    for (const JournalDay& day : listing.days) {
        JournalDayTotals& entry = totals.emplace_back();
        entry.day = day;
        // A day that cannot be read keeps its place with the message and no totals, so the result
        // matches listing.days index for index and the other days are still added up.
        const auto read = ReadDayFile(day.file);
        if (read)
            entry.totals = GetDayTotals(*read);
        else
            entry.error = read.error().message;
    }
    return totals;
}

Status MakeJournalFolder(const fs::path& given)
{
    // "journal/" is the folder "journal": its parent is made, not the folder itself.
    const fs::path folder = given.has_filename() ? given : given.parent_path();
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return {};
    // Turns an errno value into the error's kind, so a full disk and a refused permission can be
    // told from other failures.
    const auto cannot = [&folder](int err) {
        const ErrorKind kind = err == ENOSPC                   ? ErrorKind::DiskFull
                               : err == EACCES || err == EPERM ? ErrorKind::AccessDeniedWriting
                                                               : ErrorKind::FailedToSave;
        return Error{kind, "Cannot make the journal folder " + folder.string() + ": " + std::strerror(err)};
    };
    // A name that is there but no folder (a file, a dangling link) is never replaced.
    if (fs::exists(fs::symlink_status(folder, ec)))
        return cannot(ENOTDIR);
    if (const fs::path parent = folder.parent_path(); !parent.empty()) {
        // The parents get the default permissions; only the journal folder itself is made private.
        fs::create_directories(parent, ec);
        if (ec)
            return cannot(ec.value());
    }
    // The mode is given at creation, so the folder is never open to others even briefly. EEXIST is
    // let through because another process may have made it since the check above; the test that
    // follows decides whether it is a folder.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return cannot(errno);
    if (!fs::is_directory(folder, ec))
        return cannot(ENOTDIR);
    return {};
}

} // namespace mw
