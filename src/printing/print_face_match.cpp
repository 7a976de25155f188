#include "printing/print_face_match.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <memory>
#include <strings.h>

#include <fontconfig/fontconfig.h>

namespace mw {
namespace {

struct PatternDeleter final
{
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter final
{
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ObjectSetDeleter final
{
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

const FcChar8* Text(const std::string& text)
{
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

std::string StringOf(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr)
        return {};
    return reinterpret_cast<const char*>(value);
}

int IntegerOf(FcPattern* pattern, const char* object, int otherwise)
{
    int value = 0;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : otherwise;
}

// fontconfig's weights on Qt's scale, piecewise linear between the weights both name.
int QtWeight(int fc)
{
    struct Step final
    {
        int fc;
        int qt;
    };
    static constexpr Step kSteps[] = {{FC_WEIGHT_THIN, 100},   {FC_WEIGHT_ULTRALIGHT, 200},
                                      {FC_WEIGHT_LIGHT, 300},  {FC_WEIGHT_NORMAL, 400},
                                      {FC_WEIGHT_MEDIUM, 500}, {FC_WEIGHT_DEMIBOLD, 600},
                                      {FC_WEIGHT_BOLD, 700},   {FC_WEIGHT_ULTRABOLD, 800},
                                      {FC_WEIGHT_BLACK, 900},  {FC_WEIGHT_ULTRABLACK, 1000}};
    if (fc <= kSteps[0].fc)
        return kSteps[0].qt;
    for (std::size_t i = 1; i < std::size(kSteps); ++i) {
        if (fc <= kSteps[i].fc)
            return kSteps[i - 1].qt + (fc - kSteps[i - 1].fc) * (kSteps[i].qt - kSteps[i - 1].qt) /
                                          (kSteps[i].fc - kSteps[i - 1].fc);
    }
    return 1000;
}

// Whether a family of that name is installed.
bool Installed(const std::string& family)
{
    const Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, Text(family));
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    const FontSet fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    return fonts && fonts->nfont > 0;
}

// The first family of fontconfig's fallbacks for one that is not installed, as Qt asks for them.
std::string FallbackFamily(const PrintFont& font)
{
    const Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, Text(font.faceName));
    FcPatternAddInteger(pattern.get(), FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if ((font.pitchAndFamily & 0xF0) == kRomanFamily) {
        FcValue serif;
        serif.type = FcTypeString;
        serif.u.s = reinterpret_cast<const FcChar8*>("serif");
        FcPatternAddWeak(pattern.get(), FC_FAMILY, serif, FcTrue);
    }
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultMatch;
    const FontSet sorted(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted)
        return {};
    for (int i = 0; i < sorted->nfont; ++i) {
        std::string family = StringOf(sorted->fonts[i], FC_FAMILY);
        if (!family.empty() && strcasecmp(family.c_str(), font.faceName.c_str()) != 0)
            return family;
    }
    return {};
}

// The family the Qt canvas draws a font's text in, the same for every size and weight.
const std::string& FamilyOf(const PrintFont& font)
{
    static std::map<std::tuple<std::string, bool, bool>, std::string> known;
    const bool roman = (font.pitchAndFamily & 0xF0) == kRomanFamily;
    const auto key = std::make_tuple(font.faceName, font.italic, roman);
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    std::string family = Installed(font.faceName) ? font.faceName : FallbackFamily(font);
    return known.emplace(key, std::move(family)).first->second;
}

// Every face of an installed family, with all that fontconfig knows of each.
FcFontSet* FacesOf(const std::string& family)
{
    static std::map<std::string, FontSet> known;
    if (const auto found = known.find(family); found != known.end())
        return found->second.get();
    const Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, Text(family));
    return known.emplace(family, FontSet(FcFontList(nullptr, pattern.get(), nullptr))).first->second.get();
}

// The hint style fontconfig gives the face, as Qt asks for it: only unhinted and slightly hinted
// faces advance by their unhinted widths. The match for a pattern naming the face's file is that
// face, so it is prepared from the face itself without a search of every font.
bool AdvancesUnhinted(const std::string& family, const PrintFaceFile& file, FcPattern* face)
{
    const Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, Text(family));
    FcPatternAddString(pattern.get(), FC_FILE, Text(file.path));
    FcPatternAddInteger(pattern.get(), FC_INDEX, static_cast<int>(file.index));
    if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern))
        return false;
    FcDefaultSubstitute(pattern.get());
    const Pattern match(FcFontRenderPrepare(nullptr, pattern.get(), face));
    if (!match)
        return false;
    FcBool hinting = FcTrue;
    if (FcPatternGetBool(match.get(), FC_HINTING, 0, &hinting) == FcResultMatch && hinting == FcFalse)
        return true;
    const int style = IntegerOf(match.get(), FC_HINT_STYLE, -1);
    return style == FC_HINT_NONE || style == FC_HINT_SLIGHT;
}

