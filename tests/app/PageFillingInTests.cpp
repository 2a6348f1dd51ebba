// A page switch as the page view makes it: the page left takes no input from the moment the page
// value is set; the new page is built off screen, the parts it builds on later messages a part a
// message, subscribing as they come, with what else waits on the message thread (the connection's
// heartbeat, the window's frames) between them; and the page is shown, in one go, once it is
// whole and the core has answered what it subscribed.

#include "AIMSettingsPanel.h"
#include "AIMStripContainer.h"
#include "AppTestHelpers.h"
#include "AudioInterfaceMixerContent.h"
#include "BusyPicturePool.h"
#include "CentreSectionPanel.h"
#include "ChannelBottom.h"
#include "ChannelBottomEmpty.h"
#include "ChannelMiddle.h"
#include "ChannelMiddleEmpty.h"
#include "ChannelMixer.h"
#include "ChannelTop.h"
#include "ChannelTopEmpty.h"
#include "ConnectivityTestHelpers.h"
#include "DrawnSizeImages.h"
#include "HomeContent.h"
#include "LayerConfigContent.h"
#include "LayerConfigPanel.h"
#include "LayerConfigTabsContainer.h"
#include "MainView.h"
#include "PartShownWhole.h"
#include "PicturePool.h"
#include "PluginMixerContent.h"
#include "RecordingCommsManager.h"
#include "StripPicture.h"
#include "TestKeyEditor.h"
#include "TestPageContext.h"
#include "TransportPanel.h"
#include "VantorPopupManager.h"
#include "VantorPopupWithContent.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <set>

namespace
{
using ContentIdHelpers::PageId;

/** A page with a probe built with it and three probes, each in a part of its own, built later. */
class ProbePage : public PageContentContainer
{
public:
    explicit ProbePage(CommsManager& comms) : m_first(comms, VantorOrvoVmPath("DataRoot.First"))
    {
        addAndMakeVisible(m_first);
        for (int part = 1; part <= 3; ++part)
            BuildLater(comms,
                       [this, &comms, part]
                       {
                           auto* holder = m_parts.add(std::make_unique<VantorOrvo::ContentContainer>());
                           auto* probe = m_probes.add(std::make_unique<AppTest::ProbeWidget>(
                               comms, VantorOrvoVmPath("DataRoot.Part" + juce::String(part))));
                           holder->addAndMakeVisible(*probe);
                           addAndMakeVisible(*holder);
                           return holder;
                       });
    }

    ~ProbePage() override
    {
        m_probes.clear();
        m_parts.clear();
    }

    int PartsBuilt() const { return m_parts.size(); }

private:
    AppTest::ProbeWidget m_first;
    juce::OwnedArray<AppTest::ProbeWidget> m_probes;
    juce::OwnedArray<VantorOrvo::ContentContainer> m_parts;
};

juce::StringArray Lines(const juce::StringArray& paths, const juce::String& prefix)
{
    juce::StringArray found;
    for (const auto& path : paths)
        if (path.startsWith(prefix))
            found.add(path);
    return found;
}

/** The page view on a window of full size, with the shared key editor lent to its pages; it shows
    no page before it goes. */
template <typename Comms> struct PageViewOnWindowWith
{
    PageViewOnWindowWith()
    {
        root.setSize(1920, 1080);
        context.popoverParent = &root;
        view = std::make_unique<MainView>(context);
        root.addAndMakeVisible(*view);
        view->setBounds(root.getLocalBounds());
    }

    ~PageViewOnWindowWith()
    {
        view->GetPageValue() = ContentIdHelpers::None;
        AppTest::PumpUntil([&] { return view->GetContentZone().GetContent() == nullptr; });
        view.reset();
        AppTest::PumpPending();
    }

    /** Sets the page value as the page menu does and waits for the page's message. */
    bool Show(PageId page)
    {
        view->GetPageValue() = page;
        return AppTest::PumpUntil([&] { return view->GetContentZone().GetCurrentPage() == page; });
    }

    Comms comms;
    TestKeyEditor keyEditor{comms};
    juce::Component root;
    VantorOrvo::PageContext context = keyEditor.Lend(TestPageContext::Make(comms));
    std::unique_ptr<MainView> view;
};
using PageViewOnWindow = PageViewOnWindowWith<RecordingCommsManager>;
/** Switches `view` to `page` and expects it shown, though not before the page view's wait for
    what the page needs has run out. */
void ExpectShownOnlyAfterTheTimeLimit(MainView& view, ContentIdHelpers::PageId page)
{
    const auto asked = juce::Time::getMillisecondCounter();
    view.GetPageValue() = page;
    EXPECT_TRUE(AppTest::PumpUntil([&] { return view.GetContentZone().GetCurrentPage() == page; }));
    EXPECT_GE(juce::Time::getMillisecondCounter() - asked,
              static_cast<juce::uint32>(MainView::kAnswerWaitMs));
}
} // namespace

