/*
 * Checks the three sidebars beside the strips: which buttons light, what a press sends, which rows
 * and groups show, where they stand and what they paint. Flags injected at the core reach the
 * sidebars partly through the sections manager, which tells them what is expanded and visible, and
 * partly through their buttons' own bindings. Buttons are found by caption in the component tree
 * and pressed with a simulated mouse. A press sends commands and changes no state by itself; the
 * test plays the core's answer by injecting the flag. Layout is checked by bounds, painting by
 * single pixels of a rendered image.
 */
#include "ChannelStripExpandableSectionsManager.h"
#include "ComponentImage.h"
#include "GridSidebars.h"
#include "PluginMixerConstants.h"
#include "RecordingCommsManager.h"
#include "StripTestHelpers.h"
#include "TestMouse.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace StripTest;

namespace
{
/** The first button below `root` (at any depth) with this text. */
template <typename ButtonType> ButtonType* Find(juce::Component& root, const juce::String& text)
{
    // Depth first: a child is tested before its own children are searched. Both type and caption
    // must match, so a text button is passed over when an image button is wanted. Visibility plays
    // no part, so hidden buttons are found too.
    for (auto* child : root.getChildren())
    {
        if (auto* button = dynamic_cast<ButtonType*>(child);
            button != nullptr && button->getButtonText() == text)
            return button;
        if (auto* found = Find<ButtonType>(*child, text))
            return found;
    }
    return nullptr;
}

VantorOrvo::CommsTextButton& Text(juce::Component& root, const juce::String& text)
{
    auto* button = Find<VantorOrvo::CommsTextButton>(root, text);
    EXPECT_NE(button, nullptr) << text;
    return *button;
}

VantorOrvo::CommsImageButton& Expand(juce::Component& root, const juce::String& text)
{
    auto* button = Find<VantorOrvo::CommsImageButton>(root, text);
    EXPECT_NE(button, nullptr) << text;
    return *button;
}

/** The commands one press of a switch-bound button sends. */
juce::StringArray PressCommands(const juce::String& node)
{
    // The order matters, as the recorded commands are compared as an ordered list: the pre-press
    // comes first, then the press and release.
    juce::StringArray commands;
    commands.add(node + ".SendPrePress");
    commands.add(node + ".SendPressRelease");
    return commands;
}

/** The three sidebars wired as the grid wires them: registered with the
    sections manager in the order top, middle, bottom, their buttons bound. */
struct SidebarsTest : ::testing::Test
{
    // A constructor body runs after the members below are built and before SetUp, so the fonts are
    // there when the children register.
    SidebarsTest() { LoadStripFonts(); }

    void SetUp() override
    {
        // The list names the common base class because the three sidebars are of different types.
        for (auto* sidebar : std::initializer_list<VantorOrvo::ContentContainer*>{&top, &mid, &bot})
            sidebar->RegisterChildren();
        // Rendering uses these sizes. 1500 leaves room in the middle one for its rows fully
        // expanded, where the last begins at 1035.
        top.setSize(GridSidebar::kWidth, 166);
        mid.setSize(GridSidebar::kWidth, 1500);
        bot.setSize(GridSidebar::kWidth, 348);
        // Registering makes the manager send its current states at once, so the sidebars start in
        // step with it.
        manager.RegisterListener(&top);
        manager.RegisterListener(&mid);
        manager.RegisterListener(&bot);
        InjectAllValid(comms);
    }

    void TearDown() override
    {
        for (auto* sidebar : std::initializer_list<VantorOrvo::ContentContainer*>{&top, &mid, &bot})
            sidebar->DeregisterChildren();
    }

    void Flag(const juce::String& leaf, bool value) { comms.InjectBool(kMixer + "." + leaf, value); }

