/*
 * Exercises buttons bound to a key of the core, with RecordingCommsManager playing the core in
 * both directions: the Inject calls deliver its notifications, and the command log holds what the
 * presses sent, in order. LED and validity values are injected after a button is registered,
 * whereas presses send without registration. TestMouse delivers press and release separately, so a
 * test can read the log in between and tell sending on mouse down from sending on release.
 */
#include "ActionImageButton.h"
#include "CommsImageButton.h"
#include "CommsTextButton.h"
#include "ContentContainer.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestMouse.h"

#include <gtest/gtest.h>

using namespace VantorOrvo;

namespace
{
const juce::String kKey{"DataRoot.Talon.Key"};

// Stacks the frames from top to bottom, each in its own hue: four frames get 0, 0.25, 0.5 and
// 0.75. The hue stays below 1, which would be the red of frame 0 again.
juce::Image MakeStrip(int frameWidth, int frameHeight, int frames)
{
    juce::Image strip(juce::Image::ARGB, frameWidth, frameHeight * frames, true);
    juce::Graphics g(strip);
    for (int i = 0; i < frames; ++i)
    {
        g.setColour(juce::Colour::fromHSV((float)i / (float)frames, 1.0f, 1.0f, 1.0f));
        g.fillRect(0, i * frameHeight, frameWidth, frameHeight);
    }
    return strip;
}

struct BoundButtonTest : ::testing::Test
{
    RecordingCommsManager comms;

    // The button has the size of one frame. It is shown here because components start hidden, and
    // the validity test has to see it disappear. Registration is left to the caller, so that
    // bindings can be added before it.
    std::unique_ptr<CommsImageButton> MakeImageButton(bool followValidity = true)
    {
        auto button = std::make_unique<CommsImageButton>(&comms, MakeStrip(20, 10, 4), 4, kKey, false, 0.0f,
                                                         1.0f, true, "Key", followValidity);
        button->SetFrameConfig(VantorImageButton::Toggle);
        button->setBounds(0, 0, 20, 10);
        button->setVisible(true);
        return button;
    }
};
} // namespace

TEST_F(BoundButtonTest, ImageButtonShowsTheCoreStateAndRunsClickHandlersOnlyOnChange)
{
    auto button = MakeImageButton();
    int clicks = 0;
    button->onClick = [&] { ++clicks; };
    button->RegisterForNotifications();

    comms.InjectBool(kKey + ".BoolLedState", true);
    EXPECT_TRUE(button->getToggleState());
    EXPECT_EQ(clicks, 1);

    comms.InjectBool(kKey + ".BoolLedState", true);
    EXPECT_EQ(clicks, 1) << "a repeated state runs nothing";

    // An ordinary toggle button would flip to false on this click. Here the state belongs to the
    // core and waits for its next notification.
    TestMouse::Press(*button);
    TestMouse::Release(*button);
    EXPECT_TRUE(button->getToggleState()) << "clicking never toggles locally";
}

TEST_F(BoundButtonTest, ImageButtonPressSendsOnMouseDownAndIgnoresTheRightButton)
{
    auto button = MakeImageButton();

    TestMouse::RightPress(*button);
    EXPECT_TRUE(comms.Commands().isEmpty());
    EXPECT_FALSE(button->isDown()) << "a right-button press does not press the button";

    TestMouse::Press(*button);
    EXPECT_EQ(comms.Commands(), juce::StringArray(kKey + ".SendPrePress", kKey + ".SendPressRelease"));
    TestMouse::Release(*button);
    EXPECT_EQ(comms.Commands().size(), 2) << "nothing more on release";
}

TEST_F(BoundButtonTest, ImageButtonWithMouseUpTriggerSendsOnReleaseOverTheButton)
{
    auto button = MakeImageButton();
    // Moves the whole pair to the release, the pre-press included, so the log has to stay empty
    // while the mouse is down.
    button->setTriggeredOnMouseDown(false);

    TestMouse::Press(*button);
    EXPECT_TRUE(comms.Commands().isEmpty());
    TestMouse::Release(*button);
    EXPECT_EQ(comms.Commands(), juce::StringArray(kKey + ".SendPrePress", kKey + ".SendPressRelease"));
}

