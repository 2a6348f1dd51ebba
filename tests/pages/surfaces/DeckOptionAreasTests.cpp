/*
 * Drives the settings areas of a deck layer without a live core and checks what they show, where
 * they lay it out and what they send. Tests inject validity, LED state and option lists into a
 * RecordingCommsManager under property paths built mostly on kLayer, then read visibility, bounds
 * and toggle state from the component, or the commands it sent from the same recorder. The two
 * fixtures share this pattern: they size the area, register its children, and deregister them
 * before the area is destroyed. Tests about drawing render a component to an image and judge its
 * pixels instead.
 */
#include "ActionConfirmationPopup.h"
#include "BinaryData.h"
#include "ComponentImage.h"
#include "DeckAdvancedSettingsArea.h"
#include "DeckFactoryUserToggleRow.h"
#include "DeckFaderSettings.h"
#include "DeckSettingsLookAndFeel.h"
#include "DeckUserBankArea.h"
#include "FontNames.h"
#include "LayerConfigPanel.h"
#include "LayerConfigSectionImageComponent.h"
#include "PageOptionsConstants.h"
#include "RecordingCommsManager.h"
#include "TestMouse.h"
#include "TestPageContext.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// The two paths below are built from this string while statics are initialised, which runs top to
// bottom within one source file, so it has to stay above them.
const juce::String kLayer = "DataRoot.TalonPage";
// One side of one property decides each protocol row: the output side of Pan for HUI, the input
// side of DisableHandshaking for MCU. Injecting the opposite side would not exercise these
// subscriptions.
const juce::String kHuiValidity = kLayer + ".AdvancedHuiSettings.Pan.OutputValid";
const juce::String kMcuValidity = kLayer + ".AdvancedMcuSettings.DisableHandshaking.InputValid";

/** Makes the control at `path` valid both ways, so it shows and is enabled. */
void MakeValid(RecordingCommsManager& comms, const juce::String& path, int validity = 2)
{
    // Both sides get the same value. The tests use 2 as valid and pass 1 for a control that must
    // be disabled or hidden, so a nonzero value is not enough to count as valid.
    comms.InjectValidity(path + ".InputValid", validity);
    comms.InjectValidity(path + ".OutputValid", validity);
}
} // namespace

// One line needs a height of 57 and each line break adds 25, so "FADER\nSETTINGS" gives 57 + 25 =
// 82 and "A\nB\nC" gives 107. The title is inset by 19 on each side, which leaves 190 - 38 = 152
// for its width and 82 - 38 = 44 for its height in the two-line case.
TEST(LayerConfigSectionImage, GrowsByALineForEveryLineBreakAndInsetsItsTitle)
{
    const std::pair<const char*, int> cases[] = {{"ADVANCED", 57}, {"FADER\nSETTINGS", 82}, {"A\nB\nC", 107}};
    for (const auto& [title, height] : cases)
    {
        LayerConfigSectionImageComponent header(title, VantorOrvoStyleManager::GetInstance());
        EXPECT_EQ(header.getBounds(), juce::Rectangle<int>(0, 0, 190, height)) << title;
        EXPECT_EQ(header.GetTitleLabel().getBounds(), juce::Rectangle<int>(19, 19, 152, height - 38))
            << title;
        EXPECT_EQ(header.GetTitleLabel().getText(), juce::String(title));
    }
}

TEST(LayerConfigSectionImage, DrawsEveryLineOfItsTitle)
{
    // In the program's own typeface, two lines at 19 points are taller than the title's area.
    VantorOrvoStyleManager::GetInstance().LoadFont(
        BinaryData::RobotoRegular_ttf, static_cast<juce::uint64>(BinaryData::RobotoRegular_ttfSize),
        VantorOrvo::FontNames::RobotoRegular);
    DeckSettingsLookAndFeel look; // the settings panel's, which draws only the lines a label fits
    LayerConfigSectionImageComponent header("FADER\nSETTINGS", VantorOrvoStyleManager::GetInstance());
    header.setLookAndFeel(&look);
    const auto image = ComponentImage::Render(header);
    header.setLookAndFeel(nullptr);
    // Text pixels stand out of the faint header fill. Two 24-pixel lines centred in the title's
    // 44 pixels from y 19: the first ends at y 41, the second's letters reach down past y 55,
    // where a first line drawn alone (y 29 to 53) leaves nothing.
    const auto textPixels = [&image](int top, int bottom)
    {
        int count = 0;
        // The bottom row is exclusive, and x runs over the title's 152 columns from 19 to 170, so
        // the header's fill outside the title is never counted.
        for (int y = top; y < bottom; ++y)
            for (int x = 19; x < 171; ++x)
                count += image.getPixelAt(x, y).getAlpha() > 0x60 ? 1 : 0;
        return count;
    };
    // The pixel rows below are worked out from this exact title area, so a changed layout stops
    // the test here instead of giving misleading counts.
    ASSERT_EQ(header.GetTitleLabel().getBounds(), juce::Rectangle<int>(19, 19, 152, 44));
    EXPECT_GT(textPixels(19, 41), 30) << "FADER";
    EXPECT_GT(textPixels(55, 66), 30) << "SETTINGS";
}

