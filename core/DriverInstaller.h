#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{

/** Installs the USB audio driver when its button is pressed while an update is offered (its
    "OutputValid" is 2): the button shows busy (on, and disabled through "InputValid") for a while,
    then the driver counts as installed and the offer goes ("OutputValid" 1). Presses while busy
    or without an offer are ignored and noted.

    Configured from the studio data:
        { "kind": "driverInstaller", "path": "DataRoot.HomePage.InstallUSBAudioDriver", "busyMs": 3000 }
*/
class DriverInstaller : public StudioBehaviour
{
public:
    explicit DriverInstaller(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;

private:
    juce::String m_path;
    juce::int64 m_busyMs = 3000;
    bool m_busy = false;
};

} // namespace VantorOrvoCore
