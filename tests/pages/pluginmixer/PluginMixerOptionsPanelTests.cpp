// The plug-in mixer's options panel: which sections and controls show as the
// core reports validities, DAW extensions and automation, the heights of the
// column, the restart button's text and its light, the wheel help, and the
// zoom it shares with the page.
#include "ComponentImage.h"
#include "DefaultStudioData.h"
#include "LedColourMapper.h"
#include "PluginMixerContent.h"
#include "PluginMixerOptionsPanel.h"
#include "PluginMixerPages.h"
#include "PluginMixerZoomManager.h"
#include "RecordingCommsManager.h"
#include "StripTestHelpers.h"
#include "StudioModel.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
// The three constants below are built by appending to this one, so it has to be defined first:
// constants at namespace scope in one file are initialised in the order they are written.
const juce::String kPage = "DataRoot.PluginMixer";
const juce::String kManager = kPage + ".RestartProToolsScriptingLanguageManager";
const juce::String kWheel = kPage + ".MixerViewMouseScrollEnabled";
const juce::String kDaws = kPage + ".SelectControlledDawViewModels";

using Panel = PluginMixerOptionsPanel;

/** The panel as the page view places it: beside the page, registered. */
struct OptionsPanel : ::testing::Test
{
    // The panel's looks take their fonts when it is built: the gallery shows the program's own.
    static void SetUpTestSuite() { StripTest::LoadStripFonts(); }

    OptionsPanel()
    {
        zone.setBounds(0, 0, 1200, 1000);
        zone.addAndMakeVisible(*panel);
        // A width of 136 leaves each section 120 px between margins of 8, and 1000 px of height is
        // more than the 834 the full column takes. The panel has its parent and bounds before
        // RegisterChildren runs, so whatever a test injects reaches a panel already in place.
        panel->setBounds(0, 0, 136, 1000);
        panel->RegisterChildren();
    }
    ~OptionsPanel() override
    {
        // Deregistering needs the panel and comms both alive, so it comes before the reset. The
        // zone does not own the panel: a juce::Component that is deleted takes itself out of its
        // parent.
        panel->DeregisterChildren();
        panel.reset();
    }

    // Reports 2 for both directions of a node, after which its control is expected to show or, for
    // a host button, to be enabled. Tests take the control away again by sending 1 to OutputValid
    // alone.
    void Valid(const juce::String& node)
    {
        comms.InjectValidity(node + ".OutputValid", 2);
        comms.InjectValidity(node + ".InputValid", 2);
    }
    // Brings up the controls that are hidden at the start. Four of them wait for a validity, the
    // automation section for a boolean. The track colour, bus and meter options need nothing here
    // because they show before any value arrives. Pending messages run last, so a caller can read
    // the resulting layout straight away.
    void ShowEverything()
    {
        for (const auto* leaf : {"RestartProToolsScriptingLanguageManager", "AutoSelectChannelStrip",
                                 "IsFollowingSelectedChannelStrip", "ShowTransportBar"})
            Valid(kPage + "." + leaf);
        comms.InjectBool(kPage + ".AutomationSectionActive.BoolLedState", true);
        TestMessagePump::RunPending();
    }
    // Sends the colour that decides both the restart button's text and its light, then runs
    // pending messages so that the caller can check the two at once.
    void InjectColour(Vantor::ZelProperties::LedColourType colour)
    {
        Vantor::ZelProperties::ZelProperty_LedColourType message;
        message.set_m_value(colour);
        comms.Inject(kManager + ".MainColour", message);
        TestMessagePump::RunPending();
    }

    /** The required height of every shown section, in column order (-1 for a hidden one). */
    std::vector<int> Heights() const
    {
        std::vector<int> heights;
        for (int i = 0; i < Panel::NumSections; ++i)
        {
            // The cast relies on the section indices running from 0 to NumSections without gaps,
            // in the same order as the column from top to bottom.
            auto& section = panel->GetSection(static_cast<Panel::SectionIndex>(i));
            // Visibility is recorded with the height because a hidden section must not pass for a
            // short one; no real height is -1.
            heights.push_back(section.isVisible() ? juce::roundToInt(section.GetRequiredHeight()) : -1);
        }
        return heights;
    }

