#pragma once

namespace mw {

// The day view's bitmap buttons.
enum class DayViewButton
{
    FatIconBelowLevel,
    FatIconAboveLevel,
    EntryGraph,
    SortAscending,
    SortDescending,
    Normal,
    Reverse,
    Global,
    Local,
};

// The display a bitmap is chosen for: screens more than 600 pixels high take the tall sort
// bitmaps, screens less than 480 high the short group-order ones, and a display of one plane
// and one bit per pixel the monochrome fat icons.
struct DayViewDisplay final
{
    int screenHeight = 0;
    int colourPlanes = 1;
    int bitsPerPixel = 0;
};

// The resource number (134 - 163) of the bitmap a button shows. `inForce` marks the button
// whose state holds: Normal while the groups are in normal order, Reverse while they are
// reversed, a sort button while the food list is sorted in its direction; such a button shows
// the form with the small square. The other buttons have one form only and ignore it.
[[nodiscard]] int DayViewBitmap(DayViewButton button, const DayViewDisplay& display, bool inForce);

} // namespace mw
