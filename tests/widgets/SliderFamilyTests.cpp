/*
 * Drives the slider, fader, rotary and text slider directly with made-up mouse events, editor
 * callbacks and injected core messages, then compares what they sent and what they show. Positions
 * travel to and from the core as ten times the slider's 0 to 1 value, and presses send touch and
 * reset commands. The widgets in a fixture test share one recording manager, so the log is cleared
 * after registration and everything found later comes from the test's own steps. Drawing is
 * checked on pixels of component snapshots.
 */
#include "ConnectivityTestHelpers.h"
#include "RecordingCommsManager.h"
#include "VantorFader.h"
#include "VantorGuiRotary.h"
#include "VantorSlider.h"
#include "VantorTextSlider.h"
#include "VantorTextSliderLookAndFeel.h"
#include "WidgetLibraryTestHelpers.h"

#include <gtest/gtest.h>

#include <limits>

using Vantor::ZelProperties::ZelProperty_Double;
using Vantor::ZelProperties::ZelProperty_String;
using WidgetTest::Left;
using WidgetTest::Mouse;

namespace
{
const juce::String kPath{"DataRoot.Strip.Gain"};
// The position, texts, limits and input validity lie below this path, while OutputValid and the
// commands hang directly below kPath.
const juce::String kValue{kPath + ".Value"};

ZelProperty_Double Double(double value)
{
    ZelProperty_Double message;
    message.set_m_value(value);
    return message;
}

ZelProperty_String Text(const juce::String& text)
{
    ZelProperty_String message;
    message.set_m_value(text.toStdString());
    return message;
}

// Widgets are locals of the test bodies and the manager is a fixture member, so the widgets go
// first and can deregister from a manager that still exists. The manager fails the test if
// registrations are left when it is destroyed.
struct SliderTest : ::testing::Test
{
    RecordingCommsManager comms;

    // Returns a registered slider with an empty record. The clearing must follow the registration,
    // or the subscriptions would show up in the log. It acts on the shared manager, so a second
    // call in the same test also wipes what an earlier slider sent.
    std::unique_ptr<VantorSlider> Make(bool resetToZero = false, bool followValidity = true)
    {
        auto slider = std::make_unique<VantorSlider>(&comms, kPath, juce::Slider::LinearVertical, "gain",
                                                     followValidity, resetToZero);
        slider->setBounds(0, 0, 20, 200);
        slider->RegisterForNotifications();
        comms.ClearLog();
        comms.m_values.clear();
        return slider;
    }

    // Positions in the order they were sent and on the core's scale, so a slider value of 0.5
    // appears as 5.0. Injected positions do not count, since only sent values are recorded.
    std::vector<double> SentPositions() const
    {
        std::vector<double> positions;
        for (const auto& value : comms.m_values)
            if (value.path == kValue + ".ControlPosition")
                positions.push_back(value.As<ZelProperty_Double>().m_value());
        return positions;
    }
};
} // namespace

TEST_F(SliderTest, SubscribesTheValueLeavesAndReadsInputValidityBelowTheValuePath)
{
    VantorSlider slider(&comms, kPath, juce::Slider::LinearVertical, "gain", true, false);
    slider.RegisterForNotifications();
    // The comparison includes the order: the two validity leaves come first, which puts the
    // control position at index 2 of the bindings.
    EXPECT_EQ(comms.Subscribed(),
              juce::StringArray(kValue + ".InputValidity", kPath + ".OutputValid",
                                kValue + ".ControlPosition", kValue + ".InputValue", kValue + ".Minimum",
                                kValue + ".Maximum", kValue + ".DisplayString",
                                kValue + ".DisplayStringUnits"));
    EXPECT_EQ(slider.GetBindings()[2]->m_bindingType, VantorOrvoBaseWidget::BindingTypeControlPosition);

    // Without following validity the two validity bindings fall away, leaving 8 - 2 = 6.
    VantorSlider plain(&comms, kPath, juce::Slider::LinearVertical, "gain", false, false);
    EXPECT_EQ(plain.GetBindings().size(), 6);
}

TEST_F(SliderTest, SendsAndReceivesThePositionTimesTen)
{
    auto slider = Make();
    slider->setValue(0.5, juce::sendNotificationSync);
    EXPECT_EQ(SentPositions(), std::vector<double>{5.0});

    comms.Inject(kValue + ".ControlPosition", Double(7.5));
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.75);

    // 12.0 / 10 = 1.2 lies beyond the slider's range, so the shown value is held at 1.0 while the
    // last received position keeps the full 1.2.
    comms.Inject(kValue + ".ControlPosition", Double(12.0));
    EXPECT_DOUBLE_EQ(slider->getValue(), 1.0);
    EXPECT_DOUBLE_EQ(slider->m_lastReceivedPosition, 1.2);
    EXPECT_EQ(SentPositions().size(), 1u) << "received positions are never echoed";

    // The core's limits are only stored for display or conversion by others; applying them to the
    // slider would break the 0 to 1 scale that the factor of ten relies on.
    comms.Inject(kValue + ".Minimum", Double(-96.0));
    comms.Inject(kValue + ".Maximum", Double(12.0));
    EXPECT_DOUBLE_EQ(slider->m_minimum, -96.0);
    EXPECT_DOUBLE_EQ(slider->m_maximum, 12.0);
    EXPECT_DOUBLE_EQ(slider->getMaximum(), 1.0) << "the range stays 0..1";
}

