#include "AppTestHelpers.h"
#include "MainView.h"
#include "RecordingCommsManager.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
using ContentIdHelpers::PageId;

/** A page content that owns one probe. */
class ProbeContent : public PageContentContainer
{
public:
    ProbeContent(CommsManager& comms, const VantorOrvoVmPath& path) : m_probe(comms, path)
    {
        addAndMakeVisible(m_probe);
    }

private:
    AppTest::ProbeWidget m_probe;
};

/** An options panel that owns one probe. */
class ProbePanel : public PageOptionsPanel
{
public:
    ProbePanel(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& root,
               const VantorOrvoVmPath& path)
        : PageOptionsPanel(root, "PANEL", context), m_probe(context.commsManager, path)
    {
        addAndMakeVisible(m_probe);
    }

private:
    AppTest::ProbeWidget m_probe;
};

/** Pages made of probes: the content holds one on "DataRoot.Page<n>", the
    panel one on "DataRoot.Panel<n>"; page 2 has no panel, as in the client. */
BuiltPage BuildProbePage(const VantorOrvo::PageContext& context, PageId page, const VantorOrvoVmPath& root)
{
    // An empty result, with neither content nor panel, is how a builder says that there is nothing
    // to show.
    if (page == ContentIdHelpers::None)
        return {};

    BuiltPage built;
    built.content =
        std::make_unique<ProbeContent>(context.commsManager, root.Extend("Page" + juce::String(page)));
    // The id is what ShownContentId reads back. Page 5, for example, is "page5", with its content
    // probe on "DataRoot.Page5.Value" and its panel probe on "DataRoot.Panel5.Value".
    built.content->setComponentID("page" + juce::String(page));
    if (page != ContentIdHelpers::ControlSetup)
        built.optionsPanel =
            std::make_unique<ProbePanel>(context, root, root.Extend("Panel" + juce::String(page)));
    return built;
}

struct MainViewFixture : public ::testing::Test
{
    explicit MainViewFixture(bool authorised = false)
        : comms(authorised),
          view(TestPageContext::Make(comms),
               [](PageId page, const VantorOrvoVmPath& root, const VantorOrvo::PageContext& context)
               { return BuildProbePage(context, page, root); })
    {
        // The width splits into 56 for the menu and 1272 for the content zone, the numbers the
        // layout tests expect.
        view.setBounds(0, 0, 1328, 810);
    }

    // Leaving for no page deletes the shown page while the view and the comms manager still exist,
    // and pumping lets messages already queued run before either goes.
    ~MainViewFixture() override
    {
        view.GetPageValue() = ContentIdHelpers::None;
        AppTest::PumpPending();
    }

    /** Shows `page` and waits until the page it replaced is deleted. */
    void ShowPage(PageId page)
    {
        view.GetPageValue() = page;
        AppTest::PumpUntil(
            [&]
            { return view.GetContentZone().GetCurrentPage() == page && view.GetRetiredPages().IsEmpty(); });
    }

    juce::String ShownContentId() const
    {
        // The cast is there only so that this const helper can call the zone accessor; nothing is
        // changed. An empty string means that no content is shown.
        auto* content = const_cast<MainView&>(view).GetContentZone().GetContent();
        return content != nullptr ? content->getComponentID() : juce::String();
    }

    // Declared before the view, so it is built first and destroyed last: the view's context and
    // its pages' probes refer to it.
    RecordingCommsManager comms;
    MainView view;
};

} // namespace

TEST_F(MainViewFixture, BuildsTheHomePageOnALaterMessage)
{
    EXPECT_EQ(view.GetContentZone().GetContent(), nullptr) << "nothing is built inside the constructor";
    AppTest::PumpUntil([&] { return view.GetContentZone().GetContent() != nullptr; });
    EXPECT_EQ(ShownContentId(), "page1");
    EXPECT_EQ(view.GetContentZone().GetCurrentPage(), ContentIdHelpers::Home);
}

TEST_F(MainViewFixture, LaysTheMenuOutLeftOfTheZone)
{
    EXPECT_EQ(view.GetPageMenu().getBounds(), juce::Rectangle<int>(0, 0, 56, 810));
    EXPECT_EQ(view.GetContentZone().getBounds(), juce::Rectangle<int>(56, 0, 1272, 810));
    // Narrower than the menu's usual 56: the menu shrinks to the 40 available and the zone gets
    // width 0, not the negative 40 - 56 = -16.
    view.setSize(40, 100);
    EXPECT_EQ(view.GetPageMenu().getWidth(), 40);
    EXPECT_EQ(view.GetContentZone().getBounds(), juce::Rectangle<int>(40, 0, 0, 100));
}