TEST(PageFillingIn, PartsComeOneAMessageAfterThePageEachSubscribingAsItComes)
{
    RecordingCommsManager comms;
    ProbePage page(comms);
    page.RegisterChildren();
    EXPECT_EQ(comms.Subscribed(), juce::StringArray({"DataRoot.First.Value"})) << "the page's own at once";
    EXPECT_EQ(page.PartsBuilt(), 0);
    EXPECT_TRUE(page.IsFillingIn());
    AppTest::PumpPending();
    EXPECT_EQ(page.PartsBuilt(), 0) << "the parts wait until the page view starts them";

    // Once started, a message queued behind the page's (the core's answer, the window's next
    // frame) comes after the first part and before the second.
    page.FillIn();
    int builtWhenTheMessageRan = -1;
    juce::MessageManager::callAsync([&] { builtWhenTheMessageRan = page.PartsBuilt(); });
    AppTest::PumpUntil([&] { return !page.IsFillingIn(); });

    EXPECT_EQ(builtWhenTheMessageRan, 1);
    EXPECT_EQ(page.PartsBuilt(), 3);
    EXPECT_EQ(comms.Subscribed(), juce::StringArray({"DataRoot.First.Value", "DataRoot.Part1.Value",
                                                     "DataRoot.Part2.Value", "DataRoot.Part3.Value"}));
    page.DeregisterChildren();
    EXPECT_EQ(comms.Unsubscribed().size(), 4) << "the parts go with the page";
}

TEST(PageFillingIn, APageUnregisteredOrLeftSubscribesNoPartAndALeftOneBuildsNoMore)
{
    RecordingCommsManager comms;
    {
        ProbePage unregistered(comms);
        AppTest::PumpUntil([&] { return !unregistered.IsFillingIn(); });
        EXPECT_EQ(unregistered.PartsBuilt(), 3);
        EXPECT_TRUE(comms.Subscribed().isEmpty());
    }
    {
        ProbePage left(comms);
        left.RegisterChildren();
        left.BuildNextPart();
        left.OnPageLeft();
        AppTest::PumpPending();
        EXPECT_EQ(left.PartsBuilt(), 1);
        EXPECT_FALSE(left.IsFillingIn());
        left.DeregisterChildren();
    }
}

TEST(PageFillingIn, TheHeartbeatGoesOutOnTimeWhileAPageIsBuiltInParts)
{
    using namespace ConnectivityTest;
    constexpr int kPartMs = 400; // what each part costs the clock

    struct Manager : VantorOrvoCommsManager
    {
        using VantorOrvoCommsManager::VantorOrvoCommsManager;
        juce::int64 LastHeartbeatSent() const { return m_lastHeartbeatSent.load(); }
    };
    FakeClock clock;
    RecordingAlerts alerts;
    Manager manager(TestSettings(clock, alerts));
    manager.stopTimer();
    manager.AdoptConnection(std::make_unique<TCPClientConnection>(manager));
    manager.timerCallback(); // the link's first heartbeat, at once
    const auto first = manager.LastHeartbeatSent();

    // Each part takes the clock on by a fraction of the heartbeat's period; meanwhile the
    // manager's timer falls due and its tick is queued, as the framework's timer thread queues it.
    struct Page : PageContentContainer
    {
        Page(Manager* manager, FakeClock* clock, std::vector<juce::int64>* overdue, int partMs)
        {
            for (int part = 0; part < 8; ++part)
                BuildLater(*manager,
                           [=]
                           {
                               overdue->push_back(clock->NowMillis() - manager->LastHeartbeatSent() -
                                                  CommsManager::heartbeatPeriodMs);
                               clock->Advance(partMs);
                               juce::MessageManager::callAsync([manager] { manager->timerCallback(); });
                               return nullptr;
                           });
        }
    };
    std::vector<juce::int64> overdue;
    Page page(&manager, &clock, &overdue, kPartMs);
    AppTest::PumpUntil([&] { return !page.IsFillingIn(); });
    AppTest::PumpPending();

    ASSERT_EQ(overdue.size(), 8u);
    for (size_t part = 0; part < overdue.size(); ++part)
        EXPECT_LE(overdue[part], kPartMs) << "before part " << part;
    EXPECT_GE(manager.LastHeartbeatSent() - first, 2 * CommsManager::heartbeatPeriodMs)
        << "the heartbeats went on while the page was built";
    manager.stopTimer();
}

//==============================================================================
// Each family of pages as the page view switches to it: from the moment the page value is set the
// page left takes no click; every frame painted until the new page is shown shows the page left,
// whole, and the first frame of the new page shows it whole, every part built later included.

