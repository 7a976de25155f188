#include "gui/platform/path_text.h"

#include "core/strings/utf8.h"

namespace mw::gui {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr auto kReplacement = static_cast<char16_t>(kReplacementCodePoint);

// Controls (C0, DEL, C1) and the line and paragraph separators: shown as they are, they break
// a title in two or draw as nothing at all.
bool BreaksTheLine(char16_t c)
{
    return IsControlCodePoint(c) || c == 0x2028 || c == 0x2029;
}

bool IsEscape(char16_t c)
{
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF;
}

} // namespace

QString BytesToQString(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    while (!bytes.empty()) {
        const std::size_t length = Utf8SequenceLength(bytes);
        if (length == 0) {
            // Only the first byte is escaped: what follows it is read afresh, and a byte that
            // could continue a sequence never starts one, so nothing well-formed is lost.
            text += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes.front())));
            bytes.remove_prefix(1);
            continue;
        }
        const char32_t codePoint = Utf8CodePoint(bytes.substr(0, length));
        if (codePoint >= 0x10000) {
            const char32_t c = codePoint - 0x10000;
            text += QChar(static_cast<char16_t>(0xD800 + (c >> 10)));
            text += QChar(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            text += QChar(static_cast<char16_t>(codePoint));
        }
        bytes.remove_prefix(length);
    }
    return text;
}

std::string QStringToBytes(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            AppendUtf8(bytes, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else if (IsEscape(c)) {
            bytes += static_cast<char>(c - kEscapeBase);
        } else if (QChar::isSurrogate(c)) {
            AppendUtf8(bytes, kReplacement);
        } else {
            AppendUtf8(bytes, c);
        }
    }
    return bytes;
}

QString PathToQString(const std::filesystem::path& path)
{
    return BytesToQString(path.native());
}

std::filesystem::path QStringToPath(const QString& text)
{
    return std::filesystem::path(QStringToBytes(text));
}

QString ShownPath(const QString& path)
{
    QString shown = path;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t c = shown[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < shown.size() &&
            QChar::isLowSurrogate(shown[i + 1].unicode()))
            ++i;
        else if (QChar::isSurrogate(c) || BreaksTheLine(c))
            shown[i] = QChar(kReplacement);
    }
    return shown;
}

} // namespace mw::gui