TEST_F(SliderTest, PositionsReceivedDuringADragWaitForTheRelease)
{
    auto slider = Make();
    slider->startedDragging();
    // Both reports are held back while the drag lasts. On release the later one wins: 4.0 / 10 =
    // 0.4.
    comms.Inject(kValue + ".ControlPosition", Double(3.0));
    comms.Inject(kValue + ".ControlPosition", Double(4.0));
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.0);
    slider->stoppedDragging();
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.4);

    // A release goes to the last received position, not to the local value. This slider has
    // received none, so its 0.6 gives way to the initial 0. A fresh slider is needed because the
    // first already holds 0.4.
    auto fresh = Make();
    fresh->setValue(0.6, juce::dontSendNotification);
    fresh->startedDragging();
    fresh->stoppedDragging();
    EXPECT_DOUBLE_EQ(fresh->getValue(), 0.0) << "nothing received since construction";
}

TEST_F(SliderTest, PressesSendTouchAndResetCommands)
{
    // The buttons field holds mouse button and keyboard modifier flags together; commands are the
    // expected log in sending order.
    struct Case
    {
        const char* name;
        int buttons;
        bool resetToZero;
        juce::StringArray commands;
    };
    const auto on = kPath + ".SendTouchOn", off = kPath + ".SendTouchOff";
    // The touch commands bracket any reset. Alt always asks for the default, shift asks for zero
    // only when the slider was built with resetToZero, and with both keys the default goes out
    // before the zero. A right press sends nothing, not even a touch.
    const Case cases[] = {
        {"left", juce::ModifierKeys::leftButtonModifier, false, {on, off}},
        {"alt",
         juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier,
         false,
         {on, kPath + ".ResetToDefaultValue", off}},
        {"shift with reset",
         juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier,
         true,
         {on, kPath + ".ResetToZero", off}},
        {"shift without reset",
         juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier,
         false,
         {on, off}},
        {"alt and shift",
         juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier |
             juce::ModifierKeys::shiftModifier,
         true,
         {on, kPath + ".ResetToDefaultValue", kPath + ".ResetToZero", off}},
        {"right", juce::ModifierKeys::rightButtonModifier, false, {}},
    };

    for (const auto& c : cases)
    {
        auto slider = Make(c.resetToZero);
        const juce::ModifierKeys mods(c.buttons);
        slider->mouseDown(Mouse(*slider, {10.0f, 100.0f}, mods));
        // The release keeps the keyboard modifiers but no longer has a button down, so touch-off
        // cannot depend on the left button still being set.
        slider->mouseUp(Mouse(*slider, {10.0f, 100.0f}, mods.withoutMouseButtons()));
        EXPECT_EQ(comms.Commands(), c.commands) << c.name;
    }
}

TEST_F(SliderTest, AResetPressSuppressesTheFollowingDragOnly)
{
    auto slider = Make();
    // With snapping on, a press alone would move the value to the pointer. Off, a position can
    // only come from the drag itself.
    slider->setSliderSnapsToMousePosition(false);
    const auto alt = Left(juce::ModifierKeys::altModifier);
    slider->mouseDown(Mouse(*slider, {10.0f, 150.0f}, alt));
    // The pointer travels 130 pixels upwards, far enough to change the value if the alt press had
    // not blocked the drag.
    slider->mouseDrag(Mouse(*slider, {10.0f, 20.0f}, alt, {10.0f, 150.0f}, 1, true));
    slider->mouseUp(Mouse(*slider, {10.0f, 20.0f}, {}, {10.0f, 150.0f}));
    EXPECT_TRUE(SentPositions().empty());

    // The same gesture without alt, proving that the block ends with the press that set it and
    // that the distance was enough.
    slider->mouseDown(Mouse(*slider, {10.0f, 150.0f}, Left()));
    slider->mouseDrag(Mouse(*slider, {10.0f, 20.0f}, Left(), {10.0f, 150.0f}, 1, true));
    EXPECT_FALSE(SentPositions().empty()) << "the next press drags normally";
    slider->mouseUp(Mouse(*slider, {10.0f, 20.0f}, {}, {10.0f, 150.0f}));
}

TEST_F(SliderTest, AReleaseWhileDisabledSendsNoTouchOff)
{
    auto slider = Make();
    slider->mouseDown(Mouse(*slider, {10.0f, 100.0f}, Left()));
    slider->setEnabled(false);
    slider->mouseUp(Mouse(*slider, {10.0f, 100.0f}, {}));
    EXPECT_EQ(comms.Commands(), juce::StringArray(kPath + ".SendTouchOn"));
    // The flag is cleared although no command went out, so the slider does not go on believing
    // that a touch is open.
    EXPECT_FALSE(slider->m_touchCommandSent);
}

