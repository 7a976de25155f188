#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/files/file_calls.h"
#include "core/result.h"

namespace mw {

// One settings file in the profile text format: "[Section]" lines, each followed by
// "key=value" lines. Sections and keys match without regard to ASCII letter case; the first
// section of a name and the first key of a name in it are the ones that count. Every access
// looks at the file anew, so two programs sharing it see each other's writes key by key: a read
// takes what the last read found only while the file at the path is still the same regular
// file (not a link), of the same size and last changed at the same time, long enough ago that
// a write since would have changed that time; otherwise it reads the file again.
//
// A line ends at CR LF, at LF or at a lone CR. Blanks, tabs, vertical tabs, form feeds and the
// end-of-file mark ^Z (0x1A) around a name or a value are not part of it; a value in double
// quotes is what stands between them. A file that starts with a UTF-16 byte-order mark (either
// order) is read as that text, in UTF-8. Lines that are neither a header nor hold a key
// (comments starting with ";", lines without "=", a "[" line without "]", binary junk) hold
// nothing and are written back unchanged.
//
// Only a regular file (or a symbolic link to one) is read; anything else at the path (a
// folder, a named pipe, a socket, a device) reads as missing and is never opened in a way that
// could block. Only the first kMaxFileBytes of a file are read. Every system call goes through
// the CFileCalls given, the real ones by default.
class CSettingsFile final
{
public:
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxTextLength = 259;

    explicit CSettingsFile(std::filesystem::path path, CFileCalls& calls = SystemFileCalls());

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

    // The leading decimal number (an optional "-", then digits) of the value as ReadText sees
    // it, so "12" in quotes reads 12; held to the signed 16-bit range; 0 when the value starts
    // with anything else; the default when the file, the section or the key is missing.
    [[nodiscard]] std::int16_t ReadInt(std::string_view section, std::string_view key,
                                       std::int16_t defaultValue) const;
    // The value text without the blanks and the quotes around it, or the default, at most
    // kMaxTextLength bytes.
    [[nodiscard]] std::string ReadText(std::string_view section, std::string_view key,
                                       std::string_view defaultText) const;

    // Set the key, creating the directory, the file, the section and the key as needed, and
    // replace the file in one step so that it is never seen half written; a symbolic link is
    // written through, so the link stays. A value ends at its first line break, since a line
    // break would start a new line of the file; a value that blanks or quotes around it would
    // change is written in quotes, so it reads back as written. The new value takes the place
    // of everything between the key's "=" and its line end, blanks and ^Z included (a ^Z that
    // ends the file stays its end); every other byte of the file, line ends included, stays. Added lines take
    // the file's first line end (LF when it has none), go before a ^Z that ends the file, and never join a
    // bare CR and an LF into one CR LF: a new section follows a last line that ends in a bare CR without the
    // blank line that otherwise sets it apart.
    //
    // Fails with a WriteError, the file untouched, when the path holds something other than a
    // regular file, the file is read-only or cannot be replaced (see ReplaceFile: no temporary
    // file can be made, the disk is full), cannot be read whole (unreadable, larger than kMaxFileBytes), it
    // is UTF-16 text, or the written value would not read back: the file would grow past kMaxFileBytes, or
    // the section or key name cannot be stored (empty key, "=" in a key, "]" in a section, a line break,
    // blanks around it, a key starting with "[" or ";"). Writing the value the file reads as already, however
    // padded or quoted, succeeds without touching any file.
    [[nodiscard]] Status WriteInt(std::string_view section, std::string_view key, std::int16_t value) const;
    [[nodiscard]] Status WriteText(std::string_view section, std::string_view key,
                                   std::string_view text) const;

private:
    std::filesystem::path m_path;
    CFileCalls* m_calls;
};

} // namespace mw
