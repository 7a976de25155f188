#include "core/settings/settings_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "core/files/file_replace.h"
#include "core/settings/settings_replace.h"
#include "core/strings/string_table.h"
#include "core/strings/utf8.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// What surrounds a name or a value without being part of it; ^Z is the end-of-file mark that
// old editors put at the end of a text file.
constexpr std::string_view kBlanks = " \t\v\f\x1A";
constexpr char kEndOfFile = '\x1A';
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s)
{
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool IsBlank(char c)
{
    return kBlanks.find(c) != std::string_view::npos;
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// One line of the file: where it sits, its text and its own line end (CR LF, LF, CR, or none
// for a last line without one), so that rewriting a line keeps the end it had.
struct Line final
{
    std::size_t offset;
    std::string_view body;
    std::string_view ending;

    [[nodiscard]] bool Terminated() const { return !ending.empty(); }
    [[nodiscard]] std::size_t End() const { return offset + body.size() + ending.size(); }
};

std::vector<Line> SplitLines(std::string_view content)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < content.size()) {
        const auto brk = content.find_first_of("\r\n", pos);
        if (brk == std::string_view::npos) {
            lines.push_back({pos, content.substr(pos), {}});
            break;
        }
        const bool crlf = content[brk] == '\r' && brk + 1 < content.size() && content[brk + 1] == '\n';
        const std::size_t endSize = crlf ? 2 : 1;
        lines.push_back({pos, content.substr(pos, brk - pos), content.substr(brk, endSize)});
        pos = brk + endSize;
    }
    return lines;
}

enum class LineKind
{
    Other,
    Header,
    Key,
};

struct ParsedLine final
{
    LineKind kind = LineKind::Other;
    std::string_view name;      // section or key name, trimmed
    std::string_view value;     // the key's value, trimmed, quotes still on
    std::size_t valueStart = 0; // just after the key's "=" in the line's text (for a key)
};

ParsedLine Parse(std::string_view body, bool firstLine)
{
    std::size_t skip = 0;
    if (firstLine && body.starts_with(kUtf8Bom))
        skip = kUtf8Bom.size();
    const auto start = body.find_first_not_of(kBlanks, skip);
    if (start == std::string_view::npos)
        return {};
    if (body[start] == '[') {
        const auto close = body.find(']', start);
        if (close == std::string_view::npos)
            return {};
        return {LineKind::Header, Trim(body.substr(start + 1, close - start - 1)), {}, 0};
    }
    if (body[start] == ';')
        return {};
    const auto eq = body.find('=', start);
    if (eq == std::string_view::npos)
        return {};
    const auto name = Trim(body.substr(start, eq - start));
    if (name.empty())
        return {};
    return {LineKind::Key, name, Trim(body.substr(eq + 1)), eq + 1};
}

// A value in double quotes means what is between them, blanks included; a lone quote or a
// quote on one side only is part of the value.
std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// The value as the file must hold it to read back as written: in quotes when blanks around it
// would be trimmed or quotes around it taken off.
std::string Stored(std::string_view value)
{
    if (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || Unquote(value) != value))
        return "\"" + std::string(value) + "\"";
    return std::string(value);
}

// UTF-16 after its byte-order mark, as UTF-8. A lone surrogate becomes U+FFFD; an odd last
// byte is dropped.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<std::uint32_t>(bigEndian ? (a << 8U) | b : (b << 8U) | a);
    };
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        std::uint32_t cp = unit(i);
        if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size()) {
            if (const auto low = unit(i + 2); low >= 0xDC00 && low < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10U) + (low - 0xDC00);
                i += 2;
            }
        }
        if (cp >= 0xD800 && cp < 0xE000)
            cp = kReplacementCodePoint;
        AppendUtf8(out, static_cast<char32_t>(cp));
    }
    return out;
}

enum class Encoding
{
    Bytes,
    Utf16,
};

struct Text final
{
    std::string text;
    Encoding encoding = Encoding::Bytes;
};

