/*
 * Checks the colour button and its palette against a recording comms manager, without a core.
 * Offer, SendValue and InjectValidity play the core's messages to the button, which passes the
 * offered colours to a palette through UpdateDisplayInfo. A press on a swatch goes from the
 * palette to its requester, the button, which shows the colour and sends the value. Some tests
 * drive a bare palette with made-up mouse events, others an attached one inside a popover.
 */
#include "ComponentImage.h"
#include "DesktopMouse.h"
#include "LedColourMapper.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"
#include "TooltipManager.h"
#include "VantorColourPalette.h"
#include "VantorColourPaletteButton.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
namespace zp = Vantor::ZelProperties;
using Mapper = Vantor::LedColourMapper;

const juce::String kColour{"DataRoot.TalonPage.SoftKeys[0].CustomKeys[2].Colour"};

// The palette keys its swatches by screen colour, so tests turn a value into its colour to look
// one up.
juce::Colour ScreenColour(int value)
{
    return Mapper::GetJuceColourFromLedColour(static_cast<zp::LedColourType>(value));
}

// Records what the button subscribes to and sends, and injects messages in place of a core.
struct ColourPaletteTest : ::testing::Test
{
    RecordingCommsManager comms;

    std::unique_ptr<VantorColourPaletteButton>
    MakeButton(juce::Colour defaultColour = juce::Colour(0x00000000))
    {
        auto button = std::make_unique<VantorColourPaletteButton>(
            VantorOrvoVmPath(kColour), false, defaultColour, TestPageContext::Make(comms));
        // The size of 55 by 28 puts the centre at pixel (27, 14), which the painting tests read.
        button->setBounds(10, 10, 55, 28);
        return button;
    }

    // Values and names arrive as two separate messages. The number of names is given on its own so
    // that a test can send fewer names than values.
    void Offer(const std::vector<int>& values, int numNames)
    {
        zp::ZelPropertyEnumArray_LedColourType valid;
        for (auto value : values)
            valid.add_m_value(static_cast<zp::LedColourType>(value));
        comms.Inject(kColour + ".ValidEnumValues", valid);

        zp::ZelPropertyStringArray names;
        for (int i = 0; i < numNames; ++i)
            names.add_m_value("Colour " + std::to_string(i));
        comms.Inject(kColour + ".ValidEnumEntryNames", names);
    }

    void SendValue(int value)
    {
        zp::ZelProperty_LedColourType message;
        message.set_m_value(static_cast<zp::LedColourType>(value));
        comms.Inject(kColour + ".EnumValue", message);
    }

    void Enable(VantorColourPaletteButton& button)
    {
        // Registration has to come before the validity, which the button drops again when it is
        // deregistered. The validity 2 is what enables it.
        button.RegisterForNotifications();
        comms.InjectValidity(kColour + ".InputValid", 2);
    }
};
} // namespace

TEST_F(ColourPaletteTest, SubscribesTheColourNodeForTheButtonsWholeLife)
{
    auto button = MakeButton();
    juce::StringArray expected;
    expected.add(kColour + ".ValidEnumValues");
    expected.add(kColour + ".ValidEnumEntryNames");
    expected.add(kColour + ".EnumValue");
    // Compares the whole list, so both the order and the absence of other subscriptions matter.
    EXPECT_EQ(comms.Subscribed(), expected);

    button->RegisterForNotifications();
    button->DeregisterForNotifications();
    // One registration must remain after the register and deregister pair: neither doubled by the
    // first nor removed by the second.
    EXPECT_EQ(comms.CountRegistrations(&button->GetAdapter(), kColour + ".EnumValue"), 1)
        << "the adapter is a listener of its own";
    comms.ClearLog();
    SendValue(2);
    EXPECT_EQ(button->GetDisplayedColour(), ScreenColour(zp::Red)) << "still follows after deregistration";

    button.reset();
    EXPECT_TRUE(comms.Unsubscribed().contains(kColour + ".EnumValue"));
}