TEST_F(SliderTest, ValidityEnablesAndShowsOnlyOnceItChanges)
{
    auto slider = Make();
    // Both validities start at "no information": the hooks have not run yet.
    EXPECT_TRUE(slider->isEnabled());
    // A JUCE component starts invisible, so it must be shown before hiding it can be observed.
    slider->setVisible(true);

    comms.InjectValidity(kValue + ".InputValidity", 1);
    EXPECT_FALSE(slider->isEnabled());
    comms.InjectValidity(kValue + ".InputValidity", 2);
    EXPECT_TRUE(slider->isEnabled());

    comms.InjectValidity(kPath + ".OutputValid", 1);
    EXPECT_FALSE(slider->isVisible());
    comms.InjectValidity(kPath + ".OutputValid", 2);
    EXPECT_TRUE(slider->isVisible());

    // Validity stood at 2, so the 1 below is a real change and reaches the hook; only this flag
    // keeps the slider visible.
    slider->m_hideWhenOutputInvalid = false;
    comms.InjectValidity(kPath + ".OutputValid", 1);
    EXPECT_TRUE(slider->isVisible());

    // Deregistering sets the validity back to its starting state, and this time that counts as a
    // change: the hook runs and disables the slider, unlike at construction.
    slider->DeregisterForNotifications();
    EXPECT_FALSE(slider->isEnabled()) << "back to no information: disabled";
}

TEST_F(SliderTest, RealValueTextsAndUnitsReportOnlyChanges)
{
    auto slider = Make();
    comms.Inject(kValue + ".InputValue", Double(-3.5));
    EXPECT_DOUBLE_EQ((double)slider->m_realValue.getValue(), -3.5);

    comms.Inject(kValue + ".DisplayString", Text("-3.5"));
    EXPECT_EQ(slider->m_displayString.toString(), "-3.5");

    TargetedPayload empty(0);
    // The handler is called directly because its return value, which tells whether anything
    // changed, cannot be seen through an injected message. An empty body parses as an empty
    // string.
    EXPECT_FALSE(slider->OnDisplayUnitsChanged(empty)) << "empty units on empty units: no change";

    int transformed = 0;
    // Installing the function does not run it. It maps empty units to "dB", so the same empty
    // payload that changed nothing above now does.
    slider->SetCoreUnitsTransformFunction(
        [&](const juce::String& units)
        {
            ++transformed;
            return units.isEmpty() ? juce::String("dB") : units + "!";
        });
    EXPECT_TRUE(slider->OnDisplayUnitsChanged(empty)) << "the empty text goes through the transform";
    EXPECT_EQ(slider->m_displayUnits.toString(), "dB");
    comms.Inject(kValue + ".DisplayStringUnits", Text("Hz"));
    EXPECT_EQ(slider->m_displayUnits.toString(), "Hz!");
    // One run for the direct call and one for the injected "Hz"; the earlier empty payload came
    // before the function was set.
    EXPECT_EQ(transformed, 2);

    // Bytes that do not parse must leave the last real value alone and report no change, rather
    // than put a default of 0 in its place.
    TargetedPayload garbage(0);
    garbage.m_body.append("\xff\xff\xff", 3);
    EXPECT_FALSE(slider->OnRealValueChanged(garbage));
    EXPECT_DOUBLE_EQ((double)slider->m_realValue.getValue(), -3.5);

    // The text is the slider's own 0 to 1 value with one decimal, not the core's position times
    // ten.
    EXPECT_EQ(slider->getTextFromValue(0.333), "0.3");
    EXPECT_EQ(slider->getTextFromValue(1.0), "1.0");
}

TEST_F(SliderTest, InsideAWheelScrollingViewportOnlyTheModifierWheelMoves)
{
    auto slider = Make();
    // Set by hand to put the slider in the state it has inside such a viewport; no viewport is
    // built here.
    slider->m_scrollEnabledValue = true;
    juce::MouseWheelDetails wheel{0.0f, 0.5f, false, false, false};

    // The plain wheel is left to the viewport, so that scrolling a page does not change a gain
    // under the pointer.
    slider->mouseWheelMove(Mouse(*slider, {10.0f, 100.0f}, {}), wheel);
    EXPECT_TRUE(SentPositions().empty());

    slider->mouseWheelMove(Mouse(*slider, {10.0f, 100.0f}, juce::ModifierKeys::ctrlModifier), wheel);
    EXPECT_FALSE(SentPositions().empty());
}

//==============================================================================
TEST_F(SliderTest, FaderDrawsItsCapAtHalfSizeAtThePositionsHeight)
{
    VantorFader fader(&comms, kPath, juce::Slider::LinearVertical, false);
    fader.setBounds(0, 0, 60, 300);
    // Twice the drawn size: 54 x 128 is painted as 27 x 64. The image is filled with opaque white
    // so that any covered pixel shows full alpha.
    juce::Image cap(juce::Image::ARGB, 54, 128, true);
    cap.clear(cap.getBounds(), juce::Colours::white);
    fader.SetKnobCapImage(cap);
    EXPECT_EQ(fader.m_knobCapDrawWidth, 27);
    EXPECT_EQ(fader.m_knobCapDrawHeight, 64);

    fader.setValue(0.5, juce::dontSendNotification);
    auto image = fader.createComponentSnapshot(fader.getLocalBounds());
    // The cap travels over the height it leaves free, 300 - 64 = 236, and the value counts from
    // the bottom: 236 * (1 - 0.5) = 118. At 1.0 the top is 0.
    EXPECT_EQ(fader.m_capHitArea.getY(), 118);
    EXPECT_EQ(image.getPixelAt(10, 118).getAlpha(), 255);
    EXPECT_EQ(image.getPixelAt(10, 117).getAlpha(), 0);
    // Row 150 lies within the cap's rows 118 to 181, so the pixel is clear only because the cap
    // ends to its left.
    EXPECT_EQ(image.getPixelAt(30, 150).getAlpha(), 0) << "drawn 27 wide";

    fader.setValue(1.0, juce::dontSendNotification);
    // Taken only to paint the fader at its new value before the hit area is read; the image itself
    // is not used.
    fader.createComponentSnapshot(fader.getLocalBounds());
    EXPECT_EQ(fader.m_capHitArea.getY(), 0);
}

