/*
 * Keeps the names of a personal food file's records from one run to the next and words a warning
 * when a record number now names another food. The snapshot is text: a header line, then one
 * escaped name per line, so a name's place in the file is its record number. CPersonalNameWatch
 * reads the old snapshot, compares it with the source and only then overwrites it, so the changes
 * live on in its members alone. Warning gives them out as foods are used, while NotePersonalNames
 * patches single names in the snapshot.
 */
#include "core/fooddb/personal_food_names.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include "core/files/file_replace.h"
#include "core/fooddb/food_table.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "mealwright personal food names 1";
// A snapshot longer than this is no snapshot of ours.
constexpr std::uintmax_t kMaxSnapshotBytes = std::uintmax_t{32} << 20;

// An unset, empty or relative variable is passed over, and an empty path tells the callers that
// there is no place for a snapshot.
fs::path StateFolder()
{
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    if (stateHome != nullptr && stateHome[0] == '/')
        return fs::path(stateHome) / "mealwright";
    if (home != nullptr && home[0] == '/')
        return fs::path(home) / ".local" / "state" / "mealwright";
    return {};
}

// A name on one line: backslashes, line feeds and carriage returns escaped.
std::string Escaped(std::string_view name)
{
    std::string line;
    for (const char c : name) {
        // The backslash is escaped too, or a name that holds a backslash and an n would read back
        // as a line feed.
        if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else
            line += c;
    }
    return line;
}

std::string Unescaped(std::string_view line)
{
    std::string name;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A backslash that ends the line has nothing to escape and stands for itself.
        if (line[i] != '\\' || i + 1 == line.size()) {
            name += line[i];
            continue;
        }
        const char next = line[++i];
        name += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return name;
}

std::string Quoted(std::string_view name)
{
    std::string shown(name);
    // A name without a closing quote runs on through its line feed, which would split the line of
    // the warning.
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r'))
        shown.pop_back();
    return "\"" + shown + "\"";
}

} // namespace

fs::path PersonalNamesPath(const fs::path& foodFile)
{
    const fs::path folder = StateFolder();
    if (folder.empty())
        return {};
    std::error_code ec;
    // Resolved first, so that a relative path or a symbolic link to the same file leads to the
    // same snapshot.
    fs::path absolute = fs::weakly_canonical(fs::absolute(foodFile, ec), ec);
    if (ec)
        absolute = foodFile;
    // FNV-1a of the path: one snapshot per personal food file, under a name of a safe length.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : absolute.string()) {
        // Without the cast a byte above 127 would be sign-extended where char is signed, and give
        // another hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (int shift = 60; shift >= 0; shift -= 4)
        hex += kDigits[(hash >> shift) & 0xF];
    return folder / ("personal-food-names-" + hex + ".txt");
}

std::optional<std::vector<std::string>> ReadPersonalNames(const fs::path& snapshot)
{
    std::error_code ec;
    // When the size cannot be had, file_size returns the largest value, so the limit refuses that
    // file as well.
    if (snapshot.empty() || !fs::is_regular_file(snapshot, ec) ||
        fs::file_size(snapshot, ec) > kMaxSnapshotBytes)
        return std::nullopt;
    std::ifstream in(snapshot, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kHeader)
        return std::nullopt;
    std::vector<std::string> names;
    // The limit keeps each record number within the 16 bits that MovedRecord holds.
    while (std::getline(in, line) && names.size() < kMaxPersonalRecords)
        names.push_back(Unescaped(line));
    return names;
}