    // Declared in order of dependence: the manager and the sidebars refer to comms, which is
    // therefore built first and destroyed last.
    RecordingCommsManager comms;
    ChannelStripExpandableSectionsManager manager{kMixer, comms};
    VantorOrvoStyleManager& styles = VantorOrvoStyleManager::GetInstance();
    SidebarTop top{kMixer, comms, styles};
    SidebarMid mid{kMixer, comms, styles};
    SidebarBot bot{kMixer, comms, styles};
};
} // namespace

TEST_F(SidebarsTest, OptionPairsLightOneButtonAndAClickOnTheLitOneSendsNothing)
{
    // Both flags are needed for the plug-in list choice to show; the meter source choice needs the
    // first alone.
    Flag("MetersExpanded.BoolLedState", true);
    Flag("PluginsAreCollapsed.BoolLedState", true);

    struct Case
    {
        const char* leaf;
        const char* litWhenOn;
        const char* litWhenOff;
    };
    const Case cases[] = {{"ShowChannelStripOutputMeters", "OUTPUT", "INPUT"},
                          {"PluginMixerShowPluginLists", "STRIPS", "ROUTING"}};

    // Trying both values swaps the roles, so either button of a pair is once the lit and once the
    // unlit one.
    for (const auto& c : cases)
        for (const bool on : {false, true})
        {
            SCOPED_TRACE(juce::String(c.leaf) + (on ? " on" : " off"));
            Flag(juce::String(c.leaf) + ".BoolLedState", on);
            auto& lit = Text(top, on ? c.litWhenOn : c.litWhenOff);
            auto& unlit = Text(top, on ? c.litWhenOff : c.litWhenOn);
            EXPECT_TRUE(lit.getToggleState());
            EXPECT_FALSE(unlit.getToggleState());

            // Removes what went before, so that the empty list below speaks for the press on the
            // lit button.
            comms.ClearLog();
            TestMouse::Press(lit);
            TestMouse::Release(lit);
            EXPECT_TRUE(lit.getToggleState());
            EXPECT_TRUE(comms.Commands().isEmpty());

            // The other choice asks the core; it lights only with the core's answer.
            TestMouse::Press(unlit);
            TestMouse::Release(unlit);
            // The command goes to the switch itself, without the .BoolLedState ending of the leaf
            // that reports its state. Both buttons of a pair press this one switch.
            const auto node = kMixer + "." + c.leaf;
            EXPECT_EQ(comms.Commands(), PressCommands(node));
            EXPECT_FALSE(unlit.getToggleState());
        }
}

TEST_F(SidebarsTest, TopOptionGroupsFollowTheMetersAndTheCollapsedPlugins)
{
    struct Case
    {
        bool metersExpanded, pluginsCollapsed;
        bool meterSourceShown, pluginListShown;
        juce::Colour background;
    };
    // The meter source and the background follow metersExpanded alone, while the plug-in list
    // needs both flags, so collapsed plug-ins without expanded meters show nothing.
    const Case cases[] = {
        {false, false, false, false, PluginMixerConstants::SidebarCollapsedBackgroundColour},
        {false, true, false, false, PluginMixerConstants::SidebarCollapsedBackgroundColour},
        {true, false, true, false, PluginMixerConstants::SidebarExpandedBackgroundColour},
        {true, true, true, true, PluginMixerConstants::SidebarExpandedBackgroundColour},
    };
    // The group is reached through one of its buttons. The assertions below make sure it is not
    // the sidebar itself, whose visibility would say nothing about the group.
    auto* meterSource = Text(top, "INPUT").getParentComponent();
    auto* pluginList = Text(top, "STRIPS").getParentComponent();
    ASSERT_NE(meterSource, &top);
    ASSERT_NE(pluginList, &top);

    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String((int)c.metersExpanded) + juce::String((int)c.pluginsCollapsed));
        Flag("MetersExpanded.BoolLedState", c.metersExpanded);
        Flag("PluginsAreCollapsed.BoolLedState", c.pluginsCollapsed);
        EXPECT_EQ(meterSource->isVisible(), c.meterSourceShown);
        EXPECT_EQ(pluginList->isVisible(), c.pluginListShown);
        // Row 160 of 166 lies well below the meter group, which ends at 52 + 38 = 90, so the pixel
        // shows the ground.
        EXPECT_EQ(ComponentImage::Render(top).getPixelAt(70, 160), c.background);
    }
    EXPECT_EQ(meterSource->getBounds(), juce::Rectangle<int>(0, 52, 73, 38));
    // Relative to the group, not to the sidebar: 21 + 17 is 38, so the button ends at the group's
    // lower edge.
    EXPECT_EQ(Text(top, "OUTPUT").getBounds(), juce::Rectangle<int>(6, 21, 61, 17));
    EXPECT_EQ(Expand(top, "CHAN").getBounds(), juce::Rectangle<int>(0, 0, 73, 28));
}

