/*
 * Flips the Status leaf of a configured node between Off and On when the release half of a press
 * arrives. Initialise fails if a listed node lacks that leaf, and InvokeCommand relies on this
 * when it reads the leaf's value directly.
 */
#include "LedStatusSwitches.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{

namespace
{
constexpr int kOff = 1;
constexpr int kOn = 2;
} // namespace

LedStatusSwitches::LedStatusSwitches(const juce::var& spec)
{
    if (auto* paths = spec.getProperty("paths", {}).getArray())
        for (const auto& path : *paths)
            m_paths.add(path.toString());
}

juce::Result LedStatusSwitches::Initialise(StudioModel& studio)
{
    for (const auto& path : m_paths)
        if (studio.FindLeaf(path + ".Status") == nullptr)
            return juce::Result::fail("ledStatusSwitches: no leaf " + path + ".Status");
    return juce::Result::ok();
}

bool LedStatusSwitches::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                      CommandOutcome& outcome)
{
    const int dot = commandPath.lastIndexOfChar('.');
    // The last dot parts node from command: "A.Cut.SendPressRelease" gives "A.Cut" and
    // "SendPressRelease". A path with no dot or with an unlisted node is left unclaimed.
    if (dot < 0 || !m_paths.contains(commandPath.substring(0, dot)))
        return false;

    const auto node = commandPath.substring(0, dot);
    const auto name = commandPath.substring(dot + 1);
    if (name == "SendPrePress")
        return true; // the status changes on the release half of the press
    if (name != "SendPressRelease")
        return false;

    const auto current = static_cast<int>(studio.FindLeaf(node + ".Status")->value);
    studio.UpdateValue(node + ".Status", current == kOn ? kOff : kOn, outcome.changedPaths);
    return true;
}

} // namespace VantorOrvoCore
