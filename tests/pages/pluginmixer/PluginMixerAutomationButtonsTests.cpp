// The automation-mode buttons of the plug-in mixer's options panel: the six
// modes and their commands, the group shown only while the core reports
// automation active, the colours each mode's LED gives its square, and how the
// square is drawn.
#include "LedColourMapper.h"
#include "PageOptionsConstants.h"
#include "PluginMixerAutomationButtons.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kPath = "DataRoot.PluginMixer";
// The order is the button index: entry 2, AutomationWrite, belongs to GetButton(2). The texts and
// cells of the first test follow the same order, so the three lists must change together.
const char* const kLeaves[] = {"AutomationOff",  "AutomationRead",  "AutomationWrite",
                               "AutomationTrim", "AutomationLatch", "AutomationTouch"};

// GoogleTest makes a new one of these for every test, so lit states, colours and subscriptions do
// not carry over from one test to the next.
struct AutomationButtons : ::testing::Test
{
    AutomationButtons()
    {
        // The cells expected in the first test are worked out from this 125 x 72.
        group.setBounds(0, 0, 125, 72);
        group.RegisterChildren();
    }
    // The destructor body runs before the members are destroyed, so the group leaves while both it
    // and the comms manager still exist.
    ~AutomationButtons() override { group.DeregisterChildren(); }

    // Sends the colour as the core would, to the MainColour leaf of one mode, so only the button
    // with that index should react.
    void InjectColour(int index, Vantor::ZelProperties::LedColourType colour)
    {
        Vantor::ZelProperties::ZelProperty_LedColourType message;
        message.set_m_value(colour);
        comms.Inject(kPath + "." + kLeaves[index] + ".MainColour", message);
    }

    // Declared before group, which holds on to a reference to it and must be destroyed first.
    RecordingCommsManager comms;
    PluginMixerAutomationButtons group{kPath, comms, TestPageContext::Styles()};
};

/** The colour of the square's centre when the look draws a button's background. */
juce::Colour SquareCentre(PluginMixerAutomationButtons& group, juce::Button& button, juce::Colour colour,
                          bool highlighted, bool down)
{
    // The last argument clears the image to transparent, so the pixel read back holds only what
    // the look drew, including its alpha.
    juce::Image image(juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    {
        // The inner scope ends the drawing context before the pixel is read, so any drawing still
        // held back by it has reached the image.
        juce::Graphics g(image);
        group.GetLook().drawButtonBackground(g, button, colour, highlighted, down);
    }
    // The look is asked where it puts the square for this button's size, so the sample stays at
    // its centre if the layout changes.
    const auto square = PluginMixerAutomationButtons::AutomationButtonLookAndFeel::GetSquare(
        button.getWidth(), button.getHeight());
    return image.getPixelAt(square.getCentreX(), square.getCentreY());
}
} // namespace

TEST_F(AutomationButtons, SixModesInTwoRowsEachSendingItsPressAlsoWhenLit)
{
    // The cells work out as columns 39 wide starting at 0, 39 + 4 = 43 and 86, and rows 34 high
    // starting at 0 and 34 + 4 = 38.
    const char* const texts[] = {"OFF", "READ", "WRITE", "TRIM", "LATCH", "TOUCH"};
    // Rows of (72 - 4) / 2 and columns of (125 - 2 * 4) / 3.
    const juce::Rectangle<int> cells[] = {{0, 0, 39, 34},  {43, 0, 39, 34},  {86, 0, 39, 34},
                                          {0, 38, 39, 34}, {43, 38, 39, 34}, {86, 38, 39, 34}};
    // Taken before the loop injects anything, so all the leaves checked below must have been
    // subscribed when the group was registered.
    const auto subscribed = comms.Subscribed();
    for (int i = 0; i < PluginMixerAutomationButtons::kNumButtons; ++i)
    {
        SCOPED_TRACE(texts[i]);
        auto& button = group.GetButton(i);
        const auto node = kPath + "." + kLeaves[i];
        EXPECT_EQ(button.getButtonText(), texts[i]);
        EXPECT_TRUE(button.isVisible());
        EXPECT_EQ(button.getBounds(), cells[i]);
        for (const auto* leaf : {".BoolLedState", ".InputValid", ".OutputValid", ".MainColour"})
            EXPECT_TRUE(subscribed.contains(node + leaf)) << leaf;

        // The button is lit before it is pressed, because a lit button has to send the same two
        // commands as an unlit one.
        comms.InjectBool(node + ".BoolLedState", true);
        EXPECT_TRUE(button.getToggleState());
        // With the log emptied, the comparison below covers the whole list: exactly one pre-press
        // and one press-release, in that order.
        comms.ClearLog();
        TestMouse::Press(button);
        TestMouse::Release(button);
        EXPECT_EQ(comms.Commands(), juce::StringArray(node + ".SendPrePress", node + ".SendPressRelease"));
        // A click must not toggle the button by itself. It stays lit until the core reports a new
        // state.
        EXPECT_TRUE(button.getToggleState()) << "the lit state is only the core's";
    }
}