namespace
{
struct Family
{
    const char* name;
    PageId page;
    /** What the page holds once it is built (its constructor's part). */
    std::function<bool(PageContentContainer&)> built;
    /** The parts built later that are there (none for a page built in one message). */
    std::function<int(PageContentContainer&)> laterParts;
    int allLaterParts;
    /** A path that only a part built later subscribes. */
    juce::String laterPath;
};

int InputStrips(PageContentContainer& content)
{
    auto& strips = dynamic_cast<AudioInterfaceMixerContent&>(content).GetStripContainer();
    int count = 0;
    for (int group = 0; group < AIMStripContainer::kNumGroups; ++group)
        count += strips.GetGroup(group).size();
    return count;
}

bool AudioInterfaceBuilt(PageContentContainer& content)
{
    auto& page = dynamic_cast<AudioInterfaceMixerContent&>(content);
    return !page.GetBusStrips().isEmpty() && page.isParentOf(&page.GetSettingsPanel());
}

bool SurfaceBuilt(PageContentContainer& content)
{
    return dynamic_cast<LayerConfigContent&>(content).GetTabs().m_tabs.size() == 3;
}

int SurfacePanels(PageContentContainer& content)
{
    return dynamic_cast<LayerConfigContent&>(content).GetPanel() != nullptr ? 1 : 0;
}

const std::vector<Family>& Families()
{
    static const std::vector<Family> families = {
        {"home",
         ContentIdHelpers::Home,
         [](PageContentContainer& c) { return c.getNumChildComponents() > 0; },
         [](PageContentContainer&) { return 0; },
         0,
         {}},
        {"control setup",
         ContentIdHelpers::ControlSetup,
         [](PageContentContainer& c) { return c.getNumChildComponents() > 0; },
         [](PageContentContainer&) { return 0; },
         0,
         {}},
        {"Talon", ContentIdHelpers::TalonLayerConfig, SurfaceBuilt, SurfacePanels, 1,
         "DataRoot.TalonPage.SelectedLayerOption.EnumValue"},
        {"Spire", ContentIdHelpers::SpireLayerConfig, SurfaceBuilt, SurfacePanels, 1,
         "DataRoot.SpirePage.SelectedLayerOption.EnumValue"},
        // The plug-in mixer grows its strips in place, by design: only its frame is checked.
        {"plug-in mixer",
         ContentIdHelpers::PluginMixer,
         [](PageContentContainer& c)
         {
             auto& page = dynamic_cast<Content::PluginMixer&>(c);
             return page.GetChannelMixer() != nullptr && page.GetTransportPanel() != nullptr &&
                    page.isParentOf(&page.GetCentreSection());
         },
         [](PageContentContainer&) { return 0; },
         0,
         {}},
        {"Brisa", ContentIdHelpers::BrisaMixer, AudioInterfaceBuilt, InputStrips, 21,
         "DataRoot.BrisaPage." +
             AIMGUIConstants::GetVmPathForStrip(AIMGUIConstants::Brisa, AIMGUIConstants::PlaybackReturn, 7) +
             "."},
        {"Mistral", ContentIdHelpers::MistralMixer, AudioInterfaceBuilt, InputStrips, 35,
         "DataRoot.MistralPage." +
             AIMGUIConstants::GetVmPathForStrip(AIMGUIConstants::Mistral, AIMGUIConstants::PlaybackReturn,
                                                7) +
             "."},
    };
    return families;
}
} // namespace

TEST(PageFillingIn, EveryFrameShowsThePageLeftOrTheNewPageWholeAndThePageLeftTakesNoClick)
{
    for (const auto& family : Families())
    {
        SCOPED_TRACE(family.name);
        PageViewOnWindow window;
        auto& comms = window.comms;
        auto& view = window.view;
        auto& root = window.root;
        auto& zone = view->GetContentZone();
        // Entered from another page, as the page menu enters it.
        const auto from =
            family.page == ContentIdHelpers::Home ? ContentIdHelpers::ControlSetup : ContentIdHelpers::Home;
        ASSERT_TRUE(window.Show(from));
        AppTest::Render(root);
        AppTest::PumpUntil([&] { return view->GetRetiredPages().IsEmpty(); });
        auto* left = zone.GetContent();
        const auto placeOfTheLeftPage = left->getBounds().getCentre();

        // The page menu sets the value: from then on a click on the page left lands on nothing of it.
        view->GetPageValue() = family.page;
        EXPECT_TRUE(zone.GetInputBlocker().IsBlocking()) << "at once, before any message";
        EXPECT_EQ(zone.getComponentAt(placeOfTheLeftPage), &zone.GetInputBlocker());

        // Every frame painted meanwhile: the page left, or the new page whole.
        int framesOfTheLeftPage = 0, framesOfTheNewPage = 0;
        const auto paintAFrame = [&]
        {
            AppTest::Render(root);
            auto* shown = zone.GetContent();
            if (shown == left)
            {
                ++framesOfTheLeftPage;
                EXPECT_TRUE(zone.GetInputBlocker().IsBlocking());
                for (auto* child : zone.getChildren())
                {
                    if (child != left && child != zone.GetOptionsPanel() &&
                        dynamic_cast<PageContentContainer*>(child) != nullptr)
                    {
                        EXPECT_FALSE(child->isVisible()) << "the new page is built out of sight";
                    }
                }
                return false;
            }
            ++framesOfTheNewPage;
            EXPECT_TRUE(family.built(*shown));
            EXPECT_EQ(family.laterParts(*shown), family.allLaterParts) << "the new page shows whole";
            EXPECT_FALSE(shown->IsFillingIn());
            if (family.laterPath.isNotEmpty())
            {
                EXPECT_FALSE(Lines(comms.Subscribed(), family.laterPath).isEmpty());
            }
            EXPECT_FALSE(zone.GetInputBlocker().IsBlocking()) << "the new page takes input";
            // The panel's popups follow its own page, not the page left beside it in the zone.
            if (auto* popups = dynamic_cast<VantorPopupManager*>(zone.GetOptionsPanel()))
            {
                for (const auto* popup : popups->GetPopups())
                {
                    if (popup->GetTrackedComponent() != nullptr)
                    {
                        EXPECT_EQ(popup->GetTrackedComponent(), shown);
                    }
                }
            }
            return true;
        };
        ASSERT_TRUE(AppTest::PumpUntil(paintAFrame));
        EXPECT_EQ(zone.GetCurrentPage(), family.page);
        EXPECT_EQ(framesOfTheNewPage, 1);
        EXPECT_GE(framesOfTheLeftPage, 1) << "the page left stays until the new one is whole";
        EXPECT_NE(zone.getComponentAt(placeOfTheLeftPage), &zone.GetInputBlocker());
        EXPECT_TRUE(AppTest::PumpUntil([&] { return view->GetRetiredPages().IsEmpty(); }));
    }
}