bool WritePersonalNames(const fs::path& snapshot, const std::vector<std::string>& names)
{
    if (snapshot.empty())
        return false;
    // Each folder from the top down, made when missing, open to nobody else.
    fs::path at;
    for (const fs::path& part : snapshot.parent_path()) {
        at /= part;
        // A folder that exists already is accepted and keeps its mode.
        if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    std::string text(kHeader);
    text += '\n';
    for (const std::string& name : names)
        text += Escaped(name) + '\n';
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    // ReplaceFile's result tests true on failure, hence the negation.
    return !ReplaceFile(snapshot, std::span(data, text.size()), SystemFileCalls(),
                        ReplaceOptions{.newFileMode = 0600});
}

std::vector<std::string> PersonalNamesOf(const PersonalFoodSource& source)
{
    std::vector<std::string> names;
    if (!source.IsAvailable())
        return names;
    source.ForEachName(false, [&](std::uint16_t, std::string_view name) {
        // Copied, as the view is valid only during the call.
        names.emplace_back(name);
        return true;
    });
    return names;
}

std::vector<MovedRecord> MovedRecords(const std::vector<std::string>& before,
                                      const std::vector<std::string>& now)
{
    std::vector<MovedRecord> moved;
    // Only the old records are walked, so foods added at the end are no change. From Apple, Bread
    // to Apple, Cake, Bread, record 1 is reported as Bread turned Cake, and record 2 is not
    // reported.
    for (std::size_t r = 0; r < before.size(); ++r) {
        if (r >= now.size())
            moved.push_back({static_cast<std::uint16_t>(r), before[r], std::nullopt});
        else if (before[r] != now[r])
            moved.push_back({static_cast<std::uint16_t>(r), before[r], now[r]});
    }
    return moved;
}

CPersonalNameWatch::CPersonalNameWatch(const PersonalFoodSource& source, const fs::path& foodFile)
{
    const fs::path snapshot = PersonalNamesPath(foodFile);
    const std::vector<std::string> now = PersonalNamesOf(source);
    if (const auto before = ReadPersonalNames(snapshot)) {
        m_moved = MovedRecords(*before, now);
        m_told.assign(m_moved.size(), false);
        m_countBefore = before->size();
        m_countNow = now.size();
        m_shrank = now.size() < before->size();
    }
    // This must follow the comparison, as it replaces the names compared with.
    static_cast<void>(WritePersonalNames(snapshot, now));
}

std::string CPersonalNameWatch::Warning(const std::vector<bool>& used)
{
    std::string lines;
    for (std::size_t i = 0; i < m_moved.size(); ++i) {
        const MovedRecord& moved = m_moved[i];
        // Changes skipped here stay untold, so a later call that uses their records still reports
        // them.
        if (m_told[i] || moved.record >= used.size() || !used[moved.record])
            continue;
        m_told[i] = true;
        lines += std::to_string(kFirstPersonalFood + moved.record) + ": " + Quoted(moved.oldName) +
                 " is now " + (moved.newName ? Quoted(*moved.newName) : std::string("a deleted food")) + "\n";
    }
    std::string text;
    if (!lines.empty())
        text =
            "The personal food file changed since it was last read: these personal foods now read as other "
            "foods.\n" +
            lines;
    // This part does not depend on used: the first call reports it even when no changed record is
    // used.
    if (m_shrank && !m_shrankTold) {
        m_shrankTold = true;
        text += "The personal food file holds " + std::to_string(m_countNow) + " records, " +
                std::to_string(m_countBefore) +
                " when it was last read: the foods past its end are deleted foods.\n";
    }
    if (!text.empty())
        text += "Days hold personal foods by their record number: add new foods at the end of the file, "
                "or with Options > Edit Personal Foods.";
    return text;
}

std::string CPersonalNameWatch::WarningForFoods(const std::vector<FoodIndex>& foods)
{
    std::vector<bool> used;
    for (const FoodIndex food : foods) {
        // Foods below this are not personal, and the subtraction would go below zero. With 961 as
        // the first personal food, the foods 963, 5 and 961 mark records 2 and 0.
        if (food < kFirstPersonalFood)
            continue;
        const std::size_t record = food - kFirstPersonalFood;
        if (record >= used.size())
            used.resize(record + 1, false);
        used[record] = true;
    }
    return Warning(used);
}

void NotePersonalNames(const fs::path& foodFile, const std::vector<std::uint16_t>& records,
                       const std::vector<std::string>& names)
{
    const fs::path snapshot = PersonalNamesPath(foodFile);
    auto kept = ReadPersonalNames(snapshot);
    // A snapshot begun from these few names would leave the others empty, and the next start would
    // report them as changed.
    if (!kept)
        return;
    for (std::size_t i = 0; i < records.size() && i < names.size(); ++i) {
        if (records[i] >= kept->size())
            kept->resize(records[i] + 1u);
        (*kept)[records[i]] = names[i];
    }
    static_cast<void>(WritePersonalNames(snapshot, *kept));
}

} // namespace mw