    // The order of these members matters. The panel is built from comms and zoom, so it is
    // declared after both, and as members are destroyed in reverse, comms outlives the rest.
    RecordingCommsManager comms;
    juce::Component zone;
    std::shared_ptr<PluginMixerZoomManager> zoom = std::make_shared<PluginMixerZoomManager>(nullptr);
    std::unique_ptr<Panel> panel =
        std::make_unique<Panel>(kPage, "PLUG-IN MIXER", TestPageContext::Make(comms), zoom);
};
} // namespace

TEST_F(OptionsPanel, BeforeAnyValueSixSectionsFill600Pixels)
{
    TestMessagePump::RunPending();
    for (int i = 0; i < Panel::kNumHosts; ++i)
    {
        // Host buttons differ from the controls checked next: without a value from the core they
        // keep their place in the column and are only disabled.
        EXPECT_TRUE(panel->GetHostButton(i).isVisible()) << i;
        EXPECT_FALSE(panel->GetHostButton(i).isEnabled()) << i;
    }
    const juce::Component* hiddenAtStart[] = {panel->GetRestartButton(),      panel->GetStatusLight(),
                                              panel->GetAutoSelectButton(),   panel->GetAutoScrollButton(),
                                              panel->GetTransportBarButton(), panel->GetAutomationButtons()};
    for (const auto* hidden : hiddenAtStart)
        EXPECT_FALSE(hidden->isVisible()) << hidden->getName();
    // The VST3 extensions count as available until the core says otherwise.
    for (auto* shown : {panel->GetTrackColoursButton(), panel->GetBusCompsButton(),
                        panel->GetMeterPluginsButton(), panel->GetCollapseButton()})
        EXPECT_TRUE(shown->isVisible()) << shown->getButtonText();

    // The six shown heights add up to 480, and each shown section is followed by 20 px of space,
    // which makes 480 + 6 * 20 = 600. The hidden automation section adds neither height nor space.
    EXPECT_EQ(Heights(), std::vector<int>({108, 60, 84, 60, 84, 84, -1}));
    EXPECT_EQ(panel->GetContent().getHeight(), 600);
}

TEST_F(OptionsPanel, WithEverythingShownTheSectionsStackInOrderWithTheirSpacers)
{
    ShowEverything();
    // Compared with the start, the restart button adds 28 to the first section (108 to 136), the
    // auto-select and auto-scroll buttons add 48 to the second (60 to 108), the transport bar
    // button adds 24 to the fourth (60 to 84), and the automation section appears with 114.
    EXPECT_EQ(Heights(), std::vector<int>({136, 108, 84, 84, 84, 84, 114}));

    int y = 0;
    for (int i = 0; i < Panel::NumSections; ++i)
    {
        auto& section = panel->GetSection(static_cast<Panel::SectionIndex>(i));
        SCOPED_TRACE(section.GetTitle());
        EXPECT_EQ(section.getBounds(),
                  juce::Rectangle<int>(8, y, 120, juce::roundToInt(section.GetRequiredHeight())));
        // The 20 px gap follows the last section too, so after the loop y is the full content
        // height: 694 px of sections + 7 * 20 = 834.
        y = section.getBottom() + 4 + 16;
    }
    EXPECT_EQ(panel->GetContent().getHeight(), y);
    EXPECT_EQ(panel->GetAutomationButtons()->getHeight(), 72);
    EXPECT_EQ(panel->GetDefaultZoom()->getHeight(), 18);

    // Leaving validity hides again, and the column closes up.
    comms.InjectValidity(kManager + ".OutputValid", 1);
    comms.InjectBool(kPage + ".AutomationSectionActive.BoolLedState", false);
    TestMessagePump::RunPending();
    EXPECT_FALSE(panel->GetStatusLight()->isVisible());
    EXPECT_EQ(Heights(), std::vector<int>({108, 108, 84, 84, 84, 84, -1}));
    // The restart row gives back 28, and the automation section its 114 together with the 20 px
    // gap behind it: 834 - 162 = 672.
    EXPECT_EQ(panel->GetContent().getHeight(), y - 28 - 114 - 20);
}

