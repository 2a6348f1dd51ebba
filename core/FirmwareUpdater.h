#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{

/** Updates a device's firmware over time: "DoFirmwareUpdate" on a device of the configured lists
    names the device being updated (its "SerialNumberOnly") first, then sets the progress to 0 and
    "IsUpdating", lets the progress grow in steps to 100 and finally marks the device up to date
    ("FirmwareUpdateAvailable" false, "NextFirmwareVersion" empty) and clears the updater. One
    update runs at a time; a request while one runs, or for a device without an update, is
    ignored and noted in the log.

    Configured from the studio data:
        { "kind": "firmwareUpdater", "updater": "DataRoot.HomePage.FirmwareUpdater",
          "devices": ["DataRoot.HomePage.TalonDevices", "DataRoot.HomePage.UnorderedDevices"],
          "stepMs": 400, "step": 10 }
*/
class FirmwareUpdater : public StudioBehaviour
{
public:
    explicit FirmwareUpdater(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;

private:
    /** The device node a "DoFirmwareUpdate" command addresses, or an empty text. */
    juce::String DeviceOf(const juce::String& commandPath) const;
    bool Step(StudioModel& studio, const juce::String& device, juce::StringArray& changes);

    juce::String m_updater;
    juce::StringArray m_lists;
    juce::int64 m_stepMs = 400;
    int m_step = 10;
};

} // namespace VantorOrvoCore