TEST_F(SidebarsTest, SendRowExistsOnlyWhileTheSendsSectionCanShow)
{
    struct Case
    {
        const char* availability;
        bool shown;
    };
    // The null entry is the state with no availability at all. The Pro Tools flag alone does not
    // bring the sends row, in line with the manager's rule for that section.
    const Case cases[] = {{nullptr, false},
                          {"ProToolsScriptingLanguageAvailable.BoolLedState", false},
                          {"Vst3ExtensionsAvailable.BoolValue", true},
                          {"LogicProOscBridgeAvailable.BoolLedState", true}};
    auto& send = Expand(mid, "SENDS");
    EXPECT_EQ(send.getName(), "SendsButton");
    // Makes the row above the sends 464 high instead of 28, so that the position below depends on
    // an expanded row too.
    Flag("EQExpanded.BoolLedState", true);

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.availability == nullptr ? "none" : c.availability);
        if (c.availability != nullptr)
            Flag(c.availability, true);
        EXPECT_EQ(send.isVisible(), c.shown);
        // Three collapsed rows of 28 and the expanded EQ of 464 give 548. The position holds
        // whether the row is shown or not.
        EXPECT_EQ(send.getY(), 3 * 28 + 464);

        // Below the shown rows the sidebar is one expanded ground; a shown
        // collapsed sends row is the collapsed ground.
        const auto image = ComponentImage::Render(mid);
        EXPECT_EQ(image.getPixelAt(70, send.getY() + 14),
                  c.shown ? PluginMixerConstants::SidebarCollapsedBackgroundColour
                          : PluginMixerConstants::SidebarExpandedBackgroundColour);
        if (c.availability != nullptr)
            Flag(c.availability, false);
    }
}

TEST_F(SidebarsTest, PanAndFaderChoiceHidesWhileThePluginButtonIsDisabled)
{
    auto* group = Text(bot, "PLUG-IN").getParentComponent();
    auto& soloClear = Text(bot, "Solo Clear");
    ASSERT_NE(group, &bot);
    // Solo Clear acts as a momentary button, while the choice buttons can turn on but not off,
    // which is why a click on a lit one sends nothing.
    EXPECT_EQ(soloClear.GetClickBehaviour(), Vantor::Buttons::PressRelease);
    EXPECT_EQ(Text(bot, "DAW").GetClickBehaviour(), Vantor::Buttons::TurnOnOnly);

    struct Case
    {
        bool fadersExpanded;
        int inputValidity;
        bool groupShown;
    };
    // The group needs expanded faders and a validity of 2; 1 and 0 both hide it. The last row
    // repeats the first to show that the group comes back after being hidden.
    const Case cases[] = {
        {true, 2, true}, {true, 1, false}, {true, 0, false}, {false, 2, false}, {true, 2, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String((int)c.fadersExpanded) + juce::String(c.inputValidity));
        Flag("FadersExpanded.BoolLedState", c.fadersExpanded);
        comms.InjectValidity(kMixer + ".PanAndFaderLevelSetToPlugins.InputValid", c.inputValidity);
        // The core repeating that Solo Clear exists never shows it outside the faders row.
        comms.InjectValidity(kMixer + ".CurrentDawHostSoloClear.OutputValid", 2);
        EXPECT_EQ(group->isVisible(), c.groupShown);
        // isVisible looks at the component's own flag alone, so the parent has to be asked as
        // well; a visible button in a hidden group is not seen.
        EXPECT_EQ(soloClear.isVisible() && soloClear.getParentComponent()->isVisible(), c.fadersExpanded);
    }
}

