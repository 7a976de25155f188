/*
 * Measures and shapes text in one TrueType face at one pixel size with HarfBuzz, following the
 * rounding of Qt and FreeType. The constructor works out the line metrics and builds a HarfBuzz
 * font whose glyph advances come from TextFaceAccess. Shape then turns UTF-8 text into glyphs with
 * positions in 1/64 pixel, or gives nullopt for text it does not take on. ShapingLanguage finds
 * the locale name of the environment, in a form the constructor's language can take.
 */
#include "printing/text_face.h"

#include <clocale>
#include <cmath>
#include <cstring>
#include <langinfo.h>

#include <hb-ot.h>
#include <hb.h>

#include "core/strings/utf8.h"

namespace mw {

struct TextFaceAccess final
{
    static hb_position_t Advance(hb_font_t*, void* data, hb_codepoint_t glyph, void*)
    {
        const auto& face = *static_cast<const CTextFace*>(data);
        // FreeType's unhinted advance: font units times the 16.16 scale, rounded to 16.16
        // pixels, then cut to 26.6.
        const std::int64_t units = face.Font().Advance(glyph);
        // At 16 pixels and 2048 units per em m_scale is 32768; 1229 units give 629248 here, and
        // the shift by 10 cuts 614.5 to 614, about 9.59 pixels.
        const std::int64_t linear = (units * face.m_scale + 32) / 64;
        return static_cast<hb_position_t>(linear >> 10);
    }
};

namespace {

// FreeType's 16.16 division, rounded.
std::int64_t DivFix(std::int64_t a, std::int64_t b)
{
    return (a * 65536 + b / 2) / b;
}

// Qt's conversion of a real to 1/64 units: cut towards zero.
std::int64_t FromReal(double value)
{
    return static_cast<std::int64_t>(value * 64.0);
}

// Qt's rounding of 1/64 units to whole ones, as qRound of the real.
int Round64(std::int64_t value)
{
    const double real = static_cast<double>(value) / 64.0;
    return static_cast<int>(real >= 0.0 ? std::floor(real + 0.5) : std::ceil(real - 0.5));
}

// The characters set here as the Qt canvas sets them: Latin letters, digits, signs, dashes,
// quotation marks and currency signs, all of them one script run there; no controls, soft
// hyphen, invisible or direction marks, separators or anything that combines. Anything else
// goes to the Qt canvas.
bool Settable(char32_t c)
{
    // Starting at 0x2010 leaves out the zero-width characters and direction marks just below it;
    // the gap from 0x2028 to 0x202F leaves out the line and paragraph separators and the embedding
    // controls.
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0x17F && c != 0xAD) ||
           (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x20A0 && c <= 0x20C0);
}

bool IsLatinLetter(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0xAA || c == 0xBA ||
           (c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7);
}

// One table shared by all faces, made at first use and kept to the end. It overrides the
// horizontal advance alone; other callbacks come from the parent font.
hb_font_funcs_t* AdvanceFuncs()
{
    static hb_font_funcs_t* const funcs = [] {
        hb_font_funcs_t* made = hb_font_funcs_create();
        hb_font_funcs_set_glyph_h_advance_func(made, &TextFaceAccess::Advance, nullptr, nullptr);
        hb_font_funcs_make_immutable(made);
        return made;
    }();
    return funcs;
}

} // namespace

std::string ShapingLanguage()
{
    // As Qt's application start does: the environment's locale, its character set made UTF-8
    // where it is another. The program's own locale is left as it was.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string returned.
    const std::string saved = previous != nullptr ? previous : "C";
    std::string name;
    if (const char* set = std::setlocale(LC_ALL, ""); set != nullptr) {
        const char* ctype = std::setlocale(LC_CTYPE, nullptr);
        name = ctype != nullptr ? ctype : "C";
        const char* codeset = nl_langinfo(CODESET);
        if (strcasecmp(codeset, "UTF-8") != 0 && strcasecmp(codeset, "utf8") != 0) {
            std::string utf8 = name.substr(0, name.find_first_of(".@")) + ".UTF-8";
            const char* made = std::setlocale(LC_CTYPE, utf8.c_str());
            if (made == nullptr)
                made = std::setlocale(LC_CTYPE, "C.UTF-8");
            if (made == nullptr)
                made = std::setlocale(LC_CTYPE, "UTF-8");
            name = made != nullptr ? made : name;
        }
    } else {
        name = "C";
    }
    std::setlocale(LC_ALL, saved.c_str());
    return name;
}

