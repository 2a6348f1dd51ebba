/*
 * Tests the widgets that step through or choose from an enumeration, and the adapter that connects
 * such a widget to the core. The core supplies the valid values, their names and the current value
 * under one path; a click sends a wanted value, and the display changes when the core reports it
 * back. The scroller tests also cover layout, end stops, wrapping and limits. Widgets of one test
 * share a manager and a path, so an injected value reaches all those registered at that moment.
 */
#include "RecordingCommsManager.h"
#include "VantorEnumOptionButtons.h"
#include "VantorEnumScroller.h"
#include "WidgetLibraryTestHelpers.h"

#include <gtest/gtest.h>

using namespace Vantor::ZelProperties;

namespace
{
const juce::String kPath{"DataRoot.Meter.View"};

using Scroller =
    VantorEnumScroller<OutputSource, ZelProperty_OutputSource, ZelPropertyEnumArray_OutputSource>;
using OptionButtons =
    VantorEnumOptionButtons<OutputSource, ZelProperty_OutputSource, ZelPropertyEnumArray_OutputSource>;
using Adapter =
    Vantor::CoreEnumAdapter<OutputSource, ZelProperty_OutputSource, ZelPropertyEnumArray_OutputSource>;

ZelPropertyEnumArray_OutputSource Sources(std::initializer_list<int> values)
{
    ZelPropertyEnumArray_OutputSource message;
    for (auto value : values)
        message.add_m_value((OutputSource)value);
    return message;
}

using WidgetTest::Strings;

// The scroller leaves its deregistration to its owner.
using ScrollerPtr = std::unique_ptr<Scroller, WidgetTest::DeregisterThenDelete>;

struct EnumWidgetTest : ::testing::Test
{
    RecordingCommsManager comms;

    // Returns a scroller that knows the values 1, 3, 5 and 7 but has no current value yet; a test
    // follows with SetValue. The logs are cleared last, so what was recorded earlier in the test,
    // also by other scrollers, is gone.
    ScrollerPtr MakeScroller(bool wrap, bool horizontal = true, bool reversed = false)
    {
        ScrollerPtr scroller(new Scroller(kPath, false, wrap, horizontal, reversed, true, &comms));
        scroller->RegisterForNotifications();
        comms.Inject(kPath + ".ValidEnumEntryShortNames", Strings({"One", "Three", "Five", "Seven"}));
        comms.Inject(kPath + ".ValidEnumValues", Sources({1, 3, 5, 7}));
        comms.ClearLog();
        comms.m_values.clear();
        return scroller;
    }

    void SetValue(int value) { comms.InjectInt(kPath + ".EnumValue", value); }

    // Reads the values that widgets sent, oldest first; injected ones are not among them.
    std::vector<int> Sent() const
    {
        std::vector<int> values;
        for (const auto& value : comms.m_values)
            if (value.path == kPath + ".EnumValue")
                values.push_back(value.As<ZelProperty_Int32>().m_value());
        return values;
    }
};
} // namespace

TEST_F(EnumWidgetTest, ScrollerLayoutsPlaceArrowsLabelAndLegend)
{
    auto horizontal = MakeScroller(false);
    // Arrows of 14 at both ends leave 100 - 28 = 72 for the value.
    horizontal->setBounds(0, 0, 100, 20);
    EXPECT_EQ(horizontal->m_backButton.getBounds(), juce::Rectangle<int>(0, 0, 14, 20));
    EXPECT_EQ(horizontal->m_forwardButton.getBounds(), juce::Rectangle<int>(86, 0, 14, 20));
    EXPECT_EQ(horizontal->m_valueLabel.getBounds(), juce::Rectangle<int>(14, 0, 72, 20));

    auto vertical = MakeScroller(false, false);
    // Here the arrows are stacked at the right, forward on top: two of 10 in a height of 24 leave
    // 2 above and below. The value ends at 42 + 44 = 86, where the arrows begin.
    vertical->setBounds(0, 0, 100, 24);
    EXPECT_EQ(vertical->m_forwardButton.getBounds(), juce::Rectangle<int>(86, 2, 14, 10));
    EXPECT_EQ(vertical->m_backButton.getBounds(), juce::Rectangle<int>(86, 12, 14, 10));
    EXPECT_EQ(vertical->m_legendLabel.getBounds(), juce::Rectangle<int>(2, 4, 38, 16));
    EXPECT_EQ(vertical->m_valueLabel.getBounds(), juce::Rectangle<int>(42, 0, 44, 24));

    comms.Inject(kPath + ".FunctionLegends", Strings({"Hold", "Peak hold"}));
    EXPECT_EQ(vertical->m_legendLabel.getText(), "Hold");
}