namespace
{
/** A page of one probe, for the page view's waits. */
struct OneProbePage : PageContentContainer
{
    explicit OneProbePage(CommsManager& comms) : probe(comms, VantorOrvoVmPath("DataRoot.Probe"))
    {
        addAndMakeVisible(probe);
    }
    ~OneProbePage() override { DeregisterChildren(); }
    AppTest::ProbeWidget probe;
};

BuiltPage BuildOneProbePage(ContentIdHelpers::PageId page, const VantorOrvoVmPath&,
                            const VantorOrvo::PageContext& context)
{
    BuiltPage built;
    if (page != ContentIdHelpers::None)
        built.content = std::make_unique<OneProbePage>(context.commsManager);
    return built;
}
} // namespace

namespace
{
/** The page view with pages from a test's own builder, on an 800 x 600 root. */
struct PageViewOfBuilder
{
    explicit PageViewOfBuilder(PageFactory::Builder builder)
    {
        root.setSize(800, 600);
        context.popoverParent = &root;
        view = std::make_unique<MainView>(context, std::move(builder));
        root.addAndMakeVisible(*view);
        view->setBounds(root.getLocalBounds());
    }

    RecordingCommsManager comms;
    juce::Component root;
    VantorOrvo::PageContext context = TestPageContext::Make(comms);
    std::unique_ptr<MainView> view;
};
} // namespace

TEST(PageFillingIn, ANewPageWaitsForTheCoresFirstAnswersButNotLongerThanItsTimeLimit)
{
    PageViewOfBuilder probe{PageFactory::Builder(&BuildOneProbePage)};
    auto& comms = probe.comms;
    auto& view = *probe.view;
    ASSERT_TRUE(
        AppTest::PumpUntil([&] { return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::Home; }));

    // The answers come after a while: the page is shown as they are in.
    comms.awaitingFirstValues = true;
    view.GetPageValue() = ContentIdHelpers::ControlSetup;
    AppTest::PumpUntil([&] { return view.IsBuildingPage(); });
    TestMessagePump::RunFor(40);
    EXPECT_EQ(view.GetContentZone().GetCurrentPage(), ContentIdHelpers::Home) << "still waiting";
    comms.awaitingFirstValues = false;
    EXPECT_TRUE(AppTest::PumpUntil(
        [&] { return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::ControlSetup; }));

    // The answers do not come: the page is shown anyway, after the time limit.
    comms.awaitingFirstValues = true;
    ExpectShownOnlyAfterTheTimeLimit(view, ContentIdHelpers::TalonLayerConfig);

    // Not authorised, nothing is awaited: the page is shown on the message that builds it.
    comms.SetAuthorised(false);
    const auto asked = juce::Time::getMillisecondCounter();
    view.GetPageValue() = ContentIdHelpers::SpireLayerConfig;
    AppTest::PumpUntil(
        [&] { return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::SpireLayerConfig; });
    EXPECT_LT(juce::Time::getMillisecondCounter() - asked, 30000u);
    comms.SetAuthorised(true);
    comms.awaitingFirstValues = false;

    view.GetPageValue() = ContentIdHelpers::None;
    AppTest::PumpUntil([&] { return view.GetContentZone().GetContent() == nullptr; });
}

namespace
{
/** A page that says itself whether it waits for answers, as a surface page leaves out those of
    what it keeps hidden. */
struct PageKnowingItsAnswers : OneProbePage
{
    using OneProbePage::OneProbePage;
    bool IsAwaitingAnswers(const CommsManager&) const override
    {
        ++looks;
        return awaiting;
    }
    bool HasMoreToAsk() const override { return moreToAsk; }
    inline static bool awaiting = true;
    inline static int looks = 0;
    inline static bool moreToAsk = false;
};

PageViewOfBuilder PageViewOfPagesKnowingTheirAnswers()
{
    return PageViewOfBuilder{
        [](ContentIdHelpers::PageId page, const VantorOrvoVmPath&, const VantorOrvo::PageContext& context)
        {
            BuiltPage built;
            if (page != ContentIdHelpers::None)
                built.content = std::make_unique<PageKnowingItsAnswers>(context.commsManager);
            return built;
        }};
}
} // namespace

TEST(PageFillingIn, ANewPageIsShownOnceTheAnswersItSaysItWaitsForAreInWhateverElseIsAwaited)
{
    auto probe = PageViewOfPagesKnowingTheirAnswers();
    auto& comms = probe.comms;
    auto& view = *probe.view;
    PageKnowingItsAnswers::awaiting = false;
    ASSERT_TRUE(
        AppTest::PumpUntil([&] { return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::Home; }));

    // Paths the page keeps hidden are still unanswered: the page comes once its own answers are
    // in, not at the time limit.
    comms.awaitingFirstValues = true;
    PageKnowingItsAnswers::awaiting = true;
    PageKnowingItsAnswers::looks = 0;
    const auto asked = juce::Time::getMillisecondCounter();
    view.GetPageValue() = ContentIdHelpers::TalonLayerConfig;
    AppTest::PumpUntil([&] { return view.IsBuildingPage(); });
    TestMessagePump::RunFor(20);
    EXPECT_EQ(view.GetContentZone().GetCurrentPage(), ContentIdHelpers::Home) << "its own answers not in";
    EXPECT_GT(PageKnowingItsAnswers::looks, 0) << "the page is asked what it waits for";
    PageKnowingItsAnswers::awaiting = false;
    EXPECT_TRUE(AppTest::PumpUntil(
        [&] { return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::TalonLayerConfig; }));
    EXPECT_LT(juce::Time::getMillisecondCounter() - asked,
              static_cast<juce::uint32>(MainView::kAnswerWaitMs));
    comms.awaitingFirstValues = false;

    view.GetPageValue() = ContentIdHelpers::None;
    AppTest::PumpUntil([&] { return view.GetContentZone().GetContent() == nullptr; });
}