TEST_F(SliderTest, FaderPressBesideTheCapTouchesButDoesNotDrag)
{
    VantorFader fader(&comms, kPath, juce::Slider::LinearVertical, false);
    fader.setBounds(0, 0, 60, 300);
    // The fader is built here rather than by Make(), so registering and then emptying the record
    // has to be repeated.
    fader.RegisterForNotifications();
    comms.ClearLog();
    comms.m_values.clear();

    // This point counts as beside the cap. The touch commands still go out as a pair, but the 240
    // pixel drag that follows moves nothing and sends no position.
    fader.mouseDown(Mouse(fader, {50.0f, 250.0f}, Left()));
    fader.mouseDrag(Mouse(fader, {50.0f, 10.0f}, Left(), {50.0f, 250.0f}, 1, true));
    fader.mouseUp(Mouse(fader, {50.0f, 10.0f}, {}, {50.0f, 250.0f}));
    EXPECT_DOUBLE_EQ(fader.getValue(), 0.0);
    EXPECT_TRUE(SentPositions().empty());
    EXPECT_EQ(comms.Commands(), juce::StringArray(kPath + ".SendTouchOn", kPath + ".SendTouchOff"));

    // This point counts as on the cap, so even the 20 pixels up to the top edge raise the value.
    fader.mouseDown(Mouse(fader, {20.0f, 20.0f}, Left()));
    fader.mouseDrag(Mouse(fader, {20.0f, 0.0f}, Left(), {20.0f, 20.0f}, 1, true));
    EXPECT_GT(fader.getValue(), 0.0) << "a press on the cap drags";
    fader.mouseUp(Mouse(fader, {20.0f, 0.0f}, {}, {20.0f, 20.0f}));
}

TEST_F(SliderTest, FaderDoubleClickCallsTheOwnerThenTheFrameworkRule)
{
    VantorFader fader(&comms, kPath, juce::Slider::LinearVertical, false);
    fader.setBounds(0, 0, 60, 300);
    fader.setDoubleClickReturnValue(true, 0.25);
    // Must differ from the return value of 0.25, because a slider set to the value it already has
    // sends nothing. The position sent is then 0.25 * 10 = 2.5.
    fader.setValue(0.9, juce::dontSendNotification);
    int calls = 0;
    fader.m_onDoubleClick = [&] { ++calls; };

    fader.mouseDoubleClick(Mouse(fader, {20.0f, 20.0f}, Left(), {20.0f, 20.0f}, 2));
    EXPECT_EQ(calls, 1);
    // The return value goes to the core; the fader then shows what the core said last.
    EXPECT_EQ(SentPositions(), std::vector<double>{2.5});

    // The owner's callback runs before the enabled state matters, so it still counts to 2, while
    // the return to 0.25 is skipped.
    fader.setEnabled(false);
    fader.mouseDoubleClick(Mouse(fader, {20.0f, 20.0f}, Left(), {20.0f, 20.0f}, 2));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(SentPositions().size(), 1u) << "disabled: only the owner's callback";
}

TEST_F(SliderTest, FaderHitAreaLetsPressesAboveTheCapThrough)
{
    VantorFader fader(&comms, kPath, juce::Slider::LinearVertical, false);
    fader.setBounds(0, 0, 60, 300);
    EXPECT_TRUE(fader.hitTest(5, 5)) << "no cap: presses anywhere";
    // The area must be set before the cap image, since setting the image derives the hit test area
    // from it.
    fader.m_capHitArea = {11, 100, 27, 64};
    fader.SetKnobCapImage(juce::Image(juce::Image::ARGB, 54, 128, true));
    // Only the top edge is taken from the cap; the left edge, width and height are the fader's
    // own. The rectangle therefore reaches past the bottom, to 400, which does no harm as presses
    // stay within the bounds.
    EXPECT_EQ(fader.m_hitTestArea, juce::Rectangle<int>(0, 100, 60, 300));
    EXPECT_FALSE(fader.hitTest(5, 50));
    // x = 5 is left of the cap, which starts at 11, yet it is accepted: only the height decides. A
    // press beside the cap must arrive for its touch commands to be sent.
    EXPECT_TRUE(fader.hitTest(5, 150));
}

//==============================================================================
namespace
{
// Builds square frames stacked from top to bottom, each filled with its own index as the red
// value, so one pixel of a drawn rotary tells which frame was used. The index is stored in 8 bits,
// so frames beyond 256 would repeat.
juce::Image Strip(int frames, int size = 4)
{
    juce::Image strip(juce::Image::ARGB, size, size * frames, true);
    for (int f = 0; f < frames; ++f)
        strip.clear({0, f * size, size, size}, juce::Colour((juce::uint8)f, 0, 0, (juce::uint8)255));
    return strip;
}
} // namespace

