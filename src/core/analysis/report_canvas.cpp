#include "core/analysis/report_canvas.h"

#include <cstddef>

#include "core/strings/utf8.h"

namespace mw {
namespace {

// The length of the character that starts at text[at]; a stray byte counts alone, so a break
// never falls inside a character.
std::size_t CharacterLength(std::string_view text, std::size_t at)
{
    return Utf8CharacterLength(text.substr(at));
}

// Splits a word too wide for a line into pieces that fit, each at least one character.
void BreakWord(const CReportCanvas& canvas, const PrintFont& font, std::string_view word, int width,
               std::vector<std::string>& lines)
{
    std::size_t start = 0;
    while (start < word.size()) {
        std::size_t end = start + CharacterLength(word, start);
        while (end < word.size()) {
            const std::size_t next = end + CharacterLength(word, end);
            if (canvas.TextWidth(font, word.substr(start, next - start)) > width)
                break;
            end = next;
        }
        lines.emplace_back(word.substr(start, end - start));
        start = end;
    }
}

} // namespace

std::vector<std::string> WrapText(const CReportCanvas& canvas, const PrintFont& font, std::string_view text,
                                  int width)
{
    // Text that fits is one line without its blanks at either end; measured whole, it is not
    // measured again word by word.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {std::string()};
    const std::string_view trimmed = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    if (canvas.TextWidth(font, trimmed) <= width)
        return {std::string(trimmed)};

    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(at, end - at);
        at = end;

        if (!line.empty()) {
            // The blanks between two words stay as written when both fit on the line.
            std::size_t gapStart = at - word.size();
            while (gapStart > 0 && text[gapStart - 1] == ' ')
                --gapStart;
            const std::string joined = line + std::string(text.substr(gapStart, at - gapStart));
            if (canvas.TextWidth(font, joined) <= width) {
                line = joined;
                continue;
            }
            lines.push_back(line);
            line.clear();
        }
        if (canvas.TextWidth(font, word) <= width) {
            line = word;
            continue;
        }
        BreakWord(canvas, font, word, width, lines);
        // The word's last piece starts the next line, so a following word may join it.
        line = lines.back();
        lines.pop_back();
    }
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

int WrappedHeight(const CReportCanvas& canvas, const PrintFont& font, std::string_view text, int width)
{
    return static_cast<int>(WrapText(canvas, font, text, width).size()) * canvas.Measure(font).height;
}

std::vector<std::string> LinesToDraw(const CReportCanvas& canvas, const PrintFont& font,
                                     std::string_view text, int width)
{
    // Text that fits is drawn as written, its blanks at either end included.
    return canvas.TextWidth(font, text) <= width ? std::vector<std::string>{std::string(text)}
                                                 : WrapText(canvas, font, text, width);
}

int DrawLines(CReportCanvas& canvas, const PrintFont& font, int x, int y, int width,
              const std::vector<std::string>& lines, LineAlign align)
{
    const int lineHeight = canvas.Measure(font).height;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int left = x;
        if (align != LineAlign::Left) {
            const int room = width - canvas.TextWidth(font, lines[i]);
            left += align == LineAlign::Right ? room : room / 2;
        }
        canvas.Text(font, left, y + static_cast<int>(i) * lineHeight, lines[i]);
    }
    return static_cast<int>(lines.size()) * lineHeight;
}

int DrawWrapped(CReportCanvas& canvas, const PrintFont& font, int x, int y, int width, std::string_view text,
                LineAlign align)
{
    return DrawLines(canvas, font, x, y, width, LinesToDraw(canvas, font, text, width), align);
}

void TextRightAligned(CReportCanvas& canvas, const PrintFont& font, int right, int y, std::string_view text)
{
    canvas.Text(font, right - canvas.TextWidth(font, text), y, text);
}

} // namespace mw
