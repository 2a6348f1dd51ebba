/*
 * Drives the layer settings panel by injecting selected options and reads the result from its
 * viewport and from the comms manager's registrations. The contents are fakes, each binding one
 * switch at a path of its own, so the registrations tell which content is live. Off the desktop
 * the panel switches at once. On the desktop it registers the new content unseen, keeps the old
 * one in sight and swaps them when the answers are in or kAnswerWaitMs has passed, so those tests
 * steer comms.awaitingFirstValues and pump messages.
 */
#include "CommsTextButton.h"
#include "DeckUserBankArea.h"
#include "LayerConfigPanel.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kPage = "DataRoot.TalonPage";
const juce::String kCount = "DataRoot.HomePage.NumTalonDevices";
const juce::String kOption = kPage + ".SelectedLayerOption.EnumValue";

/** A content of a given height holding one bound switch at <page>.<name>, so
    that its registration shows in the comms manager's log. */
class FakeContent : public LayerSettingsContentBase
{
public:
    FakeContent(const LayerSettingsContentArgs& args, const juce::String& name, int height)
        : m_button(&args.context.commsManager, args.pagePath.Extend(name), "x", false, false, true),
          m_height(height)
    {
        addAndMakeVisible(m_button);
    }

    // The height is handed in so that a test can pick a content taller than the viewport, which
    // scrolling needs.
    int GetContentHeight() const override { return m_height; }
    // Kept rather than used, so that a test can call it as a focused row would.
    void SetAutoScrollToYCallback(AutoScrollCallback callback) override { m_scroll = std::move(callback); }

    VantorOrvo::CommsTextButton m_button;
    int m_height;
    AutoScrollCallback m_scroll;
};

// Each maker gives its content another path and another height, so no two contents can be mistaken
// for each other.
LayerSettingsContents::Makers FakeMakers(int dawHeight = 900)
{
    LayerSettingsContents::Makers makers;
    // The height is captured by value, because the maker is called after this function has
    // returned.
    makers.dawBased = [dawHeight](const LayerSettingsContentArgs& args)
    { return std::make_unique<FakeContent>(args, "FakeDaw", dawHeight); };
    makers.pluginMixer = [](const LayerSettingsContentArgs& args)
    { return std::make_unique<FakeContent>(args, "FakePluginMixer", 300); };
    makers.midiCc = [](const LayerSettingsContentArgs& args)
    { return std::make_unique<FakeContent>(args, "FakeMidiCc", 500); };
    return makers;
}

struct PanelFixture : ::testing::Test
{
    // The viewport's width and height follow from this size: 1200 - 38 = 1162 across, and 418 - 38
    // = 380 down when there is no page selector.
    PanelFixture() { panel.setSize(1200, 418); }

    // Takes a plain int, so a test can name an option by its number.
    void Select(int option)
    {
        Vantor::ZelProperties::ZelProperty_LayerOption message;
        message.set_m_value(static_cast<Vantor::ZelProperties::LayerOption>(option));
        comms.Inject(kOption, message);
    }

    FakeContent& Content(ELayerSettingsContentType type) const
    {
        // Meant for the three kinds FakeMakers() fills, whose contents really are FakeContent.
        return *dynamic_cast<FakeContent*>(panel.GetContent(type));
    }

    /** How many times the content's switch stands registered. */
    int Registrations(ELayerSettingsContentType type) const
    {
        auto& button = Content(type).m_button;
        // Counts this one listener on this one path, so a content registered twice gives 2 instead
        // of passing as registered.
        return comms.CountRegistrations(&button, button.GetBasePath().Extend("BoolLedState").GetPath());
    }

    RecordingCommsManager comms;
    VantorOrvo::PageContext context = TestPageContext::Make(comms);
    // Declared last, so the panel is built after the comms manager and the context and destroyed
    // before them.
    LayerConfigPanel panel{context, VantorOrvoVmPath(kPage), kCount, LayerConfigConstants::Talon,
                           FakeMakers()};
};
} // namespace

TEST(LayerSettingsContentType, FollowsTheLayerOption)
{
    // The rows sit on the borders of the mapping: 0, 6, 17 and -1 have no content, 7 is the plugin
    // mixer, 12 is MIDI CC, and the others listed are DAW based.
    const std::pair<int, ELayerSettingsContentType> cases[] = {
        {0, NoContent},      {1, DawBasedContent},    {2, DawBasedContent},  {5, DawBasedContent},
        {6, NoContent},      {7, PluginMixerContent}, {8, DawBasedContent},  {11, DawBasedContent},
        {12, MidiCcContent}, {13, DawBasedContent},   {16, DawBasedContent}, {17, NoContent},
        {-1, NoContent}};
    for (const auto& [option, type] : cases)
        EXPECT_EQ(GetContentTypeForLayerOption(option), type) << option;
}

