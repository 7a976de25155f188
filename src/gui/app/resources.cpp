/*
 * Registers the compiled-in Qt resources and builds icons from them.
 */
#include "gui/app/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitMealwrightResources()
{
    Q_INIT_RESOURCE(mealwright);
}

namespace mw::gui {

void InitResources()
{
    // A local static is initialised once, even with several threads calling, so later calls do no
    // work.
    static const bool done = [] {
        InitMealwrightResources();
        return true;
    }();
    (void)done;
}

QIcon RenderedIcon(const QString& name)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/png/%1.png").arg(name));
    icon.addFile(QStringLiteral(":/png/%1@2x.png").arg(name));
    return icon;
}

} // namespace mw::gui
