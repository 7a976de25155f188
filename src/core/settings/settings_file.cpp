#include "core/settings/settings_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/settings/settings_replace.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s)
{
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// One line of the file: where it sits, and its text without the line feed (a carriage return
// before it stays part of the text, so rewriting a line keeps the file's line ends).
struct Line final
{
    std::size_t offset;
    std::string_view text;
    bool terminated;

    [[nodiscard]] std::string_view Body() const
    {
        return (!text.empty() && text.back() == '\r') ? text.substr(0, text.size() - 1) : text;
    }
    [[nodiscard]] std::size_t End() const { return offset + text.size() + (terminated ? 1 : 0); }
};

std::vector<Line> SplitLines(std::string_view content)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < content.size()) {
        const auto lf = content.find('\n', pos);
        const bool terminated = lf != std::string_view::npos;
        const auto end = terminated ? lf : content.size();
        lines.push_back({pos, content.substr(pos, end - pos), terminated});
        pos = terminated ? lf + 1 : end;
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
    std::string_view value;     // the key's value, trimmed
    std::size_t valueStart = 0; // where the value begins in the line's text (for a key)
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
    auto valueStart = body.find_first_not_of(kBlanks, eq + 1);
    if (valueStart == std::string_view::npos)
        valueStart = body.size();
    return {LineKind::Key, name, Trim(body.substr(eq + 1)), valueStart};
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
    std::string bytes;
    FileState state = FileState::Missing;
    bool tooLarge = false;
};

// At most kMaxFileBytes, cut back to the last whole line when the file is larger. Opened so
// that a pipe or a device at the path can never block, and read only if it is a regular file.
Contents Load(const fs::path& path)
{
    Contents contents;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        // A socket cannot be opened at all; it is still something that must not be replaced.
        if (struct stat st{}; ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            contents.state = FileState::NotRegular;
        else
            contents.state = (err == ENOENT || err == ENOTDIR) ? FileState::Missing : FileState::Unreadable;
        return contents;
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        contents.state = FileState::NotRegular;
        return contents;
    }
    contents.state = FileState::Regular;
    // Read in pieces: a settings file is small, and every read of a value loads it afresh.
    auto& bytes = contents.bytes;
    std::array<char, 16384> piece{};
    while (bytes.size() <= CSettingsFile::kMaxFileBytes) {
        const auto n = ::read(fd, piece.data(), piece.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            contents.state = FileState::Unreadable;
        if (n <= 0)
            break;
        bytes.append(piece.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (bytes.size() > CSettingsFile::kMaxFileBytes) {
        contents.tooLarge = true;
        bytes.resize(CSettingsFile::kMaxFileBytes);
        const auto lastLf = bytes.rfind('\n');
        bytes.resize(lastLf == std::string::npos ? 0 : lastLf + 1);
    }
    return contents;
}

// The first section of that name runs from the line after its header to the next header.
struct SectionSpan final
{
    std::size_t header;
    std::size_t end;
};

std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, std::string_view section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto parsed = Parse(lines[i].Body(), i == 0);
        if (parsed.kind != LineKind::Header || !SameName(parsed.name, section))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && Parse(lines[end].Body(), false).kind != LineKind::Header)
            ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<std::string> FindValue(std::string_view content, std::string_view section, std::string_view key)
{
    const auto lines = SplitLines(content);
    const auto span = FindSection(lines, section);
    if (!span)
        return std::nullopt;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        const auto parsed = Parse(lines[i].Body(), false);
        if (parsed.kind == LineKind::Key && SameName(parsed.name, key))
            return std::string(parsed.value);
    }
    return std::nullopt;
}

std::string_view LineEnd(std::string_view content)
{
    const auto lf = content.find('\n');
    return (lf != std::string_view::npos && lf > 0 && content[lf - 1] == '\r') ? "\r\n" : "\n";
}

// The file's bytes with the key set to value; every other byte stays as it was.
std::string WithValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value)
{
    const auto eol = LineEnd(content);
    const auto lines = SplitLines(content);
    std::string out(content);

    const auto span = FindSection(lines, section);
    if (!span) {
        if (!out.empty() && out.back() != '\n')
            out += eol;
        if (!lines.empty() && !Trim(lines.back().Body()).empty())
            out += eol;
        out.append("[").append(section).append("]").append(eol);
        out.append(key).append("=").append(value).append(eol);
        return out;
    }

    std::size_t insertAfter = span->header;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        const auto parsed = Parse(lines[i].Body(), false);
        if (parsed.kind != LineKind::Key)
            continue;
        if (SameName(parsed.name, key)) {
            // Keep the key as the file spells it, with its spacing, and the line's end.
            const auto& line = lines[i];
            const auto bodySize = line.Body().size();
            out.replace(line.offset + parsed.valueStart, bodySize - parsed.valueStart, value);
            return out;
        }
        insertAfter = i;
    }

    const auto& anchor = lines[insertAfter];
    std::string inserted;
    if (!anchor.terminated)
        inserted += eol;
    inserted.append(key).append("=").append(value).append(eol);
    out.insert(anchor.End(), inserted);
    return out;
}

std::string_view FirstLine(std::string_view text)
{
    return text.substr(0, text.find_first_of("\r\n"));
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

CSettingsFile::CSettingsFile(std::filesystem::path path) : m_path(std::move(path)) {}

std::int16_t CSettingsFile::ReadInt(std::string_view section, std::string_view key,
                                    std::int16_t defaultValue) const
{
    const auto value = FindValue(Load(m_path).bytes, section, key);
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
    auto text = FindValue(Load(m_path).bytes, section, key).value_or(std::string(defaultText));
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
    const auto contents = Load(target);
    if (contents.state == FileState::NotRegular)
        return SettingsWriteError(target, "it is not a regular file");
    // Rewriting a file that was not read whole would lose what was not read.
    if (contents.state == FileState::Unreadable)
        return SettingsWriteError(target, "the file cannot be read");
    if (contents.tooLarge)
        return SettingsWriteError(target,
                                  "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    const std::string updated = WithValue(contents.bytes, section, key, FirstLine(text));
    // A value written as it stands leaves the file alone: no rewrite, no flush to disk.
    if (updated == contents.bytes && contents.state == FileState::Regular)
        return {};
    return ReplaceSettingsFile(target, updated);
}

} // namespace mw
