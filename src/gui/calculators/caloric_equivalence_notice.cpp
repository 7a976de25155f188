/*
 * Records the energy first and sends the command second, so that whoever handles the command finds
 * the new value.
 */
#include "gui/calculators/caloric_equivalence_notice.h"

#include "core/state/caloric_equivalence.h"
#include "gui/calculators/command_event.h"

namespace mw::gui {
namespace {

constexpr int kUpdateEquivalenceCommand = 32939;

} // namespace

void NotifyCaloricEquivalence(QWidget* view, std::int32_t kcal)
{
    SetSelectedEnergy(kcal);
    SendCommand(view, kUpdateEquivalenceCommand);
}

} // namespace mw::gui