TEST(PageFillingIn, APageThatAsksForMoreOnAnAnswerWaitsForTheAnswersFromWhenItHasAsked)
{
    // A surface page asks for its layer's settings once the layer's option is answered: on a busy
    // machine that takes a while, and the core's time to answer what it asked runs from then.
    auto probe = PageViewOfPagesKnowingTheirAnswers();
    auto& comms = probe.comms;
    auto& view = *probe.view;
    PageKnowingItsAnswers::awaiting = false;
    PageKnowingItsAnswers::moreToAsk = false;
    ASSERT_TRUE(
        AppTest::PumpUntil([&] { return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::Home; }));

    // Nothing awaited, but the page has not asked for all it shows yet.
    PageKnowingItsAnswers::moreToAsk = true;
    view.GetPageValue() = ContentIdHelpers::ControlSetup;
    AppTest::PumpUntil([&] { return view.IsBuildingPage(); });
    TestMessagePump::RunFor(40);
    EXPECT_EQ(view.GetContentZone().GetCurrentPage(), ContentIdHelpers::Home) << "not asked for all";
    PageKnowingItsAnswers::moreToAsk = false;
    EXPECT_TRUE(AppTest::PumpUntil(
        [&] { return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::ControlSetup; }));

    // It asks 100 ms into its wait, and the answers never come: shown a full wait after it asked.
    comms.awaitingFirstValues = true;
    PageKnowingItsAnswers::awaiting = true;
    PageKnowingItsAnswers::moreToAsk = true;
    auto asked = juce::Time::getMillisecondCounter();
    view.GetPageValue() = ContentIdHelpers::TalonLayerConfig;
    AppTest::PumpUntil([&] { return view.IsBuildingPage(); });
    TestMessagePump::RunFor(100);
    EXPECT_EQ(view.GetContentZone().GetCurrentPage(), ContentIdHelpers::ControlSetup);
    PageKnowingItsAnswers::moreToAsk = false;
    const auto askedAll = juce::Time::getMillisecondCounter();
    EXPECT_TRUE(AppTest::PumpUntil(
        [&] { return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::TalonLayerConfig; }));
    EXPECT_GE(juce::Time::getMillisecondCounter() - askedAll,
              static_cast<juce::uint32>(MainView::kAnswerWaitMs));

    // The answer it waits for to ask never comes: shown after one wait, as any page.
    PageKnowingItsAnswers::moreToAsk = true;
    asked = juce::Time::getMillisecondCounter();
    view.GetPageValue() = ContentIdHelpers::SpireLayerConfig;
    EXPECT_TRUE(AppTest::PumpUntil(
        [&] { return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::SpireLayerConfig; }));
    EXPECT_GE(juce::Time::getMillisecondCounter() - asked,
              static_cast<juce::uint32>(MainView::kAnswerWaitMs));
    PageKnowingItsAnswers::moreToAsk = false;
    PageKnowingItsAnswers::awaiting = false;
    comms.awaitingFirstValues = false;

    view.GetPageValue() = ContentIdHelpers::None;
    AppTest::PumpUntil([&] { return view.GetContentZone().GetContent() == nullptr; });
}

namespace
{
/** A part that is whole once the test says so, as a meter window is once its first values come. */
struct PartAwaited : juce::Component, Vantor::PartShownWhole
{
    bool IsWhole() const override { return whole; }
    inline static bool whole = false;
};

struct PageWithAPartAwaited : OneProbePage
{
    explicit PageWithAPartAwaited(CommsManager& comms) : OneProbePage(comms) { addAndMakeVisible(part); }
    PartAwaited part;
};
} // namespace

TEST(PageFillingIn, ANewPageWaitsForItsPartsThatNeedMoreThanTheAnswersButNotLongerThanItsTimeLimit)
{
    PageViewOfBuilder probe{
        [](ContentIdHelpers::PageId page, const VantorOrvoVmPath&, const VantorOrvo::PageContext& context)
        {
            BuiltPage built;
            if (page != ContentIdHelpers::None)
                built.content = std::make_unique<PageWithAPartAwaited>(context.commsManager);
            return built;
        }};
    auto& view = *probe.view;
    PartAwaited::whole = true;
    ASSERT_TRUE(
        AppTest::PumpUntil([&] { return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::Home; }));

    // Answered, the part not whole yet: the page is shown once it is.
    PartAwaited::whole = false;
    view.GetPageValue() = ContentIdHelpers::ControlSetup;
    AppTest::PumpUntil([&] { return view.IsBuildingPage(); });
    TestMessagePump::RunFor(40);
    EXPECT_EQ(view.GetContentZone().GetCurrentPage(), ContentIdHelpers::Home) << "the part is not whole";
    PartAwaited::whole = true;
    EXPECT_TRUE(AppTest::PumpUntil(
        [&] { return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::ControlSetup; }));

    // The part never comes whole: the page is shown anyway, after the time limit.
    PartAwaited::whole = false;
    ExpectShownOnlyAfterTheTimeLimit(view, ContentIdHelpers::TalonLayerConfig);
    PartAwaited::whole = true;

    view.GetPageValue() = ContentIdHelpers::None;
    AppTest::PumpUntil([&] { return view.GetContentZone().GetContent() == nullptr; });
}

