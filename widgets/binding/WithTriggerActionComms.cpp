/*
 * Gives the base widget one node to watch and keeps the command path apart from it, as the two
 * paths may differ.
 */
#include "WithTriggerActionComms.h"
#include "VmLeafNames.h"

namespace VantorOrvo
{
WithTriggerActionComms::WithTriggerActionComms(CommsManager* commsManager,
                                               const VantorOrvoVmPath& commandPath,
                                               const VantorOrvoVmPath& validityPath)
    : VantorOrvoBaseWidget(commsManager, validityPath.IsEmpty() ? commandPath : validityPath, true),
      m_triggerActionPath(commandPath)
{
    // The base constructor has already run here, so this acts on the names it left.
    RemoveBasePropertyName(VantorOrvo::LeafNames::OutputValid);
}
} // namespace VantorOrvo