TEST_F(PanelFixture, ShowsAndRegistersOnlyTheContentOfTheSelectedOption)
{
    EXPECT_FALSE(panel.GetViewport().isVisible()) << "nothing before the first option";
    Select(0);
    EXPECT_FALSE(panel.GetViewport().isVisible());

    struct Case
    {
        int option;
        ELayerSettingsContentType type;
        bool selector;
    };
    // DAW and MIDI CC both come round twice, so a content that was let go has to register again.
    // The last row goes to no content from a shown one, which the first options of this test can't
    // cover.
    const Case cases[] = {{1, DawBasedContent, false},    {12, MidiCcContent, true},
                          {7, PluginMixerContent, false}, {3, DawBasedContent, false},
                          {12, MidiCcContent, true},      {6, NoContent, false}};
    for (const auto& c : cases)
    {
        Select(c.option);
        EXPECT_EQ(panel.GetContentType(), c.type) << c.option;
        EXPECT_EQ(panel.GetViewport().isVisible(), c.type != NoContent) << c.option;
        // For NoContent both sides are null: there is no holder and the viewport shows nothing.
        EXPECT_EQ(panel.GetViewport().getViewedComponent(), panel.GetHolder(c.type)) << c.option;
        EXPECT_EQ(panel.GetPageSelector() != nullptr, c.selector) << c.option;
        // After option 12, for example, the MIDI CC switch must count 1 and the other two 0; after
        // option 6 all three must count 0.
        for (auto type : {DawBasedContent, PluginMixerContent, MidiCcContent})
            EXPECT_EQ(Registrations(type), type == c.type ? 1 : 0) << c.option << " content " << type;
    }
}

TEST_F(PanelFixture, SwitchingToNoContentLeavesNothingRegisteredOrShownBehind)
{
    Select(12);
    ASSERT_NE(panel.GetPageSelector(), nullptr);
    const auto selectorPath = kPage + ".MidiCcUserBanks.Options.ItemString";
    EXPECT_TRUE(comms.Subscribed().contains(selectorPath));

    // Clears the log of what Select(12) subscribed, so the checks below see the switch to option 0
    // alone. The registrations themselves stay as they are.
    comms.ClearLog();
    Select(0);
    EXPECT_EQ(panel.GetPageSelector(), nullptr);
    EXPECT_EQ(panel.GetViewport().getViewedComponent(), nullptr);
    EXPECT_EQ(Registrations(MidiCcContent), 0);
    EXPECT_TRUE(comms.Unsubscribed().contains(selectorPath));
    EXPECT_TRUE(comms.Subscribed().isEmpty());
}

TEST_F(PanelFixture, AnotherOptionOfTheSameKindChangesNothing)
{
    Select(1);
    comms.ClearLog();
    // Options 1 and 4 both map to the DAW content. An empty log shows that it was not let go and
    // registered again, which would ask the core for all its values a second time.
    Select(4);
    EXPECT_TRUE(comms.m_log.isEmpty()) << comms.m_log.joinIntoString("\n");
    EXPECT_EQ(Registrations(DawBasedContent), 1);

    // The body ends before its value, so it can't be read; the shown content has to survive it,
    // unlike the valid empty body that follows.
    comms.InjectBody(kOption, std::string("\x08", 1));
    EXPECT_EQ(panel.GetContentType(), DawBasedContent) << "an unreadable option is ignored";
    comms.InjectBody(kOption, "");
    EXPECT_EQ(panel.GetContentType(), NoContent) << "an empty body is option 0";
}

TEST_F(PanelFixture, ThePageSelectorSitsAboveTheViewportWhileMidiCcShows)
{
    Select(12);
    // The selector reaches the right edge, 228 + 972 = 1200, and ends at 19 + 38 = 57. Another 19
    // pixels below that the viewport starts, at 76, which leaves 418 - 76 = 342.
    EXPECT_EQ(panel.GetPageSelector()->getBounds(), juce::Rectangle<int>(228, 19, 972, 38));
    EXPECT_EQ(panel.GetViewport().getBounds(), juce::Rectangle<int>(38, 76, 1162, 342));
    EXPECT_EQ(panel.GetPageSelector()->GetSelector().GetBasePath().GetPath(),
              kPage + ".MidiCcUserBanks.SelectedOption");
    EXPECT_EQ(panel.GetPageSelector()->GetTitleLabel().getText(), "PAGE");

    Select(1);
    // Without the selector the viewport moves up to 38 and gets the height back: 418 - 38 = 380.
    EXPECT_EQ(panel.GetViewport().getBounds(), juce::Rectangle<int>(38, 38, 1162, 380));
}