//==============================================================================
namespace
{
// The recorder is declared before the area, so it is built first and destroyed last; the area's
// context is made from it. The area starts at y 10, not 0, so that a height change that also moved
// it would be noticed.
struct AdvancedFixture : ::testing::Test
{
    AdvancedFixture()
    {
        area.setBounds(0, 10, 1100, 76);
        area.RegisterChildren();
    }
    ~AdvancedFixture() override { area.DeregisterChildren(); }

    RecordingCommsManager comms;
    DeckAdvancedSettingsArea area{VantorOrvoVmPath(kLayer), TestPageContext::Make(comms)};
};
} // namespace

TEST_F(AdvancedFixture, BindsItsTickBoxesAndSubscribesTheTwoValiditiesItself)
{
    const auto subscribed = comms.Subscribed();
    EXPECT_TRUE(subscribed.contains(kHuiValidity));
    EXPECT_TRUE(subscribed.contains(kMcuValidity));
    for (const auto* node : {"IsTransportMaster", "AdvancedHuiSettings.Pan", "AdvancedHuiSettings.Sends",
                             "AdvancedHuiSettings.ShowAuto", "AdvancedMcuSettings.DisableHandshaking"})
        EXPECT_TRUE(subscribed.contains(kLayer + "." + node + ".BoolLedState")) << node;

    // The tick box must be enabled before it can take a press. Clearing the log afterwards leaves
    // only what the press itself sends for the comparison, which is exact in content and order.
    MakeValid(comms, kLayer + ".IsTransportMaster");
    comms.ClearLog();
    TestMouse::Press(area.GetTransportMasterArea().GetTickBox());
    EXPECT_EQ(comms.Commands(), juce::StringArray(kLayer + ".IsTransportMaster.SendPrePress",
                                                  kLayer + ".IsTransportMaster.SendPressRelease"));
}

// The steps run on one area and each builds on the state left by those before it, so their order
// matters. A visible row adds 57 to the base height of 76, giving 133, and sits at y 57 whichever
// protocol it belongs to.
TEST_F(AdvancedFixture, ShowsTheProtocolRowTheCoreDeclaresValid)
{
    struct Step
    {
        const char* path; // the HUI or the MCU validity
        int validity;     // -1: an empty body, -2: a body that does not parse
        bool hui, mcu;
        int height;
    };
    // After "mcu 2" both validities are 2 and MCU wins. The unparsable body then leaves MCU as it
    // was, "mcu 0" brings HUI back because its own 2 still holds, and the empty body for HUI
    // counts as not valid, so no row is left and the height returns to 76.
    const Step steps[] = {
        {"hui", 2, true, false, 133},  {"hui", 1, false, false, 76}, {"hui", 2, true, false, 133},
        {"mcu", 2, false, true, 133}, // both valid: only the MCU row has the place
        {"mcu", -2, false, true, 133}, {"mcu", 0, true, false, 133}, {"hui", -1, false, false, 76},
    };
    EXPECT_EQ(area.getHeight(), 76);
    for (const auto& s : steps)
    {
        const auto path = juce::String(s.path) == "hui" ? kHuiValidity : kMcuValidity;
        if (s.validity == -1)
            comms.InjectBody(path, "");
        else if (s.validity == -2)
            comms.InjectBody(path, std::string("\x08", 1));
        else
            comms.InjectValidity(path, s.validity);

        // Names the step in each failure message, since the same expectations run for all of them.
        const auto where = juce::String(s.path) + " " + juce::String(s.validity);
        EXPECT_EQ(area.GetHuiSettings().isVisible(), s.hui) << where;
        EXPECT_EQ(area.GetMcuSettings().isVisible(), s.mcu) << where;
        EXPECT_EQ(area.getBounds(), juce::Rectangle<int>(0, 10, 1100, s.height)) << where;
        EXPECT_EQ(area.GetTransportMasterArea().getBounds(), juce::Rectangle<int>(0, 0, 1100, 38));
        if (s.hui)
        {
            EXPECT_EQ(area.GetHuiSettings().getBounds(), juce::Rectangle<int>(0, 57, 1100, 38)) << where;
        }
        if (s.mcu)
        {
            EXPECT_EQ(area.GetMcuSettings().getBounds(), juce::Rectangle<int>(0, 57, 1100, 38)) << where;
        }
    }
}

