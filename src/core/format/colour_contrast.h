#pragma once

#include "core/format/colour.h"

namespace mw {

// How far apart two colours are in lightness, as the web's accessibility guidelines measure it
// for text and graphics: the relative luminance of each sRGB colour (0 black to 1 white), and
// the ratio of the lighter plus 0.05 to the darker plus 0.05, from 1 (alike) to 21 (black on
// white). Graphics such as bars need 3:1 against what is around them to be made out.

inline constexpr double kGraphicsContrast = 3.0;

[[nodiscard]] double RelativeLuminance(CRgb colour);
[[nodiscard]] double ContrastRatio(CRgb first, CRgb second);

// colour when it stands out from background by at least minimum; otherwise colour mixed with
// black (on a light background) or white (on a dark one) in the smallest of 255 steps that
// reaches minimum, so the hue stays and the change is as small as it can be. A minimum that no
// mix reaches gives black or white.
[[nodiscard]] CRgb ShadeForContrast(CRgb colour, CRgb background, double minimum);

} // namespace mw