TEST_F(PanelFixture, ContentsKeepTheirWidthAndHoldersFollowThePanel)
{
    Select(1);
    // The content keeps 1100 pixels while its holder takes the viewport's 1162; both have the
    // content's own height.
    EXPECT_EQ(Content(DawBasedContent).getBounds(), juce::Rectangle<int>(0, 0, 1100, 900));
    EXPECT_EQ(panel.GetHolder(DawBasedContent)->getBounds(), juce::Rectangle<int>(0, 0, 1162, 900));

    // Narrower than the 38 pixel margin: 30 - 38 has to become a width of 0, not -8.
    panel.setSize(30, 418);
    EXPECT_EQ(panel.GetViewport().getWidth(), 0) << "a narrow panel gives all its width to the margin";
    EXPECT_EQ(panel.GetHolder(MidiCcContent)->getWidth(), 0);
    EXPECT_EQ(Content(MidiCcContent).getWidth(), 1100);
}

TEST_F(PanelFixture, TheScrollBarBlendsIntoTheSettingsBackground)
{
    auto& bar = panel.GetViewport().getVerticalScrollBar();
    EXPECT_EQ(bar.findColour(juce::ScrollBar::backgroundColourId),
              LayerConfigConstants::kSettingsBackgroundColour);
    // An opaque bar has to paint its whole area, which it can do because its background is the
    // colour of the settings behind it.
    EXPECT_TRUE(bar.isOpaque());
    EXPECT_EQ(panel.GetViewport().getScrollBarThickness(), 14);
    EXPECT_FALSE(panel.GetViewport().getHorizontalScrollBar().isVisible());
}

TEST_F(PanelFixture, EveryContentGetsTheScrollCallback)
{
    // No option has been selected, so the contents get their callback when the panel is built, not
    // when they are first shown.
    for (auto type : {DawBasedContent, PluginMixerContent, MidiCcContent})
        EXPECT_TRUE((bool)Content(type).m_scroll) << type;
}

TEST_F(PanelFixture, AFocusedRowScrollsIntoView)
{
    Select(1); // a 900-pixel content in a viewport 380 high
    auto& viewport = panel.GetViewport();
    auto& scroll = Content(DawBasedContent).m_scroll;
    struct Case
    {
        int viewY;    // where the view starts
        int rowY;     // the row's top in content coordinates
        int expected; // where the view starts afterwards
    };
    // The view is 380 high and the margin 60. From 200, a row at 210 gives 210 - 60 = 150, and a
    // row at 560 gives 560 + 60 - 380 = 240. The limits are 0, where 40 - 60 would be negative,
    // and 900 - 380 = 520, where 880 + 60 - 380 would be 560.
    const Case cases[] = {
        {200, 210, 150}, // 10 below the top: down until 60 below it
        {30, 40, 0},     // the same, but the content's top is only 30 above
        {200, 180, 180}, // above the visible area: to the top edge
        {200, 200, 200}, // exactly on the top edge: stays
        {200, 480, 200}, // 100 above the bottom: stays
        {200, 560, 240}, // 20 above the bottom: up until 60 above it
        {500, 880, 520}, // near the end: no further than the content's bottom
    };
    for (const auto& c : cases)
    {
        viewport.setViewPosition(0, c.viewY);
        // The viewport limits a position to its content, so this makes sure the case really starts
        // where it says.
        ASSERT_EQ(viewport.getViewPositionY(), c.viewY);
        scroll(c.rowY);
        EXPECT_EQ(viewport.getViewPositionY(), c.expected) << c.viewY << " " << c.rowY;
    }
}