TEST_F(SidebarsTest, MiddleExpandButtonsPressTheirSwitchAndNeverDragTheViewport)
{
    const std::pair<const char*, const char*> buttons[] = {{"IN", "InputExpanded"},
                                                           {"DYN", "DynamicsExpanded"},
                                                           {"FILT", "FiltersExpanded"},
                                                           {"EQ", "EQExpanded"},
                                                           {"SENDS", "SendsExpanded"}};
    for (const auto& [text, leaf] : buttons)
    {
        SCOPED_TRACE(text);
        // No availability is set in this test, so the SENDS row is hidden, but the search goes by
        // caption and the press reaches the button directly.
        auto& button = Expand(mid, text);
        // Keeps a press that moves on the button from being taken as a drag of the viewport around
        // it.
        EXPECT_TRUE(button.getViewportIgnoreDragFlag());
        EXPECT_EQ(button.GetFrameConfig(), VantorImageButton::Toggle);
        // The picture has four frames of 32 by 32, smaller than the button, whose 73 by 28 are
        // checked below.
        EXPECT_EQ(button.GetFrameCount(), 4);
        EXPECT_EQ(button.GetFrameWidth(), 32);
        EXPECT_EQ(button.GetFrameHeight(), 32);
        EXPECT_EQ(button.getBounds().getWidth(), 73);
        EXPECT_EQ(button.getBounds().getHeight(), 28);

        comms.ClearLog();
        TestMouse::Press(button);
        TestMouse::Release(button);
        const auto node = kMixer + "." + leaf;
        EXPECT_EQ(comms.Commands(), PressCommands(node));
        // The row changes with the core's answer, not with the press.
        EXPECT_FALSE(button.getToggleState());
    }
}

