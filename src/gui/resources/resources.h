#pragma once

#include <QIcon>
#include <QString>

namespace mw::gui {

// Makes the icons and help pages of the GUI library reachable under ":/"; safe to call often.
void InitResources();

// An icon of the main window from its renderings at one and two times its size.
[[nodiscard]] QIcon RenderedIcon(const QString& name);

} // namespace mw::gui