Text Decode(std::string bytes)
{
    const bool little = bytes.starts_with("\xFF\xFE");
    if (little || bytes.starts_with("\xFE\xFF"))
        return {DecodeUtf16(bytes, !little), Encoding::Utf16};
    return {std::move(bytes), Encoding::Bytes};
}

std::optional<std::string_view> FindValue(std::string_view content, std::string_view section,
                                          std::string_view key)
{
    const auto lines = SplitLines(content);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto header = Parse(lines[i].body, i == 0);
        if (header.kind != LineKind::Header || !SameName(header.name, section))
            continue;
        // The first section of that name runs to the next header.
        for (std::size_t k = i + 1; k < lines.size(); ++k) {
            const auto parsed = Parse(lines[k].body, false);
            if (parsed.kind == LineKind::Header)
                break;
            if (parsed.kind == LineKind::Key && SameName(parsed.name, key))
                return Unquote(parsed.value);
        }
        break;
    }
    return std::nullopt;
}

enum class FileState
{
    Missing,
    Regular,
    NotRegular, // a folder, a pipe, a device: never read, never replaced
    Unreadable, // there, but could not be read
};

struct Contents final
{
    Text text;
    FileState state = FileState::Missing;
    bool tooLarge = false;
};

// At most kMaxFileBytes, cut back to the last whole line when the file is larger. A pipe or a
// device at the path is never opened (see CFileCalls::OpenForReading), so nothing can block.
// When opened is given, it receives what the file read was (fstat), or stays unset when what was
// read is not the file at the path itself but the copy an interrupted write left.
Contents Load(const fs::path& path, CFileCalls& calls, std::optional<FileInfo>* opened = nullptr)
{
    Contents contents;
    int fd = -1;
    // A copy that an interrupted write left is put back first, or read while it cannot be.
    const fs::path source = RecoverReplacedFile(path, calls);
    if (const int err = calls.OpenForReading(source.string(), fd); err != 0) {
        // A socket or a folder is still something that must not be replaced.
        if (err == kNotRegularFile)
            contents.state = FileState::NotRegular;
        else
            contents.state = (err == ENOENT || err == ENOTDIR) ? FileState::Missing : FileState::Unreadable;
        return contents;
    }
    contents.state = FileState::Regular;
    if (FileInfo info; opened != nullptr && source == path && calls.InspectOpen(fd, info) == 0)
        *opened = info;
    // Read in pieces: a settings file is small, and every read of a value loads it afresh.
    std::string bytes;
    std::array<std::uint8_t, 16384> piece{};
    while (bytes.size() <= CSettingsFile::kMaxFileBytes) {
        std::size_t count = 0;
        if (calls.Read(fd, piece, count) != 0)
            contents.state = FileState::Unreadable;
        if (count == 0)
            break;
        bytes.append(reinterpret_cast<const char*>(piece.data()), count);
    }
    static_cast<void>(calls.Close(fd));
    contents.tooLarge = bytes.size() > CSettingsFile::kMaxFileBytes;
    if (contents.tooLarge)
        bytes.resize(CSettingsFile::kMaxFileBytes);
    contents.text = Decode(std::move(bytes));
    if (contents.tooLarge) {
        auto& text = contents.text.text;
        const auto lastBreak = text.find_last_of("\r\n");
        text.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    }
    return contents;
}

// What the last read of a settings file found, kept for the reads that follow while the file
// stays the same one (device and inode), of the same size and last changed at the same time: the
// program reads a dozen keys as it starts, each through an access of its own, and each would open
// and read the file again. Another program's write changes the identity (a replaced file) or the
// time (a file written in place), so the next read sees it.
struct KeptRead final
{
    const CFileCalls* calls = nullptr;
    std::string path;
    FileInfo file;
    Contents contents;
};

std::mutex g_keptLock;
std::optional<KeptRead> g_kept;

bool SameFile(const FileInfo& a, const FileInfo& b)
{
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modified == b.modified;
}

// A file's time of change is as coarse as its file system keeps it (a second or two on some): a
// write within that time of the one read could leave the time as it was. A file changed that
// recently is read afresh every time, until it has been left alone for longer.
bool SettledSince(const FileInfo& file)
{
    constexpr std::int64_t kCoarsestTime = 2'000'000'000;
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return now - file.modified > kCoarsestTime;
}