CTextFace::CTextFace(std::shared_ptr<const CSfntFont> font, int pixelSize, double pointSize,
                     const std::string& language)
    : m_font(std::move(font)), m_pixelSize(pixelSize)
{
    const CSfntFont& f = *m_font;
    const double em = f.UnitsPerEm();
    m_scale = DivFix(std::int64_t(pixelSize) * 64, f.UnitsPerEm());
    const std::int64_t ascent = FromReal(f.Ascender() * pixelSize / em);
    const std::int64_t descent = -FromReal(f.Descender() * pixelSize / em);
    const std::int64_t leading = FromReal(f.LineGap() * pixelSize / em);
    m_ascent = Round64(ascent);
    // Ascent and descent are rounded apart and then added, so 10.4 and 3.4 pixels give 10 + 3 =
    // 13, not the 14 of the rounded sum.
    m_measure.height = m_ascent + Round64(descent);
    m_measure.externalLeading = Round64(leading);
    m_measure.averageCharWidth =
        Round64(std::int64_t(f.AverageCharWidth()) * pixelSize * 64 / f.UnitsPerEm());
    m_measurable = !f.HasBitmaps() && (f.Ascender() != 0 || f.Descender() != 0) && f.AverageCharWidth() > 0;

    // HarfBuzz reads the font's bytes in place without copying them, so m_font has to outlive m_hb
    // and m_parent. Each object holds a reference to the one it was made from, so the local
    // handles can be released at once.
    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(f.Bytes().data()),
                       static_cast<unsigned>(f.Bytes().size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, f.FaceIndex());
    hb_blob_destroy(blob);
    hb_face_set_upem(face, static_cast<unsigned>(f.UnitsPerEm()));
    m_parent = hb_font_create(face);
    hb_face_destroy(face);
    hb_ot_font_set_funcs(m_parent);
    const int scale = pixelSize * 64;
    // The negative vertical scale makes y grow downwards.
    hb_font_set_scale(m_parent, scale, -scale);
    m_hb = hb_font_create_sub_font(m_parent);
    // this is stored as the callback's data, so the face must stay at its address while m_hb is in
    // use.
    hb_font_set_funcs(m_hb, AdvanceFuncs(), this, nullptr);
    hb_font_set_scale(m_hb, scale, -scale);
    hb_font_set_ppem(m_hb, static_cast<unsigned>(pixelSize), static_cast<unsigned>(pixelSize));
    hb_font_set_ptem(m_hb, static_cast<float>(pointSize));
    m_buffer = hb_buffer_create();
    hb_segment_properties_t props = HB_SEGMENT_PROPERTIES_DEFAULT;
    props.direction = HB_DIRECTION_LTR;
    props.language = hb_language_from_string(language.c_str(), -1);
    hb_buffer_set_segment_properties(m_buffer, &props);
}

CTextFace::~CTextFace()
{
    hb_buffer_destroy(m_buffer);
    hb_font_destroy(m_hb);
    hb_font_destroy(m_parent);
}

// Empty text gives an empty result, while nullopt refuses the text as a whole. m_buffer is reused
// between calls although the method is const, so one face must not shape in two threads at once.
std::optional<ShapedText> CTextFace::Shape(std::string_view text) const
{
    ShapedText shaped;
    if (text.empty())
        return shaped;
    std::u32string codes;
    bool latin = false;
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        if (length == 0)
            return std::nullopt;
        const char32_t c = Utf8CodePoint(text.substr(0, length));
        if (!Settable(c))
            return std::nullopt;
        hb_codepoint_t glyph = 0;
        // Glyph 0 stands for a missing character; a single one refuses the whole text.
        if (!hb_font_get_nominal_glyph(m_hb, c, &glyph) || glyph == 0)
            return std::nullopt;
        latin = latin || IsLatinLetter(c);
        codes.push_back(c);
        text.remove_prefix(length);
    }
    hb_segment_properties_t props;
    // Read before the clearing, which resets direction and language along with the text. They are
    // put back with the script chosen for this text: 12.50 is common, 12 km is Latin.
    hb_buffer_get_segment_properties(m_buffer, &props);
    hb_buffer_clear_contents(m_buffer);
    props.script = latin ? HB_SCRIPT_LATIN : HB_SCRIPT_COMMON;
    hb_buffer_set_segment_properties(m_buffer, &props);
    // Clusters count code points from 0, so a glyph's cluster is an index into characters.
    hb_buffer_add_utf32(m_buffer, reinterpret_cast<const std::uint32_t*>(codes.data()),
                        static_cast<int>(codes.size()), 0, static_cast<int>(codes.size()));
    hb_buffer_set_flags(m_buffer, HB_BUFFER_FLAG_DEFAULT);
    static const hb_feature_t kKerning = {HB_TAG('k', 'e', 'r', 'n'), 1, 0, static_cast<unsigned>(-1)};
    hb_shape(m_hb, m_buffer, &kKerning, 1);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(m_buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(m_buffer, nullptr);
    shaped.glyphs.reserve(count);
    std::int64_t x = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (infos[i].codepoint > 0xFFFF)
            return std::nullopt;
        // x is the pen position in 1/64 pixel: after advances of 614 and 600 the third glyph
        // starts at 1214, plus its own offset.
        shaped.glyphs.push_back({static_cast<std::uint16_t>(infos[i].codepoint),
                                 static_cast<std::int32_t>(x + positions[i].x_offset), positions[i].y_offset,
                                 infos[i].cluster});
        x += positions[i].x_advance;
    }
    shaped.advance = x;
    shaped.characters = std::move(codes);
    return shaped;
}

} // namespace mw