TEST(DeckAdvancedSettings, AHeightChangeLaysTheEnclosingPanelOutAgain)
{
    RecordingCommsManager comms;
    auto context = TestPageContext::Make(comms);
    LayerConfigPanel panel(context, VantorOrvoVmPath(kLayer), "DataRoot.HomePage.NumTalonDevices",
                           LayerConfigConstants::Talon,
                           LayerSettingsContents::Makers{nullptr, nullptr, nullptr});
    panel.setSize(800, 400);
    // The area is put inside a holder rather than directly in the panel, so the height change has
    // to reach the panel through an intermediate parent. RegisterChildren is not called here, so
    // the validity must arrive without it.
    juce::Component holder;
    panel.addChildComponent(holder);
    DeckAdvancedSettingsArea area(VantorOrvoVmPath(kLayer), TestPageContext::Make(comms));
    holder.addChildComponent(area);

    // Deliberately wrong bounds: only a fresh layout of the panel can replace them. The result
    // starts at 38 on both axes and fills the rest of the panel, 800 - 38 = 762 by 400 - 38 = 362.
    panel.GetViewport().setBounds(0, 0, 1, 1);
    comms.InjectValidity(kHuiValidity, 2);
    EXPECT_EQ(panel.GetViewport().getBounds(), juce::Rectangle<int>(38, 38, 762, 362));
}

TEST(DeckAdvancedRows, LayTickBoxesAndCaptionsOutInColumns)
{
    RecordingCommsManager comms;
    DeckAdvancedHUISettings hui(VantorOrvoVmPath(kLayer + ".AdvancedHuiSettings"),
                                TestPageContext::Make(comms));
    hui.setSize(1100, 38);
    // Columns repeat every 266 pixels. Each is a 38-pixel tick box followed directly by a
    // 152-pixel caption, which leaves a gap of 76 before the next: 153 + 38 + 152 = 343, and 419 -
    // 343 = 76.
    const int tickXs[] = {153, 419, 685};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(hui.GetTickBox(i).getBounds(), juce::Rectangle<int>(tickXs[i], 0, 38, 38)) << i;
        EXPECT_EQ(hui.GetCaption(i).getBounds(), juce::Rectangle<int>(tickXs[i] + 38, 0, 152, 38)) << i;
    }
    EXPECT_EQ(hui.GetCaption(2).getText(), "Show Auto State");

    hui.setSize(200, 38); // a narrow row clips its columns instead of overlapping them
    EXPECT_EQ(hui.GetTickBox(0).getBounds(), juce::Rectangle<int>(153, 0, 38, 38));
    // Only 200 - 191 = 9 pixels remain for the first caption. The third column would start at 685,
    // beyond the row's end, so its tick box gets no width at all.
    EXPECT_EQ(hui.GetCaption(0).getBounds(), juce::Rectangle<int>(191, 0, 9, 38));
    EXPECT_EQ(hui.GetTickBox(2).getWidth(), 0);

    DeckTransportMasterArea transport(VantorOrvoVmPath(kLayer), TestPageContext::Make(comms));
    transport.setSize(1100, 38);
    // The single caption is not held to the 152-pixel column width: it takes 1100 - 191 = 909.
    EXPECT_EQ(transport.GetCaption().getBounds(), juce::Rectangle<int>(191, 0, 909, 38))
        << "the rest of the row";
}

//==============================================================================
namespace
{
struct FaderFixture : ::testing::Test
{
    FaderFixture()
    {
        fader.setBounds(0, 0, 500, 133);
        fader.RegisterChildren();
    }
    ~FaderFixture() override { fader.DeregisterChildren(); }

