#include "gui/resources/resources.h"

#include <QImage>
#include <QPixmap>
#include <QtGlobal>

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

namespace {

QPixmap DisabledRendering(const QImage& image)
{
    // The style's own disabled rendering barely changes an icon drawn in dark grey (the search
    // glass, the scissors): greyed and mostly see-through it cannot pass for one that works.
    QImage faded = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < faded.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 3 / 10);
        }
    }
    return QPixmap::fromImage(faded);
}

} // namespace

QIcon RenderedIcon(const QString& name)
{
    QIcon icon;
    for (const QString& file :
         {QStringLiteral(":/png/%1.png").arg(name), QStringLiteral(":/png/%1@2x.png").arg(name)}) {
        const QImage image(file);
        if (image.isNull())
            continue;
        icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal);
        icon.addPixmap(DisabledRendering(image), QIcon::Disabled);
    }
    return icon;
}

} // namespace mw::gui
