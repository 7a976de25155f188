#include "gui/resources/resources.h"

#include <utility>

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QtGlobal>

#include "gui/resources/icon_pixels.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitMealwrightResources()
{
    Q_INIT_RESOURCE(mealwright);
}

namespace mw::gui {

void InitResources()
{
    static const bool done = [] {
        InitMealwrightResources();
        return true;
    }();
    (void)done;
}

QIcon RenderedIcon(const QString& name)
{
    // Built from pixels decoded at build time, in the order of their files: 1x, then 2x.
    QIcon icon;
    const QByteArray wanted = name.toLatin1();
    for (const IconPixels& pixels : IconPixelTable()) {
        if (wanted != pixels.name)
            continue;
        for (const auto& [image, mode] :
             {std::pair{pixels.normal, QIcon::Normal}, {pixels.disabled, QIcon::Disabled}}) {
            QImage wrapped(image.bits, pixels.width, pixels.height, image.bytesPerLine,
                           static_cast<QImage::Format>(image.format));
            wrapped.setDevicePixelRatio(pixels.devicePixelRatio);
            icon.addPixmap(QPixmap::fromImage(wrapped), mode);
        }
    }
    return icon;
}

} // namespace mw::gui