TEST_F(BoundButtonTest, PressAndHoldImageButtonPairsEveryHoldWithARelease)
{
    auto button = MakeImageButton();
    // Splits the press in two: SendPressOnly at mouse down and SendRelease at mouse up take the
    // place of the single SendPressRelease.
    button->SetClickBehaviour(Vantor::Buttons::PressAndHold);

    TestMouse::Press(*button);
    EXPECT_EQ(comms.Commands(), juce::StringArray(kKey + ".SendPrePress", kKey + ".SendPressOnly"));
    TestMouse::Release(*button);
    EXPECT_EQ(comms.Commands().size(), 3);
    EXPECT_EQ(comms.Commands()[2], kKey + ".SendRelease");

    // Dragged off before the release: the core must still learn that the key is up.
    comms.ClearLog();
    TestMouse::Press(*button);
    // The point (100, 100) lies far outside the 20 by 10 button, so the pointer has left it before
    // the release. The cast calls mouseDrag through Component, where it is public.
    static_cast<juce::Component&>(*button).mouseDrag(TestMouse::Event(*button, {100.0f, 100.0f}));
    TestMouse::Release(*button);
    EXPECT_EQ(comms.Commands(),
              juce::StringArray(kKey + ".SendPrePress", kKey + ".SendPressOnly", kKey + ".SendRelease"));

    comms.ClearLog();
    TestMouse::Release(*button);
    EXPECT_TRUE(comms.Commands().isEmpty()) << "no release without a held press";
}

TEST_F(BoundButtonTest, DisabledButtonSendsNothing)
{
    auto button = MakeImageButton();
    juce::Component parent;
    parent.addAndMakeVisible(*button);
    // The parent is disabled, not the button itself: the button's own flag stays set, and
    // isEnabled answers false because of the parent.
    parent.setEnabled(false);

    TestMouse::Press(*button);
    EXPECT_TRUE(comms.Commands().isEmpty());
}

TEST_F(BoundButtonTest, ImageButtonFollowsValidityOnlyOnceRegistered)
{
    auto button = MakeImageButton();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isVisible());

    button->RegisterForNotifications();
    comms.InjectValidity(kKey + ".InputValid", 1);
    comms.InjectValidity(kKey + ".OutputValid", 1);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->isVisible());

    comms.InjectValidity(kKey + ".InputValid", 2);
    comms.InjectValidity(kKey + ".OutputValid", 2);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isVisible());

    // The last values received were 2, yet they no longer count. The result also differs from the
    // time before the first registration, when the button was enabled and visible.
    button->DeregisterForNotifications();
    EXPECT_FALSE(button->isEnabled()) << "back to the look for no information yet";
    EXPECT_FALSE(button->isVisible());
}

TEST_F(BoundButtonTest, OwnerBoundDisplayStringAndCountReportChangesOnly)
{
    auto button = MakeImageButton(false);
    // The bindings are stored in the button they call, so a plain pointer to it is enough and
    // creates no ownership cycle.
    auto* raw = button.get();
    button->AddBinding("DisplayString", [raw](const TargetedPayload& p) { raw->OnDisplayStringChanged(p); });
    button->AddBinding("NumberOfSelectableItems",
                       [raw](const TargetedPayload& p) { raw->OnNumberOfSelectableItemsChanged(p); });
    std::vector<int> counts;
    button->m_onNumberOfSelectableItemsChanged = [&](int count, CommsImageButton* b)
    {
        EXPECT_EQ(b, raw);
        counts.push_back(count);
    };
    button->RegisterForNotifications();

    // Four values, two calls: -1 brings none and the second 0 is a repeat, which leaves 0 and 5.
    comms.InjectInt(kKey + ".NumberOfSelectableItems", -1);
    comms.InjectInt(kKey + ".NumberOfSelectableItems", 0);
    comms.InjectInt(kKey + ".NumberOfSelectableItems", 0);
    comms.InjectInt(kKey + ".NumberOfSelectableItems", 5);
    EXPECT_EQ(counts, (std::vector<int>{0, 5}));

    comms.InjectString(kKey + ".DisplayString", "-12.5 dB");
    EXPECT_EQ(button->m_displayString.getValue().toString(), "-12.5 dB");
}