TEST_F(SliderTest, RotaryPicksTheFrameFromThePosition)
{
    struct Case
    {
        int frames;
        double value;
        int frame;
    };
    // The frame is the value times the last index, with a half going up: 0.5 * 100 = 50 and 0.25 *
    // 2 = 0.5, which gives 1. The full value reaches the last frame, 63 of 64, and never one past
    // it. A single frame is used for every value.
    const Case cases[] = {{64, 0.0, 0}, {64, 1.0, 63}, {101, 0.5, 50}, {3, 0.25, 1}, {1, 0.7, 0}};
    for (const auto& c : cases)
    {
        VantorGuiRotary rotary(&comms, kPath, juce::Slider::RotaryVerticalDrag, Strip(c.frames), c.frames,
                               "r", true, false);
        // The same size as a frame, so it is drawn pixel for pixel and scaling cannot blend
        // colours.
        rotary.setBounds(0, 0, 4, 4);
        rotary.setValue(c.value, juce::dontSendNotification);
        const auto image = rotary.createComponentSnapshot(rotary.getLocalBounds());
        EXPECT_EQ(rotary.m_currentFrame, c.frame) << c.frames << " frames at " << c.value;
        EXPECT_EQ(image.getPixelAt(1, 1).getRed(), c.frame);
    }
}

TEST_F(SliderTest, RotaryDrawsAFrameForAValueWithoutAProportion)
{
    // A value that is not a number has no proportion: the first frame is drawn rather than none
    // (a frame index no int holds).
    VantorGuiRotary rotary(&comms, kPath, juce::Slider::RotaryVerticalDrag, Strip(64), 64, "r", true, false);
    rotary.setBounds(0, 0, 4, 4);
    rotary.setValue(std::numeric_limits<double>::quiet_NaN(), juce::dontSendNotification);
    const auto image = rotary.createComponentSnapshot(rotary.getLocalBounds());
    EXPECT_EQ(rotary.m_currentFrame, 0);
    // Alpha is checked instead of red, because the first frame's red is 0, just like that of a
    // pixel nothing was drawn on.
    EXPECT_EQ(image.getPixelAt(1, 1).getAlpha(), 255) << "a frame is drawn";
}

TEST_F(SliderTest, NotANumberInfinityAndAnotherTypeKeepTheLastGoodPositionWithOneLine)
{
    // Declared before the slider, so it is still there for any line written while the slider
    // exists.
    ConnectivityTest::CapturingLogger log;
    auto slider = Make();
    const auto path = kValue + ".ControlPosition";
    comms.Inject(path, Double(4.0));
    ASSERT_DOUBLE_EQ(slider->getValue(), 0.4);

    struct Case
    {
        const char* reported;
        std::string body;
    };
    // The first three parse as doubles but are not finite. The text body is harder to spot:
    // protobuf sets a field of another wire type aside as unknown, so parsing succeeds and leaves
    // 0, which would look like a real position.
    const Case cases[] = {
        {"NaN", Double(std::numeric_limits<double>::quiet_NaN()).SerializeAsString()},
        {"inf", Double(std::numeric_limits<double>::infinity()).SerializeAsString()},
        {"-inf", Double(-std::numeric_limits<double>::infinity()).SerializeAsString()},
        {"a body of another type", Text("7").SerializeAsString()},
        {"a body of another type", ConnectivityTest::Int32Body(7)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reported);
        // The log grows over all cases, so each one looks only at what it adds. The old count is
        // also the index of the new line.
        const auto before = log.Matching("The core reported").size();
        comms.InjectBody(path, c.body);
        comms.InjectBody(path, c.body);
        EXPECT_DOUBLE_EQ(slider->getValue(), 0.4) << "the last good position stays";
        const auto lines = log.Matching("The core reported");
        // Stops here when no line was added, since the lookup by index below would otherwise read
        // past the end.
        ASSERT_EQ(lines.size(), before + 1) << "one line, however often it comes";
        EXPECT_TRUE(lines.getReference(before).contains(juce::String("The core reported ") + c.reported +
                                                        " for " + path +
                                                        "; the client keeps the last good value"))
            << lines.getReference(before);

        // A good value also ends the silence about bad ones. The last two cases report the same
        // words, and the second gets its own line only because this position came between them.
        comms.Inject(path, Double(4.0));
        EXPECT_DOUBLE_EQ(slider->getValue(), 0.4);
        EXPECT_EQ(log.Matching("The core reported").size(), before + 1) << "a good value writes nothing";
    }
}