TEST_F(AutomationButtons, TheGroupShowsOnlyWhileTheCoreReportsAutomationActive)
{
    EXPECT_FALSE(group.isVisible()) << "hidden until the core says otherwise";
    EXPECT_TRUE(comms.Subscribed().contains(kPath + ".AutomationSectionActive.BoolLedState"));

    // Starting with true and coming back to it covers both directions and a second showing after a
    // hide.
    const bool reports[] = {true, false, true};
    for (const auto active : reports)
    {
        comms.InjectBool(kPath + ".AutomationSectionActive.BoolLedState", active);
        // The visibility is read only after the pending messages have run, so the group may apply
        // a report on a later message.
        TestMessagePump::RunPending();
        EXPECT_EQ(group.isVisible(), active);
    }
}

TEST_F(AutomationButtons, AModesLedColourLightsItsSquareAndDimsItWhileUnlit)
{
    auto& button = group.GetButton(2);
    // findColour falls back to the look and feel while a button has no colour of its own, so both
    // ids give the default here.
    for (auto id : {juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId})
        EXPECT_EQ(button.findColour(id), PageOptionsConstants::DefaultTextColour)
            << "the look's until a colour comes";

    InjectColour(2, Vantor::ZelProperties::Red);
    const auto red = Vantor::LedColourMapper::GetJuceColourFromLedColour(Vantor::ZelProperties::Red);
    EXPECT_EQ(button.findColour(juce::TextButton::buttonOnColourId), red);
    const auto pale = red.withMultipliedSaturation(0.4f);
    // The unlit colour is the LED colour at 0.4 of its saturation with each channel cut to 10/19
    // and truncated: 190 becomes 100, and 255 becomes 134. Alpha is left as it was.
    const auto dim = [](juce::uint8 part) { return static_cast<juce::uint8>(part * 10.0 / 19.0); };
    const auto unlit = button.findColour(juce::TextButton::buttonColourId);
    EXPECT_EQ(unlit, juce::Colour::fromRGBA(dim(pale.getRed()), dim(pale.getGreen()), dim(pale.getBlue()),
                                            pale.getAlpha()));
    EXPECT_LT(unlit.getSaturation(), red.getSaturation());
    EXPECT_LT(unlit.getBrightness(), red.getBrightness());

    // The same colour again does not recolour the button.
    button.setColour(juce::TextButton::buttonOnColourId, juce::Colours::blue);
    InjectColour(2, Vantor::ZelProperties::Red);
    // Blue was put on the button by hand as a marker. Finding it still there shows that the
    // repeated red wrote nothing.
    EXPECT_EQ(button.findColour(juce::TextButton::buttonOnColourId), juce::Colours::blue);
    InjectColour(2, Vantor::ZelProperties::Green);
    EXPECT_EQ(button.findColour(juce::TextButton::buttonOnColourId),
              Vantor::LedColourMapper::GetJuceColourFromLedColour(Vantor::ZelProperties::Green));
    EXPECT_EQ(group.GetButton(1).findColour(juce::TextButton::buttonOnColourId),
              PageOptionsConstants::DefaultTextColour)
        << "each button follows its own mode";
}

TEST_F(AutomationButtons, TheSquareSitsAboveTheLabelAndShowsPointerPressAndDisabling)
{
    using Look = PluginMixerAutomationButtons::AutomationButtonLookAndFeel;
    struct Size
    {
        int width, height;
        juce::Rectangle<int> square;
    };
    // At a height of 34 the square has a side of 18 and starts at (37 - 18) / 2 = 9, rounded down.
    // At heights of 16 and below no room is left and the size is 0, never negative.
    const Size sizes[] = {{37, 34, {9, 3, 18, 18}},
                          {40, 34, {11, 3, 18, 18}},
                          {37, 16, {18, 3, 0, 0}},
                          {37, 12, {18, 3, 0, 0}}};
    for (const auto& s : sizes)
        EXPECT_EQ(Look::GetSquare(s.width, s.height), s.square) << s.width << " x " << s.height;

    auto& button = group.GetButton(0);
    // Set by hand because no validity is injected in this test, and the look draws a disabled
    // button differently.
    button.setEnabled(true);
    const juce::Colour colour(0xff306090);
    // A sixth towards white leaves five sixths of each channel's distance from 255. For 0x30,
    // which is 48, that is 255 - 207 * 5/6 = 82.5, truncated to 82; the other two become 122 and
    // 162.
    const auto lightened = juce::Colour::fromRGB(static_cast<juce::uint8>(255 - (255 - 0x30) * 0.8333333),
                                                 static_cast<juce::uint8>(255 - (255 - 0x60) * 0.8333333),
                                                 static_cast<juce::uint8>(255 - (255 - 0x90) * 0.8333333));
    EXPECT_EQ(SquareCentre(group, button, colour, false, false), colour);
    EXPECT_EQ(SquareCentre(group, button, colour, true, false), lightened) << "a sixth towards white";
    EXPECT_EQ(SquareCentre(group, button, colour, true, true), colour) << "pressed: not lightened";

    button.setEnabled(false);
    const auto disabled = SquareCentre(group, button, colour, true, false);
    // Half of 255 is 127.5, hence the tolerance of 1. The channels get 2, because an ARGB image
    // stores them multiplied by alpha and loses a little when they are divided back.
    EXPECT_NEAR(disabled.getAlpha(), 128, 1) << "half its alpha, not lightened";
    EXPECT_NEAR(disabled.getRed(), colour.getRed(), 2);
    EXPECT_NEAR(disabled.getGreen(), colour.getGreen(), 2);
    EXPECT_NEAR(disabled.getBlue(), colour.getBlue(), 2);
}
