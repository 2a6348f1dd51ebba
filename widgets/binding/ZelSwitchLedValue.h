#pragma once

#include "ZelPropertyAttachment.h"

namespace VantorOrvo
{
/** A Boolean attachment on a switch node's "BoolLedState" whose local changes ask
    the core: a change of the shared value invokes "SendOn" or "SendOff". The core's
    answer on "BoolLedState" flows back into the value; a value that agrees with
    the core's last word is never sent. */
class ZelSwitchLedValue : public ZelBoolPropertyAttachment, public juce::Value::Listener
{
public:
    /** A switch on the process-wide comms manager. */
    explicit ZelSwitchLedValue(const VantorOrvoVmPath& basePath);
    /** A switch on the given comms manager, which must outlive it. */
    ZelSwitchLedValue(CommsManager& commsManager, const VantorOrvoVmPath& basePath);
    ~ZelSwitchLedValue() override;

    void valueChanged(juce::Value& value) override;

    const juce::String& GetOnCommand() const noexcept { return m_onCommand; }
    const juce::String& GetOffCommand() const noexcept { return m_offCommand; }

private:
    juce::String m_onCommand;
    juce::String m_offCommand;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZelSwitchLedValue)
};
} // namespace VantorOrvo