TEST_F(EnumWidgetTest, ScrollerShowsNamesAndStepsOnlyThroughTheCore)
{
    ScrollerPtr scroller(new Scroller(kPath, true, false, true, false, true, &comms));
    scroller->RegisterForNotifications();
    comms.Inject(kPath + ".ValidEnumEntryShortNames", Strings({"one", "three"}));
    EXPECT_EQ(scroller->m_valueLabel.getText(), "ONE") << "names before any value show the first";
    comms.Inject(kPath + ".ValidEnumValues", Sources({1, 3}));
    SetValue(3);
    EXPECT_EQ(scroller->m_valueLabel.getText(), "THREE");

    // triggerClick only posts the click, so the message loop has to run before anything is sent.
    scroller->m_backButton.triggerClick();
    WidgetTest::Pump();
    EXPECT_EQ(Sent(), std::vector<int>{1});
    EXPECT_EQ(scroller->m_valueLabel.getText(), "THREE") << "the scroller waits for the core";

    // No valid value is 9, so the index becomes -1 while the label keeps its last known name.
    SetValue(9);
    EXPECT_EQ(scroller->m_currentIndex, -1);
    EXPECT_EQ(scroller->m_valueLabel.getText(), "THREE") << "an unknown value keeps the text";
}

TEST_F(EnumWidgetTest, ScrollerEndsDisableOrWrap)
{
    auto plain = MakeScroller(false);
    SetValue(1);
    EXPECT_FALSE(plain->m_backButton.isEnabled());
    EXPECT_TRUE(plain->m_forwardButton.isEnabled());
    SetValue(7);
    EXPECT_FALSE(plain->m_forwardButton.isEnabled());

    auto wrapping = MakeScroller(true);
    // The new scroller has not heard of any value, so one has to be sent after it is made.
    SetValue(1);
    EXPECT_TRUE(wrapping->m_backButton.isEnabled());
    // Calling the handler directly makes the step synchronous. From the first value, 1, back wraps
    // to the last, 7.
    wrapping->buttonClicked(&wrapping->m_backButton);
    EXPECT_EQ(Sent().back(), 7);

    auto reversed = MakeScroller(false, true, true);
    SetValue(3);
    reversed->buttonClicked(&reversed->m_backButton);
    EXPECT_EQ(Sent().back(), 5) << "reversed: back steps to the next value";
}

TEST_F(EnumWidgetTest, ScrollerLimitsBoundTheSteps)
{
    auto scroller = MakeScroller(false);
    // The limits are compared with values, not indices: a maximum of 4 allows 1 and 3, so index 1
    // is the highest. Setting the fields does not refresh the arrows, hence the explicit update.
    scroller->m_hasMaximum = true;
    scroller->m_maximum = 4;
    SetValue(3);
    scroller->UpdateButtonEnablement();
    EXPECT_FALSE(scroller->m_forwardButton.isEnabled()) << "3 is the last valid value not above 4";

    auto wrapping = MakeScroller(true);
    wrapping->m_hasMaximum = true;
    wrapping->m_maximum = 4;
    SetValue(3);
    wrapping->buttonClicked(&wrapping->m_forwardButton);
    EXPECT_EQ(Sent().back(), 1) << "wraps to the lowest allowed index";

    // With 3 as minimum and 4 as maximum, the value 3 is the single one allowed, so a step back
    // wraps onto itself and sends 3 again.
    wrapping->m_hasMinimum = true;
    wrapping->m_minimum = 3;
    SetValue(3);
    wrapping->buttonClicked(&wrapping->m_backButton);
    EXPECT_EQ(Sent().back(), 3) << "below the lowest allowed index: the highest, 3";
}