TEST_F(ColourPaletteTest, LaysOutTheOfferedColours)
{
    struct Cell
    {
        int value;
        juce::Rectangle<float> bounds;
    };
    struct Case
    {
        const char* what;
        std::vector<int> values;
        int numNames, columns, cell, spacing;
        int width, height;
        std::vector<Cell> cells;
        std::optional<juce::Rectangle<float>> defaultSwatch;
    };
    // Sizes follow spacing + count * (cell + spacing). Three cells of 28 give 5 + 3 * 33 = 104 in
    // width, and one row plus the DEFAULT row gives 5 + 2 * 33 = 71 in height. The DEFAULT swatch
    // spans the width between the margins, 104 - 10 = 94. With no swatches only the 5 by 5 margin
    // is left.
    const Case cases[] = {
        {"black left out, not set as DEFAULT below the grid",
         {0, 1, 2, 3, 14},
         5,
         4,
         28,
         5,
         104,
         71,
         {{1, {5, 5, 28, 28}}, {2, {38, 5, 28, 28}}, {3, {71, 5, 28, 28}}},
         juce::Rectangle<float>(5, 38, 94, 28)},
        {"a fifth colour starts a second row",
         {1, 2, 3, 4, 5},
         5,
         4,
         28,
         5,
         137,
         71,
         {{1, {5, 5, 28, 28}},
          {2, {38, 5, 28, 28}},
          {3, {71, 5, 28, 28}},
          {4, {104, 5, 28, 28}},
          {5, {5, 38, 28, 28}}},
         std::nullopt},
        {"two columns of the mixer keys' size, a repeated value once",
         {2, 2, 3},
         3,
         2,
         33,
         5,
         81,
         43,
         {{2, {5, 5, 33, 33}}, {3, {43, 5, 33, 33}}},
         std::nullopt},
        {"fewer names than values offer nothing", {1, 2}, 1, 4, 28, 5, 5, 5, {}, std::nullopt},
        {"no values offer nothing", {}, 0, 4, 28, 5, 5, 5, {}, std::nullopt},
        {"the lamp and unknown values have no screen colour and are left out",
         {13, 1, 99},
         3,
         4,
         28,
         5,
         38,
         38,
         {{1, {5, 5, 28, 28}}},
         std::nullopt},
        {"the lamp does not replace the DEFAULT swatch",
         {1, 0, 13},
         3,
         4,
         28,
         5,
         38,
         71,
         {{1, {5, 5, 28, 28}}},
         juce::Rectangle<float>(5, 38, 28, 28)},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The button exists before the offer, because it is the listener that takes the injected
        // lists in. A new one for each case starts without the colours of the previous case.
        auto button = MakeButton();
        Offer(c.values, c.numNames);

        VantorColourPalette palette(c.columns, c.cell, c.spacing, TestPageContext::Styles());
        palette.setTopLeftPosition(7, 9);
        palette.UpdateDisplayInfo(button.get());

        EXPECT_EQ(palette.getBounds(), juce::Rectangle<int>(7, 9, c.width, c.height)) << "keeps its position";
        const auto& swatches = palette.GetSwatches();
        // The exact count catches swatches that the lookups below would not notice, such as a
        // repeated value or the lamp.
        EXPECT_EQ(swatches.size(), c.cells.size() + (c.defaultSwatch ? 1u : 0u));
        for (const auto& cell : c.cells)
        {
            const auto found = swatches.find(ScreenColour(cell.value));
            // Has to stop the test on a missing swatch, since the iterator is used right after.
            ASSERT_NE(found, swatches.end()) << "value " << cell.value;
            EXPECT_EQ(found->second.m_bounds, cell.bounds) << "value " << cell.value;
            EXPECT_TRUE(found->second.m_text.isEmpty());
        }
        if (c.defaultSwatch)
        {
            const auto found = swatches.find(ScreenColour(zp::LedColourType_NotSet));
            ASSERT_NE(found, swatches.end());
            EXPECT_EQ(found->second.m_bounds, *c.defaultSwatch);
            EXPECT_EQ(found->second.m_text, "DEFAULT");
        }
        EXPECT_EQ(swatches.count(juce::Colour(0x00000000)), 0u) << "no invisible swatch";
    }
}

TEST_F(ColourPaletteTest, ButtonShowsTheCoresValueOrItsDefault)
{
    struct Case
    {
        juce::uint32 defaultColour;
        int value;
        juce::uint32 shown;
    };
    // The default colour counts only for value 0, and only when it is not fully transparent:
    // 0x33565d61 is shown for 0 but ignored for 8.
    const Case cases[] = {
        {0x00000000, 0, 0x19000000}, // the mapper's colour of "not set"
        {0x33565d61, 0, 0x33565d61},
        {0x00000000, 2, 0xffff0000},
        {0x33565d61, 8, 0xffffa500},
    };

    for (const auto& c : cases)
    {
        auto button = MakeButton(juce::Colour(c.defaultColour));
        Enable(*button);
        SendValue(c.value);
        EXPECT_EQ(button->GetDisplayedColour(), juce::Colour(c.shown)) << "value " << c.value;

        const auto image = ComponentImage::Render(*button);
        // A small distance is allowed because pixels are stored premultiplied by alpha. With an
        // alpha as low as 0x19 the colour channels are rounded and need not come back exactly.
        EXPECT_LE(ComponentImage::Distance(image.getPixelAt(27, 14), juce::Colour(c.shown)), 2)
            << "value " << c.value;
    }
}

