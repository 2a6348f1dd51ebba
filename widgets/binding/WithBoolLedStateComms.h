#pragma once

#include "VantorOrvoBaseWidget.h"
#include "VmLeafNames.h"
#include "WithClickBehaviour.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>

namespace VantorOrvo
{
/** The switch binding of a bound button: follows the node's "BoolLedState"
    (and, when an owner binds one, an LED colour leaf) and sends the press
    commands "SendPrePress", "SendPressRelease", "SendPressOnly" and "SendRelease"
    below the node's path. */
class WithBoolLedStateComms : public VantorOrvoBaseWidget
{
public:
    using LedColourType = Vantor::ZelProperties::LedColourType;
    using ColourTransform = std::function<juce::Colour(LedColourType, juce::Colour)>;
    /** Given the send action and the state the button shows; calls the action when
        (and if) the press should go to the core. */
    using PressReleaseConfirmation = std::function<void(std::function<void()> sendAction, bool shownState)>;

    WithBoolLedStateComms(CommsManager* commsManager, const VantorOrvoVmPath& path, bool followValidity);
    ~WithBoolLedStateComms() override;

    /** Handler of "BoolLedState". */
    void HandleLedStatePayload(const TargetedPayload& payload);
    /** Handler of an LED colour leaf; owners bind the leaf of their choice to it. */
    void HandleLedColourPayload(const TargetedPayload& payload);

    /** Starts the press commands, through the confirmation hook when one is set. */
    virtual void TriggerPressReleaseAction(bool shownState);
    /** Invokes "SendPrePress" and then "SendPressRelease". */
    virtual void SendPressReleaseComms();
    virtual void OnLedStateChanged(bool ledState) = 0;
    virtual void OnLedColourChanged(juce::Colour, LedColourType) {}
    /** Whether a press with this behaviour, on a button showing this state, sends. */
    virtual bool ShouldSendPressRelease(Vantor::Buttons::ClickBehaviour behaviour, bool shownState);

    bool GetLedState() const noexcept { return m_ledState; }
    LedColourType GetLedColourType() const noexcept { return m_ledColourType; }
    juce::Colour GetLedColour() const noexcept { return m_ledColour; }

    // The command paths hang below the base path the widget was made with, which
    // re-rooting a binding never moves; they are built when sent, as presses are
    // rare and a mixer page holds thousands of switches.
    VantorOrvoVmPath GetSendPressOnlyPath() const
    {
        return m_basePath.Extend(VantorOrvo::LeafNames::SendPressOnly);
    }
    VantorOrvoVmPath GetSendPrePressPath() const
    {
        return m_basePath.Extend(VantorOrvo::LeafNames::SendPrePress);
    }
    VantorOrvoVmPath GetSendReleasePath() const
    {
        return m_basePath.Extend(VantorOrvo::LeafNames::SendRelease);
    }
    VantorOrvoVmPath GetSendPressReleasePath() const
    {
        return m_basePath.Extend(VantorOrvo::LeafNames::SendPressRelease);
    }

    /** Set by an owner that recolours the mapped LED colour. */
    ColourTransform m_colourTransform;
    /** Set by an owner that wants to confirm or gate presses. */
    PressReleaseConfirmation m_pressReleaseConfirmation;

protected:
    /** The press every bound button makes on mouse-down: asks ShouldSendPressRelease
        and, when it agrees, triggers the press commands. */
    void RunStandardPress(Vantor::Buttons::ClickBehaviour behaviour, bool shownState);

    /** "SendPrePress", then "SendPressOnly" for a press-and-hold (whose release is
        then owed) or "SendPressRelease" otherwise. */
    void SendPressCommands(bool pressAndHold);
    /** The press of a switch-bound button on mouse-down: unless it is a right
        press or the button is disabled (and, when asked, only while the button
        fires on mouse-down), the standard press with the button's click
        behaviour and shown state. The caller then hands the event to its
        framework base. */
    void PressOnMouseDown(juce::Button& button, const Vantor::WithClickBehaviour& click,
                          const juce::MouseEvent& e, bool onlyWhenTriggeredOnMouseDown);
    /** The release of a switch-bound button on mouse-up: a held press-and-hold
        press is released; a button that fires on mouse-up only makes its
        standard press now. */
    void PressOnMouseUp(juce::Button& button, const Vantor::WithClickBehaviour& click);

    /** Sends "SendRelease" when a press-and-hold press is still held. A held press
        is always released, also when the pointer left the button, so the core
        never keeps a key held. */
    void ReleaseHeldPress();

    LedColourType m_ledColourType = Vantor::ZelProperties::LedColourType_NotSet;
    juce::Colour m_ledColour{0x00000000};
    bool m_ledState = false;

private:
    bool m_holdPending = false;

    // A confirmation may call its send action long after the press (a dialog); the
    // action checks this token so that it does nothing once the widget is gone. Made
    // at the first press that asks, as most switches never do.
    std::shared_ptr<bool> m_aliveToken;
};
} // namespace VantorOrvo