// fontconfig keeps part of its configuration by offsets that a leak checker cannot follow; in a
// build with the address sanitizer it is handed back at exit (after the faces kept above, which
// are destroyed first), so that the checker reports only real leaks. Otherwise the exit frees it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreeAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFreeAtExit = true;
#else
constexpr bool kFreeAtExit = false;
#endif
#else
constexpr bool kFreeAtExit = false;
#endif

bool Initialized()
{
    static const bool initialized = [] {
        if (FcInit() == FcFalse)
            return false;
        if (kFreeAtExit)
            std::atexit(FcFini);
        return true;
    }();
    return initialized;
}

} // namespace

std::optional<PrintFaceFile> MatchPrintFace(const PrintFont& font)
{
    if (font.width > 0 || font.underline || font.strikeOut || font.height <= 0 || font.faceName.empty() ||
        !Initialized())
        return std::nullopt;
    const std::string& family = FamilyOf(font);
    if (family.empty())
        return std::nullopt;

    FcFontSet* const fonts = FacesOf(family);
    if (fonts == nullptr || fonts->nfont == 0)
        return std::nullopt;
    // As Qt's nearest style: a tenth of the weight's difference, far more for upright against
    // slanted. A tie, or faces of several foundries, is a choice this writer leaves to Qt.
    const int weight = std::clamp(font.weight, 1, 1000);
    int best = -1;
    int bestDistance = 0;
    bool tie = false;
    std::string foundry;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* face = fonts->fonts[i];
        const std::string thisFoundry = StringOf(face, FC_FOUNDRY);
        if (i == 0)
            foundry = thisFoundry;
        else if (thisFoundry != foundry)
            return std::nullopt;
        const int slant = IntegerOf(face, FC_SLANT, FC_SLANT_ROMAN);
        const bool slanted = slant != FC_SLANT_ROMAN;
        int distance = std::abs((weight - QtWeight(IntegerOf(face, FC_WEIGHT, FC_WEIGHT_NORMAL))) / 10);
        if (slanted != font.italic)
            distance += 0x1000;
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            tie = false;
        } else if (distance == bestDistance) {
            tie = true;
        }
    }
    if (tie || StringOf(fonts->fonts[best], FC_FONTFORMAT) != "TrueType")
        return std::nullopt;
    PrintFaceFile file{StringOf(fonts->fonts[best], FC_FILE),
                       static_cast<unsigned>(IntegerOf(fonts->fonts[best], FC_INDEX, 0))};
    static std::map<std::pair<std::string, unsigned>, bool> unhinted;
    const auto key = std::make_pair(file.path, file.index);
    auto known = unhinted.find(key);
    if (known == unhinted.end())
        known =
            unhinted.emplace(key, !file.path.empty() && AdvancesUnhinted(family, file, fonts->fonts[best]))
                .first;
    if (!known->second)
        return std::nullopt;
    return file;
}

} // namespace mw
