#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mw {

// One face of a TrueType font file (outlines in a glyf table), read as the PDF writer needs it:
// the metrics it measures and places text with, and subsets of its glyphs to embed. Every
// offset is checked against the file, so a truncated or forged file is refused, never read past.
class CSfntFont final
{
public:
    // nullopt unless bytes hold a face faceIndex with TrueType outlines and every table the writer
    // reads (head, hhea, maxp, hmtx, loca, glyf) whole.
    [[nodiscard]] static std::optional<CSfntFont> Load(std::vector<std::uint8_t> bytes, unsigned faceIndex);

    [[nodiscard]] std::span<const std::uint8_t> Bytes() const { return m_bytes; }
    [[nodiscard]] unsigned FaceIndex() const { return m_faceIndex; }
    [[nodiscard]] int UnitsPerEm() const { return m_unitsPerEm; }
    [[nodiscard]] int GlyphCount() const { return m_glyphCount; }
    // The horizontal header's line metrics, in font units (descender negative).
    [[nodiscard]] int Ascender() const { return m_ascender; }
    [[nodiscard]] int Descender() const { return m_descender; }
    [[nodiscard]] int LineGap() const { return m_lineGap; }
    // OS/2 xAvgCharWidth, 0 where the face has none.
    [[nodiscard]] int AverageCharWidth() const { return m_averageCharWidth; }
    // Embedded bitmaps (EBLC, CBLC, bdat): such faces are measured otherwise by other renderers.
    [[nodiscard]] bool HasBitmaps() const { return m_hasBitmaps; }
    [[nodiscard]] bool IsBold() const { return m_bold; }
    [[nodiscard]] bool IsItalic() const { return m_italic; }
    // The head table's bounding box of all glyphs: xMin, yMin, xMax, yMax.
    [[nodiscard]] const std::int16_t (&Box() const)[4] { return m_box; }
    // post's italic angle in degrees.
    [[nodiscard]] double ItalicAngle() const { return m_italicAngle; }
    // The PostScript name (name ID 6), letters and digits only; "Font" where there is none.
    [[nodiscard]] const std::string& PostScriptName() const { return m_postScriptName; }

    // The advance width of a glyph in font units; glyphs past the metrics take the last one's.
    [[nodiscard]] int Advance(std::uint32_t glyph) const;

    // A font file of the glyphs given, in their order: glyph i of the subset is glyphs[i], which
    // must start with 0 (.notdef). Glyphs that composites are made of follow them. Holds what a
    // PDF reader needs to draw the glyphs (no character map: the document maps them itself).
    [[nodiscard]] std::vector<std::uint8_t> Subset(const std::vector<std::uint16_t>& glyphs) const;

private:
    struct Table final
    {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    CSfntFont() = default;
    [[nodiscard]] std::optional<Table> Find(std::uint32_t tag) const;
    [[nodiscard]] std::span<const std::uint8_t> Glyph(std::uint32_t glyph) const;

    std::vector<std::uint8_t> m_bytes;
    unsigned m_faceIndex = 0;
    std::vector<std::pair<std::uint32_t, Table>> m_tables;
    Table m_head, m_hhea, m_maxp, m_hmtx, m_loca, m_glyf;
    int m_unitsPerEm = 0;
    int m_glyphCount = 0;
    int m_longMetrics = 0;
    bool m_longLoca = false;
    int m_ascender = 0;
    int m_descender = 0;
    int m_lineGap = 0;
    int m_averageCharWidth = 0;
    bool m_hasBitmaps = false;
    bool m_bold = false;
    bool m_italic = false;
    std::int16_t m_box[4] = {};
    double m_italicAngle = 0;
    std::string m_postScriptName;
};

} // namespace mw
