/*
 * Drives the image buttons with messages injected through a recording comms manager and reads back
 * their text, toggle state and shown frame. The strips are painted so that a pixel's red value
 * tells both the frame and the strip it came from. Where messages are injected the order matters:
 * build the button, register for notifications, then inject, since the button reacts through its
 * subscriptions.
 */
#include "RecordingCommsManager.h"
#include "SwappableCommsImageButton.h"
#include "VantorButtonWithLegend.h"
#include "VantorDimmableButton.h"
#include "VantorStackSwapButton.h"
#include "WidgetLibraryTestHelpers.h"

#include <gtest/gtest.h>

using namespace Vantor::ZelProperties;

namespace
{
const juce::String kPath{"DataRoot.Strip.Cut"};

// A vertical strip of `frames` frames of 4 x 4 pixels; frame f has red = f * 10 + tag.
juce::Image Strip(int frames, int tag)
{
    juce::Image strip(juce::Image::ARGB, 4, 4 * frames, true);
    // The tag sits in the units digit and the frame in the tens, so frame 2 of a strip tagged 5
    // has red 25. Tags must stay below 10, or a frame would look like the next one.
    for (int f = 0; f < frames; ++f)
        strip.clear({0, f * 4, 4, 4}, juce::Colour((juce::uint8)(f * 10 + tag), 0, 0, (juce::uint8)255));
    return strip;
}

int ShownRed(VantorImageButton& button)
{
    return button.GetImage((VantorImageButton::ImageState)button.GetLastImageState())
        .getPixelAt(0, 0)
        .getRed();
}

using WidgetTest::Strings;

ZelProperty_LedStatus Status(LedStatus status)
{
    ZelProperty_LedStatus message;
    message.set_m_value(status);
    return message;
}
} // namespace

TEST(ButtonWithLegend, ChoosesTheLongestLegendThatFitsElseTheShortest)
{
    // The limit is 5, and a legend of exactly that length still fits, as ABCDE shows. With 7 and 8
    // characters neither fits and the 7 wins; ONE and TWO tie and the first wins. The last row
    // takes ten bytes in UTF-8 but counts as five characters.
    const std::pair<juce::StringArray, const char*> cases[] = {
        {{"ABCD", "ABC", "A"}, "ABCD"},
        {{"ABCDEFG", "ABCD"}, "ABCD"},
        {{"ABCDEFG", "ABCDEFGH"}, "ABCDEFG"},
        {{"ABC", "ABCDE", "AB"}, "ABCDE"},
        {{"AB", "ABC", "ABCD"}, "ABCD"},
        {{"ONE", "TWO"}, "ONE"},
        {{juce::String::fromUTF8("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"), "ABCD"},
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}};
    for (const auto& [legends, expected] : cases)
        EXPECT_EQ(VantorButtonWithLegend::ChooseLegend(legends, 5), juce::String::fromUTF8(expected))
            << legends.joinIntoString(",");
}

TEST(ButtonWithLegend, ShowsTheLegendInCapitalsAndKeepsItOnAnEmptyArray)
{
    RecordingCommsManager comms;
    VantorButtonWithLegend button(Strip(4, 0), 4, VantorImageButton::Toggle, kPath, juce::Font(10.0f),
                                  {0, 0, 4, 4}, {5, 0, 40, 4}, {0, 0, 45, 4}, true, &comms);
    button.RegisterForNotifications();
    EXPECT_EQ(&button.getLookAndFeel(), &button.m_lookAndFeel);
    EXPECT_TRUE(comms.Subscribed().contains(kPath + ".FunctionLegends"));

    comms.Inject(kPath + ".FunctionLegends", Strings({"gain", "eq", "g"}));
    EXPECT_EQ(button.getButtonText(), "GAIN");
    comms.Inject(kPath + ".FunctionLegends", Strings({}));
    EXPECT_EQ(button.getButtonText(), "GAIN");
    // The stored legends keep the spelling received and survive the empty array; capitals are
    // applied to the button text alone.
    EXPECT_EQ(button.m_functionLegends, juce::StringArray("gain", "eq", "g"));
}

