/*
 * Plays a driver installation on one button node. InvokeCommand answers the two halves of a press,
 * shows the button as busy and queues the end of the installation with the studio's timed actions.
 * In between, m_busy holds off further presses, and the leaves below m_path carry the state that
 * clients see.
 */
#include "DriverInstaller.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{

namespace
{
constexpr int kValid = 2;
constexpr int kInvalid = 1;
} // namespace

DriverInstaller::DriverInstaller(const juce::var& spec)
    : m_path(spec.getProperty("path", "").toString()),
      m_busyMs(static_cast<int>(spec.getProperty("busyMs", 3000)))
{
}

juce::Result DriverInstaller::Initialise(StudioModel& studio)
{
    for (const auto* leaf : {".BoolLedState", ".InputValid", ".OutputValid"})
        if (studio.FindLeaf(m_path + leaf) == nullptr)
            return juce::Result::fail("driverInstaller: no leaf " + m_path + leaf);
    return juce::Result::ok();
}

bool DriverInstaller::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                    CommandOutcome& outcome)
{
    if (commandPath == m_path + ".SendPrePress")
        return true; // the press acts on its release half
    if (commandPath != m_path + ".SendPressRelease")
        return false;

    const auto* offer = studio.FindLeaf(m_path + ".OutputValid");
    // m_busy is tested beside the offer because OutputValid stays 2 until the installation ends,
    // so the offer alone would let a second press start another one.
    if (m_busy || offer == nullptr || static_cast<int>(offer->value) != kValid)
    {
        outcome.notes.add(juce::String("USB audio driver installation ignored: ") +
                          (m_busy ? "it is already installing" : "no driver update is offered"));
        return true;
    }

    m_busy = true;
    studio.UpdateValue(m_path + ".BoolLedState", true, outcome.changedPaths);
    studio.UpdateValue(m_path + ".InputValid", kInvalid, outcome.changedPaths);
    outcome.notes.add("USB audio driver installation started");
    // The action holds this object and the studio without owning them, so both must outlive the
    // delay.
    studio.GetTimedActions().After(m_busyMs,
                                   [this, &studio](juce::StringArray& changes)
                                   {
                                       m_busy = false;
                                       studio.UpdateValue(m_path + ".BoolLedState", false, changes);
                                       studio.UpdateValue(m_path + ".InputValid", kValid, changes);
                                       // With the offer at 1 the button takes input again, but a
                                       // press starts nothing until something sets OutputValid
                                       // back to 2.
                                       studio.UpdateValue(m_path + ".OutputValid", kInvalid, changes);
                                   });
    return true;
}

} // namespace VantorOrvoCore
