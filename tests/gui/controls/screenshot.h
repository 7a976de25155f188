#pragma once

#include <QString>

class QImage;
class QWidget;

namespace mw::gui::test {

// Saves the widget as NAME.png (and NAME@2x.png, rendered at twice the scale) in the folder named
// by MW_SCREENSHOT_DIR; does nothing when the variable is not set.
void SaveScreenshot(QWidget& widget, const QString& name);
// Saves an image made of several windows (a menu over its frame) as NAME.png in the same folder.
void SaveScreenshot(const QImage& image, const QString& name);

} // namespace mw::gui::test