TEST_F(SidebarsTest, RowsStackAtTheStripSectionHeights)
{
    // Needed in both halves of the test: it makes the sends row available and lets the track
    // colour row show, which the setting alone cannot do.
    Flag("Vst3ExtensionsAvailable.BoolValue", true);

    struct MidCase
    {
        std::vector<const char*> expanded;
        std::array<int, 5> ys; // IN, DYN, FILT, EQ, SEND
    };
    // A collapsed row is 28 high. Expanded, IN takes 113, DYN 360, FILT 98 and EQ 464. The last
    // case adds these up: 113, then 113 + 360 = 473, + 98 = 571, + 464 = 1035.
    const MidCase midCases[] = {
        {{}, {0, 28, 56, 84, 112}},
        {{"InputExpanded", "EQExpanded"}, {0, 113, 141, 169, 633}},
        {{"DynamicsExpanded", "FiltersExpanded"}, {0, 28, 388, 486, 514}},
        {{"InputExpanded", "DynamicsExpanded", "FiltersExpanded", "EQExpanded", "SendsExpanded"},
         {0, 113, 473, 571, 1035}},
    };
    const char* const midTexts[] = {"IN", "DYN", "FILT", "EQ", "SENDS"};
    const char* const midLeaves[] = {"InputExpanded", "DynamicsExpanded", "FiltersExpanded", "EQExpanded",
                                     "SendsExpanded"};
    for (const auto& c : midCases)
    {
        // Sets the five flags anew for each case, false included, so that rows expanded by the
        // previous case collapse again. The names are compared as text through juce::String, not
        // as pointers.
        for (const auto* leaf : midLeaves)
            Flag(juce::String(leaf) + ".BoolLedState",
                 std::find_if(c.expanded.begin(), c.expanded.end(),
                              [leaf](const char* e) { return juce::String(e) == leaf; }) != c.expanded.end());
        for (size_t row = 0; row < 5; ++row)
            EXPECT_EQ(Expand(mid, midTexts[row]).getY(), c.ys[row])
                << midTexts[row] << " of case " << c.ys[4];
    }

    struct BotCase
    {
        bool colourRow, trackExpanded, fadersExpanded;
        int trackY, fadersY;
    };
    // The colour row adds 28 when shown; the track row is 28 high collapsed and 161 expanded. Case
    // three: 28 + 161 = 189 for the faders row.
    const BotCase botCases[] = {
        {false, false, true, 0, 28},
        {true, false, true, 28, 56},
        {true, true, true, 28, 189},
        {false, true, false, 0, 161},
    };
    auto* group = Text(bot, "PLUG-IN").getParentComponent();
    for (const auto& c : botCases)
    {
        SCOPED_TRACE(juce::String((int)c.colourRow) + juce::String((int)c.trackExpanded) +
                     juce::String((int)c.fadersExpanded));
        Flag("ShowTrackColours.BoolLedState", c.colourRow);
        Flag("TrackExpanded.BoolLedState", c.trackExpanded);
        Flag("FadersExpanded.BoolLedState", c.fadersExpanded);
        EXPECT_EQ(Expand(bot, "TRK").getY(), c.trackY);
        EXPECT_EQ(Expand(bot, "OUT").getY(), c.fadersY);
        auto& soloClear = Text(bot, "Solo Clear");
        // The button's bounds are relative to its parent, so the parent's position is added to get
        // sidebar coordinates. With the faders row at 28 the button is expected at 28 + 77 = 105.
        EXPECT_EQ(soloClear.getBounds() + soloClear.getParentComponent()->getPosition(),
                  juce::Rectangle<int>(6, c.fadersY + 77, 61, 16));
        // The bounds follow the row even in the last case, where the faders are collapsed.
        EXPECT_EQ(group->getBounds(), juce::Rectangle<int>(0, c.fadersY + 157, 73, 38));
        EXPECT_EQ(Text(bot, "DAW").getBounds(), juce::Rectangle<int>(6, 21, 61, 17));

        const auto image = ComponentImage::Render(bot);
        // 14 is half the height of a collapsed row, so the pixel lies inside the row in either
        // state.
        EXPECT_EQ(image.getPixelAt(70, c.fadersY + 14),
                  c.fadersExpanded ? PluginMixerConstants::SidebarExpandedBackgroundColour
                                   : PluginMixerConstants::SidebarCollapsedBackgroundColour);
    }
}

TEST_F(SidebarsTest, SidebarsPaintTheirRowsForALook)
{
    // The flags are chosen to give the picture variety: both option groups of the top sidebar, the
    // sends and track colour rows, and expanded as well as collapsed sections.
    Flag("Vst3ExtensionsAvailable.BoolValue", true);
    Flag("ProToolsScriptingLanguageAvailable.BoolLedState", true);
    Flag("MetersExpanded.BoolLedState", true);
    Flag("PluginsAreCollapsed.BoolLedState", true);
    Flag("ShowChannelStripOutputMeters.BoolLedState", true);
    Flag("DynamicsExpanded.BoolLedState", true);
    Flag("FadersExpanded.BoolLedState", true);

    const auto folder = juce::File(VANTOR_SCREENSHOT_DIR).getChildFile("grid-sidebars");
    // Tests run side by side share the folder: one of them may make it first.
    folder.createDirectory();
    ASSERT_TRUE(folder.isDirectory());
    // Three columns with a gap of 8 after each; the height is that of the middle sidebar, the
    // tallest.
    juce::Image sheet(juce::Image::ARGB, 3 * (GridSidebar::kWidth + 8), 1500, true);
    {
        // The block ends the life of the Graphics before the sheet is written to the file.
        juce::Graphics g(sheet);
        int x = 0;
        for (auto* sidebar : std::initializer_list<juce::Component*>{&top, &mid, &bot})
        {
            const auto image = ComponentImage::Render(*sidebar);
            // Opaque: every pixel is painted.
            for (int y = 0; y < image.getHeight(); y += 7)
                EXPECT_EQ(image.getPixelAt(1, y).getAlpha(), 255) << y;
            g.drawImageAt(image, x, 0);
            x += GridSidebar::kWidth + 8;
        }
    }
    const auto file = folder.getChildFile("sidebars.png");
    // A juce::FileOutputStream opens an existing file at its end, so without this the new picture
    // would be written behind the old one.
    file.deleteFile();
    juce::FileOutputStream stream(file);
    ASSERT_TRUE(stream.openedOk());
    juce::PNGImageFormat().writeImageToStream(sheet, stream);
}

