/*
 * Turns a day view button, its display and its state into a bitmap resource number. The display is
 * first reduced to three yes or no answers, then one switch picks the number.
 */
#include "core/dayview/day_view_bitmaps.h"

#include "core/format/number_format.h"

namespace mw {

int DayViewBitmap(DayViewButton button, const DayViewDisplay& display, bool inForce)
{
    const bool monochrome = IsMonochromeDisplay(display.colourPlanes, display.bitsPerPixel);
    const bool tall = IsHighResolution(display.screenHeight);
    const bool shortScreen = IsLowResolution(display.screenHeight);
    switch (button) {
    case DayViewButton::FatIconBelowLevel:
        return monochrome ? 137 : 134;
    case DayViewButton::FatIconAboveLevel:
        return monochrome ? 138 : 135;
    case DayViewButton::EntryGraph:
        return 139;
    case DayViewButton::SortAscending:
        // The sort numbers follow no regular step: a tall screen gives 146 in force and 142
        // otherwise, other screens 145 and 140.
        if (inForce)
            return tall ? 146 : 145;
        return tall ? 142 : 140;
    case DayViewButton::SortDescending:
        if (inForce)
            return tall ? 147 : 144;
        return tall ? 143 : 141;
    case DayViewButton::Normal:
        if (inForce)
            return shortScreen ? 159 : 156;
        return shortScreen ? 160 : 155;
    case DayViewButton::Reverse:
        if (inForce)
            return shortScreen ? 158 : 154;
        return shortScreen ? 157 : 153;
    case DayViewButton::Global:
        return 162;
    case DayViewButton::Local:
        // Local shares the final return, so a value outside the enumeration also gives 163.
        break;
    }
    return 163;
}

} // namespace mw