TEST(DimmableButton, StatusDrivesToggleAndStripButNotBoolLedState)
{
    RecordingCommsManager comms;
    VantorDimmableButton button(Strip(4, 0), 4, kPath, Strip(4, 5), &comms);
    button.SetFrameConfig(VantorImageButton::Toggle);
    button.RegisterForNotifications();
    // The status message sets the toggle here, so the plain switch leaf must stay unsubscribed;
    // otherwise the injection further down would turn the toggle on while the button is dimmed.
    EXPECT_FALSE(comms.Subscribed().contains(kPath + ".BoolLedState"));

    comms.Inject(kPath + ".Status", Status(On));
    EXPECT_TRUE(button.getToggleState());
    EXPECT_FALSE(button.IsSecondStripShown());
    const auto onFrame = ShownRed(button);

    comms.Inject(kPath + ".Status", Status(Dim));
    EXPECT_FALSE(button.getToggleState());
    EXPECT_TRUE(button.IsSecondStripShown());
    EXPECT_EQ(ShownRed(button) % 10, 5) << "a frame of the dimmed strip";

    // The blinking states are passed over, so the button keeps the second strip that Dim selected
    // before the loop.
    for (const auto ignored : {Flash, FastFlash, Pulse, FastPulse})
    {
        comms.Inject(kPath + ".Status", Status(ignored));
        EXPECT_TRUE(button.IsSecondStripShown());
    }
    comms.InjectBody(kPath + ".Status", {});
    EXPECT_TRUE(button.IsSecondStripShown()) << "an empty body is not set: nothing changes";

    comms.InjectBool(kPath + ".BoolLedState", true);
    EXPECT_FALSE(button.getToggleState());

    comms.Inject(kPath + ".Status", Status(On));
    EXPECT_EQ(ShownRed(button), onFrame);
}

TEST(StackSwapButton, TheSwapLeafShowsTheSecondStripAtTheSameFrames)
{
    RecordingCommsManager comms;
    VantorStackSwapButton button(Strip(4, 0), 4, kPath, Strip(4, 7), "DataRoot.Strip.SoloSafe", false, 0.0f,
                                 1.0f, true, "solo", &comms);
    button.SetFrameConfig(VantorImageButton::Toggle);
    button.RegisterForNotifications();
    EXPECT_TRUE(comms.Subscribed().contains("DataRoot.Strip.SoloSafe.BoolLedState"));

    const auto first = ShownRed(button);
    comms.InjectBool("DataRoot.Strip.SoloSafe.BoolLedState", true);
    // Red rises by the tag difference, 7 - 0, and not by a multiple of 10, so the frame number is
    // unchanged.
    EXPECT_EQ(ShownRed(button), first + 7);
    comms.InjectBool("DataRoot.Strip.SoloSafe.BoolLedState", false);
    EXPECT_EQ(ShownRed(button), first);

    comms.InjectBool(kPath + ".BoolLedState", true);
    EXPECT_TRUE(button.getToggleState()) << "its own switch still sets the toggle state";
}

TEST(StackSwapButton, WithoutASecondStripTheShownImagesStay)
{
    RecordingCommsManager comms;
    VantorStackSwapButton button(Strip(4, 0), 4, kPath, {}, "DataRoot.Strip.SoloSafe", false, 0.0f, 1.0f,
                                 true, {}, &comms);
    button.SetFrameConfig(VantorImageButton::Toggle);
    button.RegisterForNotifications();
    comms.InjectBool("DataRoot.Strip.SoloSafe.BoolLedState", true);
    EXPECT_TRUE(button.getNormalImage().isValid());
}

TEST(SwappableButton, SwapImageAndRepositionSizesToAFrame)
{
    RecordingCommsManager comms;
    VantorStackSwapButton button(Strip(4, 0), 4, kPath, Strip(4, 7), "DataRoot.Strip.SoloSafe", false, 0.0f,
                                 1.0f, true, {}, &comms);
    // 300 pixels over 6 frames are 50 per frame; the divisor 2 halves that to 25 and the width 40
    // to 20. The last two arguments give the position.
    button.SwapImageAndReposition(juce::Image(juce::Image::ARGB, 40, 300, true), 6, true, 2, 3, 4);
    EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(3, 4, 20, 25));

    button.SetImageStack(Strip(2, 0), Strip(2, 3), 2, true);
    EXPECT_EQ(button.GetFrameHeight(), 4);
}