TEST_F(MainViewFixture, APageBuiltWhileNotAuthorisedSubscribesNothing)
{
    ShowPage(ContentIdHelpers::PluginMixer);
    EXPECT_EQ(ShownContentId(), "page5");
    EXPECT_TRUE(comms.Subscribed().isEmpty());
}

TEST_F(MainViewFixture, SwitchingWhileAuthorisedUnsubscribesTheOldPageAndSubscribesTheNew)
{
    // Authorised before the page is built, so that its probes subscribe and have something to
    // unsubscribe. Clearing the log afterwards leaves only the records of the switch under test.
    comms.SetAuthorised(true);
    ShowPage(ContentIdHelpers::PluginMixer);
    comms.ClearLog();

    ShowPage(ContentIdHelpers::TalonLayerConfig);
    EXPECT_EQ(comms.Unsubscribed(), juce::StringArray({"DataRoot.Panel5.Value", "DataRoot.Page5.Value"}))
        << "the old panel first, then the old content";
    EXPECT_EQ(comms.Subscribed(), juce::StringArray({"DataRoot.Page3.Value", "DataRoot.Panel3.Value"}))
        << "the new content first, then its panel";
}

TEST_F(MainViewFixture, TheOldPageLeavesTheScreenAtOnceAndIsDeregisteredAfterTheNewPagesFirstFrame)
{
    comms.SetAuthorised(true);
    ShowPage(ContentIdHelpers::PluginMixer);
    comms.ClearLog();

    // Set directly, not through ShowPage, which would wait until the old page is gone and skip the
    // state in between that this test examines.
    view.GetPageValue() = ContentIdHelpers::TalonLayerConfig;
    AppTest::PumpUntil(
        [&] { return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::TalonLayerConfig; });
    EXPECT_EQ(ShownContentId(), "page3");
    EXPECT_EQ(view.GetContentZone().getNumChildComponents(), 3)
        << "the new page and its panel alone, under the input cover";
    EXPECT_EQ(comms.Subscribed(), juce::StringArray({"DataRoot.Page3.Value", "DataRoot.Panel3.Value"}));
    EXPECT_TRUE(comms.Unsubscribed().isEmpty()) << "the old page waits for the new page's frame";

    // Painting the view gives the new page its first frame, after which the old page may be
    // deleted and its paths dropped.
    AppTest::Render(view);
    EXPECT_TRUE(AppTest::PumpUntil([&] { return view.GetRetiredPages().IsEmpty(); }));
    EXPECT_EQ(comms.Unsubscribed(), juce::StringArray({"DataRoot.Panel5.Value", "DataRoot.Page5.Value"}))
        << "the old panel first, then the old content";
}

TEST_F(MainViewFixture, LeavingForNoPageDeletesTheOldPageInTheSameMessage)
{
    comms.SetAuthorised(true);
    ShowPage(ContentIdHelpers::MistralMixer);
    comms.ClearLog();

    view.GetPageValue() = ContentIdHelpers::None;
    // Waits only for the page to change and then looks without pumping again, so the old page must
    // have gone in that same message. With no new page there is no first frame to wait for.
    AppTest::PumpUntil([&] { return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::None; });
    EXPECT_TRUE(view.GetRetiredPages().IsEmpty());
    EXPECT_EQ(comms.Unsubscribed(), juce::StringArray({"DataRoot.Panel7.Value", "DataRoot.Page7.Value"}));
}

TEST_F(MainViewFixture, SelectingTheShownPageOrChangingBackBeforeTheNotificationRebuildsNothing)
{
    ShowPage(ContentIdHelpers::PluginMixer);
    auto* content = view.GetContentZone().GetContent();

    view.GetPageValue() = ContentIdHelpers::PluginMixer;
    AppTest::PumpPending();
    EXPECT_EQ(view.GetContentZone().GetContent(), content);

    // Both writes happen before any message runs. When the notification arrives the value is page
    // 5 again, equal to the page shown, so the content pointer must not change.
    view.GetPageValue() = ContentIdHelpers::BrisaMixer;
    view.GetPageValue() = ContentIdHelpers::PluginMixer;
    AppTest::PumpPending();
    EXPECT_EQ(view.GetContentZone().GetContent(), content);
    // The toggle has to be bound to page 5's own switch still, not to that of the page selected in
    // passing.
    EXPECT_TRUE(view.GetPageMenu().GetOptionsToggle()->getToggleStateValue().refersToSameSourceAs(
        view.GetShowValueFor(ContentIdHelpers::PluginMixer)));
}

