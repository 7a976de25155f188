#pragma once

#include <span>

namespace mw::gui {

// A bitmap's pixels as the SVG renderer draws it at a device pixel ratio, the way QImage keeps them.
struct BitmapRendering final
{
    int devicePixelRatio;
    const unsigned char* bits;
    int bytesPerLine;
    int format; // a QImage::Format
};

// The size of one of the day view's bitmaps, as its SVG gives it, and its renderings.
struct BitmapSize final
{
    int number;
    int width;
    int height;
    std::span<const BitmapRendering> renderings;
};

// Every bitmap under :/bitmaps, measured and drawn at one and two times its size at build time;
// written by the build (tools/bitmap_sizes.cpp).
[[nodiscard]] std::span<const BitmapSize> BitmapSizeTable();

} // namespace mw::gui
