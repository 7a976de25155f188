#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/report_canvas.h"
#include "printing/sfnt_font.h"

struct hb_font_t;
struct hb_buffer_t;

namespace mw {

// A glyph of a shaped text: its position from the text's origin on the baseline, in 1/64 pixel.
struct ShapedGlyph final
{
    std::uint16_t glyph = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The characters it stands for: from cluster up to the next glyph's (or the text's end).
    std::uint32_t cluster = 0;
};

// A text laid out in one face: its glyphs and its advance, in 1/64 pixel.
struct ShapedText final
{
    std::u32string characters;
    std::vector<ShapedGlyph> glyphs;
    std::int64_t advance = 0;
};

// One face at one pixel size, measured and shaped the way the Qt canvas measures and draws it,
// so that both lay a report out alike: line metrics from the horizontal header, advances
// unhinted at the size's scale in 1/64 pixel, kerning and ligatures by HarfBuzz's OpenType
// shaping, text widths rounded to whole pixels once for the whole text.
class CTextFace final
{
public:
    // pointSize is what HarfBuzz is told the size is (pixels at the page's resolution in points);
    // language the shaping language.
    CTextFace(std::shared_ptr<const CSfntFont> font, int pixelSize, double pointSize,
              const std::string& language);
    CTextFace(const CTextFace&) = delete;
    CTextFace& operator=(const CTextFace&) = delete;
    ~CTextFace();

    [[nodiscard]] const CSfntFont& Font() const { return *m_font; }
    [[nodiscard]] const std::shared_ptr<const CSfntFont>& SharedFont() const { return m_font; }
    [[nodiscard]] int PixelSize() const { return m_pixelSize; }
    // Ascent in whole pixels: where a line's baseline lies below its top.
    [[nodiscard]] int Ascent() const { return m_ascent; }
    [[nodiscard]] FontMeasure Measure() const { return m_measure; }

    // The glyphs of a UTF-8 text; nullopt when it holds a character this face cannot set as the Qt
    // canvas would (one outside the Latin letters, digits and signs, or one the face lacks).
    [[nodiscard]] std::optional<ShapedText> Shape(std::string_view text) const;

    // False when the face's metrics are not the kind the Qt canvas reads as this face does.
    [[nodiscard]] bool Measurable() const { return m_measurable; }

private:
    std::shared_ptr<const CSfntFont> m_font;
    int m_pixelSize = 0;
    int m_ascent = 0;
    FontMeasure m_measure;
    bool m_measurable = false;
    std::int64_t m_scale = 0; // 16.16 font units to 26.6 pixels, as FreeType scales them
    hb_font_t* m_parent = nullptr;
    hb_font_t* m_hb = nullptr;
    hb_buffer_t* m_buffer = nullptr;

    friend struct TextFaceAccess;
};

// The language text is shaped in: the process's character locale as Qt sets it up (the
// environment's, with UTF-8 for its encoding).
[[nodiscard]] std::string ShapingLanguage();

} // namespace mw
