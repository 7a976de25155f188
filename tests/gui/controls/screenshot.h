#pragma once

#include <QString>

class QWidget;

namespace mw::gui::test {

// Saves the widget as NAME.png (and NAME@2x.png, rendered at twice the scale) in the folder named
// by MW_SCREENSHOT_DIR; does nothing when the variable is not set.
void SaveScreenshot(QWidget& widget, const QString& name);

} // namespace mw::gui::test
