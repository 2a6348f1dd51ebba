/*
 * Drives the switch, trigger and click-behaviour mix-ins against a recording comms manager.
 * Payloads injected under a leaf path reach a widget once it has registered, and the TestSwitch
 * overrides append what they are told to vectors. In the other direction, a press puts commands in
 * the manager's log, where the tests read their paths and order. The ClickBehaviourTest cases need
 * no comms: they attach the mix-in to a plain JUCE button and read back its toggling flag.
 */
#include "RecordingCommsManager.h"
#include "WithBoolLedStateComms.h"
#include "WithClickBehaviour.h"
#include "WithTriggerActionComms.h"

#include <gtest/gtest.h>

using namespace VantorOrvo;
using Vantor::Buttons::ClickBehaviour;
namespace zp = Vantor::ZelProperties;

namespace
{
const juce::String kKey{"DataRoot.Talon.Key"};

class TestSwitch : public WithBoolLedStateComms
{
public:
    TestSwitch(CommsManager& comms, const VantorOrvoVmPath& path) : WithBoolLedStateComms(&comms, path, true)
    {
    }
    // The manager is given this object's address, so the widget must take itself off before it
    // dies. The manager has to outlive the widget, which holds here because it is a fixture member
    // and the widgets are locals of the test body.
    ~TestSwitch() override { m_commsManager->UnregisterForNotifications(this); }

    void OnLedStateChanged(bool state) override { ledStates.push_back(state); }
    void OnLedColourChanged(juce::Colour colour, LedColourType type) override
    {
        colours.push_back({colour, type});
    }
    void InputValidityChangedInternal() override {}
    void OutputValidityChangedInternal() override {}

    std::vector<bool> ledStates;
    std::vector<std::pair<juce::Colour, LedColourType>> colours;
};

class TestTrigger : public WithTriggerActionComms
{
public:
    using WithTriggerActionComms::WithTriggerActionComms;
    ~TestTrigger() override { m_commsManager->UnregisterForNotifications(this); }
    void InputValidityChangedInternal() override {}
    void OutputValidityChangedInternal() override {}
};

struct SwitchBindingTest : ::testing::Test
{
    RecordingCommsManager comms;
};
} // namespace