TEST_F(SliderTest, RotaryOpacityAndAlphaHitTesting)
{
    // Two frames of 10 x 10, with only the left five columns of the first one opaque. x = 2 is
    // therefore a solid pixel and x = 8 a transparent one.
    juce::Image strip(juce::Image::ARGB, 10, 20, true);
    strip.clear({0, 0, 5, 10}, juce::Colours::white);
    VantorGuiRotary rotary(&comms, kPath, juce::Slider::RotaryVerticalDrag, strip, 2, "r", true, false);
    rotary.setBounds(0, 0, 10, 10);
    rotary.resized();

    rotary.m_opacity = 0.5f;
    // Setting the member alone does not touch the prepared frame; it has to be rebuilt after each
    // change of opacity. Half of 255 may round either way, hence the tolerance of 1.
    rotary.UpdateImageToPaint();
    EXPECT_NEAR(rotary.m_frameImage.getPixelAt(1, 1).getAlpha(), 128, 1);
    rotary.m_opacity = 1.0f;
    rotary.UpdateImageToPaint();
    EXPECT_EQ(rotary.m_frameImage.getPixelAt(1, 1), juce::Colours::white);

    EXPECT_TRUE(rotary.hitTest(8, 5)) << "no threshold: everywhere";
    rotary.m_hitAlphaThreshold = 10.0f;
    EXPECT_TRUE(rotary.hitTest(2, 5));
    EXPECT_FALSE(rotary.hitTest(8, 5)) << "transparent pixel";
    // Covers columns 7 to 9, so x = 8 is now accepted although its pixel is transparent.
    rotary.m_alwaysHitArea = {7, 0, 3, 10};
    EXPECT_TRUE(rotary.hitTest(8, 5));
    // The limit outranks the alpha test: (2, 5) is on an opaque pixel but outside this
    // single-pixel area, so it is refused.
    rotary.m_hitLimitArea = {0, 0, 1, 1};
    EXPECT_FALSE(rotary.hitTest(2, 5));

    rotary.setEnabled(false);
    // Both start as true so that the false values below must have been written by the call.
    bool self = true, children = true;
    rotary.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_FALSE(children);
    EXPECT_FALSE(rotary.hitTest(2, 5)) << "a disabled rotary lets every press through";
}

TEST_F(SliderTest, RotarySwapsItsStripAndSurvivesMissingFrames)
{
    // No image and no frames: the frame height must come out as 0 without dividing by the frame
    // count, and painting must cope with having nothing to draw.
    VantorGuiRotary rotary(&comms, kPath, juce::Slider::RotaryVerticalDrag, {}, 0, "r", true, false);
    EXPECT_EQ(rotary.m_frameHeight, 0);
    rotary.setBounds(0, 0, 10, 10);
    rotary.createComponentSnapshot(rotary.getLocalBounds());

    // 6400 / 64 gives frames of 100 x 100, which are shown at half size, 50 x 50, with the top
    // left corner at (3, 4).
    rotary.SwapImageAndReposition(juce::Image(juce::Image::ARGB, 100, 6400, true), 64, true, 2, 3, 4);
    EXPECT_EQ(rotary.getBounds(), juce::Rectangle<int>(3, 4, 50, 50));
}

//==============================================================================
namespace
{
struct TextSliderTest : SliderTest
{
    // Prepares a text slider the way Make() does a plain one: registered first, then the record
    // emptied. The same warning holds for a second call.
    std::unique_ptr<VantorTextSlider> MakeText()
    {
        auto slider = std::make_unique<VantorTextSlider>(
            kPath, juce::Font(12.0f), "", "", VantorTextSlider::ValueOnly, juce::Font(10.0f),
            juce::Slider::RotaryHorizontalVerticalDrag, false, true, false, &comms);
        slider->setBounds(0, 0, 60, 20);
        slider->RegisterForNotifications();
        comms.ClearLog();
        comms.m_values.clear();
        return slider;
    }

    // Types each piece as a keystroke: through the input filter, then the
    // whole-text check that the editor's change notification runs.
    static void Type(VantorTextSlider& slider, juce::TextEditor& editor, const juce::StringArray& keys)
    {
        for (const auto& key : keys)
        {
            editor.insertTextAtCaret(key);
            slider.textEditorTextChanged(editor);
        }
    }

    // The core's text arrives on the same path that typed text is sent to. Injected texts are not
    // recorded as sent, so the list holds only what the widget sent.
    juce::StringArray SentTexts() const
    {
        juce::StringArray texts;
        for (const auto& value : comms.m_values)
            if (value.path == kValue + ".DisplayString")
                texts.add(juce::String(value.As<ZelProperty_String>().m_value()));
        return texts;
    }
};
} // namespace