TEST_F(ColourPaletteTest, DisabledButtonPaintsTheSettingsGreyWithTheArrow)
{
    auto button = MakeButton();
    button->RegisterForNotifications();
    // The red is sent while the button is still disabled, so the grey painted below comes from the
    // missing validity and not from a missing value.
    SendValue(2);

    EXPECT_FALSE(button->isEnabled()) << "disabled until the core allows a choice";
    EXPECT_LE(ComponentImage::Distance(ComponentImage::Render(*button).getPixelAt(27, 14),
                                       juce::Colour(0x19000000)),
              2);
    EXPECT_EQ(button->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));

    comms.InjectValidity(kColour + ".InputValid", 2);
    EXPECT_TRUE(button->isEnabled());
    // Opaque red loses nothing in the image, so this comparison can be exact.
    EXPECT_EQ(ComponentImage::Render(*button).getPixelAt(27, 14), juce::Colour(0xffff0000));
    EXPECT_EQ(button->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::PointingHandCursor));

    button->DeregisterForNotifications();
    EXPECT_FALSE(button->isEnabled()) << "deregistration forgets the validity";
}

TEST_F(ColourPaletteTest, PickedColourShowsAtOnceAndGoesToTheCore)
{
    auto button = MakeButton();
    Enable(*button);
    // Starts on a colour other than red, so the red seen after the press can only come from the
    // press.
    SendValue(1);
    Offer({0, 1, 2, 3}, 4);

    VantorColourPalette palette(4, 28, 5, TestPageContext::Styles());
    palette.UpdateDisplayInfo(button.get());
    const auto red = palette.GetSwatches().at(ScreenColour(zp::Red)).m_bounds.getCentre();

    // The palette has been filled from the button but has no requester yet. Filling it and setting
    // the requester are separate steps, and only the second one gives a choice somewhere to go.
    palette.mouseDown(TestMouse::Event(palette, red));
    EXPECT_TRUE(comms.m_values.empty()) << "no requester, no choice";

    palette.SetRequester(button.get());
    palette.mouseDown(TestMouse::Event(palette, red));
    EXPECT_EQ(button->GetDisplayedColour(), ScreenColour(zp::Red)) << "before the core answers";
    EXPECT_EQ(comms.SentInts(kColour + ".EnumValue"), std::vector<int>({zp::Red}));
    // Plays a core that answers with another colour. The injected value replaces the one shown in
    // advance.
    SendValue(zp::White);
    EXPECT_EQ(button->GetDisplayedColour(), ScreenColour(zp::White)) << "a refused colour reverts";

    // The DEFAULT swatch is stored under the mapper's colour for "not set", and picking it sends
    // 0.
    const auto notSet = palette.GetSwatches().at(ScreenColour(zp::LedColourType_NotSet)).m_bounds.getCentre();
    palette.mouseDown(TestMouse::Event(palette, notSet));
    EXPECT_EQ(comms.SentInts(kColour + ".EnumValue"), std::vector<int>({zp::Red, 0}));

    // The swatches start at (5, 5), so (2, 2) lies in the margin.
    palette.mouseDown(TestMouse::Event(palette, {2.0f, 2.0f}));
    EXPECT_EQ(comms.SentInts(kColour + ".EnumValue").size(), 2u) << "the margin picks nothing";
}