// The file as Load reads it, with one look at the path (lstat) in place of the whole read while
// the file is the one read last. Only a regular file that is not a link is kept: a link could
// come to point elsewhere while the link itself stays.
Contents LoadForReading(const fs::path& path, CFileCalls& calls)
{
    FileInfo now;
    const bool regular = calls.Inspect(path.string(), now) == 0 && now.regular;
    if (regular) {
        const std::scoped_lock lock(g_keptLock);
        if (g_kept && g_kept->calls == &calls && g_kept->path == path.native() && SameFile(g_kept->file, now))
            return g_kept->contents;
    }
    std::optional<FileInfo> opened;
    Contents contents = Load(path, calls, regular ? &opened : nullptr);
    if (contents.state == FileState::Regular && opened && SameFile(*opened, now) && SettledSince(now)) {
        const std::scoped_lock lock(g_keptLock);
        g_kept = KeptRead{&calls, path.native(), now, contents};
    }
    return contents;
}

// The first line end of the file; LF when it has none.
std::string_view LineEnd(std::string_view content)
{
    for (const auto& line : SplitLines(content))
        if (line.Terminated())
            return line.ending;
    return "\n";
}

// Whether next, put right after text, would make a CR that ends text and an LF that starts
// next one CR LF line end.
bool JoinsLineEnds(std::string_view text, std::string_view next)
{
    return text.ends_with('\r') && next.starts_with('\n');
}

// The file's text with the key set to value; every other byte stays as it was.
std::string WithValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value)
{
    const auto eol = LineEnd(content);
    const auto lines = SplitLines(content);
    std::string out(content);

    std::optional<std::size_t> header;
    for (std::size_t i = 0; i < lines.size() && !header; ++i) {
        const auto parsed = Parse(lines[i].body, i == 0);
        if (parsed.kind == LineKind::Header && SameName(parsed.name, section))
            header = i;
    }
    if (!header) {
        if (!lines.empty() && !lines.back().Terminated())
            out += eol;
        // A blank line sets the new section apart, unless its LF would join a last line's
        // bare CR into one CR LF and so take the place of the line end that line had.
        if (!lines.empty() && !Trim(lines.back().body).empty() && !JoinsLineEnds(out, eol))
            out += eol;
        out.append("[").append(section).append("]").append(eol);
        out.append(key).append("=").append(value).append(eol);
        return out;
    }

    std::size_t insertAfter = *header;
    for (std::size_t i = *header + 1; i < lines.size(); ++i) {
        const auto parsed = Parse(lines[i].body, false);
        if (parsed.kind == LineKind::Header)
            break;
        if (parsed.kind != LineKind::Key)
            continue;
        if (SameName(parsed.name, key)) {
            // Keep the key as the file spells it, with its spacing, and the line's end; the new
            // value takes the place of everything after "=", blanks and ^Z around the old one
            // included, so the line reads the same however it was padded.
            const auto& line = lines[i];
            out.replace(line.offset + parsed.valueStart, line.body.size() - parsed.valueStart, value);
            return out;
        }
        insertAfter = i;
    }

    const auto& anchor = lines[insertAfter];
    std::string inserted;
    if (!anchor.Terminated())
        inserted += eol;
    inserted.append(key).append("=").append(value).append(eol);
    // A CR that ends the new line before an empty LF line would join that line's LF; the new
    // line goes after such empty lines instead, which hold nothing and stay as they were.
    std::size_t at = anchor.End();
    for (std::size_t i = insertAfter + 1; i < lines.size() && JoinsLineEnds(inserted, content.substr(at));
         ++i)
        at = lines[i].End();
    out.insert(at, inserted);
    return out;
}

// The end-of-file mark and whatever blank follows it, which stays the file's end when lines
// are added.
std::size_t TrailerStart(std::string_view content)
{
    constexpr std::string_view kTail = " \t\v\f\x1A\r\n";
    const auto lastContent = content.find_last_not_of(kTail);
    const auto tail = lastContent == std::string_view::npos ? 0 : lastContent + 1;
    const auto mark = content.find(kEndOfFile, tail);
    return mark == std::string_view::npos ? content.size() : mark;
}

