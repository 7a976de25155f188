#pragma once

#include <span>

namespace mw::gui {

// One rendering of an icon as decoded pixels, the way QImage keeps them.
struct IconPixels final
{
    struct Image final
    {
        const unsigned char* bits;
        int bytesPerLine;
        int format; // a QImage::Format
    };
    const char* name;
    int width;
    int height;
    Image normal;
    Image disabled; // faded, for a command that cannot run
    double devicePixelRatio;
};

// The icons of the main window at one and two times their size, decoded at build time;
// written by the build (tools/embed_icons.cpp).
[[nodiscard]] std::span<const IconPixels> IconPixelTable();

} // namespace mw::gui