TEST_F(ColourPaletteTest, RightPressPicksAndStaysLeftPressPicksAndCloses)
{
    juce::Component root;
    root.setSize(400, 300);
    Vantor::TooltipManager tooltips;
    auto button = MakeButton();
    // The button needs its parent before AttachPalette, because the popover is expected to end up
    // in the same root.
    root.addAndMakeVisible(*button);
    Enable(*button);
    Offer({0, 1, 2, 3, 4}, 5);

    auto* popover = button->AttachPalette(tooltips, nullptr, 4, 28, 5);
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->getParentComponent(), &root);
    auto* palette = dynamic_cast<VantorColourPalette*>(popover->GetContent());
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetRequester(), button.get());

    DesktopMouse mouse(root);
    mouse.Click(*button, juce::ModifierKeys::leftButtonModifier);
    ASSERT_TRUE(popover->IsShowing());
    EXPECT_TRUE(popover->isCurrentlyModal(false));
    EXPECT_TRUE(comms.m_values.empty()) << "the click on the button picks nothing in the palette";

    const auto press = [&](int value, juce::ModifierKeys::Flags mouseButton)
    {
        const auto swatch = palette->GetSwatches().at(ScreenColour(value)).m_bounds.toNearestInt();
        // The swatch's bounds are relative to the palette, while the mouse is sent positions in
        // the root, so they are converted first.
        const auto at = root.getLocalArea(palette, swatch).getCentre().toFloat();
        mouse.Send(at, juce::ModifierKeys(mouseButton));
        mouse.Send(at, {});
        // Gives posted messages time to run, since the popover may be hidden by a posted command
        // and not during the press itself.
        TestMessagePump::RunFor(50);
    };

    // Green by the right button comes first because it leaves the popover open for the second
    // press. The left press then has to send blue and also end the modal state.
    press(zp::Green, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(comms.SentInts(kColour + ".EnumValue"), std::vector<int>({zp::Green}));
    EXPECT_TRUE(popover->IsShowing());

    press(zp::Blue, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ(comms.SentInts(kColour + ".EnumValue"), std::vector<int>({zp::Green, zp::Blue}));
    EXPECT_FALSE(popover->IsShowing());
    EXPECT_FALSE(popover->isCurrentlyModal(false));
    EXPECT_EQ(button->GetDisplayedColour(), ScreenColour(zp::Blue));
}

TEST_F(ColourPaletteTest, ClickRefreshesThePaletteWithWhatTheCoreNowAllows)
{
    juce::Component root;
    root.setSize(400, 300);
    Vantor::TooltipManager tooltips;
    auto button = MakeButton();
    root.addAndMakeVisible(*button);
    Enable(*button);
    Offer({1, 2}, 2);
    auto* popover = button->AttachPalette(tooltips, nullptr, 4, 28, 5);
    auto* palette = dynamic_cast<VantorColourPalette*>(popover->GetContent());
    // Attaching already fills the palette, here with the two colours offered so far.
    EXPECT_EQ(palette->GetSwatches().size(), 2u);

    Offer({1, 2, 3, 4, 5}, 5);
    EXPECT_EQ(palette->GetSwatches().size(), 2u) << "rebuilt only when clicked";
    // The click is posted, so the palette is rebuilt only while messages run.
    button->triggerClick();
    TestMessagePump::RunFor(20);
    EXPECT_EQ(palette->GetSwatches().size(), 5u);
    // Five colours in four columns need two rows: 5 + 2 * 33 = 71.
    EXPECT_EQ(palette->getHeight(), 71);
}

TEST_F(ColourPaletteTest, DeletingTheButtonClosesItsOpenPalette)
{
    juce::Component root;
    root.setSize(400, 300);
    Vantor::TooltipManager tooltips;
    auto button = MakeButton();
    root.addAndMakeVisible(*button);
    Enable(*button);
    Offer({0, 1, 2}, 3);
    auto* popover = button->AttachPalette(tooltips, nullptr, 4, 28, 5);
    auto* palette = dynamic_cast<VantorColourPalette*>(popover->GetContent());

    DesktopMouse mouse(root);
    mouse.Click(*button, juce::ModifierKeys::leftButtonModifier);
    ASSERT_TRUE(popover->IsShowing());
    // A pending hide, as a left press on a swatch leaves behind.
    popover->postCommandMessage(Vantor::Popover::kModalHideCommand);

    // The popover must close and leave its modal state at once, before any message runs. The
    // popover and palette are still used below, so they have to outlive the button, and the
    // palette must no longer point to it.
    button.reset();
    EXPECT_FALSE(popover->IsShowing());
    EXPECT_FALSE(popover->isCurrentlyModal(false));
    EXPECT_EQ(palette->GetRequester(), nullptr);

    // The hide posted earlier is delivered only now, after the button is gone. Hiding all popovers
    // afterwards meets one that is already closed, and neither step may show it again.
    TestMessagePump::RunFor(20);
    tooltips.HideAllPopovers();
    EXPECT_FALSE(popover->IsShowing());
}
