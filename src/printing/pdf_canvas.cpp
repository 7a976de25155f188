/*
 * Writes a PDF document as a run of bytes handed to a writer callback. Text, Line and Bar append
 * operators to the current page's content, and EndPage wraps, compresses and writes it, while each
 * face gathers the glyphs drawn in it across the pages. Finish must come last and once: it ends
 * the open page, writes the fonts now that their glyph lists are complete, then the fixed objects
 * and the table of offsets that BeginObject recorded. A font or text the canvas cannot set throws
 * QtCanvasNeeded, which the two functions at the end turn into nullopt.
 */
#include "printing/pdf_canvas.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>

#include <zlib.h>

#include "core/analysis/report_file.h"
#include "printing/print_face_match.h"

namespace mw {

// A face as the document embeds it: the glyphs drawn in it, numbered in the order of their first
// use (0 is .notdef), and the characters each stands for.
struct CPdfCanvas::Embedded final
{
    std::shared_ptr<const CSfntFont> font;
    // File path and face index, so that descriptions matched to the same face of the same file
    // share one embedding.
    std::string key;
    // Stays 0 until a page that draws in this face is ended; Finish leaves out faces still at 0.
    int object = 0; // the Type0 font
    // Its position in m_faces plus one, which is also the number in its /F name.
    int resource = 0;
    // From the font file's glyph number to the number used in the document, the reverse of glyphs.
    std::map<std::uint16_t, int> cids;
    // The index here is the number used in the document. This list and characters grow together,
    // and slot 0 is taken, so the first glyph drawn gets 1.
    std::vector<std::uint16_t> glyphs{0};
    std::vector<std::u32string> characters{std::u32string()};
};

// A face at one size and style. Descriptions that differ only in height have a MadeFont each but
// point to the same Embedded, so their glyphs go into one subset.
struct CPdfCanvas::MadeFont final
{
    PrintFont font;
    std::unique_ptr<CTextFace> face;
    // Owned by m_faces, which holds its entries by pointer and removes none, so this stays valid
    // as faces are added.
    Embedded* embedded = nullptr;
    // Texts shaped before: the layouts measure most of them first, then draw them.
    std::unordered_map<std::string, ShapedText, StringHash, std::equal_to<>> shaped;
};

namespace {

// The shortest decimal of value / 64, which is exact in six places.
void AppendFixed(std::string& out, std::int64_t value)
{
    // The sign goes first because the remainder of a negative value is negative and would not give
    // digits. For example, -96 becomes a minus and 96, then 1 and 32 * 15625 = 500000, so "-1.5".
    if (value < 0) {
        out.push_back('-');
        value = -value;
    }
    char digits[24];
    const auto whole = std::to_chars(digits, digits + sizeof digits, value / 64);
    out.append(digits, whole.ptr);
    // 1/64 is exactly 0.015625, so whole numbers do and nothing is rounded.
    std::int64_t fraction = (value % 64) * 15625; // millionths
    if (fraction == 0)
        return;
    out.push_back('.');
    char places[6];
    // Filled from the right over all six places, which keeps leading zeros: 15625 becomes 015625.
    for (int i = 5; i >= 0; --i) {
        places[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    int end = 6;
    // The fraction is not zero here, so a digit other than 0 stops the loop.
    while (places[end - 1] == '0')
        --end;
    out.append(places, static_cast<std::size_t>(end));
}

void AppendInt(std::string& out, std::int64_t value)
{
    char digits[24];
    // Twenty-four characters hold any 64-bit value with its sign, so the conversion cannot run out
    // of room.
    const auto end = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end.ptr);
}

// Six decimal places at most, trailing zeros dropped.
void AppendReal(std::string& out, double value)
{
    char text[48];
    const int length = std::snprintf(text, sizeof text, "%.6f", value);
    // The format always writes a fraction, so trimming stops at the point at the latest: 0.240000
    // becomes 0.24, and 100.000000 becomes 100 with its own zeros kept.
    int end = length;
    while (end > 0 && text[end - 1] == '0')
        --end;
    if (end > 0 && text[end - 1] == '.')
        --end;
    out.append(text, static_cast<std::size_t>(end));
}

// Exactly four digits, from the low 16 bits: 26 gives 001A.
void AppendHex4(std::string& out, std::uint32_t value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(kHex[(value >> shift) & 0xF]);
}

// Characters as UTF-16BE hex, as text strings and character maps give them.
void AppendUtf16Hex(std::string& out, const std::u32string& text)
{
    for (const char32_t c : text) {
        // A character past the 16-bit range takes a surrogate pair. U+1F600 leaves 0xF600, whose
        // upper bits 0x3D give D83D and whose low ten bits 0x200 give DE00.
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            AppendHex4(out, 0xD800 + (v >> 10));
            AppendHex4(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendHex4(out, c);
        }
    }
}

// One compressor for every stream of the process: setting one up costs more than compressing a
// page.
std::string Deflate(std::string_view data)
{
    // Made on the first call and kept until the process ends. Every call works in this one state,
    // so two calls must not overlap.
    static z_stream* const stream = [] {
        auto* made = new z_stream{};
        if (deflateInit(made, Z_BEST_SPEED) != Z_OK)
            throw std::bad_alloc();
        return made;
    }();
    // Starts a new, independent stream while keeping the memory already allocated.
    if (deflateReset(stream) != Z_OK)
        throw std::bad_alloc();
    // deflateBound gives the worst case, so a single deflate call can finish; any result but
    // Z_STREAM_END is then an error.
    std::string out(deflateBound(stream, static_cast<uLong>(data.size())), '\0');
    // zlib's input pointer is not const, but deflate only reads through it.
    stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream->avail_in = static_cast<uInt>(data.size());
    stream->next_out = reinterpret_cast<Bytef*>(out.data());
    stream->avail_out = static_cast<uInt>(out.size());
    if (deflate(stream, Z_FINISH) != Z_STREAM_END)
        throw std::bad_alloc();
    // What is left of avail_out was not used and is cut off.
    out.resize(out.size() - stream->avail_out);
    return out;
}

std::optional<std::vector<std::uint8_t>> ReadFontFile(const std::string& path)
{
    // Font files are small; a face past this size is left to Qt. A file that changes size while
    // it is read is read as far as it goes and checked like any other.
    constexpr long kLargest = 64L << 20;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    // An empty file is turned down like one that is too large, and the position must be back at
    // the start before reading.
    if (size > 0 && size <= kLargest && std::fseek(file, 0, SEEK_SET) == 0) {
        bytes.resize(static_cast<std::size_t>(size));
        // Shrinks to what was really read, which may be less than the size found.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    } else {
        size = -1;
    }
    std::fclose(file);
    if (size < 0)
        return std::nullopt;
    return bytes;
}

int Pixels(int points, int dpi)
{
    // At 300 dots per inch, 595 points are 2479.17 pixels, so 2479, and 842 points are 3508.
    return static_cast<int>(std::lround(points * static_cast<double>(dpi) / 72.0));
}

// A six-letter subset tag that differs with the glyphs chosen.
std::string SubsetTag(const std::vector<std::uint16_t>& glyphs, int resource)
{
    // The face's number goes into the seed, so two faces with the same glyph numbers start from
    // different hashes.
    std::uint32_t hash = 2166136261u ^ static_cast<std::uint32_t>(resource);
    for (const std::uint16_t glyph : glyphs)
        hash = (hash ^ glyph) * 16777619u;
    std::string tag;
    // Takes the hash apart in base 26, one letter for each remainder.
    for (int i = 0; i < 6; ++i) {
        tag.push_back(static_cast<char>('A' + hash % 26));
        hash /= 26;
    }
    return tag;
}

} // namespace

// The setup is copied, but write is kept by reference and must outlive the canvas. It has to be
// ready for bytes at once, since the header is written from here.
CPdfCanvas::CPdfCanvas(const DirectPdfSetup& setup, const ContentWrite& write)
    : m_setup(setup), m_write(write), m_language(ShapingLanguage())
{
    m_page = {Pixels(setup.widthPoints, setup.dotsPerInch), Pixels(setup.heightPoints, setup.dotsPerInch),
              setup.dotsPerInch, setup.dotsPerInch};
    // Object 1 is the catalog, 2 the page tree, 3 the document's information.
    m_objects.resize(3);
    // The four bytes above 127 mark the file as binary for tools that look at its start. Going
    // through Write counts them, so the first object begins at offset 15.
    Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

// Defined here because Embedded and MadeFont, which the members delete, are complete only in this
// file.
CPdfCanvas::~CPdfCanvas() = default;

PageArea CPdfCanvas::Page() const
{
    return m_page;
}

// Looks at the last font used, then at those already made, and only then matches a face and loads
// its file. Each failure throws before the font is added to m_fonts, so whatever is found there
// can be used as it is.
CPdfCanvas::MadeFont& CPdfCanvas::Made(const PrintFont& font) const
{
    if (m_last != nullptr && m_last->font == font)
        return *m_last;
    for (const auto& made : m_fonts) {
        if (made->font == font) {
            m_last = made.get();
            return *m_last;
        }
    }
    const auto file = MatchPrintFace(font);
    if (!file)
        throw QtCanvasNeeded{};
    const std::string key = file->path + '\n' + std::to_string(file->index);
    Embedded* embedded = nullptr;
    for (const auto& face : m_faces) {
        if (face->key == key)
            embedded = face.get();
    }
    if (embedded == nullptr) {
        auto bytes = ReadFontFile(file->path);
        if (!bytes)
            throw QtCanvasNeeded{};
        auto loaded = CSfntFont::Load(std::move(*bytes), file->index);
        if (!loaded)
            throw QtCanvasNeeded{};
        auto face = std::make_unique<Embedded>();
        face->font = std::make_shared<const CSfntFont>(std::move(*loaded));
        face->key = key;
        // Taken before the push, so the face will sit at resource - 1, where EndPage looks it up.
        face->resource = static_cast<int>(m_faces.size()) + 1;
        embedded = face.get();
        m_faces.push_back(std::move(face));
    }
    const CSfntFont& sfnt = *embedded->font;
    // Qt makes up a bold or a slant that the face lacks; that is left to it.
    if ((font.weight >= 700 && !sfnt.IsBold()) || (font.italic && !sfnt.IsItalic()))
        throw QtCanvasNeeded{};
    const int pixels = std::max(1, font.height);
    auto made = std::make_unique<MadeFont>();
    made->font = font;
    // The size goes in as pixels and also as points: 50 pixels at 300 dots per inch are 12 points.
    made->face =
        std::make_unique<CTextFace>(embedded->font, pixels, pixels * 72.0 / m_setup.dotsPerInch, m_language);
    if (!made->face->Measurable())
        throw QtCanvasNeeded{};
    made->embedded = embedded;
    m_fonts.push_back(std::move(made));
    m_last = m_fonts.back().get();
    return *m_last;
}

FontMeasure CPdfCanvas::Measure(const PrintFont& font) const
{
    return Made(font).face->Measure();
}

// Shapes a text once per font and keeps the result under its bytes. The reference stays valid
// until a later call for the same font empties the table; adding entries does not move those
// already there.
const ShapedText& CPdfCanvas::Shaped(MadeFont& made, std::string_view text) const
{
    if (const auto known = made.shaped.find(text); known != made.shaped.end())
        return known->second;
    auto shaped = made.face->Shape(text);
    if (!shaped)
        throw QtCanvasNeeded{};
    // Emptied before the new entry goes in, so the result returned below is never the one thrown
    // away.
    if (made.shaped.size() >= kMaxKeptTexts)
        made.shaped.clear();
    return made.shaped.emplace(std::string(text), std::move(*shaped)).first->second;
}

int CPdfCanvas::TextWidth(const PrintFont& font, std::string_view text) const
{
    // As qRound of the advance in pixels.
    const double real = static_cast<double>(Shaped(Made(font), text).advance) / 64.0;
    // The advance is in 1/64 pixel: 1000 is 15.625 pixels and gives 16.
    return static_cast<int>(std::floor(real + 0.5));
}

// Returns the number a glyph has in the document and gives it one on first use. The characters are
// taken from that first use only; a later use in another cluster keeps them.
int CPdfCanvas::AddGlyph(Embedded& face, const ShapedText& text, std::size_t index) const
{
    const ShapedGlyph& glyph = text.glyphs[index];
    // The candidate number is the list's present size. A glyph already known leaves the map as it
    // was and returns its old number.
    const auto [at, added] = face.cids.emplace(glyph.glyph, static_cast<int>(face.glyphs.size()));
    if (added) {
        face.glyphs.push_back(glyph.glyph);
        // The characters of its cluster; the glyphs after the first of a cluster stand for none.
        std::uint32_t end = static_cast<std::uint32_t>(text.characters.size());
        for (std::size_t next = index + 1; next < text.glyphs.size(); ++next) {
            if (text.glyphs[next].cluster != glyph.cluster) {
                // With this cluster at 2 and the next at 4, characters 2 and 3 belong to the
                // glyph. In right-to-left text the next cluster may lie before this one; the
                // maximum then makes the length 0 instead of letting the unsigned subtraction
                // wrap.
                end = std::max(text.glyphs[next].cluster, glyph.cluster);
                break;
            }
        }
        const bool first = index == 0 || text.glyphs[index - 1].cluster != glyph.cluster;
        face.characters.push_back(first ? text.characters.substr(glyph.cluster, end - glyph.cluster)
                                        : std::u32string());
    }
    return at->second;
}

void CPdfCanvas::Text(const PrintFont& font, int x, int y, std::string_view text)
{
    MadeFont& made = Made(font);
    // The pointer holds through the loop because nothing there shapes another text.
    const ShapedText* const shaped = &Shaped(made, text);
    // A text without glyphs leaves the page alone, so its font is not listed as used either.
    if (shaped->glyphs.empty())
        return;
    Embedded& face = *made.embedded;
    // Each face is listed once per page, whatever sizes it is drawn in; EndPage builds the page's
    // font resources from this list.
    if (std::find(m_pageFonts.begin(), m_pageFonts.end(), face.resource) == m_pageFonts.end())
        m_pageFonts.push_back(face.resource);
    m_content += "BT\n/F";
    AppendInt(m_content, face.resource);
    m_content.push_back(' ');
    AppendInt(m_content, made.face->PixelSize());
    // The page's matrix makes y run downwards, which would turn the letters upside down; the -1
    // here turns them back.
    m_content += " Tf 1 0 0 -1 0 0 Tm\n";
    // Each glyph where the Qt canvas puts it, on 1/64 pixel; text space runs upwards.
    const std::int64_t originX = std::int64_t(x) * 64;
    const std::int64_t baseline = (std::int64_t(y) + made.face->Ascent()) * 64;
    // Td moves relative to the start of the previous move. Starting from 0, 0 makes the first move
    // carry the full position, and the later ones only the difference.
    std::int64_t lastX = 0;
    std::int64_t lastY = 0;
    for (std::size_t i = 0; i < shaped->glyphs.size(); ++i) {
        const std::int64_t gx = originX + shaped->glyphs[i].x;
        const std::int64_t gy = baseline + shaped->glyphs[i].y;
        // The differences are taken between whole 1/64 positions, so no rounding error builds up
        // along the text.
        AppendFixed(m_content, gx - lastX);
        m_content.push_back(' ');
        // The operands are swapped because text space runs the other way: a baseline at pixel 140
        // is written as -140.
        AppendFixed(m_content, lastY - gy);
        m_content += " Td <";
        // The fonts use Identity-H, where each code is two bytes, hence always four digits.
        AppendHex4(m_content, static_cast<std::uint32_t>(AddGlyph(face, *shaped, i)));
        m_content += "> Tj\n";
        lastX = gx;
        lastY = gy;
    }
    m_content += "ET\n";
}

void CPdfCanvas::Line(int x1, int y1, int x2, int y2)
{
    // Width, square ends and black come from the operators EndPage puts at the head of the page.
    AppendInt(m_content, x1);
    m_content.push_back(' ');
    AppendInt(m_content, y1);
    m_content += " m ";
    AppendInt(m_content, x2);
    m_content.push_back(' ');
    AppendInt(m_content, y2);
    m_content += " l S\n";
}

void CPdfCanvas::Bar(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    AppendInt(m_content, left);
    m_content.push_back(' ');
    AppendInt(m_content, top);
    m_content.push_back(' ');
    // The operator takes a width and a height, so right and bottom are exclusive, as in the Qt
    // canvas: 10 to 13 is 3 wide.
    AppendInt(m_content, right - left);
    m_content.push_back(' ');
    AppendInt(m_content, bottom - top);
    m_content += " re f\n";
}

void CPdfCanvas::NewPage()
{
    // Only ends the current page; the next one starts with the first thing drawn. Finish ends a
    // page too, so a call after the last page would add an empty one.
    EndPage();
}

void CPdfCanvas::Write(std::string_view bytes)
{
    // The offset counts on after a failure, but nothing more is handed over, and the first error
    // is kept for Finish to return.
    m_offset += bytes.size();
    if (m_error == 0)
        m_error = m_write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Reserves a number so that other objects can refer to it before it is written. Its offset stays 0
// until BeginObject, so each number reserved must be begun before Finish writes the table.
int CPdfCanvas::NewObject()
{
    m_objects.push_back(0);
    return static_cast<int>(m_objects.size());
}

void CPdfCanvas::BeginObject(int number)
{
    // Records where the object's first byte will be, so the head must be the very next thing
    // written.
    m_objects[static_cast<std::size_t>(number) - 1] = m_offset;
    std::string head;
    AppendInt(head, number);
    head += " 0 obj\n";
    Write(head);
}

// The dictionary argument holds further entries and brings its own leading space. The body is
// packed first because its final length stands ahead of it.
void CPdfCanvas::WriteStream(int number, std::string_view dictionary, std::string_view data, bool compress)
{
    BeginObject(number);
    const std::string packed = compress ? Deflate(data) : std::string();
    const std::string_view body = compress ? std::string_view(packed) : data;
    std::string head = "<< /Length ";
    AppendInt(head, static_cast<std::int64_t>(body.size()));
    if (compress)
        head += " /Filter /FlateDecode";
    head += dictionary;
    head += " >>\nstream\n";
    Write(head);
    Write(body);
    // The line break before endstream is not part of the length.
    Write("\nendstream\nendobj\n");
}

void CPdfCanvas::EndPage()
{
    // Device pixels from the top left, as the layout draws; lines one pixel wide, square ends.
    std::string content;
    // At 300 dots per inch the scale is 0.24, with y reversed and moved up by the page height:
    // pixel row 0 lands at 842 points, row 3508 at 0.08.
    AppendReal(content, 72.0 / m_setup.dotsPerInch);
    content += " 0 0 ";
    AppendReal(content, -72.0 / m_setup.dotsPerInch);
    content += " 0 ";
    AppendInt(content, m_setup.heightPoints);
    content += " cm\n1 w 2 J 2 j\n0 g 0 G\n";
    content += m_content;
    m_content.clear();
    const int contents = NewObject();
    WriteStream(contents, "", content, true);

    const int page = NewObject();
    // Finish lists the pages in this order, which is the order they are shown in.
    m_pages.push_back(page);
    BeginObject(page);
    std::string object = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    AppendInt(object, m_setup.widthPoints);
    object.push_back(' ');
    AppendInt(object, m_setup.heightPoints);
    object += "] /Resources << /Font <<";
    for (const int resource : m_pageFonts) {
        Embedded& face = *m_faces[static_cast<std::size_t>(resource) - 1];
        // The first page that uses the face reserves the number; later pages refer to the same
        // one, and the font itself follows in Finish.
        if (face.object == 0)
            face.object = NewObject();
        object += " /F";
        AppendInt(object, resource);
        object.push_back(' ');
        AppendInt(object, face.object);
        object += " 0 R";
    }
    object += " >> >> /Contents ";
    AppendInt(object, contents);
    object += " 0 R >>\nendobj\n";
    Write(object);
    m_pageFonts.clear();
}

// Writes five objects that refer to each other by number: the Type0 font, its CIDFont, the
// descriptor, the font file and the map back to characters. A glyph added afterwards would be
// missing from all of them.
void CPdfCanvas::WriteFont(Embedded& face)
{
    const CSfntFont& font = *face.font;
    // PDF gives glyph measures in thousandths of the em: with 2048 units per em, an advance of
    // 1024 becomes 500.
    const double unit = 1000.0 / font.UnitsPerEm();
    // The same tagged name must stand in the Type0 font, the CIDFont and the descriptor.
    const std::string name = SubsetTag(face.glyphs, face.resource) + '+' + font.PostScriptName();
    const int cidFont = NewObject();
    const int descriptor = NewObject();
    const int file = NewObject();
    const int toUnicode = NewObject();

    BeginObject(face.object);
    std::string object =
        "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [";
    AppendInt(object, cidFont);
    object += " 0 R] /ToUnicode ";
    AppendInt(object, toUnicode);
    object += " 0 R >>\nendobj\n";
    Write(object);

    BeginObject(cidFont);
    object = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
             " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
    AppendInt(object, descriptor);
    // The identity map needs glyph i of the subset to be entry i of the face's list; the widths
    // follow in that same order from 0.
    object += " 0 R /CIDToGIDMap /Identity /W [0 [";
    for (std::size_t i = 0; i < face.glyphs.size(); ++i) {
        if (i != 0)
            object.push_back(i % 16 == 0 ? '\n' : ' ');
        AppendInt(object, std::lround(font.Advance(face.glyphs[i]) * unit));
    }
    object += "]] >>\nendobj\n";
    Write(object);

    BeginObject(descriptor);
    object = "<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [";
    for (int i = 0; i < 4; ++i) {
        if (i != 0)
            object.push_back(' ');
        AppendReal(object, font.Box()[i] * unit);
    }
    object += "] /ItalicAngle ";
    AppendReal(object, font.ItalicAngle());
    object += " /Ascent ";
    AppendReal(object, font.Ascender() * unit);
    object += " /Descent ";
    AppendReal(object, font.Descender() * unit);
    object += " /CapHeight ";
    AppendReal(object, font.Ascender() * unit);
    object += " /StemV 80 /FontFile2 ";
    AppendInt(object, file);
    object += " 0 R >>\nendobj\n";
    Write(object);

    const std::vector<std::uint8_t> subset = font.Subset(face.glyphs);
    const std::string_view subsetBytes(reinterpret_cast<const char*>(subset.data()), subset.size());
    // Length1 is the size of the font program unpacked, here the same as the stream's own length.
    std::string length1 = " /Length1 ";
    AppendInt(length1, static_cast<std::int64_t>(subset.size()));
    // A subset is a few kilobytes that compress by a third at most: stored as it is.
    WriteStream(file, length1, subsetBytes, false);

    std::string cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::size_t> mapped;
    // Starts after .notdef and leaves out numbers without characters, such as the later glyphs of
    // a cluster.
    for (std::size_t cid = 1; cid < face.characters.size(); ++cid) {
        if (!face.characters[cid].empty())
            mapped.push_back(cid);
    }
    // A bfchar block may hold at most 100 entries: 250 are written as 100, 100 and 50.
    for (std::size_t at = 0; at < mapped.size(); at += 100) {
        const std::size_t count = std::min<std::size_t>(100, mapped.size() - at);
        AppendInt(cmap, static_cast<std::int64_t>(count));
        cmap += " beginbfchar\n";
        for (std::size_t i = at; i < at + count; ++i) {
            cmap.push_back('<');
            AppendHex4(cmap, static_cast<std::uint32_t>(mapped[i]));
            cmap += "> <";
            // One glyph may stand for several characters: a ligature of f and i gives 00660069, so
            // copied text gets both letters.
            AppendUtf16Hex(cmap, face.characters[mapped[i]]);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    WriteStream(toUnicode, "", cmap, true);
}

int CPdfCanvas::Finish()
{
    EndPage();
    // A face that was only measured has no object number, and no page refers to it.
    for (const auto& face : m_faces) {
        if (face->object != 0)
            WriteFont(*face);
    }
    // The three fixed numbers come last because the page list is complete only now; readers find
    // them by offset, so their place in the file does not matter.
    BeginObject(1);
    Write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    BeginObject(2);
    std::string object = "<< /Type /Pages /Count ";
    AppendInt(object, static_cast<std::int64_t>(m_pages.size()));
    object += " /Kids [";
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        object += i % 10 == 0 ? "\n" : " ";
        AppendInt(object, m_pages[i]);
        object += " 0 R";
    }
    object += "] >>\nendobj\n";
    Write(object);
    BeginObject(3);
    std::u32string title;
    for (const unsigned char c : m_setup.title)
        title.push_back(c < 0x80 ? c : 0xFFFD);
    // FEFF is the byte order mark that tells readers the string is UTF-16BE.
    object = "<< /Title <FEFF";
    AppendUtf16Hex(object, title);
    object += "> /Creator (Mealwright) /Producer (Mealwright) >>\nendobj\n";
    Write(object);

    // Taken before the table is written, because startxref must give the position of the word xref
    // itself.
    const std::uint64_t xref = m_offset;
    std::string table = "xref\n0 ";
    // One more than the objects, for entry 0, the head of the free list.
    AppendInt(table, static_cast<std::int64_t>(m_objects.size()) + 1);
    table += "\n0000000000 65535 f \n";
    for (const std::uint64_t offset : m_objects) {
        // Twenty bytes and the terminator. Readers find an entry by multiplying, so each must be
        // exactly this long; ten digits hold offsets below 10,000,000,000.
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
        table += entry;
    }
    table += "trailer\n<< /Size ";
    AppendInt(table, static_cast<std::int64_t>(m_objects.size()) + 1);
    table += " /Root 1 0 R /Info 3 0 R >>\nstartxref\n";
    AppendInt(table, static_cast<std::int64_t>(xref));
    table += "\n%%EOF\n";
    Write(table);
    return m_error;
}

std::optional<std::vector<std::uint8_t>> RenderDirectPdf(const DirectPdfSetup& setup,
                                                         const std::function<void(CReportCanvas&)>& draw)
{
    std::vector<std::uint8_t> bytes;
    // A named object rather than a temporary, since the canvas keeps a reference to it. It always
    // returns 0, which is why the result of Finish can be ignored.
    const ContentWrite write = [&bytes](std::span<const std::uint8_t> data) {
        bytes.insert(bytes.end(), data.begin(), data.end());
        return 0;
    };
    try {
        CPdfCanvas canvas(setup, write);
        draw(canvas);
        (void)canvas.Finish();
    } catch (const QtCanvasNeeded&) {
        // The bytes gathered so far go with the local vector.
        return std::nullopt;
    }
    return bytes;
}

std::optional<Status> WriteDirectPdf(const std::filesystem::path& path, const DirectPdfSetup& setup,
                                     const std::function<void(CReportCanvas&)>& draw)
{
    // Tells a fallback to Qt from a real write error, since both reach WriteReportFile as an error
    // code.
    bool needsQt = false;
    Status written = WriteReportFile(path, [&](const ContentWrite& write) {
        // Caught inside the callback so that WriteReportFile sees a failed write and not an
        // exception. draw may have run part of the way by then, so it must bear being run again on
        // another canvas.
        try {
            CPdfCanvas canvas(setup, write);
            draw(canvas);
            return canvas.Finish();
        } catch (const QtCanvasNeeded&) {
            needsQt = true;
            return ECANCELED;
        }
    });
    if (needsQt)
        return std::nullopt;
    return written;
}

} // namespace mw
