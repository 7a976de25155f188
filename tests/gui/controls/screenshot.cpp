/*
 * Writes a widget or a finished image as PNG into a folder taken from the environment and created
 * on demand; without that setting both functions return before rendering anything.
 */
#include "screenshot.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace mw::gui::test {

void SaveScreenshot(QWidget& widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("MW_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    QImage hiDpi(widget.size() * 2, QImage::Format_ARGB32_Premultiplied);
    // The ratio has to be set before rendering, so that the widget's logical size covers all of
    // the doubled pixels.
    hiDpi.setDevicePixelRatio(2);
    hiDpi.fill(Qt::transparent);
    widget.render(&hiDpi);
    hiDpi.save(QDir(dir).filePath(name + QStringLiteral("@2x.png")));
}

void SaveScreenshot(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("MW_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace mw::gui::test
