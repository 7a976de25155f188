#include "gui/app/user_action_application.h"

#include "core/fooddb/personal_food.h"

namespace mw::gui {

CUserActionApplication::CUserActionApplication(int& argc, char** argv) : QApplication(argc, argv) {}

CUserActionApplication::~CUserActionApplication() = default;

bool CUserActionApplication::notify(QObject* receiver, QEvent* event)
{
    // Operations nest: an event sent while another is being handled adds no look at the file.
    const PersonalFoodOperation action;
    return QApplication::notify(receiver, event);
}

} // namespace mw::gui