namespace
{
/** A page of one probe and one part built later, each taking a while to build, as on a slow
    machine. */
struct SlowPage : OneProbePage
{
    SlowPage(CommsManager& comms, int partMs)
        : OneProbePage(comms), later(comms, VantorOrvoVmPath("DataRoot.Later"))
    {
        if (partMs > 0)
            BuildLater(comms,
                       [this, partMs]
                       {
                           juce::Thread::sleep(partMs);
                           holder.addAndMakeVisible(later);
                           addAndMakeVisible(holder);
                           return &holder;
                       });
    }
    ~SlowPage() override { DeregisterChildren(); }
    AppTest::ProbeWidget later;
    VantorOrvo::ContentContainer holder;
};
} // namespace

TEST(PageFillingIn, APageSlowToBuildStillWaitsForTheCoresAnswersOnceItHasAskedForThem)
{
    // The page itself, or a part of it built later, takes longer to build than the answers may
    // take to come: the wait for them begins once the page is whole.
    struct Case
    {
        const char* what;
        int buildMs, partMs;
    };
    for (const auto& slow : {Case{"the page", MainView::kAnswerWaitMs + 60, 0},
                             Case{"a part built later", 0, MainView::kAnswerWaitMs + 60}})
    {
        SCOPED_TRACE(slow.what);
        PageViewOfBuilder probe{PageFactory::Builder(
            [&slow](PageId page, const VantorOrvoVmPath&, const VantorOrvo::PageContext& c)
            {
                BuiltPage built;
                if (page == ContentIdHelpers::ControlSetup)
                {
                    juce::Thread::sleep(slow.buildMs);
                    built.content = std::make_unique<SlowPage>(c.commsManager, slow.partMs);
                }
                else if (page != ContentIdHelpers::None)
                    built.content = std::make_unique<OneProbePage>(c.commsManager);
                return built;
            })};
        auto& comms = probe.comms;
        auto& view = *probe.view;
        ASSERT_TRUE(AppTest::PumpUntil(
            [&] { return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::Home; }));

        comms.awaitingFirstValues = true;
        view.GetPageValue() = ContentIdHelpers::ControlSetup;
        ASSERT_TRUE(AppTest::PumpUntil([&] { return view.IsBuildingPage(); }));
        // Asked for everything: the page's last subscription is out.
        const auto last = slow.partMs > 0 ? "DataRoot.Later.Value" : "DataRoot.Probe.Value";
        ASSERT_TRUE(AppTest::PumpUntil([&] { return comms.Subscribed().contains(last); }));
        TestMessagePump::RunFor(40);
        EXPECT_EQ(view.GetContentZone().GetCurrentPage(), ContentIdHelpers::Home)
            << "shown before the core could answer";
        comms.awaitingFirstValues = false;
        EXPECT_TRUE(AppTest::PumpUntil(
            [&] { return view.GetContentZone().GetCurrentPage() == ContentIdHelpers::ControlSetup; }));

        view.GetPageValue() = ContentIdHelpers::None;
        AppTest::PumpUntil([&] { return view.GetContentZone().GetContent() == nullptr; });
    }
}

TEST(PageFillingIn, APageAskedForAndLeftBeforeItIsShownIsNeverShownAndThePageBackOnScreenTakesInput)
{
    PageViewOfBuilder probe{PageFactory::Builder(&BuildOneProbePage)};
    auto& comms = probe.comms;
    auto& view = *probe.view;
    auto& zone = view.GetContentZone();
    ASSERT_TRUE(AppTest::PumpUntil([&] { return zone.GetCurrentPage() == ContentIdHelpers::Home; }));
    comms.awaitingFirstValues = true;
    view.GetPageValue() = ContentIdHelpers::ControlSetup;
    ASSERT_TRUE(AppTest::PumpUntil([&] { return view.IsBuildingPage(); }));
    view.GetPageValue() = ContentIdHelpers::Home;
    // The home page let go of what it shared when the switch began: it comes back built anew.
    comms.awaitingFirstValues = false;
    ASSERT_TRUE(AppTest::PumpUntil([&] { return !view.IsBuildingPage(); }));
    EXPECT_EQ(zone.GetCurrentPage(), ContentIdHelpers::Home);
    EXPECT_FALSE(zone.GetInputBlocker().IsBlocking());
    EXPECT_TRUE(AppTest::PumpUntil([&] { return view.GetRetiredPages().IsEmpty(); }))
        << "the page dropped goes";
    int probePages = 0;
    for (auto* child : zone.getChildren())
        probePages += dynamic_cast<OneProbePage*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(probePages, 1) << "the home page alone";

    view.GetPageValue() = ContentIdHelpers::None;
    AppTest::PumpUntil([&] { return zone.GetContent() == nullptr; });
}

TEST(PageFillingIn, ASurfacePageLeftHandsTheSharedKeyEditorToTheNextBeforeItGoes)
{
    PageViewOnWindow window;
    auto& comms = window.comms;
    auto& view = window.view;
    auto& root = window.root;
    const auto show = [&](PageId page) { return window.Show(page); };
    auto& keyEditor = window.keyEditor;

    ASSERT_TRUE(show(ContentIdHelpers::TalonLayerConfig));
    AppTest::Render(root);
    ASSERT_TRUE(AppTest::PumpUntil([&] { return !view->GetContentZone().GetContent()->IsFillingIn(); }));

    // The Talon page is deleted only after the Spire page has taken the editor over.
    ASSERT_TRUE(show(ContentIdHelpers::SpireLayerConfig));
    EXPECT_FALSE(view->GetRetiredPages().IsEmpty());
    AppTest::Render(root);
    ASSERT_TRUE(AppTest::PumpUntil([&] { return view->GetRetiredPages().IsEmpty(); }));

    EXPECT_EQ(keyEditor->m_view.GetPagePath().GetPath(), "DataRoot.SpirePage");
    EXPECT_TRUE(root.isParentOf(keyEditor.editor.get())) << "the Spire page's editor stays on the window";
    // Nothing of the Talon page or of the editor's time on it is left (the page view's own switch
    // of the Talon page's options panel lives on).
    for (const auto* below : {"DataRoot.TalonPage.LayerHeaders", "DataRoot.TalonPage.PredefinedShortcuts",
                              "DataRoot.TalonPage.SelectedLayerOption"})
        EXPECT_TRUE(Lines(comms.DescribeRegistrationsLeft(), below).isEmpty()) << below;
}

