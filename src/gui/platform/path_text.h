#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <QString>

namespace mw::gui {

// File names are bytes; Qt's own conversions read them as UTF-8 and replace what is not, so
// a name like "caf\xE9.mwr" cannot be opened again once it is a QString. Here each byte that
// is not part of well-formed UTF-8 (stray continuation bytes, truncated or overlong
// sequences, encoded surrogates, values past U+10FFFF) becomes the lone surrogate
// U+DC00 + byte (U+DC80 to U+DCFF), and turns back into that byte; well-formed UTF-8 reads
// as the characters it spells. bytes -> QString -> bytes gives back every byte string. Such
// a QString is for holding and passing a path, never for showing: ShownPath makes it
// readable. Qt file classes (QFile, QFileInfo, QDir) must not be given it for file system
// work; they would write other bytes in place of each escape.

[[nodiscard]] QString BytesToQString(std::string_view bytes);
// A lone surrogate that no byte made (U+D800 alone, say) is written as U+FFFD's bytes.
[[nodiscard]] std::string QStringToBytes(const QString& text);

[[nodiscard]] QString PathToQString(const std::filesystem::path& path);
[[nodiscard]] std::filesystem::path QStringToPath(const QString& text);

// The text to show for a path or file name held as above, always on one line: each byte that
// was not UTF-8 (and any other lone surrogate), each control character (C0, DEL, C1) and each
// line or paragraph separator shows as U+FFFD. The control pictures (U+2400 + c) would say
// more, but the fonts of a usual desktop have no glyph for them.
[[nodiscard]] QString ShownPath(const QString& path);

} // namespace mw::gui
