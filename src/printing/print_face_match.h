#pragma once

#include <optional>
#include <string>

#include "core/analysis/report_font.h"

namespace mw {

// A face in a font file: the file and the face's index in it.
struct PrintFaceFile final
{
    std::string path;
    unsigned index = 0;
};

// The installed face the Qt canvas draws font with, found through fontconfig as Qt's font
// database finds it: the named family when it is installed, else the first family of
// fontconfig's fallbacks for it (a serif one for the roman family); within the family the style
// nearest in weight and slant. nullopt where the Qt canvas would do more than draw that face
// as it is (a bold or slant made up, a width stretched, decorations), where the choice is
// not clear, or where fontconfig asks for hinting that moves the glyphs' advances.
[[nodiscard]] std::optional<PrintFaceFile> MatchPrintFace(const PrintFont& font);

} // namespace mw