std::string_view FirstLine(std::string_view text)
{
    return text.substr(0, text.find_first_of("\r\n"));
}

// Text n of the string table with the most bytes that are read in place of "%1".
std::string WithReadWindow(int n)
{
    std::string text(LoadString(n));
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, std::to_string(CSettingsFile::kMaxFileBytes));
    return text;
}

// A settings file that is a symbolic link is written where the link points, so the link stays.
fs::path WriteTarget(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_symlink(path, ec))
        return path;
    auto resolved = fs::weakly_canonical(path, ec);
    return ec ? path : resolved;
}

} // namespace

CSettingsFile::CSettingsFile(std::filesystem::path path, CFileCalls& calls)
    : m_path(std::move(path)), m_calls(&calls)
{
}

std::int16_t CSettingsFile::ReadInt(std::string_view section, std::string_view key,
                                    std::int16_t defaultValue) const
{
    const auto contents = LoadForReading(m_path, *m_calls);
    const auto value = FindValue(contents.text.text, section, key);
    if (!value)
        return defaultValue;
    std::string_view digits = *value;
    const bool negative = digits.starts_with('-');
    if (negative)
        digits.remove_prefix(1);
    // Held to the 16-bit range rather than wrapped, so a huge number never reads as a small one.
    const std::int32_t limit = negative ? 32768 : 32767;
    std::int32_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            break;
        magnitude = std::min(limit, magnitude * 10 + (c - '0'));
    }
    return static_cast<std::int16_t>(negative ? -magnitude : magnitude);
}

std::string CSettingsFile::ReadText(std::string_view section, std::string_view key,
                                    std::string_view defaultText) const
{
    const auto contents = LoadForReading(m_path, *m_calls);
    std::string text(FindValue(contents.text.text, section, key).value_or(defaultText));
    if (text.size() > kMaxTextLength)
        text.resize(kMaxTextLength);
    return text;
}

Status CSettingsFile::WriteInt(std::string_view section, std::string_view key, std::int16_t value) const
{
    return WriteText(section, key, std::to_string(value));
}

Status CSettingsFile::WriteText(std::string_view section, std::string_view key, std::string_view text) const
{
    const auto target = WriteTarget(m_path);
    // The file as it is now: what a read found, while the file has stayed the same, is that.
    const auto contents = LoadForReading(target, *m_calls);
    if (contents.state == FileState::NotRegular)
        return SettingsWriteError(target, LoadString(kStrSettingsNotRegular));
    // Rewriting a file that was not read whole would lose what was not read.
    if (contents.state == FileState::Unreadable)
        return SettingsWriteError(target, LoadString(kStrSettingsUnreadable));
    if (contents.tooLarge)
        return SettingsWriteError(target, WithReadWindow(kStrSettingsTooLarge));

    const std::string_view old = contents.text.text;
    const auto value = FirstLine(text);
    // A value the file holds already, however it is padded or quoted there, leaves the file
    // alone: no rewrite, no flush to disk.
    if (contents.state == FileState::Regular && FindValue(old, section, key) == value)
        return {};
    const auto trailer = TrailerStart(old);
    const std::string updated =
        WithValue(old.substr(0, trailer), section, key, Stored(value)).append(old.substr(trailer));
    if (contents.text.encoding != Encoding::Bytes)
        return SettingsWriteError(target, LoadString(kStrSettingsUtf16));
    // Refuse what the next read would not find, rather than report success and lose the value.
    if (updated.size() > kMaxFileBytes)
        return SettingsWriteError(target, WithReadWindow(kStrSettingsWouldGrow));
    const auto readBack = Decode(updated);
    if (readBack.encoding != Encoding::Bytes || FindValue(readBack.text, section, key) != value)
        return SettingsWriteError(target, LoadString(kStrSettingsBadName));
    return ReplaceSettingsFile(target, updated, *m_calls);
}

} // namespace mw