TEST_F(OptionsPanel, AnyOneDawExtensionShowsTheOptionsThatNeedOne)
{
    // The VST3 flag ends in BoolValue and the other two in BoolLedState, so the full leaf paths
    // are listed instead of being put together from a common ending.
    const juce::String flags[] = {kPage + ".Vst3ExtensionsAvailable.BoolValue",
                                  kPage + ".ProToolsScriptingLanguageAvailable.BoolLedState",
                                  kPage + ".LogicProOscBridgeAvailable.BoolLedState"};
    // Sets one flag and clears the other two, so a flag left on by an earlier pass cannot keep the
    // options showing. The index -1 matches none of them and clears all three.
    const auto report = [&](int onlyTrue)
    {
        for (int i = 0; i < 3; ++i)
            comms.InjectBool(flags[i], i == onlyTrue);
        TestMessagePump::RunPending();
    };
    const auto extensionOptionsShown = [&](bool shown)
    {
        EXPECT_EQ(panel->GetColoursOptionVisibility(), shown);
        EXPECT_EQ(panel->GetTrkSelOptionsVisibility(), shown);
        for (auto* button :
             {panel->GetTrackColoursButton(), panel->GetBusCompsButton(), panel->GetMeterPluginsButton()})
            EXPECT_EQ(button->isVisible(), shown) << button->getButtonText();
        EXPECT_EQ(panel->GetSection(Panel::TrackSelSync).isVisible(), shown);
    };

    // The explicit false is needed here because the VST3 extensions count as available before any
    // report, and the options would otherwise still show.
    report(-1);
    extensionOptionsShown(false);
    EXPECT_FALSE(panel->GetSection(Panel::ShowHide).isVisible()) << "nothing left to show or hide";
    EXPECT_EQ(Heights(), std::vector<int>({108, 60, -1, -1, 84, 84, -1}));

    for (int flag = 0; flag < 3; ++flag)
    {
        SCOPED_TRACE(flags[flag]);
        report(flag);
        extensionOptionsShown(true);
        EXPECT_EQ(Heights(), std::vector<int>({108, 60, 84, 60, 84, 84, -1}));
        // Going back to none between the flags proves that the next one brings the options up by
        // itself.
        report(-1);
        extensionOptionsShown(false);
    }

    Valid(kPage + ".ShowTransportBar");
    TestMessagePump::RunPending();
    EXPECT_TRUE(panel->GetSection(Panel::ShowHide).isVisible()) << "the transport bar option keeps it";
}

