/*
 * Reads one face of a TrueType file held in memory and writes a smaller font file of chosen
 * glyphs. Load walks the table directory, checks the sizes once and keeps offsets into m_bytes;
 * Advance, Glyph and Subset lean on those checks later. Subset gathers the glyphs and the parts
 * composites are built from, copies their outlines under new numbers, rebuilds the tables that
 * depend on the numbering and lays them out with fresh checksums. Numbers in the file are
 * big-endian, hence the small read and write helpers.
 */
#include "printing/sfnt_font.h"

#include <algorithm>
#include <map>

namespace mw {
namespace {

constexpr std::uint32_t Tag(const char (&name)[5])
{
    return (std::uint32_t(std::uint8_t(name[0])) << 24) | (std::uint32_t(std::uint8_t(name[1])) << 16) |
           (std::uint32_t(std::uint8_t(name[2])) << 8) | std::uint32_t(std::uint8_t(name[3]));
}

// Big-endian reads within a span; past its end they read 0, and callers check sizes first.
std::uint32_t U8(std::span<const std::uint8_t> d, std::size_t at)
{
    return at < d.size() ? d[at] : 0;
}
std::uint32_t U16(std::span<const std::uint8_t> d, std::size_t at)
{
    return (U8(d, at) << 8) | U8(d, at + 1);
}
std::int32_t S16(std::span<const std::uint8_t> d, std::size_t at)
{
    return static_cast<std::int16_t>(U16(d, at));
}
std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t at)
{
    return (U16(d, at) << 16) | U16(d, at + 2);
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, value >> 16);
    Put16(out, value & 0xFFFF);
}
void Set16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    out[at] = static_cast<std::uint8_t>(value >> 8);
    out[at + 1] = static_cast<std::uint8_t>(value);
}
void Set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    Set16(out, at, value >> 16);
    Set16(out, at + 2, value & 0xFFFF);
}

// Adds the data up as big-endian 32-bit words, wrapping on overflow. A last partial word counts as
// filled with zeros, since U8 gives 0 past the end, so a table sums the same with or without its
// padding: 00 00 00 01 80 gives 0x80000001.
std::uint32_t Checksum(std::span<const std::uint8_t> data)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < data.size(); i += 4)
        sum += (U8(data, i) << 24) | (U8(data, i + 1) << 16) | (U8(data, i + 2) << 8) | U8(data, i + 3);
    return sum;
}

// Composite glyph flags.
constexpr std::uint32_t kArgsAreWords = 0x0001;
constexpr std::uint32_t kHaveScale = 0x0008;
constexpr std::uint32_t kMoreComponents = 0x0020;
constexpr std::uint32_t kHaveXYScale = 0x0040;
constexpr std::uint32_t kHaveTwoByTwo = 0x0080;

// Calls visit(offset of the component's glyph index) for each component of a composite glyph;
// false when the glyph's data ends inside a component.
template <typename Visit> bool ForEachComponent(std::span<const std::uint8_t> glyph, Visit visit)
{
    std::size_t at = 10;
    for (;;) {
        if (at + 4 > glyph.size())
            return false;
        const std::uint32_t flags = U16(glyph, at);
        visit(at + 2);
        // Flags and index take 4 bytes, the two arguments 4 as words or 2 as bytes, and at most
        // one scale form is added: word arguments with a single scale make 4 + 4 + 2 = 10.
        at += 4 + ((flags & kArgsAreWords) != 0 ? 4 : 2);
        if ((flags & kHaveScale) != 0)
            at += 2;
        else if ((flags & kHaveXYScale) != 0)
            at += 4;
        else if ((flags & kHaveTwoByTwo) != 0)
            at += 8;
        // visit has already run for this component, so a caller that changes data has to undo it
        // on false, as Subset does by cutting its copy back.
        if (at > glyph.size())
            return false;
        if ((flags & kMoreComponents) == 0)
            return true;
    }
}

// A negative contour count marks a composite; an empty glyph has no header and is not one.
bool IsComposite(std::span<const std::uint8_t> glyph)
{
    return glyph.size() >= 10 && S16(glyph, 0) < 0;
}