    // Sets all three controls on every call, so a case also withdraws what an earlier one made
    // valid. A false argument sends 1, not 0.
    void Valid(bool range, bool autoSelect, bool levels)
    {
        MakeValid(comms, kLayer + ".DeckMasterFaderSelectDawChanRange", range ? 2 : 1);
        MakeValid(comms, kLayer + ".EnableDeckMasterFaderAutoSelect", autoSelect ? 2 : 1);
        MakeValid(comms, kLayer + ".CubaseNuendoSetToTwelveDb", levels ? 2 : 1);
    }

    RecordingCommsManager comms;
    DeckFaderSettings fader{VantorOrvoVmPath(kLayer), TestPageContext::Make(comms)};
};
} // namespace

TEST_F(FaderFixture, ShowsWhatTheCoreDeclaresValidAndHidesWhenNothingIs)
{
    // The fixture has already sized the area and registered its children, so neither of those may
    // make it visible.
    EXPECT_FALSE(fader.isVisible()) << "hidden until a control is valid";
    struct Case
    {
        bool range, autoSelect, levels;
    };
    // The cases share one area, so going from one to the next tests hiding as well as showing. The
    // channel encoder heading belongs to both the range and auto select and stays while either is
    // valid; the faders heading and restart note follow the levels alone.
    for (const auto& c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                          Case{false, false, true}, Case{true, true, true}})
    {
        Valid(c.range, c.autoSelect, c.levels);
        // Builds a label such as "010" for auto select alone, in the order range, auto select,
        // levels.
        const auto where =
            juce::String((int)c.range) + juce::String((int)c.autoSelect) + juce::String((int)c.levels);
        EXPECT_EQ(fader.isVisible(), c.range || c.autoSelect || c.levels) << where;
        EXPECT_EQ(fader.GetChannelEncoderHeading().isVisible(), c.range || c.autoSelect) << where;
        EXPECT_EQ(fader.GetRangeCaption().isVisible(), c.range) << where;
        EXPECT_EQ(fader.GetAutoSelectCaption().isVisible(), c.autoSelect) << where;
        EXPECT_EQ(fader.GetFadersHeading().isVisible(), c.levels) << where;
        EXPECT_EQ(fader.GetMaxLevelCaption().isVisible(), c.levels) << where;
        EXPECT_EQ(fader.GetRestartNote().isVisible(), c.levels) << where;
    }
}

TEST_F(FaderFixture, LaysBothSectionsOutAndTheLevelsAloneFromTheTop)
{
    Valid(true, true, true);
    // The two level buttons, 82 wide each, together span the same 164 pixels from x 161 as the
    // range drop-down above them. The restart note takes what is left of the fixture's width of
    // 500, which is 500 - 349 = 151.
    EXPECT_EQ(fader.GetRangeDropDown().getBounds(), juce::Rectangle<int>(161, 24, 164, 28));
    EXPECT_EQ(fader.GetAutoSelectTickBox().getBounds(), juce::Rectangle<int>(390, 19, 38, 38));
    EXPECT_EQ(fader.GetSixDbButton().getBounds(), juce::Rectangle<int>(161, 100, 82, 28));
    EXPECT_EQ(fader.GetTwelveDbButton().getBounds(), juce::Rectangle<int>(243, 100, 82, 28));
    EXPECT_EQ(fader.GetRestartNote().getBounds(), juce::Rectangle<int>(349, 95, 151, 38));
    EXPECT_EQ(fader.GetFadersHeading().getBounds(), juce::Rectangle<int>(0, 76, 114, 38));

    // Without the upper section, the levels move up by its 76 pixels: the heading goes from y 76
    // to 0 and the buttons from y 100 to 24.
    Valid(false, false, true);
    EXPECT_EQ(fader.GetFadersHeading().getY(), 0);
    EXPECT_EQ(fader.GetSixDbButton().getBounds(), juce::Rectangle<int>(161, 24, 82, 28));
}

