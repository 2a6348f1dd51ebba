// The enumeration toggle button: what lights it, what a click sends, and who hears of it.
#include "CustomToggleStateButton.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"

#include <gtest/gtest.h>

namespace
{
using ColourButton =
    Vantor::CustomToggleStateButton<Vantor::ZelProperties::ZelProperty_PluginHeritageEEqColour,
                                    Vantor::ZelProperties::PluginHeritageEEqColour>;
const juce::String kNode{"DataRoot.PluginMixer.ChannelStripSlot.1.EqColour"};

// Keeps the button's state as read during each call, so the size of the list is the number of
// notifications and the last entry is the newest state.
struct CountingListener : ColourButton::Listener
{
    void OnCustomToggleStateChange(ColourButton* button) override
    {
        states.push_back(button->getToggleState());
    }
    std::vector<bool> states;
};

// The tests pass 9 along with this strip, and 180 / 9 gives squares of 20 x 20.
juce::Image Strip()
{
    juce::Image strip(juce::Image::ARGB, 20, 180, true);
    strip.clear(strip.getBounds(), juce::Colours::grey);
    return strip;
}
} // namespace

TEST(CustomToggleStateButtonTest, LightsForItsValueOnly)
{
    RecordingCommsManager comms;
    ColourButton button(&comms, kNode, "EnumValue", Strip(), 9);
    button.m_onValue = 2;
    button.RegisterForNotifications();
    // The value 2 comes twice, to show that the button lights again after other values have put it
    // out.
    const std::pair<int, bool> rows[] = {{2, true}, {1, false}, {0, false}, {2, true}};
    for (const auto& [value, lit] : rows)
    {
        comms.InjectInt(kNode + ".EnumValue", value);
        EXPECT_EQ(button.getToggleState(), lit) << value;
    }
    // With this set, 1 lights the button although m_onValue is 2. The value 0 still leaves it
    // dark, as the empty body shows.
    button.m_otherValuesAreOn = true;
    comms.InjectInt(kNode + ".EnumValue", 1);
    EXPECT_TRUE(button.getToggleState());
    // An empty body is the default value 0.
    comms.InjectBody(kNode + ".EnumValue", {});
    EXPECT_FALSE(button.getToggleState());
    button.DeregisterForNotifications();
}

TEST(CustomToggleStateButtonTest, ClicksSendOnThenOffAndTellListenersOnce)
{
    RecordingCommsManager comms;
    ColourButton button(&comms, kNode, "EnumValue", Strip(), 9);
    button.m_onValue = 1;
    button.setSize(10, 10);
    CountingListener listener;
    button.AddListener(&listener);
    // The second add of the same listener must have no effect; otherwise the first click would
    // record two states instead of one.
    button.AddListener(&listener);
    button.RegisterForNotifications();
    comms.InjectValidity(kNode + ".InputValid", 2);

    button.triggerClick();
    // triggerClick posts the click to the message queue, so nothing is sent until the pump runs.
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return comms.SentInts(kNode + ".EnumValue").size() == 1; }));
    EXPECT_EQ(comms.SentInts(kNode + ".EnumValue"), (std::vector<int>{1}));
    EXPECT_EQ(listener.states, (std::vector<bool>{true}));
    // Plays the core's answer to the click. Listeners are told of this too, although the button
    // was already on, which makes the second entry.
    comms.InjectInt(kNode + ".EnumValue", 1);
    EXPECT_EQ(listener.states.size(), 2u);
    button.triggerClick();
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return comms.SentInts(kNode + ".EnumValue").size() == 2; }));
    // The click on a lit button sends 0, not another value of the enumeration.
    EXPECT_EQ(comms.SentInts(kNode + ".EnumValue"), (std::vector<int>{1, 0}));
    EXPECT_EQ(listener.states.back(), false);
    button.DeregisterForNotifications();
}

TEST(CustomToggleStateButtonTest, ShowsOnlyWhileValidAndEnablesOnlyWhileInputValid)
{
    RecordingCommsManager comms;
    ColourButton button(&comms, kNode, "EnumValue", Strip(), 9);
    button.RegisterForNotifications();
    comms.InjectValidity(kNode + ".OutputValid", 2);
    EXPECT_TRUE(button.isVisible());
    // Validity 2 shows the button and 1 hides it. The input path below uses the same numbers but
    // governs enablement instead of visibility.
    comms.InjectValidity(kNode + ".OutputValid", 1);
    EXPECT_FALSE(button.isVisible());
    comms.InjectValidity(kNode + ".InputValid", 1);
    EXPECT_FALSE(button.isEnabled());
    comms.InjectValidity(kNode + ".InputValid", 2);
    EXPECT_TRUE(button.isEnabled());
    button.DeregisterForNotifications();
}