TEST_F(OptionsPanel, TheRestartTextAndLightFollowTheConnectionsColour)
{
    ShowEverything();
    // No colour has been injected yet, and the panel already reads as connecting. That differs
    // from the core reporting LedColourType_NotSet, which the last case below expects to read
    // "Restart PTSL".
    EXPECT_EQ(panel->GetRestartButton()->getButtonText(), "Connecting");
    EXPECT_EQ(panel->GetStatusLight()->GetCurrentColour(), juce::Colour(0xffd49f00));

    using Vantor::ZelProperties::LedColourType;
    // Works out the expected light from the mapped LED colour: red, green and blue are scaled by
    // 5/6 and cut to whole numbers, so 255 becomes 212 (from 212.5), while alpha is left alone.
    // Rounding instead of cutting would put some channels off by one.
    const auto fiveSixths = [](LedColourType type)
    {
        const auto mapped = Vantor::LedColourMapper::GetJuceColourFromLedColour(type);
        const auto part = [](juce::uint8 c) { return static_cast<juce::uint8>(c * 5.0 / 6.0); };
        return juce::Colour::fromRGBA(part(mapped.getRed()), part(mapped.getGreen()), part(mapped.getBlue()),
                                      mapped.getAlpha());
    };
    struct Case
    {
        LedColourType led;
        const char* text;
        juce::Colour light;
    };
    // Red and NotSet share a text but are checked against their own lights. Orange is compared
    // with a fixed colour, the same one the light has before any report.
    const Case cases[] = {
        {Vantor::ZelProperties::Green, "PTSL Active", fiveSixths(Vantor::ZelProperties::Green)},
        {Vantor::ZelProperties::Red, "Restart PTSL", fiveSixths(Vantor::ZelProperties::Red)},
        {Vantor::ZelProperties::Orange, "Connecting", juce::Colour(0xffd49f00)},
        {Vantor::ZelProperties::LedColourType_NotSet, "Restart PTSL",
         fiveSixths(Vantor::ZelProperties::LedColourType_NotSet)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        InjectColour(c.led);
        EXPECT_EQ(panel->GetRestartButton()->getButtonText(), c.text);
        EXPECT_EQ(panel->GetStatusLight()->GetCurrentColour(), c.light);
    }

    // The light sits on the button and lets its clicks through.
    auto* light = panel->GetStatusLight();
    const auto button = panel->GetRestartButton()->getBounds();
    EXPECT_EQ(button.getHeight(), 26);
    EXPECT_EQ(light->getParentComponent(), &panel->GetSection(Panel::Hosts));
    EXPECT_TRUE(light->isVisible());
    // The 10 px light is centred in the button's height: 8 above + 10 + 8 below = 26. Both are
    // placed in the coordinates of the Hosts section, so the two bounds can be compared directly.
    EXPECT_EQ(light->getBounds(), juce::Rectangle<int>(button.getX() + 8, button.getY() + 8, 10, 10));
    bool clicksSelf = true, clicksChildren = true;
    light->getInterceptsMouseClicks(clicksSelf, clicksChildren);
    EXPECT_FALSE(clicksSelf);

    // Emptying the log first leaves only what this click sends: one command on press and another
    // on release.
    comms.ClearLog();
    TestMouse::Press(*panel->GetRestartButton());
    TestMouse::Release(*panel->GetRestartButton());
    EXPECT_EQ(comms.Commands(),
              juce::StringArray(kManager + ".SendPrePress", kManager + ".SendPressRelease"));

    // A panel so narrow that the button is 12 px wide leaves the light no width.
    panel->setBounds(0, 0, 40, 1000);
    EXPECT_EQ(panel->GetRestartButton()->getWidth(), 12);
    // Starting 8 px into a 12 px button leaves 4 px, too little for the light, so its width drops
    // to 0 instead of the light running over the button's edge. Its height does not depend on the
    // width.
    EXPECT_EQ(light->getWidth(), 0);
    EXPECT_EQ(light->getHeight(), 10);
}

TEST_F(OptionsPanel, HostsAreChosenByTheNamesTheCoreGivesThem)
{
    const juce::String names[] = {"Pro Tools", "Logic Pro", ""};
    for (int i = 0; i < Panel::kNumHosts; ++i)
    {
        // The core counts its DAWs from 1 and the panel its buttons from 0, so button 0 belongs to
        // path number 1.
        const auto number = juce::String(i + 1);
        comms.InjectString(kDaws + ".HostNamePerControlledDaw." + number + ".StringDisplay", names[i]);
        Valid(kDaws + ".SelectPerControlledDaw." + number);
    }
    comms.InjectBool(kDaws + ".SelectPerControlledDaw.1.BoolLedState", true);
    // The loop has just made all three valid; this takes the third back, so its button has to
    // become disabled after having been enabled.
    comms.InjectValidity(kDaws + ".SelectPerControlledDaw.3.OutputValid", 1);

    auto& first = panel->GetHostButton(0);
    auto& second = panel->GetHostButton(1);
    EXPECT_EQ(first.getButtonText(), "Pro Tools");
    EXPECT_EQ(second.getButtonText(), "Logic Pro");
    EXPECT_TRUE(first.isEnabled() && second.isEnabled());
    EXPECT_FALSE(panel->GetHostButton(2).isEnabled()) << "no third DAW";
    EXPECT_TRUE(panel->GetHostButton(2).isVisible());

    comms.ClearLog();
    TestMouse::Press(first);
    TestMouse::Release(first);
    // Clicking the host whose LED state is already true sends nothing at all, neither the press
    // nor the release. Only a host that is not chosen sends the pair.
    EXPECT_TRUE(comms.Commands().isEmpty()) << "the chosen host stays chosen";
    TestMouse::Press(second);
    TestMouse::Release(second);
    const auto select = kDaws + ".SelectPerControlledDaw.2";
    EXPECT_EQ(comms.Commands(), juce::StringArray(select + ".SendPrePress", select + ".SendPressRelease"));
}

TEST_F(OptionsPanel, TheWheelHelpIsAddedOnceAndOnlyWithAParent)
{
    // A second panel on the same comms and zoom, used because the fixture's own panel already has
    // a parent from its constructor.
    Panel lone(kPage, "PLUG-IN MIXER", TestPageContext::Make(comms), zoom);
    lone.AddHelp();
    EXPECT_TRUE(lone.GetTooltipManager().GetHelpPopovers().isEmpty()) << "no parent yet";
    zone.addAndMakeVisible(lone);
    lone.AddHelp();
    EXPECT_EQ(lone.GetTooltipManager().GetHelpPopovers().size(), 1) << "a later call adds it";
    zone.removeChildComponent(&lone);

    panel->AddHelp();
    panel->AddHelp();
    const auto& popovers = panel->GetTooltipManager().GetHelpPopovers();
    ASSERT_EQ(popovers.size(), 1);
    const auto* help = popovers[0];
    EXPECT_EQ(&help->GetAnchor(), panel->GetScrollMixerButton());
    // The popover becomes a child of the panel's parent, not of the panel. That is why AddHelp can
    // do nothing while there is no parent, and why it has to be called again later.
    EXPECT_EQ(help->getParentComponent(), &zone);
    EXPECT_EQ(help->m_position, Vantor::Popover::Position::Right);
    EXPECT_EQ(help->m_enablementMode, Vantor::Popover::EnablementMode::AlwaysEnabled);
    EXPECT_TRUE(help->m_followAnchor);
    EXPECT_EQ(help->m_offset, juce::Point<int>(8, 0));
}

TEST_F(OptionsPanel, TheWheelButtonsAreTheTwoSidesOfOneSwitch)
{
    Valid(kWheel);
    // True lights the mixer side and leaves the controls side dark; both buttons read this one
    // value.
    comms.InjectBool(kWheel + ".BoolLedState", true);
    auto& mixer = *panel->GetScrollMixerButton();
    auto& controls = *panel->GetScrollControlsButton();
    EXPECT_TRUE(mixer.getToggleState());
    EXPECT_FALSE(controls.getToggleState());

    comms.ClearLog();
    TestMouse::Press(mixer);
    TestMouse::Release(mixer);
    EXPECT_TRUE(comms.Commands().isEmpty());
    // Only the side that is not lit sends anything, and it presses the shared switch. The command
    // does not say which side was meant, so sending it from the lit side as well would flip the
    // setting away from what was clicked.
    TestMouse::Press(controls);
    TestMouse::Release(controls);
    EXPECT_EQ(comms.Commands(), juce::StringArray(kWheel + ".SendPrePress", kWheel + ".SendPressRelease"));
}

TEST_F(OptionsPanel, EveryPathThePanelSubscribesIsOneTheStandInCoreServes)
{
    VantorOrvoCore::StudioModel studio;
    const auto loaded =
        studio.LoadFromJson(VantorOrvoCore::GetDefaultStudioData(), &VantorOrvoCore::ReadDefaultStudioFile);
    ASSERT_TRUE(loaded.wasOk()) << loaded.getErrorMessage();

    juce::StringArray unknown;
    // Checks the paths recorded while the fixture registered the panel. All unknown ones are
    // gathered before the check, so a failure lists them together, each once.
    for (const auto& path : comms.Subscribed())
        if (studio.FindLeaf(path) == nullptr)
            unknown.addIfNotAlreadyThere(path);
    EXPECT_TRUE(unknown.isEmpty()) << unknown.joinIntoString("\n");
    // Without a lower bound the test would also pass if the panel had subscribed to nothing.
    EXPECT_GT(comms.Subscribed().size(), 50);
}

TEST(PluginMixerPage, TheContentAndItsOptionsPanelShareOneZoom)
{
    StripTest::LoadStripFonts();
    RecordingCommsManager comms;
    auto built = PluginMixerPages::BuildPluginMixer("DataRoot", TestPageContext::Make(comms));
    // The casts give plain pointers into objects that built owns, so built has to stay alive until
    // the end of the test.
    auto* content = dynamic_cast<Content::PluginMixer*>(built.content.get());
    auto* panel = dynamic_cast<PluginMixerOptionsPanel*>(built.optionsPanel.get());
    ASSERT_NE(content, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(content->GetZoomManager(), nullptr);
    EXPECT_EQ(panel->GetPath().GetPath(), kPage);
    EXPECT_EQ(panel->GetTitle(), "PLUG-IN MIXER");

    // The list's ids are the percentages themselves. Choosing 175 in the panel has to arrive as
    // 175 in the manager fetched from the content, which proves that both hold the same one.
    panel->GetDefaultZoom()->GetPercentageList().setSelectedId(175);
    TestMessagePump::RunPending();
    EXPECT_EQ(static_cast<int>(content->GetZoomManager()->m_defaultPercent.getValue()), 175);
}

TEST_F(OptionsPanel, TheFullPanelIsDrawnIntoTheGallery)
{
    ShowEverything();
    comms.InjectString(kDaws + ".HostNamePerControlledDaw.1.StringDisplay", "Pro Tools");
    comms.InjectString(kDaws + ".HostNamePerControlledDaw.2.StringDisplay", "Logic Pro");
    comms.InjectBool(kDaws + ".SelectPerControlledDaw.1.BoolLedState", true);
    comms.InjectBool(kPage + ".ZoomPluginMixerPage.BoolLedState", true);
    comms.InjectBool(kPage + ".AutomationRead.BoolLedState", true);
    const Vantor::ZelProperties::LedColourType colours[] = {
        Vantor::ZelProperties::White,  Vantor::ZelProperties::Green,  Vantor::ZelProperties::Red,
        Vantor::ZelProperties::Orange, Vantor::ZelProperties::Purple, Vantor::ZelProperties::Yellow};
    const char* const modes[] = {"Off", "Read", "Write", "Trim", "Latch", "Touch"};
    // Colours and modes are paired by index, so Read, at index 1, gets green; the pixel check at
    // the end depends on that pair.
    for (int i = 0; i < 6; ++i)
    {
        Vantor::ZelProperties::ZelProperty_LedColourType message;
        message.set_m_value(colours[i]);
        comms.Inject(kPage + ".Automation" + modes[i] + ".MainColour", message);
    }
    // Besides turning the restart light green, this runs the pending messages for everything
    // injected above, so it has to come after those calls and before the rendering.
    InjectColour(Vantor::ZelProperties::Green);
    panel->setBounds(0, 0, 136, 900);

    const auto image = ComponentImage::Render(*panel);
    const auto folder = juce::File(VANTOR_SCREENSHOT_DIR).getChildFile("pluginmixer-options");
    // Tests run side by side share the folder: one of them may make it first.
    folder.createDirectory();
    ASSERT_TRUE(folder.isDirectory());
    juce::FileOutputStream out(folder.getChildFile("options-panel.png"));
    // A juce::FileOutputStream opens an existing file at its end. Without going back to 0 and
    // truncating, a second run would append its picture to the old one.
    out.setPosition(0);
    out.truncate();
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));

    // READ's square is lit in the mode's green.
    auto& read = panel->GetAutomationButtons()->GetButton(1);
    const auto square = PluginMixerAutomationButtons::AutomationButtonLookAndFeel::GetSquare(
        read.getWidth(), read.getHeight());
    // The square is given in the button's own coordinates while the image covers the whole panel,
    // so its centre is converted before the pixel is read.
    const auto centre = panel->getLocalPoint(&read, square.getCentre());
    EXPECT_EQ(image.getPixelAt(centre.x, centre.y),
              Vantor::LedColourMapper::GetJuceColourFromLedColour(Vantor::ZelProperties::Green));
}