TEST_F(FaderFixture, OnlyTheUnlitLevelButtonSendsAndTheRangeSendsItsChoice)
{
    Valid(true, true, true);
    // A lit LED state means twelve dB is selected. Both buttons act on this one toggle property,
    // so a press on the lit button would switch the level away from what it shows; it must
    // therefore send nothing.
    comms.InjectBool(kLayer + ".CubaseNuendoSetToTwelveDb.BoolLedState", true);
    ASSERT_TRUE(fader.GetTwelveDbButton().getToggleState());
    ASSERT_FALSE(fader.GetSixDbButton().getToggleState());
    comms.ClearLog();

    TestMouse::Press(fader.GetTwelveDbButton());
    EXPECT_TRUE(comms.Commands().isEmpty()) << "the lit button";
    TestMouse::Press(fader.GetSixDbButton());
    EXPECT_EQ(comms.Commands(), juce::StringArray(kLayer + ".CubaseNuendoSetToTwelveDb.SendPrePress",
                                                  kLayer + ".CubaseNuendoSetToTwelveDb.SendPressRelease"));

    Vantor::ZelProperties::ZelPropertyEnumArray_FaderSelDawChanRange values;
    Vantor::ZelProperties::ZelPropertyStringArray names;
    // Fills four parallel entries: value 0 is named "1-8", 1 is "1-16", 2 is "1-24" and 3 is
    // "1-32". A name belongs to the value at the same index.
    for (int i = 0; i < 4; ++i)
    {
        values.add_m_value(static_cast<Vantor::ZelProperties::FaderSelDawChanRange>(i));
        names.add_m_value(("1-" + std::to_string(8 * (i + 1))));
    }
    comms.Inject(kLayer + ".DeckMasterFaderSelectDawChanRange.ValidEnumValues", values);
    comms.Inject(kLayer + ".DeckMasterFaderSelectDawChanRange.ValidEnumEntryNames", names);
    // Combo box item ids start at 1 because JUCE keeps 0 for no selection, so id 3 is the third
    // entry, "1-24", and the enum value sent is 2. The synchronous notification makes the change
    // handler run before the next line reads the log.
    fader.GetRangeDropDown().setSelectedId(3, juce::sendNotificationSync);
    EXPECT_EQ(comms.SentInts(kLayer + ".DeckMasterFaderSelectDawChanRange.EnumValue"), std::vector<int>{2});
}

//==============================================================================
TEST(DeckFactoryUserToggleRow, ShowsTheSwitchBothWaysAndOnlyTheUnlitButtonSends)
{
    RecordingCommsManager comms;
    Vantor::TooltipManager tooltips;
    const juce::String row = kLayer + ".AutomationSoftKeysSelected";
    DeckFactoryUserToggleRow toggle(VantorOrvoVmPath(row), tooltips, TestPageContext::Make(comms));
    toggle.setSize(400, 38);
    toggle.RegisterChildren();
    auto& factory = toggle.GetFactoryButton();
    auto& user = toggle.GetUserButton();
    EXPECT_EQ(toggle.m_controls, (juce::Array<juce::Component*>{&factory, &user}));
    // The buttons are 28 high and centred in the 38-pixel row, hence y (38 - 28) / 2 = 5. The user
    // button starts where the factory button ends and takes its width from its own text.
    EXPECT_EQ(factory.getBounds(), juce::Rectangle<int>(0, 5, 120, 28));
    EXPECT_EQ(user.getBounds(), juce::Rectangle<int>(120, 5, user.getBestWidthForHeight(28), 28));

    MakeValid(comms, row, 1);
    EXPECT_FALSE(factory.isEnabled());
    EXPECT_TRUE(factory.isVisible()) << "validity disables, it never hides";
    MakeValid(comms, row);
    // False lights the factory button and true the user button, so exactly one is lit in either
    // state.
    comms.InjectBool(row + ".BoolLedState", false);
    EXPECT_TRUE(factory.getToggleState());
    EXPECT_FALSE(user.getToggleState());
    comms.ClearLog();

    TestMouse::Press(factory);
    EXPECT_TRUE(comms.Commands().isEmpty()) << "the lit button";
    // A full click is made here, and the exact comparison shows that the press and release
    // together produce just these two commands, with nothing sent twice.
    TestMouse::Press(user);
    TestMouse::Release(user);
    EXPECT_EQ(comms.Commands(), juce::StringArray(row + ".SendPrePress", row + ".SendPressRelease"));

    comms.InjectBool(row + ".BoolLedState", true);
    EXPECT_FALSE(factory.getToggleState());
    EXPECT_TRUE(user.getToggleState());
    toggle.DeregisterChildren();
}