TEST_F(EnumWidgetTest, AltClickOnTheValueResetsAndValidityDrivesTheScroller)
{
    auto scroller = MakeScroller(false);
    // The event is made as if it came from the label, since the scroller handles clicks on the
    // value itself. A plain click must send nothing; with alt held it asks for the default.
    scroller->mouseDown(WidgetTest::Mouse(scroller->m_valueLabel, {2.0f, 2.0f}, WidgetTest::Left()));
    EXPECT_TRUE(comms.Commands().isEmpty());
    scroller->mouseDown(WidgetTest::Mouse(scroller->m_valueLabel, {2.0f, 2.0f},
                                          WidgetTest::Left(juce::ModifierKeys::altModifier)));
    EXPECT_EQ(comms.Commands(), juce::StringArray(kPath + ".ResetToDefaultValue"));

    comms.InjectValidity(kPath + ".InputValid", 1);
    EXPECT_FALSE(scroller->isEnabled());
    comms.InjectValidity(kPath + ".OutputValid", 1);
    EXPECT_FALSE(scroller->isVisible());
}

//==============================================================================
TEST_F(EnumWidgetTest, OptionButtonsStackInValueOrderAndLightTheCoresValue)
{
    juce::Image strip(juce::Image::ARGB, 40, 160, true); // 4 frames of 40 x 40, drawn at 20 x 20
    OptionButtons options(kPath, strip, 4, 2, 22, &comms);
    options.setBounds(0, 0, 20, 50);
    EXPECT_EQ(comms.Subscribed(), juce::StringArray(kPath + ".ValidEnumValues", kPath + ".EnumValue"))
        << "the adapter subscribes at once, without the names";

    comms.Inject(kPath + ".ValidEnumValues", Sources({1, 0, 2, 5}));
    ASSERT_EQ(options.GetNumButtons(), 4);
    EXPECT_EQ(options.GetButton(0), options.GetButtonFor((OutputSource)1));
    // Buttons follow the order of the message, 1, 0, 2, 5, and stand 22 apart. The fourth would be
    // at 66 but is held at 50, the height set above.
    const int expectedY[] = {0, 22, 44, 50};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(options.GetButton(i)->getBounds(), juce::Rectangle<int>(0, expectedY[i], 20, 20)) << i;
        EXPECT_FALSE(options.GetButton(i)->getToggleState()) << "nothing lit before a value";
        EXPECT_EQ(options.GetButton(i)->GetFrameConfig(), VantorImageButton::Toggle);
    }

    options.GetButtonFor((OutputSource)2)->triggerClick();
    WidgetTest::Pump();
    EXPECT_EQ(Sent(), std::vector<int>{2});
    EXPECT_FALSE(options.GetButtonFor((OutputSource)2)->getToggleState()) << "lit only by the core";

    comms.InjectInt(kPath + ".EnumValue", 2);
    EXPECT_TRUE(options.GetButtonFor((OutputSource)2)->getToggleState());
    EXPECT_FALSE(options.GetButtonFor((OutputSource)1)->getToggleState());

    // The list is built anew, so buttons have to be looked up again by value and earlier pointers
    // dropped. No new value is injected: the 2 from before is applied to the new button.
    comms.Inject(kPath + ".ValidEnumValues", Sources({2, 3}));
    EXPECT_TRUE(options.GetButtonFor((OutputSource)2)->getToggleState()) << "rebuilt buttons keep the value";
}

TEST_F(EnumWidgetTest, AdapterSubscribesOnlyItsCallbacksLeavesAndLeavesWithIt)
{
    juce::StringArray names;
    {
        // A null callback means that its leaf is not subscribed. The injected value 4 therefore
        // never arrives and the last value stays at its initial -1, while sending works without a
        // subscription.
        Adapter adapter(
            kPath, nullptr, nullptr, [&](const juce::StringArray& n) { names = n; }, &comms);
        EXPECT_EQ(comms.Subscribed(), juce::StringArray(kPath + ".ValidEnumEntryNames"));
        comms.Inject(kPath + ".ValidEnumEntryNames", Strings({"a", "b"}));
        comms.InjectInt(kPath + ".EnumValue", 4);
        EXPECT_EQ(names, juce::StringArray("a", "b"));
        EXPECT_EQ((int)adapter.GetLastValue(), -1);
        adapter.SendNewValueToCore((OutputSource)3);
    }
    EXPECT_EQ(comms.Unsubscribed(), juce::StringArray(kPath + ".ValidEnumEntryNames"));
    EXPECT_EQ(Sent(), std::vector<int>{3});
}
