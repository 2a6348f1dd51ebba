#pragma once

#include "CoreLog.h"
#include "StudioBehaviour.h"

#include <vector>

namespace VantorOrvoCore
{

/** Keeps the commands that add and remove virtual devices honest: adding is offered (its node
    valid) only below a maximum number of devices, removing only while a device added this way
    exists, and a command that is not offered changes nothing. The studio's own list rules do the
    adding and removing.

    Configured by a list of the studio data:

        "virtualDevices": [ { "count": "DataRoot.HomePage.NumTalonDevices", "maximum": 4,
                              "add": "DataRoot.HomePage.AddNewVirtualTalon",
                              "remove": "DataRoot.HomePage.RemoveVirtualTalon" } ] */
class VirtualDeviceLimits : public StudioBehaviour
{
public:
    VirtualDeviceLimits(StudioModel& studio, CoreLog& log);

    bool TakeCommand(const juce::String& commandPath, CommandOutcome& outcome) override;
    void AfterChange(juce::StringArray& changedPaths) override;

private:
    struct Limit
    {
        juce::String countPath;
        juce::String addNode;
        juce::String removeNode;
        int maximum = 0;
        int initialCount = 0;
    };

    int Count(const Limit& limit) const;
    bool CanAdd(const Limit& limit) const { return Count(limit) < limit.maximum; }
    bool CanRemove(const Limit& limit) const { return Count(limit) > limit.initialCount; }
    void UpdateValidity(const Limit& limit, juce::StringArray& changedPaths);

    StudioModel& m_studio;
    CoreLog& m_log;
    std::vector<Limit> m_limits;
};

} // namespace VantorOrvoCore