TEST_F(SidebarsTest, CaptionsShowOnlyBesideExpandedRows)
{
    // A caption is a handful of dim pixels on the row's flat fill: count them.
    const auto inked = [](juce::Component& sidebar, int y)
    {
        const auto image = ComponentImage::Render(sidebar);
        // The fill is sampled at the right edge, one pixel into the band, where no caption is
        // expected. Pixels that differ from it are counted over 12 rows and the full width.
        const auto fill = image.getPixelAt(GridSidebar::kWidth - 1, y + 1);
        int count = 0;
        for (int row = y; row < y + 12; ++row)
            for (int x = 0; x < GridSidebar::kWidth; ++x)
                count += image.getPixelAt(x, row) == fill ? 0 : 1;
        return count;
    };
    // Offsets count from the top of the row's button and lie within the expanded row, which is 360
    // high for DYN and 464 for EQ.
    const struct
    {
        const char* leaf;
        const char* button;
        int offset;
    } rows[] = {{"DynamicsExpanded", "DYN", 113},
                {"DynamicsExpanded", "DYN", 252},
                {"EQExpanded", "EQ", 60},
                {"EQExpanded", "EQ", 388}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(juce::String(row.leaf) + " +" + juce::String(row.offset));
        // Collapsed first: the band then falls below the shown rows on flat ground and must hold
        // no ink. The button's own y is the same in both states, as a row grows downwards.
        Flag(juce::String(row.leaf) + ".BoolLedState", false);
        EXPECT_EQ(inked(mid, Expand(mid, row.button).getY() + row.offset), 0);
        Flag(juce::String(row.leaf) + ".BoolLedState", true);
        EXPECT_GT(inked(mid, Expand(mid, row.button).getY() + row.offset), 10);
    }

    // "Pan & Fader" names the target choice only while it shows.
    Flag("FadersExpanded.BoolLedState", true);
    comms.InjectValidity(kMixer + ".PanAndFaderLevelSetToPlugins.InputValid", 2);
    // The caption band runs from 141 to 153 below the row's top, just above the choice group,
    // which starts at 157.
    const auto captionY = Expand(bot, "OUT").getY() + 141;
    EXPECT_GT(inked(bot, captionY), 10);
    // The faders stay expanded, so it is the hidden choice alone that takes the caption away.
    comms.InjectValidity(kMixer + ".PanAndFaderLevelSetToPlugins.InputValid", 1);
    EXPECT_EQ(inked(bot, captionY), 0);
}

TEST(GridArtworkTest, DropMarkerIsEmbeddedInTheDropLineColour)
{
    const auto marker =
        juce::ImageCache::getFromMemory(BinaryData::GridDropMarker_png, BinaryData::GridDropMarker_pngSize);
    // Asserted, not just expected, because the pixels read below are meaningful only in a picture
    // of this size.
    ASSERT_EQ(marker.getBounds(), juce::Rectangle<int>(0, 0, 60, 38));
    EXPECT_EQ(marker.getPixelAt(30, 10), PluginMixerConstants::DropLineColour);
    // Near the bottom the middle is opaque and the left side empty, so the marker is narrower
    // there than its picture.
    EXPECT_EQ(marker.getPixelAt(30, 35).getAlpha(), 255);
    EXPECT_EQ(marker.getPixelAt(2, 35).getAlpha(), 0);
}