TEST_F(MainViewFixture, PlacesEachPanelByItsShowValueAndEnablesTheToggleForPagesThreeToSeven)
{
    struct Case
    {
        PageId page;
        bool panel;
        bool shown;
        bool toggleEnabled;
    };
    // Home shows its panel although no switch was set, and its toggle is disabled. The last mixer
    // follows one whose switch is on and still hides its panel, which shows that each page keeps
    // its own switch.
    const Case cases[] = {
        {ContentIdHelpers::Home, true, true, false},
        {ContentIdHelpers::ControlSetup, false, false, false},
        {ContentIdHelpers::TalonLayerConfig, true, false, true},
        {ContentIdHelpers::PluginMixer, true, true, true}, // its switch set below
        {ContentIdHelpers::MistralMixer, true, false, true},
        {ContentIdHelpers::None, false, false, false},
    };

    // Set before the page is built, so the panel has to be placed from the value straight away,
    // without a slide.
    view.GetShowValueFor(ContentIdHelpers::PluginMixer) = true;

    for (const auto& c : cases)
    {
        ShowPage(c.page);
        auto& zone = view.GetContentZone();
        auto* panel = zone.GetOptionsPanel();
        ASSERT_EQ(panel != nullptr, c.panel) << c.page;
        if (panel != nullptr)
        {
            // A hidden panel is parked one panel width to the left, at x = -136, and the content
            // starts at 0. A shown panel sits at 0 and pushes the content to 136.
            EXPECT_EQ(panel->getBounds(), juce::Rectangle<int>(c.shown ? 0 : -136, 0, 136, 810)) << c.page;
            EXPECT_EQ(panel->isVisible(), c.shown) << c.page;
            EXPECT_FALSE(zone.GetSlideAnimator().IsRunning()) << "no slide on a page switch";
        }
        if (c.page != ContentIdHelpers::None)
        {
            EXPECT_EQ(zone.GetContent()->getX(), c.shown ? 136 : 0) << c.page;
        }
        else
        {
            EXPECT_EQ(zone.GetContent(), nullptr);
        }
        EXPECT_EQ(view.GetPageMenu().GetOptionsToggle()->isEnabled(), c.toggleEnabled) << c.page;
    }
}

TEST_F(MainViewFixture, AValueOutsideTheKnownPagesBuildsTheHomePageWithItsPanelHidden)
{
    // The builder above would name a page "page9" if it were asked for 9. Seeing "page1" shows
    // that the view asks it for the home page instead, while the zone still reports 9 as the
    // current page. The panel exists but stays hidden, unlike on a normal home page.
    view.GetPageValue().GetValue() = 9;
    AppTest::PumpUntil([&] { return view.GetContentZone().GetCurrentPage() == 9; });
    EXPECT_EQ(ShownContentId(), "page1");
    ASSERT_NE(view.GetContentZone().GetOptionsPanel(), nullptr);
    EXPECT_FALSE(view.GetContentZone().GetOptionsPanel()->isVisible());
    EXPECT_FALSE(view.GetPageMenu().GetOptionsToggle()->isEnabled());
}

TEST_F(MainViewFixture, LosingTheConnectionOnAMixerPageReturnsToAnUnregisteredHomePage)
{
    comms.SetAuthorised(true);
    ShowPage(ContentIdHelpers::MistralMixer);
    comms.ClearLog();

    comms.LoseConnection();
    AppTest::PumpUntil(
        [&]
        {
            return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::Home &&
                   view.GetRetiredPages().IsEmpty();
        });

    EXPECT_EQ(ShownContentId(), "page1");
    EXPECT_TRUE(comms.Unsubscribed().contains("DataRoot.Page7.Value"));
    EXPECT_TRUE(comms.Unsubscribed().contains("DataRoot.Panel7.Value"));
    // The home page is built after authorisation was lost, so its probe must not subscribe.
    EXPECT_FALSE(comms.Subscribed().contains("DataRoot.Page1.Value"));
}

TEST_F(MainViewFixture, TheOptionsToggleFlipsTheShownPagesSwitchAndSlidesThePanel)
{
    comms.SetAuthorised(true);
    ShowPage(ContentIdHelpers::SpireLayerConfig);
    comms.ClearLog();

    auto* toggle = view.GetPageMenu().GetOptionsToggle();
    // The switch starts off, so this is a real change, and sending the notification makes it act
    // like a user's click.
    toggle->setToggleState(true, juce::sendNotification);
    AppTest::PumpPending();

    EXPECT_EQ(comms.Commands(), juce::StringArray({"DataRoot.SpirePage.ShowPageOptions.SendOn"}));
    // Only visibility is checked, since the panel's position depends on how far the slide has got.
    EXPECT_TRUE(view.GetContentZone().GetOptionsPanel()->isVisible()) << "the slide has started";
}
