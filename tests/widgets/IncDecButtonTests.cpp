// The bound increment/decrement button: what a press sends at and beyond the
// limits, when it disables itself, and which leaves it follows.
#include "RecordingCommsManager.h"
#include "VantorCommsIncDecButton.h"
#include "WidgetLibraryTestHelpers.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using IncDec = VantorCommsIncDecButton<int, Vantor::ZelProperties::ZelProperty_Int32>;
// The tests append the leaf to this node, so ".IntValue" is both where values arrive and where
// presses are sent.
const juce::String kNode{"DataRoot.PluginMixer.CustomisableKeysPageNumber"};
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

juce::Image Strip()
{
    // Four frames of 20 x 20, in line with the frame count of 4 given to the button.
    juce::Image strip(juce::Image::ARGB, 20, 80, true);
    strip.clear(strip.getBounds(), juce::Colours::grey);
    return strip;
}

// One row of the press table: how the button is built, what it is fed and what must follow. Where
// enabled is false, sent is not read.
struct Case
{
    const char* name;
    int step;
    int alternativeStep;
    bool wrap;
    int minimum;
    int maximum;
    int value;
    bool ctrl;
    bool enabled; // after the values arrived
    int sent;     // what a press sends, when enabled
};

struct IncDecButtonTest : ::testing::Test
{
    // The button comes back registered with comms, so each test deregisters it before it is
    // destroyed. The size of 10 x 20 puts the press at 5, 5 inside it.
    std::unique_ptr<IncDec> Make(int step, int alternativeStep, bool wrap)
    {
        auto button =
            std::make_unique<IncDec>(&comms, kNode, Strip(), 4, IncDec::IntValueMinValMaxVal, step,
                                     alternativeStep, wrap, false, 0.0f, 1.0f, true, juce::String());
        button->setSize(10, 20);
        button->RegisterForNotifications();
        return button;
    }

    // The value goes last, so the limits are in place when it arrives.
    void Feed(int minimum, int maximum, int value)
    {
        comms.InjectValidity(kNode + ".InputValid", 2);
        comms.InjectInt(kNode + ".MinVal", minimum);
        comms.InjectInt(kNode + ".MaxVal", maximum);
        comms.InjectInt(kNode + ".IntValue", value);
    }

    void Press(IncDec& button, bool ctrl = false)
    {
        const int extra = ctrl ? juce::ModifierKeys::ctrlModifier : 0;
        button.mouseDown(WidgetTest::Mouse(button, {5.0f, 5.0f}, WidgetTest::Left(extra)));
        // Called through the base class, where mouseUp is public; the call is virtual and still
        // reaches the button's own override.
        static_cast<juce::Component&>(button).mouseUp(
            WidgetTest::Mouse(button, {5.0f, 5.0f}, WidgetTest::Left(extra)));
    }

    RecordingCommsManager comms;
};
} // namespace

TEST_F(IncDecButtonTest, PressSendsTheNextValueWrappedOrHeldAtTheLimits)
{
    // A result past a limit wraps to the other one or is held: 2 + 1 passes the maximum 2 and
    // gives 1, while 10 - 24 = -14 is held at 0. Without wrap the button is disabled when neither
    // step can move the value; with steps 1 and -1 at the maximum, ctrl still can. With crossed
    // limits 10 and 5, 4 + 2 = 6 ends at 10. The last four rows have sums outside the range of
    // int, which must wrap or hold all the same.
    const Case cases[] = {
        {"wrap past the maximum", 1, 1, true, 1, 2, 2, false, true, 1},
        {"wrap past the minimum", -1, -1, true, 1, 2, 1, false, true, 2},
        {"wrap inside the range", 1, 1, true, 1, 8, 3, false, true, 4},
        {"no wrap, one below the maximum", 1, 1, false, 0, 10, 9, false, true, 10},
        {"no wrap, at the maximum", 1, 1, false, 0, 10, 10, false, false, 0},
        {"no wrap, at the minimum going down", -1, -24, false, 0, 10, 0, false, false, 0},
        {"ctrl takes the alternative step, held at the minimum", -1, -24, false, 0, 100, 10, true, true, 0},
        {"ctrl step inside the range", -1, -24, false, 0, 100, 50, true, true, 26},
        {"opposite signs: validity alone enables", 1, -1, false, 0, 10, 10, false, true, 10},
        {"opposite signs, ctrl steps down", 1, -1, false, 0, 10, 10, true, true, 9},
        {"limits crossed: the minimum wins", 1, 1, false, 10, 5, 0, false, true, 10},
        {"limits crossed, a step past both", 2, 2, false, 10, 5, 4, false, true, 10},
        {"overflow past the int maximum wraps", 1, 1, true, kIntMin, kIntMax, kIntMax, false, true, kIntMin},
        {"overflow past the int minimum wraps", -1, -1, true, kIntMin, kIntMax, kIntMin, false, true,
         kIntMax},
        {"overflow held at the maximum", kIntMax, kIntMax, false, 0, kIntMax, kIntMax - 1, false, true,
         kIntMax},
        {"underflow held at the minimum", kIntMin, kIntMin, false, kIntMin, 0, kIntMin + 1, false, true,
         kIntMin},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto button = Make(c.step, c.alternativeStep, c.wrap);
        Feed(c.minimum, c.maximum, c.value);
        EXPECT_EQ(button->isEnabled(), c.enabled);

        // Empties the record after the feed, so what is read back comes from this press alone.
        comms.m_values.clear();
        Press(*button, c.ctrl);
        const auto sent = comms.SentInts(kNode + ".IntValue");
        if (c.enabled)
            EXPECT_EQ(sent, (std::vector<int>{c.sent}));
        else
            EXPECT_TRUE(sent.empty());

        // The button shows what the core answers, never its own guess.
        EXPECT_EQ(button->GetValue(), c.value);
        button->DeregisterForNotifications();
    }
}