TEST_F(TextSliderTest, TheEditorTakesAtMostFiveAllowedCharactersOfTheNumberPattern)
{
    struct Case
    {
        juce::StringArray keys;
        const char* result;
    };
    // A minus counts only at the start and only one point is kept, so the second point of "1.2.3"
    // is dropped and the digits close up to "1.23". A piece inserted as a whole is filtered
    // character by character and cut to five, as a paste would be.
    const Case cases[] = {{{"1", "2", "3", "4", "5", "6"}, "12345"},
                          {{"a"}, ""},
                          {{"1", "-", "2"}, "12"},
                          {{"-", "-", "1"}, "-1"},
                          {{"."}, "."},
                          {{"3", "."}, "3."},
                          {{"1", ".", "2", ".", "3"}, "1.23"},
                          {{"123456789"}, "12345"},
                          {{"1x2"}, "12"}};

    auto slider = MakeText();
    for (const auto& c : cases)
    {
        juce::TextEditor editor;
        // This editor does not belong to the label, so the callbacks the label would make are
        // called by hand. Showing it installs the slider as the input filter.
        slider->editorShown(&slider->GetValueLabel(), editor);
        Type(*slider, editor, c.keys);
        EXPECT_EQ(editor.getText(), juce::String(c.result)) << c.keys.joinIntoString(" ");
        // Escape before hiding drops the typed text, so nothing is sent and the next case starts
        // afresh.
        slider->textEditorEscapeKeyPressed(editor);
        slider->editorHidden(&slider->GetValueLabel(), editor);
    }

    juce::TextEditor full;
    slider->editorShown(&slider->GetValueLabel(), full);
    Type(*slider, full, {"12345"});
    // Selects characters 1 and 2, the end being exclusive. The filter must count them as free
    // room: "1" + "9" + "45" makes "1945", whereas five characters without a selection would
    // refuse the 9.
    full.setHighlightedRegion({1, 3});
    Type(*slider, full, {"9"});
    EXPECT_EQ(full.getText(), "1945") << "typing over a selection in a full editor";
    EXPECT_EQ(full.getInputFilter(), slider.get());
    slider->editorHidden(&slider->GetValueLabel(), full);
    // The filter is taken off when the editor is hidden, so an editor that lives on does not keep
    // a pointer to the slider.
    EXPECT_EQ(full.getInputFilter(), nullptr);
}

TEST_F(TextSliderTest, ReturnSendsTheTypedTextAndEscapeOrAnUntouchedEditorSendNothing)
{
    auto slider = MakeText();
    comms.Inject(kValue + ".DisplayString", Text("-2.4"));
    auto& label = slider->GetValueLabel();

    {
        juce::TextEditor editor;
        slider->editorShown(&label, editor);
        EXPECT_TRUE(editor.getText().isEmpty()) << "the editor opens empty";
        slider->textEditorReturnKeyPressed(editor);
        slider->editorHidden(&label, editor);
        EXPECT_TRUE(SentTexts().isEmpty()) << "Return on an empty editor";
    }
    {
        juce::TextEditor editor;
        slider->editorShown(&label, editor);
        Type(*slider, editor, {"-", "3", ".", "5"});
        slider->textEditorReturnKeyPressed(editor);
        slider->editorHidden(&label, editor);
        // Both Return and the hiding that follows run the slider's code, yet the text goes out
        // once.
        EXPECT_EQ(SentTexts(), juce::StringArray("-3.5"));
        EXPECT_EQ(label.getText(), "-2.4") << "the label shows the core's text until it answers";
    }
    {
        juce::TextEditor editor;
        slider->editorShown(&label, editor);
        Type(*slider, editor, {"7"});
        slider->textEditorEscapeKeyPressed(editor);
        editor.setText(label.getText(), false); // the label puts its text back
        slider->editorHidden(&label, editor);
        EXPECT_EQ(SentTexts().size(), 1) << "Escape sends nothing, not even the shown text";
    }
    {
        juce::TextEditor editor;
        slider->editorShown(&label, editor);
        // The label writes its own text back when focus is lost. That text was never typed, so it
        // must not be taken for input and sent to the core.
        editor.setText(label.getText(), false); // focus lost on an untouched editor
        slider->editorHidden(&label, editor);
        EXPECT_EQ(SentTexts().size(), 1) << "losing focus without typing sends nothing";
    }
    {
        juce::TextEditor editor;
        slider->editorShown(&label, editor);
        Type(*slider, editor, {"4"});
        // The editor now holds "-2.4" again, yet "4" must be sent. The slider therefore has to
        // remember the text from the change callback; reading the editor when it is hidden would
        // be too late.
        editor.setText(label.getText(), false); // focus lost after typing
        slider->editorHidden(&label, editor);
        EXPECT_EQ(SentTexts(), juce::StringArray("-3.5", "4"));
    }
}

TEST_F(TextSliderTest, ShowsTheDisplayStringWithOrWithoutUnits)
{
    auto slider = MakeText();
    comms.Inject(kValue + ".DisplayString", Text("12.0"));
    EXPECT_EQ(slider->GetValueLabel().getText(), "12.0");

    slider->SetShowDisplayUnits(true);
    EXPECT_EQ(slider->GetValueLabel().getText(), "12.0 ") << "no units yet: the separator alone";

    comms.Inject(kValue + ".DisplayStringUnits", Text("dB"));
    // Delivers pending change messages, so the label is read only after the new units have reached
    // it.
    WidgetTest::Pump();
    EXPECT_EQ(slider->GetValueLabel().getText(), "12.0 dB");
}

TEST_F(TextSliderTest, ADoubleClickOpensTheEditorInsteadOfReturningToTheDoubleClickValue)
{
    auto slider = MakeText();
    // With this set, a plain JUCE slider would jump to 0.5 on a double click and send it; here the
    // value has to stay at 0.2.
    slider->setDoubleClickReturnValue(true, 0.5);
    slider->setValue(0.2, juce::dontSendNotification);
    slider->mouseDoubleClick(Mouse(*slider, {5.0f, 5.0f}, Left(), {5.0f, 5.0f}, 2));
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.2);
    EXPECT_TRUE(SentPositions().empty());
}

