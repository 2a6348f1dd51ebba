#pragma once

#include "StudioBehaviour.h"

#include <vector>

namespace VantorOrvoCore
{

/** Keeps the commands that add and remove virtual devices honest: adding is offered (its node
    valid) only below a maximum number of devices, removing only while a device added this way
    exists, and a press that is not offered changes nothing. The studio's own list rules do the
    adding and removing.

    Configured from the studio data:
        { "kind": "virtualDevices", "count": "DataRoot.HomePage.NumTalonDevices", "maximum": 4,
          "add": "DataRoot.HomePage.AddNewVirtualTalon",
          "remove": "DataRoot.HomePage.RemoveVirtualTalon" }
*/
class VirtualDeviceLimits : public StudioBehaviour
{
public:
    explicit VirtualDeviceLimits(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

private:
    int Count(const StudioModel& studio) const;
    bool CanAdd(const StudioModel& studio) const { return Count(studio) < m_maximum; }
    bool CanRemove(const StudioModel& studio) const { return Count(studio) > m_initialCount; }
    void UpdateValidity(StudioModel& studio, juce::StringArray& changes) const;

    juce::String m_countPath;
    juce::String m_addNode;
    juce::String m_removeNode;
    int m_maximum = 0;
    int m_initialCount = 0;
};

} // namespace VantorOrvoCore