// Input validity and a disabled parent each have to stop a press on their own, and lifting the
// block has to make the button work again.
TEST_F(IncDecButtonTest, EnablementFollowsInputValidityAndParents)
{
    auto button = Make(1, 1, true);
    Feed(1, 2, 1);
    EXPECT_TRUE(button->isEnabled());

    comms.InjectValidity(kNode + ".InputValid", 1);
    EXPECT_FALSE(button->isEnabled());
    comms.m_values.clear();
    Press(*button);
    EXPECT_TRUE(comms.SentInts(kNode + ".IntValue").empty());

    comms.InjectValidity(kNode + ".InputValid", 2);
    juce::Component parent;
    parent.addAndMakeVisible(*button);
    parent.setEnabled(false);
    Press(*button);
    EXPECT_TRUE(comms.SentInts(kNode + ".IntValue").empty()) << "a disabled parent stops the press";

    parent.setEnabled(true);
    Press(*button);
    // Exactly one value, 1 + 1 = 2: the presses made while disabled were dropped and not saved up.
    EXPECT_EQ(comms.SentInts(kNode + ".IntValue"), (std::vector<int>{2}));
    parent.removeChildComponent(button.get());
    button->DeregisterForNotifications();
}

TEST_F(IncDecButtonTest, FollowsOutputValidityAndIgnoresBodiesThatDoNotParse)
{
    auto button = Make(1, 1, false);
    button->setVisible(true);
    comms.InjectValidity(kNode + ".OutputValid", 1);
    EXPECT_FALSE(button->isVisible());
    comms.InjectValidity(kNode + ".OutputValid", 2);
    EXPECT_TRUE(button->isVisible());

    // Starts from a value other than 0, so that a kept value and a reset to the default can be
    // told apart.
    Feed(0, 5, 3);
    comms.InjectBody(kNode + ".IntValue", std::string("\xff\xff\xff", 3));
    EXPECT_EQ(button->GetValue(), 3);
    // An empty body is the message's default: 0.
    comms.InjectBody(kNode + ".IntValue", {});
    EXPECT_EQ(button->GetValue(), 0);
    button->DeregisterForNotifications();
}

TEST_F(IncDecButtonTest, TheOtherPropertyKindBindsInputValueMinimumAndMaximum)
{
    // Built by hand because Make always uses the other property kind.
    IncDec button(&comms, kNode, Strip(), 4, IncDec::InputValueMinimumMaximum, 1, 1, false, false, 0.0f, 1.0f,
                  true, juce::String());
    button.RegisterForNotifications();
    // Only the value and limit leaves change their names with the kind; the two validity leaves
    // are the ones the other tests inject.
    const auto subscribed = comms.Subscribed();
    for (const auto* leaf : {".InputValue", ".Minimum", ".Maximum", ".InputValid", ".OutputValid"})
        EXPECT_TRUE(subscribed.contains(kNode + leaf)) << leaf;
    EXPECT_EQ(button.GetValuePath(), kNode + ".InputValue");
    button.DeregisterForNotifications();
}