//==============================================================================
TEST(DeckUserBankArea, GivesTheSelectorOneSquareCellPerArrowAndOption)
{
    RecordingCommsManager comms;
    DeckUserBankArea area(VantorOrvoVmPath(kLayer), "UserBanks", "USER BANKS", TestPageContext::Make(comms));
    area.RegisterChildren();
    Vantor::ZelProperties::ZelPropertyStringArray options;
    // The number of options sets the selector's width: four options and two arrows make six cells
    // of 34 pixels, 6 * 34 = 204. The cell size is also the selector's height, centred in the row
    // at y (38 - 34) / 2 = 2.
    for (const auto* text : {"1", "2", "3", "4"})
        options.add_m_value(text);
    comms.Inject(kLayer + ".UserBanks.Options.ItemString", options);

    area.setSize(1100, 38);
    EXPECT_EQ(area.GetSelector().getBounds(), juce::Rectangle<int>(153, 2, 204, 34));
    EXPECT_EQ(area.GetTitleLabel().getBounds(), juce::Rectangle<int>(0, 0, 114, 38));
    EXPECT_EQ(area.GetTitleLabel().getText(), "USER BANKS");
    area.setSize(300, 38);
    // The selector starts at x 153, so a row of 300 leaves 300 - 153 = 147, less than the 204 its
    // six cells ask for.
    EXPECT_EQ(area.GetSelector().getWidth(), 147) << "no more than the room left";
    area.DeregisterChildren();
}

//==============================================================================
TEST(ConfirmationButtons, DrawTheirTextInThePanelColourOnTheLightSolidColour)
{
    ActionConfirmationPopup popup({}, {}, juce::Font(14.0f));
    popup.setSize(300, 90);
    auto& yes = popup.GetYesButton();
    yes.setSize(120, 21);
    const auto image = ComponentImage::Render(yes);
    // Samples near the left edge at mid height, where the button's fill is expected rather than
    // its centred text.
    EXPECT_EQ(image.getPixelAt(6, 10), PageOptionsConstants::SolidPrimaryButtonOnColour);

    int textPixels = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            textPixels +=
                ComponentImage::Distance(image.getPixelAt(x, y), PageOptionsConstants::PanelBgColour) < 30;
    EXPECT_GT(textPixels, 10) << "YES in the panel's background colour";
}

TEST_F(FaderFixture, TheTickBoxIsDrawnFaintAndBrightensUnderTheMouseAndWhenTicked)
{
    // The brightest pixel of a tick box drawn on a transparent ground is the
    // white outline at the opacity the box is drawn with in that state.
    auto brightest = [](juce::Component& box)
    {
        const auto image = ComponentImage::Render(box);
        juce::uint8 alpha = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                alpha = juce::jmax(alpha, image.getPixelAt(x, y).getAlpha());
        return (int)alpha;
    };

    // Only auto select is made valid, which is enough to show the area and its tick box.
    Valid(false, true, false);
    auto& box = fader.GetAutoSelectTickBox();
    ASSERT_TRUE(box.isVisible());
    ASSERT_GE(box.getWidth(), 21);
    // The application's look, which gives the box no background of its own.
    VarnixLookAndFeel look;
    box.setLookAndFeel(&look);

    const juce::String led = kLayer + ".EnableDeckMasterFaderAutoSelect.BoolLedState";
    // The opacities are compared as alpha out of 255, within 6: 0.33 is about 84, 0.5 about 128,
    // 0.66 about 168 and 0.75 about 191, so no two states can be mistaken for each other. The last
    // case repeats the first to show that the box fades again once it is unticked and the mouse
    // has left.
    const struct
    {
        bool ticked;
        juce::Button::ButtonState state;
        double opacity;
    } cases[] = {{false, juce::Button::buttonNormal, 0.33},
                 {false, juce::Button::buttonOver, 0.66},
                 {true, juce::Button::buttonNormal, 0.5},
                 {true, juce::Button::buttonOver, 0.75},
                 {false, juce::Button::buttonNormal, 0.33}};
    for (const auto& c : cases)
    {
        comms.InjectBool(led, c.ticked);
        // Sets the hover state directly, so the drawing does not depend on where the real mouse
        // pointer is.
        box.setState(c.state);
        EXPECT_EQ(box.getToggleState(), c.ticked);
        EXPECT_NEAR(brightest(box), c.opacity * 255, 6) << c.ticked << " " << (int)c.state;
    }
    // The look is local to this test while the box belongs to the fixture and outlives it, so the
    // box must let go of the look before it is destroyed.
    box.setLookAndFeel(nullptr);
}
