/*
 * Simulates firmware updates that advance on a timer. InvokeCommand finds the device a command
 * names, ignores the request while an update runs or none is offered, fills the updater's leaves
 * and starts a repeating action; Step then raises the progress and closes the update. The running
 * state lives in the studio's leaves and not in this object, so IsUpdating doubles as the lock
 * that keeps a second update out.
 */
#include "FirmwareUpdater.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{

namespace
{
const juce::String kCommand = ".DoFirmwareUpdate";

bool BoolAt(const StudioModel& studio, const juce::String& path)
{
    const auto* leaf = studio.FindLeaf(path);
    return leaf != nullptr && static_cast<bool>(leaf->value);
}

int IntAt(const StudioModel& studio, const juce::String& path)
{
    const auto* leaf = studio.FindLeaf(path);
    return leaf != nullptr ? static_cast<int>(leaf->value) : 0;
}
} // namespace

FirmwareUpdater::FirmwareUpdater(const juce::var& spec)
    : m_updater(spec.getProperty("updater", "").toString()),
      m_stepMs(static_cast<juce::int64>(static_cast<int>(spec.getProperty("stepMs", 400)))),
      m_step(spec.getProperty("step", 10))
{
    if (auto* lists = spec.getProperty("devices", {}).getArray())
        for (const auto& list : *lists)
            m_lists.add(list.toString());
}

juce::Result FirmwareUpdater::Initialise(StudioModel& studio)
{
    for (const auto* leaf : {".IsUpdating", ".UpdateProgress", ".UpdatingSerialNumber"})
        if (studio.FindLeaf(m_updater + leaf) == nullptr)
            return juce::Result::fail("firmwareUpdater: no leaf " + m_updater + leaf);
    // A step of 0 or less would leave the progress short of 100 for good, and the update would not
    // end.
    if (m_lists.isEmpty() || m_step <= 0 || m_stepMs <= 0)
        return juce::Result::fail("firmwareUpdater: needs device lists, a step and a step time");
    return juce::Result::ok();
}

// Takes "DataRoot.HomePage.TalonDevices[2].DoFirmwareUpdate" to
// "DataRoot.HomePage.TalonDevices[2]" when that list is configured. Only digits may stand between
// the list's bracket and the last one, which keeps out nodes further down such as
// "TalonDevices[2].Part[1]".
juce::String FirmwareUpdater::DeviceOf(const juce::String& commandPath) const
{
    if (!commandPath.endsWith(kCommand))
        return {};
    const auto device = commandPath.dropLastCharacters(kCommand.length());
    for (const auto& list : m_lists)
        if (device.startsWith(list + "[") && device.endsWithChar(']') &&
            device.substring(list.length() + 1, device.length() - 1).containsOnly("0123456789"))
            return device;
    return {};
}

bool FirmwareUpdater::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                    CommandOutcome& outcome)
{
    const auto device = DeviceOf(commandPath);
    if (device.isEmpty() || studio.FindLeaf(device + ".FirmwareUpdateAvailable") == nullptr)
        return false;

    if (BoolAt(studio, m_updater + ".IsUpdating"))
    {
        outcome.notes.add("Firmware update of " + device + " ignored: another update is running");
        return true;
    }
    if (!BoolAt(studio, device + ".FirmwareUpdateAvailable"))
    {
        outcome.notes.add("Firmware update of " + device + " ignored: no update is available");
        return true;
    }

    // The device being updated is named before the update shows as running, so that no card
    // takes another device's update for its own.
    const auto* serial = studio.FindLeaf(device + ".SerialNumberOnly");
    studio.UpdateValue(m_updater + ".UpdatingSerialNumber", serial != nullptr ? serial->value : juce::var(""),
                       outcome.changedPaths);
    // The progress goes back to 0 before IsUpdating is set, so that a new update does not show an
    // old value; Step counts on from this leaf.
    studio.UpdateValue(m_updater + ".UpdateProgress", 0, outcome.changedPaths);
    studio.UpdateValue(m_updater + ".IsUpdating", true, outcome.changedPaths);
    outcome.notes.add("Firmware update of " + device + " started");

    // The device path is copied because the action outlives this call; this object and the studio
    // must last as long as the action does. Step returns true while there is more to do.
    studio.GetTimedActions().Every(m_stepMs, [this, &studio, device](juce::StringArray& changes)
                                   { return Step(studio, device, changes); });
    return true;
}

bool FirmwareUpdater::Step(StudioModel& studio, const juce::String& device, juce::StringArray& changes)
{
    const auto progress = IntAt(studio, m_updater + ".UpdateProgress");
    if (progress < 100)
    {
        // With a step of 10 the tenth call reaches 100 and the eleventh finishes, so 100 stays
        // visible for one step time. A step of 30 goes 30, 60, 90, 100.
        studio.UpdateValue(m_updater + ".UpdateProgress", juce::jmin(100, progress + m_step), changes);
        return true;
    }

    // A device that went away meanwhile has no leaves left to update.
    studio.UpdateValue(device + ".FirmwareUpdateAvailable", false, changes);
    studio.UpdateValue(device + ".NextFirmwareVersion", "", changes);
    // IsUpdating is cleared before the serial number, the reverse of the start, so that the update
    // does not show as running once its device is no longer named.
    studio.UpdateValue(m_updater + ".IsUpdating", false, changes);
    studio.UpdateValue(m_updater + ".UpdatingSerialNumber", "", changes);
    studio.UpdateValue(m_updater + ".UpdateProgress", 0, changes);
    return false;
}

} // namespace VantorOrvoCore