TEST_F(PanelFixture, OnScreenANewLayersContentShowsOnlyOnceTheCoreHasAnsweredItOrItsWaitIsOver)
{
    panel.addToDesktop(0);
    panel.setVisible(true);
    Select(1);
    // On the desktop the switch may take a turn of the message loop, so the test waits for it
    // instead of reading the type at once.
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return panel.GetContentType() == DawBasedContent; }));

    // The core has not answered yet: the shown layer stays in sight, the MIDI CC content is
    // registered unseen and comes with its page selector once the answers are in.
    comms.awaitingFirstValues = true;
    Select(12);
    EXPECT_EQ(panel.GetContentType(), DawBasedContent);
    EXPECT_EQ(panel.GetViewport().getViewedComponent(), panel.GetHolder(DawBasedContent));
    EXPECT_EQ(panel.GetPageSelector(), nullptr);
    EXPECT_EQ(Registrations(MidiCcContent), 1) << "asked before it is seen";
    EXPECT_TRUE(comms.Subscribed().contains(kPage + ".MidiCcUserBanks.Options.ItemString"));
    comms.awaitingFirstValues = false;
    // Clearing the flag is not a call into the panel, so the panel notices it only while messages
    // are being pumped.
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return panel.GetContentType() == MidiCcContent; }));
    EXPECT_EQ(panel.GetViewport().getViewedComponent(), panel.GetHolder(MidiCcContent));
    ASSERT_NE(panel.GetPageSelector(), nullptr);
    EXPECT_TRUE(panel.GetPageSelector()->isVisible());
    EXPECT_EQ(panel.GetViewport().getBounds(), juce::Rectangle<int>(38, 76, 1162, 342));
    EXPECT_EQ(Registrations(DawBasedContent), 0) << "the layer left let go in the same step";

    // No answer comes: the layer is shown after the wait, whatever the core does.
    comms.awaitingFirstValues = true;
    // Read before the option is injected, so the time measured includes the whole wait.
    const auto asked = juce::Time::getMillisecondCounter();
    Select(7);
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return panel.GetContentType() == PluginMixerContent; }));
    EXPECT_GE(juce::Time::getMillisecondCounter() - asked,
              static_cast<juce::uint32>(LayerConfigPanel::kAnswerWaitMs));
    EXPECT_EQ(panel.GetPageSelector(), nullptr);
    // The timeout ends in the same state as an answer: the new content registered once and the old
    // ones let go.
    for (auto type : {DawBasedContent, PluginMixerContent, MidiCcContent})
        EXPECT_EQ(Registrations(type), type == PluginMixerContent ? 1 : 0) << type;
    comms.awaitingFirstValues = false;
}

TEST_F(PanelFixture, ALayerPreparedOutOfSightGoesWhenAnotherIsChosenOrThePageIsLeft)
{
    panel.addToDesktop(0);
    panel.setVisible(true);
    Select(1);
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return panel.GetContentType() == DawBasedContent; }));
    comms.awaitingFirstValues = true;
    // Takes the expected registrations of the three contents in turn; `when` names the step in a
    // failure.
    const auto registrations = [&](int daw, int pluginMixer, int midiCc, const char* when)
    {
        EXPECT_EQ(Registrations(DawBasedContent), daw) << when;
        EXPECT_EQ(Registrations(PluginMixerContent), pluginMixer) << when;
        EXPECT_EQ(Registrations(MidiCcContent), midiCc) << when;
    };
    Select(12);
    // The MIDI CC content was being prepared when option 7 came. It has to let go, while the DAW
    // content stays registered because it is still the one in sight: 1, 1, 0.
    Select(7);
    registrations(1, 1, 0, "another layer chosen during the wait");
    EXPECT_EQ(panel.GetPreparedType(), PluginMixerContent);
    Select(12);
    // Option 3 is DAW based like the content shown, so there is nothing to prepare and the waiting
    // MIDI CC content is dropped: 1, 0, 0.
    Select(3);
    registrations(1, 0, 0, "back to the layer shown");
    EXPECT_FALSE(panel.IsPreparingContent());

    comms.ClearLog();
    Select(12);
    panel.DropPreparedContent();
    registrations(1, 0, 0, "the page left");
    EXPECT_TRUE(comms.Unsubscribed().contains(kPage + ".MidiCcUserBanks.Options.ItemString"));
    // With the answers in and messages pumped, a preparation still pending would now be shown; the
    // type has to stay DAW based.
    comms.awaitingFirstValues = false;
    TestMessagePump::RunFor(200);
    EXPECT_EQ(panel.GetContentType(), DawBasedContent) << "nothing shown after the page was left";
}

