/*
 * Turns edits to the personal food text into new file bytes while the other records keep their
 * numbers. ApplyPersonalFoodEdits works on bytes alone: before each edit it lays the text out
 * afresh with LayOutPersonalFile, checks the food, and splices one record line in.
 * WritePersonalFoodEdits puts the disk work around it, and its order matters: resolve links, lock
 * the folder, read, compare with what the caller saw, apply, replace. Only after the replacement
 * are the names noted and the installed source told, still under the lock.
 */
#include "core/fooddb/personal_food_writer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/files/file_replace.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/personal_food_names.h"
#include "core/fooddb/personal_food_text.h"
#include "core/fooddb/user_food_file.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// LayOutPersonalFile searches for this byte only when the record limit ends its loop. In a name
// being retired it is turned into a blank.
constexpr char kEndOfFileMark = '\x1A';

// The length of the valid UTF-8 character at text[pos], or 0.
std::size_t CharacterLength(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    // low and high bound the second byte alone; later bytes run from 0x80 to 0xBF. Leads 0xE0 and
    // 0xF0 raise low, which refuses characters written in more bytes than they need.
    unsigned low = 0x80;
    if (lead < 0x80)
        return 1;
    // Leads 0x80 to 0xC1 match no branch and give 0: they are continuation bytes, or could only
    // begin an overlong two-byte form.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, low = lead == 0xE0 ? 0xA0 : 0x80;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, low = lead == 0xF0 ? 0x90 : 0x80;
    else
        return 0;
    // A character cut off by the end of the text is invalid; this test also keeps the loop below
    // inside the view.
    if (pos + length > text.size())
        return 0;
    // After 0xED a second byte above 0x9F would make a surrogate, and after 0xF4 one above 0x8F
    // would pass U+10FFFF. So ED A0 80 gives 0, while C3 A9 gives 2.
    const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

// Reports the first problem met, going from character to character. The double quote is refused
// because PersonalRecordLine writes the name between quotes without escaping, and a line feed
// because it would split the record in two.
std::string NameCharacterProblem(std::string_view name)
{
    if (name.empty())
        return "a name is needed";
    for (std::size_t pos = 0; pos < name.size();) {
        const std::size_t length = CharacterLength(name, pos);
        if (length == 0)
            return "the name is not valid UTF-8";
        const auto c = static_cast<unsigned char>(name[pos]);
        if (c == '"')
            return "a name cannot hold a double quote";
        if (c < 0x20 || c == 0x7F)
            return "a name cannot hold a line break, a tab or another control character";
        pos += length;
    }
    return {};
}

Error Refusal(std::string message)
{
    return Error{ErrorKind::InvalidArgument, std::move(message)};
}

std::string FileProblem(std::string_view what, int err)
{
    // Callers pass either an errno value or one of the special codes, such as kUntrustedLink or
    // kNotRegularFile.
    return "Cannot " + std::string(what) + " the personal food file: " + ReplaceFailureText(err) + ".";
}

// Holds an advisory lock on the folder of the file for a read-modify-write. The file itself is
// replaced by rename, so a lock on it would stay with the old file; the folder stays.
class CFolderLock final
{
public:
    // A bare file name has an empty parent path, which stands for the current folder. O_CLOEXEC
    // keeps the descriptor, and the lock with it, from passing to a program started meanwhile. A
    // failed open leaves m_fd negative, which Take accepts.
    explicit CFolderLock(const fs::path& folder)
    {
        do
            m_fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        while (m_fd < 0 && errno == EINTR);
    }
    // Closing the descriptor gives up the lock, so the object must live as long as the protected
    // work.
    ~CFolderLock()
    {
        if (m_fd >= 0)
            static_cast<void>(::close(m_fd));
    }
    // A copy would close the same descriptor a second time.
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;

    // False only when another holder kept the lock all the while; a folder that cannot be opened
    // or locked is no reason not to write.
    [[nodiscard]] bool Take(std::chrono::milliseconds patience)
    {
        if (m_fd < 0)
            return true;
        // Trying without blocking and sleeping in between gives the wait a limit, which a blocking
        // flock has not. The deadline is tested after a try, so even a patience of zero makes one
        // attempt.
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (;;) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
                return true;
            // EWOULDBLOCK means another holder and EINTR a signal; both lead to another try. Any
            // other error means that this folder cannot be locked at all, so waiting would not
            // help.
            if (errno != EWOULDBLOCK && errno != EINTR)
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

private:
    int m_fd = -1;
};

Result<std::string> ReadWhole(const fs::path& path, CFileCalls& calls)
{
    // The bytes come from the path RecoverReplacedFile returns, which need not be the one passed
    // in, so this must run before the open.
    const fs::path from = RecoverReplacedFile(path, calls);
    int fd = -1;
    if (const int err = calls.OpenForReading(from.string(), fd); err != 0) {
        // A missing file reads as empty text, which lets a first Add start from nothing.
        // WritePersonalFoodEdits has by then refused a missing file unless create is set.
        if (err == ENOENT)
            return std::string();
        return Error{ErrorKind::CannotOpen, FileProblem("read", err)};
    }
    std::string bytes;
    std::uint8_t block[1 << 16];
    for (;;) {
        std::size_t got = 0;
        if (const int err = calls.Read(fd, block, got); err != 0) {
            static_cast<void>(calls.Close(fd));
            return Error{ErrorKind::ReadError, FileProblem("read", err)};
        }
        // No error and no bytes means the end of the file.
        if (got == 0)
            break;
        // Tested before the append, so bytes never grows past the limit; a file of exactly 64 MiB
        // is still accepted.
        if (bytes.size() + got > kMaxPersonalFileBytes) {
            static_cast<void>(calls.Close(fd));
            return Error{ErrorKind::UnexpectedFormat,
                         "The personal food file is too large to be rewritten: it is kept as it is."};
        }
        bytes.append(reinterpret_cast<const char*>(block), got);
    }
    static_cast<void>(calls.Close(fd));
    return bytes;
}

} // namespace

// The limit is on the bytes of the whole line, so the same name may fit with short figures and not
// with long ones. A 100-byte name takes 102 with its quotes; ",100,200,10,20,5,3" adds 18, making
// 120, and the answer is 3 bytes too long.
std::string PersonalNameProblem(const PersonalFoodFields& food)
{
    if (std::string problem = NameCharacterProblem(food.name); !problem.empty())
        return problem;
    const std::size_t bytes = PersonalRecordLine(food).size();
    if (bytes > kPersonalLineBytes) {
        const std::size_t over = bytes - kPersonalLineBytes;
        return "the name is " + std::to_string(over) + (over == 1 ? " byte" : " bytes") +
               " too long (a record holds " + std::to_string(kPersonalLineBytes) + " bytes)";
    }
    return {};
}

std::string PersonalNumberProblem(PersonalField field, std::string_view text, std::optional<int>& value)
{
    // Cleared first, so a refused text leaves no earlier number behind.
    value.reset();
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    const bool group = field == PersonalField::Group;
    if (group && text.empty())
        return {};
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up all the trimmed text: "12a" stops early, "+5" is not taken by
    // from_chars, and a number too large for an int sets ec. "-5" does parse and is refused by the
    // range tests below.
    const bool whole = !text.empty() && ec == std::errc() && end == text.data() + text.size();
    if (group) {
        if (!whole || number < 1 || number > 6)
            return "the group is 1 - 6, or empty for none";
    } else if (!whole || number < 0 || number > kPersonalFieldMax) {
        return "a whole number from 0 to 32,767 is needed";
    }
    value = number;
    return {};
}

std::vector<PersonalFieldProblem> CheckPersonalFood(const PersonalFoodFields& food)
{
    std::vector<PersonalFieldProblem> problems;
    // The order follows PersonalField, where Name is 0, so numbers[n] belongs to field n + 1.
    // Reordering either one would put problems on the wrong fields.
    const int numbers[] = {food.grams, food.kcal, food.protein, food.carbohydrate, food.fat};
    // Numbers first: a name is only too long with numbers that can be written.
    bool numbersFit = true;
    std::vector<PersonalFieldProblem> numberProblems;
    for (int n = 0; n < 5; ++n) {
        if (numbers[n] < 0 || numbers[n] > kPersonalFieldMax) {
            numbersFit = false;
            numberProblems.push_back(
                {static_cast<PersonalField>(n + 1), "a whole number from 0 to 32,767 is needed"});
        }
    }
    if (food.group && (*food.group < 1 || *food.group > 6)) {
        numbersFit = false;
        numberProblems.push_back({PersonalField::Group, "the group is 1 - 6, or empty for none"});
    }
    std::string nameProblem = numbersFit ? PersonalNameProblem(food) : NameCharacterProblem(food.name);
    if (!nameProblem.empty())
        problems.push_back({PersonalField::Name, std::move(nameProblem)});
    // The name was checked last but is listed first, to keep field order. ApplyPersonalFoodEdits
    // reports only the front problem.
    problems.insert(problems.end(), numberProblems.begin(), numberProblems.end());
    return problems;
}

// Nothing is escaped or checked here, so a line to be written needs a food that passed
// CheckPersonalFood. Without a group the line ends after the fat figure, with no trailing comma.
std::string PersonalRecordLine(const PersonalFoodFields& food)
{
    std::string line = "\"" + food.name + "\"";
    for (const int n : {food.grams, food.kcal, food.protein, food.carbohydrate, food.fat})
        line += "," + std::to_string(n);
    if (food.group)
        line += "," + std::to_string(*food.group);
    return line;
}

bool IsRetiredName(std::string_view name)
{
    return name.starts_with(kRetiredPrefix);
}

std::string RetiredName(std::string_view name, std::size_t lineBytesBesides)
{
    // The comparison comes first because the unsigned subtraction would wrap round when there is
    // no room. With 20 other bytes and the prefix's 10, a name may keep 117 - 20 - 10 = 87 bytes.
    const std::size_t room = kPersonalLineBytes > lineBytesBesides + kRetiredPrefix.size()
                                 ? kPersonalLineBytes - lineBytesBesides - kRetiredPrefix.size()
                                 : 0;
    std::size_t keep = 0;
    // Whole characters only; a byte that is no valid character is one of its own.
    while (keep < name.size()) {
        const std::size_t length = std::max<std::size_t>(CharacterLength(name, keep), 1);
        if (keep + length > room)
            break;
        keep += length;
    }
    // A name cut short loses the blanks it would end with.
    std::size_t end = keep;
    // A name kept whole also keeps its trailing blanks.
    if (keep < name.size())
        while (end > 0 && name[end - 1] == ' ')
            --end;
    return std::string(kRetiredPrefix) + std::string(name.substr(0, end));
}

PersonalFileLayout LayOutPersonalFile(std::string_view raw)
{
    PersonalFileLayout layout;
    bool newlineSeen = false;
    bool lineStart = true;
    std::size_t pos = 0;
    std::string record;
    // The loop ends at the record limit or when TakePersonalRecord hands back an empty record.
    while (layout.records.size() < kMaxPersonalRecords) {
        const std::size_t next = TakePersonalRecord(raw, pos, record);
        if (record.empty())
            break;
        PersonalRecordSpan span{pos, next, lineStart, {}};
        if (record.back() == '\n') {
            // The length test keeps the look back inside this record: a piece that is only "\n"
            // must not claim a '\r' that ends the piece before it.
            const bool pair = next - pos >= 2 && raw[next - 2] == '\r';
            // ending and newline are views into raw, so a layout holds only as long as those bytes
            // stay unchanged.
            span.ending = raw.substr(next - (pair ? 2 : 1), pair ? 2 : 1);
            if (!newlineSeen)
                layout.newline = span.ending;
            newlineSeen = true;
        }
        // A record without a line ending was cut at the record length, so whatever follows it is a
        // continuation.
        lineStart = !span.ending.empty();
        layout.records.push_back(span);
        pos = next;
    }
    layout.endOfText = pos;
    // Past the last record a food index can name, new records would be out of reach anyway.
    if (layout.records.size() == kMaxPersonalRecords) {
        const std::size_t mark = raw.find(kEndOfFileMark, pos);
        layout.endOfText = mark == std::string_view::npos ? raw.size() : mark;
    }
    return layout;
}

Result<PersonalFileChange> ApplyPersonalFoodEdits(std::string_view raw,
                                                  std::span<const PersonalFoodEdit> edits)
{
    // All edits succeed or none: a refusal returns an error and drops the changes made by earlier
    // edits in the same call.
    PersonalFileChange change;
    change.bytes.assign(raw);
    for (const PersonalFoodEdit& edit : edits) {
        // Each edit moves bytes, so old positions no longer hold. Laying out again also lets a
        // later edit name a record that an earlier one added.
        const PersonalFileLayout layout = LayOutPersonalFile(change.bytes);
        const std::size_t count = layout.records.size();
        std::string& bytes = change.bytes;

        if (edit.kind == PersonalFoodEdit::Kind::Add) {
            if (const auto problems = CheckPersonalFood(edit.food); !problems.empty())
                return Refusal("\"" + edit.food.name + "\": " + problems.front().reason);
            if (count >= kMaxPersonalRecords)
                return Refusal(
                    "The personal food file holds 64,575 foods, as many as it can: no food can be added.");
            std::string insert;
            // A last line without a line feed would run together with the new record, so it is
            // closed first. Empty text needs no such separator.
            const bool endsLine = layout.endOfText == 0 || bytes[layout.endOfText - 1] == '\n';
            if (!endsLine)
                insert += layout.newline;
            const std::size_t insertAt = layout.endOfText;
            const std::string prefix = bytes.substr(0, insertAt) + insert;
            insert += PersonalRecordLine(edit.food);
            insert += layout.newline;
            bytes.insert(insertAt, insert);
            // The new record's number is how many records the reader finds in the text before it,
            // separator included: after three records it is 3.
            change.records.push_back(static_cast<std::uint16_t>(CPersonalFoodText(prefix).RecordCount()));
            continue;
        }

        if (edit.record >= count)
            return Refusal("Personal food " + std::to_string(kFirstPersonalFood + edit.record) +
                           " does not exist.");
        const PersonalRecordSpan& span = layout.records[edit.record];
        if (!span.startsLine)
            return Refusal("Personal food " + std::to_string(kFirstPersonalFood + edit.record) +
                           " is the continuation of an over-long line and cannot be edited.");
        const std::string_view old = std::string_view(bytes).substr(span.start, span.end - span.start);
        const std::string_view body = old.substr(0, old.size() - span.ending.size());
        std::string line;
        if (edit.kind == PersonalFoodEdit::Kind::Rewrite) {
            if (const auto problems = CheckPersonalFood(edit.food); !problems.empty())
                return Refusal("\"" + edit.food.name + "\": " + problems.front().reason);
            line = PersonalRecordLine(edit.food);
        } else {
            // The record keeps its figures as they are written; only its name changes.
            const std::size_t close = body.size() > 1 ? body.find('"', 1) : std::string_view::npos;
            // The search skips the first byte, taken as the opening quote. From "Tea",100,1,0,0,0
            // the name is Tea and the rest ,100,1,0,0,0; the new line is "(retired)
            // Tea",100,1,0,0,0. Without a closing quote the whole remainder is the name and no
            // figures are kept.
            const std::string_view nameText = body.size() <= 1                  ? std::string_view{}
                                              : close == std::string_view::npos ? body.substr(1)
                                                                                : body.substr(1, close - 1);
            // Retiring a food twice is no error: its bytes stay and its number is still reported.
            if (IsRetiredName(nameText)) {
                change.records.push_back(edit.record);
                continue;
            }
            const std::string_view rest =
                close == std::string_view::npos ? std::string_view{} : body.substr(close + 1);
            std::string cleanName(nameText);
            // One byte replaces one byte, so the length stays. Carried over, such a byte could end
            // the line or the text inside the name.
            std::replace_if(
                cleanName.begin(), cleanName.end(),
                [](char c) { return c == '\r' || c == '\n' || c == kEndOfFileMark; }, ' ');
            line = "\"" + RetiredName(cleanName, 2 + rest.size()) + "\"" + std::string(rest);
            // Quotes and prefix take 12 bytes, so figures longer than 105 cannot fit even with an
            // empty name. They are then dropped, and the record holds only the retired name.
            if (line.size() > kPersonalLineBytes)
                line = "\"" + RetiredName(cleanName, 2) + "\"";
        }
        // A record without a line ending of its own is the first piece of a long line or the file's
        // last line: the first piece takes one, so that the pieces after it keep their places.
        std::string_view ending = span.ending;
        if (ending.empty() && span.end < layout.endOfText)
            ending = layout.newline;
        // The new text is built as a string of its own before replace moves the bytes that ending
        // looks into.
        bytes.replace(span.start, span.end - span.start, line + std::string(ending));
        change.records.push_back(edit.record);
    }
    return change;
}

Result<std::string> ReadPersonalFoodFile(const fs::path& path, CFileCalls& calls)
{
    // No lock is taken for this read. An editor's later write compares the text again under the
    // lock, through basedOn.
    fs::path resolved;
    if (const int err = FollowLinksForWriting(path, resolved); err != 0)
        return Error{err == kUntrustedLink ? ErrorKind::UntrustedLink : ErrorKind::CannotOpen,
                     FileProblem("read", err)};
    return ReadWhole(resolved, calls);
}

Result<PersonalFileChange> WritePersonalFoodEdits(const fs::path& path,
                                                  std::span<const PersonalFoodEdit> edits,
                                                  const std::string* basedOn, bool create, CFileCalls& calls)
{
    fs::path resolved;
    if (const int err = FollowLinksForWriting(path, resolved); err != 0)
        return Error{err == kUntrustedLink ? ErrorKind::UntrustedLink : ErrorKind::CannotOpen,
                     FileProblem("write", err)};
    FileInfo info;
    // A missing file passes only with create; anything that exists must be a regular file.
    if (const int err = calls.Inspect(resolved.string(), info); err != 0) {
        if (err != ENOENT || !create)
            return Error{err == ENOENT ? ErrorKind::FileNotFound : ErrorKind::CannotOpen,
                         FileProblem("read", err)};
    } else if (!info.regular) {
        return Error{ErrorKind::CannotOpen, FileProblem("write", kNotRegularFile)};
    }

    // The lock must come before the read, or two programs could start from the same bytes and the
    // later one would undo the other's edit. Using the resolved folder makes programs that arrive
    // through different links meet at one lock.
    CFolderLock lock(resolved.parent_path());
    if (!lock.Take(std::chrono::seconds(10)))
        return Error{ErrorKind::FileLocked, "The personal food file is being written by another program."};
    auto bytes = ReadWhole(resolved, calls);
    if (!bytes)
        return bytes.error();
    if (basedOn != nullptr && *basedOn != *bytes)
        return Error{ErrorKind::EditOutOfTurn, "The personal food file changed on disk since it was read."};
    // A refused edit returns here, before the file on disk is replaced.
    auto change = ApplyPersonalFoodEdits(*bytes, edits);
    if (!change)
        return change.error();
    const auto* data = reinterpret_cast<const std::uint8_t*>(change->bytes.data());
    if (const auto failure = ReplaceFile(resolved, std::span(data, change->bytes.size()), calls,
                                         ReplaceOptions{.followLinks = true}))
        return Error{failure->err == ENOSPC ? ErrorKind::DiskFull : ErrorKind::FailedToSave,
                     FileProblem("write", failure->err)};
    // The records written read as the program meant them: no warning at the next start.
    const CPersonalFoodText written(change->bytes);
    std::vector<std::string> names;
    // Names are taken from the written text as the reader splits it, not from the edits. An empty
    // name stands in for a record out of range, so that names and records stay in step.
    for (const std::uint16_t record : change->records)
        names.emplace_back(record < written.RecordCount() ? PersonalFoodName(written.Record(record)) : "");
    NotePersonalNames(resolved, change->records, names);
    // The cast gives null when no source is installed or it is of another type; then nothing has
    // to be taken in.
    if (const auto* installed = dynamic_cast<const CUserFoodFile*>(GetPersonalFoodSource())) {
        std::error_code ec;
        // equivalent compares the files themselves, so two spellings of one path match. With ec a
        // failure counts as no match instead of throwing.
        if (fs::equivalent(installed->Path(), resolved, ec))
            installed->AdoptOwnWrite();
    }
    return change;
}

fs::path InstalledPersonalFoodPath()
{
    if (const auto* installed = dynamic_cast<const CUserFoodFile*>(GetPersonalFoodSource()))
        return installed->Path();
    return "userfood.txt";
}

} // namespace mw