namespace
{
/** Home on screen with no picture of an earlier page kept decoded, so that every picture of the
    next page is decoded for it. */
void ShowHomeWithNothingKept(PageViewOnWindow& window)
{
    Vantor::KeptPictures::Clear();
    ASSERT_TRUE(window.Show(ContentIdHelpers::Home));
    AppTest::Render(window.root);
    AppTest::PumpUntil([&] { return window.view->GetRetiredPages().IsEmpty(); });
}

} // namespace

TEST(PageFillingIn, AnInterfaceMixerIsShownOnceThePoolHasDecodedItsPicturesAndItsFirstPaintDecodesNone)
{
    for (const auto page : {ContentIdHelpers::BrisaMixer, ContentIdHelpers::MistralMixer})
    {
        SCOPED_TRACE(page);
        PageViewOnWindow window;
        auto& zone = window.view->GetContentZone();
        ASSERT_NO_FATAL_FAILURE(ShowHomeWithNothingKept(window));
        OneBusyPicturer pool;

        const auto decodedBefore = StripPicture::CountDecodedOnMessageThread();
        window.view->GetPageValue() = page;
        AppTest::PumpUntil([] { return false; }, 600);
        EXPECT_NE(zone.GetCurrentPage(), page) << "not shown while its pictures wait for the pool";
        pool.Free();
        ASSERT_TRUE(AppTest::PumpUntil([&] { return zone.GetCurrentPage() == page; }));
        EXPECT_EQ(Vantor::PicturePool::Outstanding(), 0) << "shown once the pool has decoded its pictures";
        // Its knobs', faders' and meters' film strips are scaled to their drawn size already.
        std::vector<Vantor::DrawnSizeImages::Wanted> drawn;
        Vantor::DrawnSizeImages::GatherDrawnStrips(*zone.GetContent(), drawn);
        EXPECT_GT(drawn.size(), 50u);
        int notMade = 0;
        for (const auto& strip : drawn)
            notMade += Vantor::DrawnSizeImages::IsReady(strip) ? 0 : 1;
        EXPECT_EQ(notMade, 0) << "of " << drawn.size() << " strips drawn";
        AppTest::Render(window.root);
        EXPECT_EQ(StripPicture::CountDecodedOnMessageThread(), decodedBefore)
            << "neither building the page nor its first paint decoded a picture on the message thread";
    }
}

TEST(PageFillingIn, ThePluginMixerIsShownOnceThePoolHasDecodedItsPicturesAndItsFirstPaintDecodesNone)
{
    PageViewOnWindow window;
    auto& zone = window.view->GetContentZone();
    ASSERT_NO_FATAL_FAILURE(ShowHomeWithNothingKept(window));
    OneBusyPicturer pool;

    const auto decodedBefore = StripPicture::CountDecodedOnMessageThread();
    window.view->GetPageValue() = ContentIdHelpers::PluginMixer;
    AppTest::PumpUntil([] { return false; }, 600);
    EXPECT_NE(zone.GetCurrentPage(), ContentIdHelpers::PluginMixer)
        << "not shown while its pictures wait for the pool";
    pool.Free();
    ASSERT_TRUE(AppTest::PumpUntil([&] { return zone.GetCurrentPage() == ContentIdHelpers::PluginMixer; }));
    AppTest::Render(window.root);
    EXPECT_EQ(StripPicture::CountDecodedOnMessageThread(), decodedBefore)
        << "neither building the page (its composed pictures included) nor its first paint decoded a "
           "picture on the message thread";
}

namespace
{
/** A core that answers late, and in bursts: each path subscribed is answered once it has waited
    `delayMs`, the answers due handed over together every `burstMs` (as a busy core writes what it
    has gathered). The plug-in mixer has 24 slots whose strips cycle through the channel-strip
    kinds; every other path is answered with an empty body. What waits for an answer is what the
    manager's own table says, as with a real link. */
const juce::String kMixerPath{"DataRoot.PluginMixer"};

class LateCore : public RecordingCommsManager
{
public:
    LateCore() { m_bursts.startTimer(10); }
    ~LateCore() override { m_bursts.stopTimer(); }

    void SetPace(int delayMs, int burstMs)
    {
        m_delayMs = delayMs;
        m_bursts.startTimer(burstMs);
    }

    juce::int64 RegisterForNotifications(PacketListener* listener, const juce::String& fullPath) override
    {
        if (m_asked.insert(fullPath).second)
            m_due.push_back({fullPath, juce::Time::getMillisecondCounter() + (juce::uint32)m_delayMs});
        return RecordingCommsManager::RegisterForNotifications(listener, fullPath);
    }
    bool IsAwaitingFirstValues() const override { return CommsManager::IsAwaitingFirstValues(); }
    bool IsAwaitingFirstValuesOf(const std::function<bool(const PacketListener&)>& needed) const override
    {
        return CommsManager::IsAwaitingFirstValuesOf(needed);
    }