// Takes the first record with name ID 6 that leaves at least one character after filtering;
// hyphens are kept besides letters and digits. Records whose string runs past the table are
// skipped.
std::string PostScriptNameOf(std::span<const std::uint8_t> name)
{
    std::string result;
    const std::uint32_t count = U16(name, 2);
    const std::uint32_t strings = U16(name, 4);
    for (std::uint32_t i = 0; i < count && result.empty(); ++i) {
        const std::size_t record = 6 + std::size_t(i) * 12;
        if (record + 12 > name.size())
            break;
        const std::uint32_t platform = U16(name, record);
        const std::uint32_t id = U16(name, record + 6);
        const std::uint32_t length = U16(name, record + 8);
        const std::size_t at = std::size_t(strings) + U16(name, record + 10);
        if (id != 6 || at + length > name.size())
            continue;
        // Windows and Unicode names are UTF-16BE; Macintosh ones are single bytes.
        const bool wide = platform == 0 || platform == 3;
        for (std::size_t c = 0; c < length; c += wide ? 2 : 1) {
            const std::uint32_t ch = wide ? U16(name, at + c) : U8(name, at + c);
            if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '-')
                result.push_back(static_cast<char>(ch));
        }
    }
    return result.empty() ? std::string("Font") : result;
}

} // namespace

// Checks from the outside in: directory, table bounds, table sizes, and last the counts those
// sizes must cover. A file too short for its header reads as zeros and fails the version test.
std::optional<CSfntFont> CSfntFont::Load(std::vector<std::uint8_t> bytes, unsigned faceIndex)
{
    CSfntFont font;
    font.m_bytes = std::move(bytes);
    font.m_faceIndex = faceIndex;
    const std::span<const std::uint8_t> d = font.m_bytes;
    std::size_t directory = 0;
    // In a collection the face count is at byte 8 and the directory offsets start at byte 12, so
    // face 2 has its offset at byte 20.
    if (U32(d, 0) == Tag("ttcf")) {
        if (faceIndex >= U32(d, 8) || 12 + std::size_t(faceIndex) * 4 + 4 > d.size())
            return std::nullopt;
        directory = U32(d, 12 + std::size_t(faceIndex) * 4);
    } else if (faceIndex != 0) {
        return std::nullopt;
    }
    // TrueType outlines only: 'OTTO' (CFF) faces are not for this writer.
    const std::uint32_t version = U32(d, directory);
    if (version != 0x00010000 && version != Tag("true"))
        return std::nullopt;
    const std::uint32_t tables = U16(d, directory + 4);
    if (directory + 12 + std::size_t(tables) * 16 > d.size())
        return std::nullopt;
    for (std::uint32_t i = 0; i < tables; ++i) {
        const std::size_t record = directory + 12 + std::size_t(i) * 16;
        const Table table{U32(d, record + 8), U32(d, record + 12)};
        if (std::size_t(table.offset) + table.length > d.size())
            return std::nullopt;
        font.m_tables.emplace_back(U32(d, record), table);
    }
    const auto need = [&](const char(&tag)[5], std::uint32_t least, Table& into) {
        const auto found = font.Find(Tag(tag));
        if (!found || found->length < least)
            return false;
        into = *found;
        return true;
    };
    // The least sizes reach past the last fixed field used: Subset copies 54 bytes of head and 36
    // of hhea without asking again. glyf may be empty, as in a font of blanks.
    if (!need("head", 54, font.m_head) || !need("hhea", 36, font.m_hhea) || !need("maxp", 6, font.m_maxp) ||
        !need("hmtx", 4, font.m_hmtx) || !need("loca", 2, font.m_loca) || !need("glyf", 0, font.m_glyf))
        return std::nullopt;

    const auto head = d.subspan(font.m_head.offset, font.m_head.length);
    const auto hhea = d.subspan(font.m_hhea.offset, font.m_hhea.length);
    font.m_unitsPerEm = static_cast<int>(U16(head, 18));
    for (int i = 0; i < 4; ++i)
        font.m_box[i] = static_cast<std::int16_t>(S16(head, 36 + 2 * static_cast<std::size_t>(i)));
    const std::uint32_t macStyle = U16(head, 44);
    font.m_longLoca = S16(head, 50) == 1;
    font.m_glyphCount = static_cast<int>(U16(d, font.m_maxp.offset + 4));
    font.m_ascender = S16(hhea, 4);
    font.m_descender = S16(hhea, 6);
    font.m_lineGap = S16(hhea, 8);
    font.m_longMetrics = static_cast<int>(U16(hhea, 34));
    // These limits carry the later reads. A nonzero m_longMetrics keeps the minus one in Advance
    // from wrapping, and loca needs one entry more than there are glyphs, because each glyph ends
    // where the next starts: 100 glyphs with short offsets need 101 * 2 = 202 bytes.
    if (font.m_unitsPerEm < 16 || font.m_unitsPerEm > 16384 || font.m_glyphCount == 0 ||
        font.m_longMetrics == 0 || font.m_longMetrics > font.m_glyphCount ||
        std::size_t(font.m_longMetrics) * 4 > font.m_hmtx.length ||
        (std::size_t(font.m_glyphCount) + 1) * (font.m_longLoca ? 4 : 2) > font.m_loca.length)
        return std::nullopt;

    font.m_bold = (macStyle & 1) != 0;
    font.m_italic = (macStyle & 2) != 0;
    if (const auto os2 = font.Find(Tag("OS/2")); os2 && os2->length >= 64) {
        const auto table = d.subspan(os2->offset, os2->length);
        font.m_averageCharWidth = S16(table, 2);
        const std::uint32_t selection = U16(table, 62);
        font.m_bold = (selection & 0x20) != 0;
        font.m_italic = (selection & 0x01) != 0;
    }
    if (const auto post = font.Find(Tag("post")); post && post->length >= 8)
        font.m_italicAngle = static_cast<std::int32_t>(U32(d, post->offset + 4)) / 65536.0;
    if (const auto name = font.Find(Tag("name")); name)
        font.m_postScriptName = PostScriptNameOf(d.subspan(name->offset, name->length));
    else
        font.m_postScriptName = "Font";
    font.m_hasBitmaps = font.Find(Tag("EBLC")) || font.Find(Tag("CBLC")) || font.Find(Tag("bdat"));
    return font;
}