TEST_F(PanelFixture, ThePageSelectorSubscribesBeforeTheMidiCcContent)
{
    // The core answers in order: a page or layer shown once its wait has run out shows the page
    // selector above the rows whole, its numbers with its arrows, rather than its arrows alone.
    const auto selectorFirst = [&](const char* when)
    {
        int content = 0;
        // Finds the first subscription below the fake content's path. If there is none the loop
        // stops at the end of the log, and the assertion after it fails.
        while (content < comms.m_log.size() &&
               !comms.m_log[content].startsWith("subscribe " + kPage + ".FakeMidiCc."))
            ++content;
        ASSERT_LT(content, comms.m_log.size()) << when;
        for (const auto* leaf : {".Options.ItemString", ".SelectedOption.IntValue", ".SelectedOption.MinVal"})
        {
            const auto selector = comms.m_log.indexOf("subscribe " + kPage + ".MidiCcUserBanks" + leaf);
            // indexOf() gives -1 for a missing path, which would pass as "before the content", so
            // presence is checked first.
            EXPECT_GE(selector, 0) << when << leaf;
            EXPECT_LT(selector, content) << when << leaf;
        }
    };
    // Off screen, the page being built: shown at once.
    Select(12);
    ASSERT_EQ(panel.GetContentType(), MidiCcContent);
    selectorFirst("off screen");
    // Registered again with the page.
    panel.DeregisterChildren();
    // Without this the order logged by the first Select(12) would still be found and would hide a
    // wrong order in RegisterChildren().
    comms.ClearLog();
    panel.RegisterChildren();
    selectorFirst("the page registered");

    // On screen: prepared out of sight.
    Select(1);
    // The DAW content is shown before the panel goes on the desktop, so the switch to it needs no
    // waiting.
    panel.addToDesktop(0);
    panel.setVisible(true);
    comms.awaitingFirstValues = true;
    comms.ClearLog();
    Select(12);
    // Makes sure the content is still out of sight; otherwise this would repeat the off-screen
    // case.
    ASSERT_TRUE(panel.IsPreparingContent());
    selectorFirst("on screen");
    comms.awaitingFirstValues = false;
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return panel.GetContentType() == MidiCcContent; }));
}

TEST(LayerConfigPanelWithoutContents, KeepsEmptyHoldersAndStillSwitches)
{
    RecordingCommsManager comms;
    auto context = TestPageContext::Make(comms);
    LayerConfigPanel panel(context, VantorOrvoVmPath(kPage), kCount, LayerConfigConstants::Talon,
                           LayerSettingsContents::Makers{nullptr, nullptr, nullptr});
    panel.setSize(800, 400);
    Vantor::ZelProperties::ZelProperty_LayerOption message;
    message.set_m_value(Vantor::ZelProperties::ProToolsHui);
    comms.Inject(kOption, message);
    // The viewport appears although no maker gave a content: the switch depends on the option, and
    // an empty holder just has no height.
    EXPECT_TRUE(panel.GetViewport().isVisible());
    EXPECT_EQ(panel.GetHolder(DawBasedContent)->getHeight(), 0);
}

TEST(LayerConfigPanelSubscriptions, TheSelectedOptionGoesBeforeWhatTheContentsSubscribeAsTheyAreMade)
{
    // The core answers in order, and what the shown content subscribes waits for the option: its
    // answer must not queue behind the thousand paths the contents' keys subscribe when made.
    RecordingCommsManager comms;
    const auto context = TestPageContext::Make(comms);
    struct Listener : PacketListener
    {
        void ProcessPayload(const TargetedPayload&) override {}
    };
    // Owns the listeners outside the panel, so they outlive it and can be unregistered once it is
    // gone.
    std::vector<std::unique_ptr<Listener>> made;
    LayerSettingsContents::Makers makers;
    // Stands in for a content whose parts subscribe while they are constructed: the registration
    // happens inside the maker, before the content is returned.
    makers.dawBased = [&](const LayerSettingsContentArgs& args)
    {
        made.push_back(std::make_unique<Listener>());
        comms.RegisterForNotifications(made.back().get(),
                                       args.pagePath.Extend("MadeWithTheContent").GetPath());
        return std::make_unique<FakeContent>(args, "FakeDaw", 900);
    };
    {
        LayerConfigPanel panel{context, VantorOrvoVmPath(kPage), kCount, LayerConfigConstants::Talon, makers};
        const auto option = comms.m_log.indexOf("subscribe " + kOption);
        const auto content = comms.m_log.indexOf("subscribe " + kPage + ".MadeWithTheContent");
        // Both entries must exist, as a missing one gives -1 and could satisfy the comparison by
        // itself.
        ASSERT_GE(option, 0);
        ASSERT_GE(content, 0);
        EXPECT_LT(option, content);
    }
    // The listeners leave the manager before the vector destroys them, so it is never left holding
    // a pointer to a dead one.
    for (auto& listener : made)
        comms.UnregisterForNotifications(listener.get());
}
