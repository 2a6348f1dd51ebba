#include "WithTriggerActionComms.h"

namespace VantorOrvo
{
WithTriggerActionComms::WithTriggerActionComms(CommsManager* commsManager,
                                               const VantorOrvoVmPath& commandPath,
                                               const VantorOrvoVmPath& validityPath)
    : VantorOrvoBaseWidget(commsManager, validityPath.IsEmpty() ? commandPath : validityPath, true),
      m_triggerActionPath(commandPath)
{
    RemoveBasePropertyName("OutputValid");
}
} // namespace VantorOrvo
