// A page shows at once and fills in on later messages: what its first frame needs is built with the
// page, the rest arrives a part a message, subscribing as it comes, and what else waits on the
// message thread (the connection's heartbeat, the window's frames) goes between the parts.

#include "AIMSettingsPanel.h"
#include "AIMStripContainer.h"
#include "AppTestHelpers.h"
#include "AudioInterfaceMixerContent.h"
#include "CentreSectionPanel.h"
#include "ChannelMixer.h"
#include "ConnectivityTestHelpers.h"
#include "HomeContent.h"
#include "LayerConfigContent.h"
#include "LayerConfigPanel.h"
#include "LayerConfigTabsContainer.h"
#include "MainView.h"
#include "PluginMixerContent.h"
#include "RecordingCommsManager.h"
#include "TestKeyEditor.h"
#include "TestPageContext.h"
#include "TransportPanel.h"

#include <gtest/gtest.h>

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
struct PageViewOnWindow
{
    PageViewOnWindow()
    {
        root.setSize(1920, 1080);
        context.popoverParent = &root;
        view = std::make_unique<MainView>(context);
        root.addAndMakeVisible(*view);
        view->setBounds(root.getLocalBounds());
    }

    ~PageViewOnWindow()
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

    RecordingCommsManager comms;
    TestKeyEditor keyEditor{comms};
    juce::Component root;
    VantorOrvo::PageContext context = keyEditor.Lend(TestPageContext::Make(comms));
    std::unique_ptr<MainView> view;
};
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
    EXPECT_EQ(page.PartsBuilt(), 0) << "the parts wait for the page's first frame";

    // After the frame, a message queued behind the page's (the core's answer, the window's next
    // frame) comes after the first part and before the second.
    page.OnFramePainted();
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
// Each family of pages as the page view builds it: at the end of the message that builds it, what
// the first frame shows is there and the rest is not; that comes on later messages, each part
// subscribing its paths as it comes.

namespace
{
struct Family
{
    const char* name;
    PageId page;
    /** What the page's first frame shows is built. */
    std::function<bool(PageContentContainer&)> firstFrameBuilt;
    /** The parts built later that are there (none for a page built whole). */
    std::function<int(PageContentContainer&)> laterParts;
    int allLaterParts;
    /** A path that only a part built later subscribes. */
    juce::String laterPath;
    /** What the core answers that the page needs to grow (the plug-in mixer's slot count). */
    std::function<void(RecordingCommsManager&)> answer = {};
};

int InputStrips(PageContentContainer& content)
{
    auto& strips = dynamic_cast<AudioInterfaceMixerContent&>(content).GetStripContainer();
    int count = 0;
    for (int group = 0; group < AIMStripContainer::kNumGroups; ++group)
        count += strips.GetGroup(group).size();
    return count;
}

bool AudioInterfaceFirstFrame(PageContentContainer& content)
{
    auto& page = dynamic_cast<AudioInterfaceMixerContent&>(content);
    return !page.GetBusStrips().isEmpty() && page.isParentOf(&page.GetSettingsPanel());
}

bool SurfaceFirstFrame(PageContentContainer& content)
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
        {"Talon", ContentIdHelpers::TalonLayerConfig, SurfaceFirstFrame, SurfacePanels, 1,
         "DataRoot.TalonPage.SelectedLayerOption.EnumValue"},
        {"Spire", ContentIdHelpers::SpireLayerConfig, SurfaceFirstFrame, SurfacePanels, 1,
         "DataRoot.SpirePage.SelectedLayerOption.EnumValue"},
        {"plug-in mixer", ContentIdHelpers::PluginMixer,
         [](PageContentContainer& c)
         {
             auto& page = dynamic_cast<Content::PluginMixer&>(c);
             return page.GetChannelMixer() != nullptr && page.GetTransportPanel() != nullptr &&
                    page.isParentOf(&page.GetCentreSection());
         },
         [](PageContentContainer& c)
         { return dynamic_cast<Content::PluginMixer&>(c).GetChannelMixer()->GetMiddleParts().size(); },
         3, "DataRoot.PluginMixer.ChannelStripSlot.3.",
         [](RecordingCommsManager& comms)
         { comms.InjectInt("DataRoot.PluginMixer.NumChannelStripSlots", 3); }},
        {"Brisa", ContentIdHelpers::BrisaMixer, AudioInterfaceFirstFrame, InputStrips, 21,
         "DataRoot.BrisaPage." +
             AIMGUIConstants::GetVmPathForStrip(AIMGUIConstants::Brisa, AIMGUIConstants::PlaybackReturn, 7) +
             "."},
        {"Mistral", ContentIdHelpers::MistralMixer, AudioInterfaceFirstFrame, InputStrips, 35,
         "DataRoot.MistralPage." +
             AIMGUIConstants::GetVmPathForStrip(AIMGUIConstants::Mistral, AIMGUIConstants::PlaybackReturn,
                                                7) +
             "."},
    };
    return families;
}
} // namespace

TEST(PageFillingIn, AFirstFrameHoldsWhatItShowsAndTheRestArrivesOnLaterMessages)
{
    for (const auto& family : Families())
    {
        SCOPED_TRACE(family.name);
        PageViewOnWindow window;
        auto& comms = window.comms;
        auto& view = window.view;
        auto& root = window.root;
        // Entered from another page, as the page menu enters it.
        const auto from =
            family.page == ContentIdHelpers::Home ? ContentIdHelpers::ControlSetup : ContentIdHelpers::Home;
        const auto show = [&](PageId page) { return window.Show(page); };
        ASSERT_TRUE(show(from));
        AppTest::Render(root);
        AppTest::PumpUntil([&] { return view->GetRetiredPages().IsEmpty(); });

        // The message that builds the page, and the core's first answers.
        ASSERT_TRUE(show(family.page));
        if (family.answer)
            family.answer(comms);
        auto& content = *view->GetContentZone().GetContent();
        EXPECT_TRUE(family.firstFrameBuilt(content));
        EXPECT_EQ(family.laterParts(content), 0) << "nothing built later holds the first frame";
        EXPECT_FALSE(view->GetRetiredPages().IsEmpty()) << "nor does the page left";

        AppTest::Render(root); // the first frame
        if (family.allLaterParts == 0)
        {
            EXPECT_FALSE(content.IsFillingIn()) << "the page is built whole";
        }
        else
        {
            EXPECT_TRUE(Lines(comms.Subscribed(), family.laterPath).isEmpty());
            int builtByTheNextMessage = -1;
            juce::MessageManager::callAsync([&] { builtByTheNextMessage = family.laterParts(content); });
            EXPECT_TRUE(
                AppTest::PumpUntil([&] { return family.laterParts(content) == family.allLaterParts; }));
            EXPECT_LE(builtByTheNextMessage, 1) << "a part a message";
            EXPECT_FALSE(Lines(comms.Subscribed(), family.laterPath).isEmpty())
                << "the later parts subscribe as they come";
        }
        EXPECT_TRUE(AppTest::PumpUntil([&] { return view->GetRetiredPages().IsEmpty(); }));
    }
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
