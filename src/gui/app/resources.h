#pragma once

namespace mw::gui {

// Makes the icons and help pages of the GUI library reachable under ":/"; safe to call often.
void InitResources();

} // namespace mw::gui