TEST(TextSliderLookAndFeel, BypassedTextColourAndIndicatorOnlyWithAlpha)
{
    VantorTextSliderLookAndFeel look(2, juce::Colours::white, juce::Colours::yellow, juce::Colours::grey);
    juce::Label label({}, "8888");
    label.setLookAndFeel(&look);
    label.setBounds(0, 0, 60, 20);
    label.setFont(juce::Font(18.0f));
    label.setJustificationType(juce::Justification::centredLeft);

    // Counts pixels of exactly the given colour, so blended edges are ignored; the font is large
    // enough to leave fully covered ones. Only the first 40 columns are read, which the
    // left-aligned text falls in and the indicator does not.
    const auto textPixels = [&](juce::Colour colour)
    {
        auto image = label.createComponentSnapshot(label.getLocalBounds());
        int count = 0;
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 20; ++y)
                if (image.getPixelAt(x, y) == colour)
                    ++count;
        return count;
    };
    EXPECT_GT(textPixels(juce::Colours::white), 0);
    look.m_isBypassed = true;
    EXPECT_GT(textPixels(juce::Colours::grey), 0);
    EXPECT_EQ(textPixels(juce::Colours::white), 0);

    // Looks at the last eight columns, where the indicator is drawn. The limits allow for softened
    // edges, while white, yellow and grey all fail one of them.
    const auto indicatorPixels = [&]
    {
        auto image = label.createComponentSnapshot(label.getLocalBounds());
        int count = 0;
        for (int x = 52; x < 60; ++x)
            for (int y = 0; y < 20; ++y)
                if (image.getPixelAt(x, y).getRed() > 200 && image.getPixelAt(x, y).getGreen() < 50)
                    ++count;
        return count;
    };
    EXPECT_EQ(indicatorPixels(), 0);
    look.m_indicatorColour = juce::Colours::red;
    EXPECT_GT(indicatorPixels(), 0);

    const auto path = VantorTextSliderLookAndFeel::IndicatorPath({0.0f, 0.0f, 60.0f, 20.0f}, 20.0f);
    // Eight pixels wide against the right edge, 60 - 8 = 52, and twelve high in the middle, (20 -
    // 12) / 2 = 4.
    EXPECT_EQ(path.getBounds(), juce::Rectangle<float>(52.0f, 4.0f, 8.0f, 12.0f));
    label.setLookAndFeel(nullptr);
}

TEST(TextSliderLookAndFeel, CaretIsATwoPixelBarInsideItsArea)
{
    VantorTextSliderLookAndFeel look(2, juce::Colours::white, juce::Colours::yellow, juce::Colours::grey);
    juce::Component owner;
    // The factory hands over a plain pointer that the caller owns. Declared last, the caret is
    // destroyed before its owner component and the look and feel.
    std::unique_ptr<juce::CaretComponent> caret(look.createCaretComponent(&owner));
    caret->setCaretPosition({10, 5, 2, 12});
    // The caret component is one pixel larger than its area on each side: 10 - 1 = 9 and 5 - 1 = 4
    // for the corner, 2 + 2 = 4 and 12 + 2 = 14 for the size.
    EXPECT_EQ(caret->getBounds(), juce::Rectangle<int>(9, 4, 4, 14));
    // With the margin the height would be -3 + 2 = -1; it is held at 0.
    caret->setCaretPosition({10, 5, 2, -3});
    EXPECT_EQ(caret->getHeight(), 0);
}

TEST_F(TextSliderTest, TheLabelsOwnEditorSendsOnReturnAndNothingOnEscape)
{
    auto slider = MakeText();
    comms.Inject(kValue + ".DisplayString", Text("-2.4"));
    auto& label = slider->GetValueLabel();

    // The editor tells its listeners of Return and Escape through its own
    // command messages, so the label and the text slider hear them in the
    // framework's order. They are delivered here directly: without a window the
    // editor has no focus, and a queued text change would close it as a focus loss.
    constexpr int returnKeyMessage = 0x10003002, escapeKeyMessage = 0x10003003;
    // Opens the label's own editor, types and delivers one key message. Returns true only if an
    // editor opened and was closed again by that message, so a failure of either step stops the
    // test.
    const auto typeAndPress = [&](const juce::String& text, int commandMessage)
    {
        slider->mouseDoubleClick(Mouse(*slider, {5.0f, 5.0f}, Left(), {5.0f, 5.0f}, 2));
        auto* editor = label.getCurrentTextEditor();
        if (editor == nullptr)
            return false;
        editor->insertTextAtCaret(text);
        slider->textEditorTextChanged(*editor);
        // Called through the base class, whose method is public; being virtual, it still runs the
        // editor's own handler.
        static_cast<juce::Component*>(editor)->handleCommandMessage(commandMessage);
        // The label is asked again instead of using the editor pointer, as closing the editor may
        // have deleted it.
        return label.getCurrentTextEditor() == nullptr;
    };

    ASSERT_TRUE(typeAndPress("7", escapeKeyMessage));
    EXPECT_TRUE(SentTexts().isEmpty());
    EXPECT_EQ(label.getText(), "-2.4");

    ASSERT_TRUE(typeAndPress("-3.5", returnKeyMessage));
    EXPECT_EQ(SentTexts(), juce::StringArray("-3.5"));
    EXPECT_EQ(label.getText(), "-2.4");
    // Runs the messages still queued from the editing while the slider they may concern still
    // exists.
    WidgetTest::Pump();
}