std::optional<CSfntFont::Table> CSfntFont::Find(std::uint32_t tag) const
{
    for (const auto& [name, table] : m_tables) {
        if (name == tag)
            return table;
    }
    return std::nullopt;
}

// Each long metric is 4 bytes, the advance and then the left side bearing. With m_longMetrics 3,
// glyph 7 reads metric 2 at byte 8 of hmtx.
int CSfntFont::Advance(std::uint32_t glyph) const
{
    const std::uint32_t metric =
        std::min<std::uint32_t>(glyph, static_cast<std::uint32_t>(m_longMetrics) - 1);
    return static_cast<int>(U16(m_bytes, m_hmtx.offset + std::size_t(metric) * 4));
}

// A view into m_bytes, valid as long as they are. Empty for a number out of range, a glyph without
// an outline, or offsets that run backwards or past glyf.
std::span<const std::uint8_t> CSfntFont::Glyph(std::uint32_t glyph) const
{
    if (glyph >= static_cast<std::uint32_t>(m_glyphCount))
        return {};
    const std::span<const std::uint8_t> loca(m_bytes.data() + m_loca.offset, m_loca.length);
    // Short offsets are stored halved: entries 50 and 80 mean bytes 100 to 160, a glyph of 60
    // bytes.
    const std::uint32_t start =
        m_longLoca ? U32(loca, std::size_t(glyph) * 4) : U16(loca, std::size_t(glyph) * 2) * 2;
    const std::uint32_t end =
        m_longLoca ? U32(loca, std::size_t(glyph + 1) * 4) : U16(loca, std::size_t(glyph + 1) * 2) * 2;
    if (end <= start || end > m_glyf.length)
        return {};
    return {m_bytes.data() + m_glyf.offset + start, end - start};
}