TEST_F(SwitchBindingTest, EveryAcceptedLedStateIsPassedOnAlsoWhenRepeated)
{
    TestSwitch widget(comms, kKey);
    widget.RegisterForNotifications();

    // Four bodies go in and three states come out. The two equal values are both passed on, the
    // empty body parses as the message's default, false, and the lone 0xff byte is an unfinished
    // varint, so it is refused and leaves the state alone.
    comms.InjectBool(kKey + ".BoolLedState", true);
    comms.InjectBool(kKey + ".BoolLedState", true);
    comms.InjectBody(kKey + ".BoolLedState", {});
    comms.InjectBody(kKey + ".BoolLedState", std::string("\xff", 1));

    EXPECT_EQ(widget.ledStates, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(widget.GetLedState());
}

TEST_F(SwitchBindingTest, LedColourIsMappedTransformedAndReportedOnChangeOnly)
{
    TestSwitch widget(comms, kKey);
    // The colour handler is bound by the test itself, and before registration, because a binding
    // added to a registered widget is not subscribed until the next registration.
    widget.AddBinding("MainColour", [&](const TargetedPayload& p) { widget.HandleLedColourPayload(p); });
    int transformCalls = 0;
    widget.m_colourTransform = [&](zp::LedColourType, juce::Colour colour)
    {
        ++transformCalls;
        return colour.withAlpha(0.5f);
    };
    widget.RegisterForNotifications();

    zp::ZelProperty_LedColourType message;
    message.set_m_value(zp::LedColourType_NotSet);
    comms.Inject(kKey + ".MainColour", message);
    EXPECT_TRUE(widget.colours.empty()) << "NotSet is the starting value";

    // The same colour is sent twice. Only the first differs from the stored type, so one entry is
    // recorded and the transform runs once; the repeat stops before the transform.
    message.set_m_value(zp::Orange);
    comms.Inject(kKey + ".MainColour", message);
    comms.Inject(kKey + ".MainColour", message);

    ASSERT_EQ(widget.colours.size(), 1u);
    // The stored colour is the transformed one: opaque orange, 0xffffa500, with its alpha halved
    // by the lambda above. The type is reported untransformed beside it.
    EXPECT_EQ(widget.colours[0].first, juce::Colour(0xffffa500).withAlpha(0.5f));
    EXPECT_EQ(widget.colours[0].second, zp::Orange);
    EXPECT_EQ(transformCalls, 1);
}

TEST_F(SwitchBindingTest, PressDecisionFollowsTheClickBehaviourAndTheShownState)
{
    TestSwitch widget(comms, kKey);
    struct Case
    {
        ClickBehaviour behaviour;
        bool shownOn;
        bool sends;
    };
    // TurnOnOnly sends only while the switch is shown off, and TurnOffOnly only while it is shown
    // on, so a press never asks for the state already shown. None never sends. The cast 42 matches
    // no listed behaviour and pins the fallback, which is to send.
    const Case cases[] = {
        {Vantor::Buttons::None, false, false},        {Vantor::Buttons::None, true, false},
        {Vantor::Buttons::PressRelease, true, true},  {Vantor::Buttons::Toggle, false, true},
        {Vantor::Buttons::TurnOnOnly, false, true},   {Vantor::Buttons::TurnOnOnly, true, false},
        {Vantor::Buttons::TurnOffOnly, false, false}, {Vantor::Buttons::TurnOffOnly, true, true},
        {Vantor::Buttons::PressAndHold, false, true}, {static_cast<ClickBehaviour>(42), false, true},
    };

    for (const auto& c : cases)
        EXPECT_EQ(widget.ShouldSendPressRelease(c.behaviour, c.shownOn), c.sends)
            << "behaviour " << c.behaviour << " shown " << c.shownOn;
}

TEST_F(SwitchBindingTest, CommandPathsAreFixedAtConstruction)
{
    TestSwitch widget(comms, kKey);
    // Re-rooting moves the binding of the LED leaf only. The four command paths were built from
    // the constructor's path and must still start with kKey, otherwise a re-rooted lamp would
    // redirect the presses too.
    widget.ChangeRootVMForPropertyID("BoolLedState", "DataRoot.Other");

    EXPECT_EQ(widget.GetSendPressOnlyPath().GetPath(), kKey + ".SendPressOnly");
    EXPECT_EQ(widget.GetSendPrePressPath().GetPath(), kKey + ".SendPrePress");
    EXPECT_EQ(widget.GetSendReleasePath().GetPath(), kKey + ".SendRelease");
    EXPECT_EQ(widget.GetSendPressReleasePath().GetPath(), kKey + ".SendPressRelease");

    // One trigger yields two commands, and their order matters: the pre-press goes out ahead of
    // the press-release.
    widget.TriggerPressReleaseAction(false);
    EXPECT_EQ(comms.Commands(), juce::StringArray(kKey + ".SendPrePress", kKey + ".SendPressRelease"));
}

TEST_F(SwitchBindingTest, ConfirmationHookGatesThePress)
{
    // Declared outside the inner block so that the stored action outlives the widget, which the
    // last step depends on.
    std::function<void()> pending;
    bool shownStateSeen = false;
    {
        TestSwitch widget(comms, kKey);
        widget.m_pressReleaseConfirmation = [&](std::function<void()> send, bool shown)
        {
            // The hook keeps the action instead of calling it, as a dialog waiting for an answer
            // would. The second argument is the shown state passed to the trigger.
            pending = std::move(send);
            shownStateSeen = shown;
        };

        widget.TriggerPressReleaseAction(true);
        EXPECT_TRUE(comms.Commands().isEmpty()) << "nothing goes out until the hook calls the action";
        EXPECT_TRUE(shownStateSeen);

        pending();
        EXPECT_EQ(comms.Commands().size(), 2);

        comms.ClearLog();
        // This replaces the stored action with a fresh one that is never called while the widget
        // lives. The widget dies at the closing brace, so the later call must notice that its
        // target is gone.
        widget.TriggerPressReleaseAction(false);
    }

    pending();
    EXPECT_TRUE(comms.Commands().isEmpty()) << "an action called after the widget is gone sends nothing";
}

TEST_F(SwitchBindingTest, TriggerActionWidgetFollowsOnlyTheInputValidityOfItsNode)
{
    // With an empty validity path the binding falls back to the command path itself, so InputValid
    // is read below the Mute node. The second widget names a validity node, and that one is used
    // instead.
    TestTrigger onCommand(&comms, kKey + ".Mute", VantorOrvoVmPath());
    ASSERT_EQ(onCommand.GetBindings().size(), 1);
    EXPECT_EQ(onCommand.GetBindings()[0]->m_propertyName, "InputValid");
    EXPECT_EQ(onCommand.GetBindings()[0]->m_basePath.GetPath(), kKey + ".Mute");
    EXPECT_EQ(onCommand.GetTriggerActionPath().GetPath(), kKey + ".Mute");

    TestTrigger onValidityNode(&comms, kKey + ".Mute", VantorOrvoVmPath(kKey));
    EXPECT_EQ(onValidityNode.GetBindings()[0]->m_basePath.GetPath(), kKey);
}

TEST(ClickBehaviourTest, ClickingTogglesFollowsTheBehaviourAndTheShownState)
{
    struct Case
    {
        ClickBehaviour behaviour;
        bool shownOn;
        bool expectedToggling;
    };
    // The one-way behaviours toggle only in the direction they allow: TurnOnOnly toggles from off,
    // and TurnOffOnly from on. PressRelease does not toggle, and Toggle does.
    const Case cases[] = {
        {Vantor::Buttons::PressRelease, false, false}, {Vantor::Buttons::Toggle, true, true},
        {Vantor::Buttons::TurnOnOnly, false, true},    {Vantor::Buttons::TurnOnOnly, true, false},
        {Vantor::Buttons::TurnOffOnly, false, false},  {Vantor::Buttons::TurnOffOnly, true, true},
    };

    for (const auto& c : cases)
    {
        juce::TextButton button;
        Vantor::WithClickBehaviour mixIn(&button);
        // The state is set silently and before the behaviour, so the result comes from
        // SetClickBehaviour reading the button's current state and not from a state-change
        // callback.
        button.setToggleState(c.shownOn, juce::dontSendNotification);
        mixIn.SetClickBehaviour(c.behaviour);
        EXPECT_EQ(button.getClickingTogglesState(), c.expectedToggling)
            << "behaviour " << c.behaviour << " shown " << c.shownOn;
    }
}

TEST(ClickBehaviourTest, NoneAndPressAndHoldLeaveTogglingAloneAndStateChangesReapplyTheRule)
{
    juce::TextButton button;
    Vantor::WithClickBehaviour mixIn(&button);
    // Toggling is switched on by hand so that PressAndHold has something to leave alone.
    button.setClickingTogglesState(true);

    mixIn.SetClickBehaviour(Vantor::Buttons::PressAndHold);
    EXPECT_TRUE(button.getClickingTogglesState());

    // The button is still off, so TurnOnOnly keeps toggling enabled. Once the state turns on
    // below, the rule is applied again and must switch toggling off without another
    // SetClickBehaviour call.
    mixIn.SetClickBehaviour(Vantor::Buttons::TurnOnOnly);
    EXPECT_TRUE(button.getClickingTogglesState());

    // A state change with a click notification reaches the mix-in like a click.
    button.setToggleState(true, juce::sendNotificationSync);
    EXPECT_FALSE(button.getClickingTogglesState());
}
