#pragma once

#include "VantorOrvoBaseWidget.h"

namespace VantorOrvo
{
/** A bound widget holding one command path that its button invokes when clicked.
    It follows only the input validity of its validity node (or of the command
    node when no validity path is given). */
class WithTriggerActionComms : public VantorOrvoBaseWidget
{
public:
    WithTriggerActionComms(CommsManager* commsManager, const VantorOrvoVmPath& commandPath,
                           const VantorOrvoVmPath& validityPath);

    const VantorOrvoVmPath& GetTriggerActionPath() const noexcept { return m_triggerActionPath; }

protected:
    VantorOrvoVmPath m_triggerActionPath;
};
} // namespace VantorOrvo