std::vector<std::uint8_t> CSfntFont::Subset(const std::vector<std::uint16_t>& glyphs) const
{
    // The glyphs drawn, then the components of composites, each numbered once.
    std::vector<std::uint16_t> order = glyphs;
    // Old glyph number to new one. emplace keeps the first entry, so a component already listed is
    // not added twice: with 0, 36, 200 and a 200 made of 36 and 180, 36 stays 1 and 180 becomes 3.
    std::map<std::uint16_t, std::uint16_t> newIndex;
    for (std::size_t i = 0; i < order.size(); ++i)
        newIndex.emplace(order[i], static_cast<std::uint16_t>(i));
    // order grows during the loop, so components that are composites themselves are opened too.
    // The glyph view points into m_bytes and stays valid when order reallocates.
    for (std::size_t i = 0; i < order.size() && order.size() < 0xFFFF; ++i) {
        const auto glyph = Glyph(order[i]);
        if (!IsComposite(glyph))
            continue;
        (void)ForEachComponent(glyph, [&](std::size_t at) {
            const auto component = static_cast<std::uint16_t>(U16(glyph, at));
            if (newIndex.emplace(component, static_cast<std::uint16_t>(order.size())).second)
                order.push_back(component);
        });
    }
    const auto count = static_cast<std::uint32_t>(order.size());

    std::vector<std::uint8_t> glyf;
    std::vector<std::uint8_t> loca;
    std::vector<std::uint8_t> hmtx;
    for (const std::uint16_t old : order) {
        Put32(loca, static_cast<std::uint32_t>(glyf.size()));
        const auto glyph = Glyph(old);
        const std::size_t start = glyf.size();
        glyf.insert(glyf.end(), glyph.begin(), glyph.end());
        if (IsComposite(glyph)) {
            bool numbered = true;
            // Component numbers are read from the source and written to the copy, so a number
            // already replaced is not looked up again.
            const bool whole = ForEachComponent(glyph, [&](std::size_t at) {
                const auto component = newIndex.find(static_cast<std::uint16_t>(U16(glyph, at)));
                if (component == newIndex.end())
                    numbered = false;
                else
                    Set16(glyf, start + at, component->second);
            });
            if (!whole || !numbered)
                glyf.resize(start); // a broken composite draws nothing
        }
        while (glyf.size() % 4 != 0)
            glyf.push_back(0);
        // Every glyph gets a full metric, which is why hhea's metric count is set to count below.
        // The bearing is the outline's xMin, or 0 without an outline.
        Put16(hmtx, static_cast<std::uint32_t>(Advance(old)));
        Put16(hmtx, glyph.size() >= 10 ? static_cast<std::uint32_t>(S16(glyph, 2)) : 0);
    }
    Put32(loca, static_cast<std::uint32_t>(glyf.size()));

    const std::span<const std::uint8_t> d = m_bytes;
    std::vector<std::uint8_t> head(d.begin() + m_head.offset, d.begin() + m_head.offset + 54);
    Set32(head, 8, 0);  // checkSumAdjustment, set below
    Set16(head, 50, 1); // long offsets
    std::vector<std::uint8_t> hhea(d.begin() + m_hhea.offset, d.begin() + m_hhea.offset + 36);
    Set16(hhea, 34, count);
    std::vector<std::uint8_t> maxp(d.begin() + m_maxp.offset, d.begin() + m_maxp.offset + m_maxp.length);
    Set16(maxp, 4, count);
    std::vector<std::uint8_t> post;
    Put32(post, 0x00030000);
    for (int i = 0; i < 7; ++i)
        Put32(post, i == 0 ? static_cast<std::uint32_t>(m_italicAngle * 65536.0) : 0);

    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> out;
    const auto copy = [&](const char(&tag)[5]) {
        if (const auto table = Find(Tag(tag)); table)
            out.emplace_back(Tag(tag), std::vector<std::uint8_t>(d.begin() + table->offset,
                                                                 d.begin() + table->offset + table->length));
    };
    // No hinting programs: the pages are drawn at any scale from the outlines alone.
    copy("OS/2");
    out.emplace_back(Tag("glyf"), std::move(glyf));
    out.emplace_back(Tag("head"), std::move(head));
    out.emplace_back(Tag("hhea"), std::move(hhea));
    out.emplace_back(Tag("hmtx"), std::move(hmtx));
    out.emplace_back(Tag("loca"), std::move(loca));
    out.emplace_back(Tag("maxp"), std::move(maxp));
    out.emplace_back(Tag("post"), std::move(post));
    // The directory has to be in ascending tag order for readers that search it by halving.
    // Capitals sort first, so OS/2 leads.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<std::uint8_t> file;
    const auto tables = static_cast<std::uint32_t>(out.size());
    std::uint32_t power = 1;
    std::uint32_t log = 0;
    // Finds the largest power of two not above the table count, for the header's search fields: 8
    // tables give 128, 3 and 0, while 7 give 64, 2 and 48.
    while (power * 2 <= tables) {
        power *= 2;
        ++log;
    }
    Put32(file, 0x00010000);
    Put16(file, tables);
    Put16(file, power * 16);
    Put16(file, log);
    Put16(file, tables * 16 - power * 16);
    // With 8 tables the data starts at 12 + 128 = 140. The directory records the true length while
    // offset moves on by the padded one, 56 for the 54 bytes of head; the loop that appends the
    // data must pad the same way.
    std::uint32_t offset = 12 + tables * 16;
    std::size_t headAt = 0;
    for (const auto& [tag, data] : out) {
        Put32(file, tag);
        Put32(file, Checksum(data));
        Put32(file, offset);
        Put32(file, static_cast<std::uint32_t>(data.size()));
        if (tag == Tag("head"))
            headAt = offset;
        offset += static_cast<std::uint32_t>((data.size() + 3) & ~std::size_t(3));
    }
    for (const auto& [tag, data] : out) {
        file.insert(file.end(), data.begin(), data.end());
        while (file.size() % 4 != 0)
            file.push_back(0);
    }
    // Done last, over the finished file with the field still 0. The value written makes the whole
    // file add up to 0xB1B0AFBA, while head's directory entry keeps the sum taken with 0.
    Set32(file, headAt + 8, 0xB1B0AFBA - Checksum(file));
    return file;
}

} // namespace mw