    static constexpr int kSlots = 24;

private:
    void AnswerWhatIsDue()
    {
        const auto now = juce::Time::getMillisecondCounter();
        std::vector<juce::String> due;
        while (!m_due.empty() && (juce::int32)(now - m_due.front().second) >= 0)
        {
            due.push_back(m_due.front().first);
            m_due.pop_front();
        }
        for (const auto& path : due)
            Answer(path);
    }

    void Answer(const juce::String& path)
    {
        static const juce::String slots = kMixerPath + ".NumChannelStripSlots";
        if (path == slots)
            return InjectInt(path, kSlots);
        if (path.startsWith(kMixerPath + ".ChannelStripSlot.") && path.endsWith(".PluginType.EnumValue"))
        {
            static const int kinds[] = {89, 104, 113, 120, 142, 151};
            const auto slot = path.fromFirstOccurrenceOf("ChannelStripSlot.", false, false).getIntValue();
            Vantor::ZelProperties::ZelProperty_AssignerRegularity message;
            message.set_m_value((Vantor::ZelProperties::AssignerRegularity)kinds[(slot - 1) % 6]);
            return Inject(path, message);
        }
        InjectBody(path, {});
    }

    struct Bursts : juce::Timer
    {
        explicit Bursts(LateCore& late) : core(late) {}
        void timerCallback() override { core.AnswerWhatIsDue(); }
        LateCore& core;
    };

    int m_delayMs = 0;
    Bursts m_bursts{*this};
    std::set<juce::String> m_asked;
    std::deque<std::pair<juce::String, juce::uint32>> m_due;
};

/** What the plug-in mixer's strip area shows in a frame: of the strips in view, how many show
    whole, how many in part (some of their three parts, not all), and how many places show
    neither a strip nor its outline. */
struct StripsInView
{
    int whole = 0, partial = 0, holes = 0, inView = 0;

    explicit StripsInView(const ChannelMixer& grid)
    {
        auto& viewport = const_cast<ChannelMixer&>(grid).GetMiddleViewport();
        const auto first = viewport.getViewPositionX() / ChannelStripSection::kStripWidth;
        const auto end = juce::jmin(LateCore::kSlots, (viewport.getViewPositionX() + viewport.getViewWidth() -
                                                       1) / ChannelStripSection::kStripWidth +
                                                          1);
        for (int s = first; s < end; ++s)
        {
            ++inView;
            const auto built = s < grid.GetBottomParts().size();
            const auto parts = !built ? 0
                                      : (int)grid.GetTopParts()[s]->isVisible() +
                                            (int)grid.GetMiddleParts()[s]->isVisible() +
                                            (int)grid.GetBottomParts()[s]->isVisible();
            const auto outline = grid.GetTopPlaceholders()[s]->isVisible() &&
                                 grid.GetMiddlePlaceholders()[s]->isVisible() &&
                                 grid.GetBottomPlaceholders()[s]->isVisible();
            whole += parts == 3 ? 1 : 0;
            partial += parts == 1 || parts == 2 ? 1 : 0;
            holes += parts == 0 && !outline ? 1 : 0;
        }
    }
};
} // namespace

TEST(PageFillingIn, ThePluginMixersStripsInViewShowWholeInItsFirstFrameOrAsOutlinesWhateverTheCoresPace)
{
    struct Pace
    {
        const char* what;
        int delayMs, burstMs;
        /** Whether the answers come within the page view's wait: then the first frame shows every
            strip in view whole. */
        bool withinTheWait;
    };
    for (const auto& pace :
         {Pace{"answers soon, in bursts", 30, 40, true}, Pace{"answers late, in bursts", 90, 60, true},
          Pace{"answers slower than the wait", MainView::kAnswerWaitMs + 250, 20, false}})
    {
        SCOPED_TRACE(pace.what);
        PageViewOnWindowWith<LateCore> window;
        auto& zone = window.view->GetContentZone();
        ASSERT_TRUE(window.Show(ContentIdHelpers::Home));
        AppTest::PumpUntil([&] { return window.view->GetRetiredPages().IsEmpty(); });
        window.comms.SetPace(pace.delayMs, pace.burstMs);

        window.view->GetPageValue() = ContentIdHelpers::PluginMixer;
        int frames = 0, partial = 0, holes = 0;
        std::optional<StripsInView> first;
        // Every frame from the page's first until every strip in view shows.
        ASSERT_TRUE(AppTest::PumpUntil(
            [&]
            {
                AppTest::Render(window.root);
                auto* page = dynamic_cast<Content::PluginMixer*>(zone.GetContent());
                if (page == nullptr)
                    return false;
                const StripsInView strips(*page->GetChannelMixer());
                if (!first.has_value())
                    first = strips;
                ++frames;
                partial += strips.partial;
                holes += strips.holes;
                return strips.inView > 0 && strips.whole == strips.inView;
            },
            20000));
        ASSERT_TRUE(first.has_value());
        EXPECT_GT(first->inView, 3);
        EXPECT_EQ(partial, 0) << "strips shown in part, over " << frames << " frames";
        EXPECT_EQ(holes, 0) << "places with neither a strip nor its outline, over " << frames << " frames";
        if (pace.withinTheWait)
        {
            EXPECT_EQ(first->whole, first->inView) << "the first frame shows every strip in view";
        }
    }
}
