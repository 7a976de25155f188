#pragma once

#include <span>

namespace mw::gui {

// The size of one of the day view's bitmaps, as its SVG gives it.
struct BitmapSize final
{
    int number;
    int width;
    int height;
};

// Every bitmap under :/bitmaps, measured at build time; written by the build
// (tools/bitmap_sizes.cpp).
[[nodiscard]] std::span<const BitmapSize> BitmapSizeTable();

} // namespace mw::gui
