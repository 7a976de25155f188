#pragma once

#include <string_view>

namespace mw {

// Unicode simple case folding (CaseFolding.txt, statuses C and S) of one code point: "A" and "a"
// fold to "a", "Σ", "σ" and "ς" to "σ"; a code point without a mapping, "é" or "ß" among them,
// folds to itself. The table is generated (make_case_folding_table.py) from Unicode 15.0.
[[nodiscard]] char32_t SimpleCaseFold(char32_t c);

// Orders names without regard to case: by their code points after simple case folding, then by
// the code points themselves (capitals first), then by their bytes, so that only equal names are
// equivalent. Names are UTF-8; a byte that begins no well-formed sequence counts as a code point
// of its own value and is not folded, so that it sorts by its byte value. "apple" < "Banana" <
// "Zeta" < "épée": "é" (U+00E9) folds to itself and comes after "z".
[[nodiscard]] bool CaseBlindLess(std::string_view a, std::string_view b);

} // namespace mw