TEST_F(BoundButtonTest, TextButtonShowsTheInvertedStateWhenAsked)
{
    // The fifth argument asks for inversion. A new button is not toggled, so the first injected
    // false already has to switch it on.
    CommsTextButton button(&comms, kKey, "MUTE", false, true, true);
    button.RegisterForNotifications();

    comms.InjectBool(kKey + ".BoolLedState", false);
    EXPECT_TRUE(button.getToggleState());
    comms.InjectBool(kKey + ".BoolLedState", true);
    EXPECT_FALSE(button.getToggleState());
}

TEST_F(BoundButtonTest, TextButtonTellsItsStateListenersOfTheLedAtOnceAndOfOtherChangesLater)
{
    struct CountingListener : juce::Value::Listener
    {
        void valueChanged(juce::Value&) override { ++calls; }
        int calls = 0;
    };

    CommsTextButton button(&comms, kKey, "MUTE", false, false, true);
    CountingListener listener;
    button.getToggleStateValue().addListener(&listener);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    button.RegisterForNotifications();

    // The LED's changes reach the state's listeners before anything posted runs, once each.
    comms.InjectBool(kKey + ".BoolLedState", true);
    EXPECT_TRUE(button.getToggleState());
    // A Value normally tells its listeners on a later message. No message has run yet, so a count
    // of 1 means that they were told directly.
    EXPECT_EQ(listener.calls, 1);
    comms.InjectBool(kKey + ".BoolLedState", true);
    comms.InjectBool(kKey + ".BoolLedState", false);
    EXPECT_EQ(listener.calls, 2);
    EXPECT_EQ(clicks, 2);
    // Runs what the framework may have posted for the same changes; a count above 2 would mean
    // that listeners were told twice.
    TestMessagePump::RunPending();
    EXPECT_EQ(listener.calls, 2);

    // A change from elsewhere is told as the framework tells it: on a later message.
    button.setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(listener.calls, 2);
    TestMessagePump::RunPending();
    EXPECT_EQ(listener.calls, 3);

    // An owner that makes the state follow a value of its own keeps it following the LED.
    juce::Value shown;
    // The button's Value now shares the source of shown, so the LED has to write through that
    // Value for shown to follow.
    button.getToggleStateValue().referTo(shown);
    comms.InjectBool(kKey + ".BoolLedState", false);
    EXPECT_FALSE((bool)shown.getValue());
    EXPECT_FALSE(button.getToggleState());
    // Declared after the button, the listener is destroyed before it and has to leave the button's
    // list first.
    button.getToggleStateValue().removeListener(&listener);
}

TEST_F(BoundButtonTest, TextButtonOutputValidityHidesOrDisablesByItsFlag)
{
    struct Case
    {
        bool outputValidityDisables;
        int input, output;
        bool enabled, visible;
    };
    // With input 2 and output 1 the flag decides: set, the button is disabled but stays visible;
    // not set, it is hidden but stays enabled. Input 1 disables it under either flag.
    const Case cases[] = {
        {true, 2, 1, false, true}, {false, 2, 1, true, false}, {true, 2, 2, true, true},
        {true, 1, 2, false, true}, {false, 1, 2, false, true},
    };

    for (const auto& c : cases)
    {
        CommsTextButton button(&comms, kKey, "SOLO", c.outputValidityDisables, false, true);
        button.setVisible(true);
        button.RegisterForNotifications();
        comms.InjectValidity(kKey + ".InputValid", c.input);
        comms.InjectValidity(kKey + ".OutputValid", c.output);
        EXPECT_EQ(button.isEnabled(), c.enabled) << c.outputValidityDisables << c.input << c.output;
        EXPECT_EQ(button.isVisible(), c.visible) << c.outputValidityDisables << c.input << c.output;
    }
}

TEST_F(BoundButtonTest, TextButtonCaptionFollowsItsTextPathAlsoAfterReRegistration)
{
    const juce::String textPath = kKey + ".Name.DisplayString";
    CommsTextButton button(&comms, kKey, VantorOrvoVmPath(textPath), false, false, true);
    EXPECT_EQ(comms.Subscribed(), juce::StringArray(textPath)) << "the text path is subscribed at once";

    ContentContainer page;
    page.addAndMakeVisible(button);
    page.RegisterChildren();
    EXPECT_EQ(comms.CountRegistrations(&button, textPath), 1) << "still once under the text path";

    comms.InjectString(textPath, "PLAY");
    EXPECT_EQ(button.getButtonText(), "PLAY");

    // Deregistering also drops the subscription that the constructor made. The next
    // RegisterChildren has to set it up anew, as the constructor does not run again.
    page.DeregisterChildren();
    EXPECT_EQ(comms.CountRegistrations(&button, textPath), 0);
    page.RegisterChildren();

    comms.InjectString(textPath, "STOP");
    EXPECT_EQ(button.getButtonText(), "STOP") << "the caption keeps following after a new registration";
}

TEST_F(BoundButtonTest, TextButtonPressesOnMouseDownAndHonoursItsHitArea)
{
    CommsTextButton button(&comms, kKey, "REC", false, false, true);
    button.setBounds(0, 0, 40, 20);
    button.setVisible(true);

    // Unlike the image button, this one sends at mouse down even with the trigger set to mouse up.
    button.setTriggeredOnMouseDown(false);
    TestMouse::Press(button);
    EXPECT_EQ(comms.Commands(), juce::StringArray(kKey + ".SendPrePress", kKey + ".SendPressRelease"))
        << "whatever the click trigger";

    comms.ClearLog();
    TestMouse::RightPress(button);
    EXPECT_TRUE(comms.Commands().isEmpty());
    EXPECT_TRUE(button.isDown()) << "the framework still handles a right-button press";

    button.m_hitArea = {0, 0, 20, 10};
    EXPECT_TRUE(button.hitTest(19, 9));
    EXPECT_FALSE(button.hitTest(20, 9));
    // An empty area lifts the limit, so (30, 15), outside the former 20 by 10, hits again.
    button.m_hitArea = {};
    EXPECT_TRUE(button.hitTest(30, 15));
}

TEST_F(BoundButtonTest, ActionButtonInvokesItsCommandOncePerPressAndMovesWithANewStrip)
{
    const juce::String command = "DataRoot.Strip.1.Bypass";
    ActionImageButton button(&comms, MakeStrip(20, 10, 2), 2, command);
    button.setBounds(0, 0, 20, 10);
    button.setVisible(true);

    ASSERT_EQ(button.GetBindings().size(), 1);
    EXPECT_EQ(button.GetBindings()[0]->m_propertyName, "InputValid");

    TestMouse::Press(button);
    EXPECT_TRUE(comms.Commands().isEmpty()) << "the framework's default trigger is mouse-up";
    TestMouse::Release(button);
    EXPECT_EQ(comms.Commands(), juce::StringArray(command));

    comms.ClearLog();
    button.setTriggeredOnMouseDown(true);
    TestMouse::Press(button);
    EXPECT_EQ(comms.Commands(), juce::StringArray(command));
    TestMouse::Release(button);
    EXPECT_EQ(comms.Commands(), juce::StringArray(command));

    // Frames of 60 x 40 at a size divisor of 2.
    button.SwapImageAndReposition(MakeStrip(60, 40, 3), 3, true, 2, 7, 9);
    // A frame is 120 / 3 = 40 high; the divisor of 2 makes the button 30 by 20, and 7 and 9 become
    // its position.
    EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(7, 9, 30, 20));
}
