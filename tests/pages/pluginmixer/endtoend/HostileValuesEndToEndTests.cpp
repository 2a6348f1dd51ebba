// The plug-in mixer page against values no studio sends, put on the link by a relay between the
// stand-in core and the client: page ranges, counts, indices and texts at the limits of their
// types, negative, a billion and (for texts) as long as a frame may be. Each is bounded before it
// sizes anything: the page takes it within generous time and memory, the run log gets one line
// naming the path, the value and what is used instead, and the sane value that follows shows.

#include "BusCompPanel.h"
#include "CentreSectionPanel.h"
#include "ChannelBottom.h"
#include "ChannelMeterExpanded.h"
#include "ChannelMixer.h"
#include "ChannelTop.h"
#include "ConnectivityTestHelpers.h"
#include "CoreProcess.h"
#include "CoreRelay.h"
#include "ManualDisplayRefresh.h"
#include "MeterDataDistributor.h"
#include "MeterPluginPanel.h"
#include "PluginMixerContent.h"
#include "TestPageContext.h"
#include "TileBanksIndicator.h"
#include "TrackLabelComponent.h"
#include "VantorTargetHash.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace HostileValuesEndToEnd
{
const juce::String kMixer{"DataRoot.PluginMixer"};
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
// The longest text a frame may carry: the link refuses frames over 1 MiB.
constexpr int kLongestText = 1024 * 1024 - 64;

/** The test program's resident memory, in kilobytes. */
juce::int64 ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (juce::String(line).startsWith("VmRSS:"))
            return juce::String(line).fromFirstOccurrenceOf(":", false, false).trim().getLargeIntValue();
    return -1;
}

int FreeTcpPort()
{
    juce::StreamingSocket probe;
    probe.createListener(0, "127.0.0.1");
    return probe.getBoundPort();
}

std::string IntBody(int value)
{
    return ConnectivityTest::Int32Body(value);
}

std::string TextBody(int length)
{
    return ConnectivityTest::StringBody(std::string((size_t)length, 'W'));
}

std::string ListBody(const juce::StringArray& items)
{
    Vantor::ZelProperties::ZelPropertyStringArray message;
    for (const auto& item : items)
        message.add_m_value(item.toStdString());
    return message.SerializeAsString();
}

/** A list of `count` short names, nearly as long as a frame allows. */
std::string ListBody(int count)
{
    juce::StringArray items;
    for (int i = 0; i < count; ++i)
        items.add("ab");
    return ListBody(items);
}

/** One leaf, the values no studio sends it, the sane value sent after each, how the page shows
    that sane value, and what the log line about a hostile value names. */
struct LeafCase
{
    juce::String leaf;                                         // below the mixer's path
    std::vector<std::pair<juce::String, std::string>> hostile; // what the line reports, the body
    std::string sane;
    juce::String instead; // what the line says is used instead
    std::function<bool(Content::PluginMixer&)> showsSane;
};

struct KindCase
{
    const char* kind;
    std::vector<LeafCase> leaves;
};

VantorCommsNumberedPageControl& PageSelector(Content::PluginMixer& page)
{
    return page.GetCentreSection().GetBusCompPanel().GetPageSelector();
}

bool ShowsPagesOneToThree(Content::PluginMixer& page)
{
    auto& selector = PageSelector(page);
    return selector.m_firstPage == 1 && selector.m_lastPage == 3 && selector.m_pageAreas.size() == 3;
}

TrackLabelComponent& FirstTrackLabel(Content::PluginMixer& page)
{
    using Section = ChannelStripExpandableSectionsManager::Section;
    return dynamic_cast<TrackLabelComponent&>(
        *page.GetChannelMixer()->GetBottomParts()[0]->GetSections().Find(Section::Track)->GetMinimised());
}

CollapsedPluginList& FirstPluginList(Content::PluginMixer& page)
{
    using Section = ChannelStripExpandableSectionsManager::Section;
    return dynamic_cast<ChannelMeterExpanded&>(
               *page.GetChannelMixer()->GetTopParts()[0]->GetSections().Find(Section::Meters)->GetExpanded())
        .GetPluginList();
}

const KindCase kKinds[] = {
    {"range",
     {{"BusCompPage.MaxVal",
       {{"pages 1 to 2147483647", IntBody(kIntMax)}, {"pages 1 to 1000000000", IntBody(1000000000)}},
       IntBody(3),
       "the page selector shows pages 1 to 1000",
       ShowsPagesOneToThree},
      {"BusCompPage.MinVal",
       {{"pages -2147483648 to 3", IntBody(kIntMin)}, {"pages -1000000000 to 3", IntBody(-1000000000)}},
       IntBody(1),
       "the page selector shows pages -996 to 3",
       ShowsPagesOneToThree}}},
    {"count",
     {{"NumMeterPluginThumbnailSlots",
       {{"2147483647 meter plug-in instances", IntBody(kIntMax)},
        {"1000000000 meter plug-in instances", IntBody(1000000000)},
        {"-1 meter plug-in instances", IntBody(-1)},
        {"-2147483648 meter plug-in instances", IntBody(kIntMin)}},
       IntBody(4),
       "the panel uses",
       [](Content::PluginMixer& page)
       {
           auto* panel = dynamic_cast<MeterPluginPanel*>(page.GetCentreSection().GetMeterPluginPanel());
           return panel != nullptr && panel->GetNumSelectorButtons() == 4;
       }},
      {"ChannelStripSlot.1.CollapsedTrackPluginsList.DisplayStringsList",
       {{"250000 items", ListBody(250000)}},
       ListBody(juce::StringArray{"EQ", "Comp"}),
       "the list keeps the first 100",
       [](Content::PluginMixer& page) {
           return FirstPluginList(page).GetDisplayStrings() == juce::StringArray{"EQ", "Comp"};
       }}}},
    {"index",
     {{"VisiblePluginStripsStartIndex.IntValue",
       {{"2147483647", IntBody(kIntMax)},
        {"-2147483648", IntBody(kIntMin)},
        {"1000000000", IntBody(1000000000)}},
       IntBody(8),
       "the bank indicator draws only what falls on its row",
       [](Content::PluginMixer& page)
       {
           const auto& grid = *page.GetChannelMixer();
           return grid.GetBankIndicator().GetBankArea().getX() == 8 * grid.GetStripWidth();
       }}}},
    {"text",
     {{"ChannelStripSlot.1.HostTrackName.StringDisplay",
       {{"a text of 16000 bytes", TextBody(16000)},
        {"a text of " + juce::String(kLongestText) + " bytes", TextBody(kLongestText)}},
       ConnectivityTest::StringBody("Vox"),
       "the client lays out its first 1000 characters",
       [](Content::PluginMixer& page) { return FirstTrackLabel(page).GetShownName() == "Vox"; }}}},
};

void PrintTo(const KindCase& kind, std::ostream* out)
{
    *out << kind.kind;
}

class HostileValues : public ::testing::TestWithParam<KindCase>
{
protected:
    HostileValues() : m_comms(MakeSettings(m_meterPort)) { m_comms.SetExpectedVersion(1, 0); }

    ~HostileValues() override
    {
        if (m_page != nullptr)
            m_page->DeregisterChildren();
        m_page.reset();
        MeterDataDistributor::deleteInstance();
        m_relay.reset();
    }

    static CommsManager::Settings MakeSettings(int meterPort)
    {
        CommsManager::Settings settings;
        settings.meterPort = meterPort;
        settings.shutDownProtobufLibrary = false;
        return settings;
    }

    static bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000)
    {
        return TestMessagePump::RunUntil(done, timeoutMs);
    }

    /** Starts the core, links the client to it through the relay and builds the page once the
        grid holds every strip with its track name. */
    void Open()
    {
        MeterDataDistributor::CreateInstance(m_comms);
        ASSERT_TRUE(m_core.Start({"--port", juce::String(m_corePort), "--announce-port",
                                  juce::String(ConnectivityTest::FreeUdpPort()), "--meter-port",
                                  juce::String(m_meterPort), "--project-loaded", "--still-meters"}));
        m_relay = std::make_unique<CoreRelay>(m_corePort);

        m_comms.BeginConnectAttempt();
        auto connection = std::make_unique<TCPClientConnection>(m_comms);
        ASSERT_TRUE(connection->connectToSocket("127.0.0.1", m_relay->GetPort(), 1000));
        m_comms.AdoptConnection(std::move(connection));
        m_comms.SendClientCapabilities(1);
        ASSERT_TRUE(PumpUntil([this] { return m_comms.GetClientId() != 0; })) << m_core.ReadLog();

        ChannelMixer::Settings settings;
        settings.displayUserArea = juce::Rectangle<int>(0, 0, 1920, 1080);
        settings.displayRefresh = &m_refresh;
        const auto context = TestPageContext::Make(m_comms);
        m_page = std::make_unique<Content::PluginMixer>(
            "DataRoot", context, std::make_unique<ChannelMixer>("DataRoot", context, settings));
        m_page->setSize(1272, 810);
        m_page->setVisible(true);
        m_page->RegisterChildren();
        ASSERT_TRUE(PumpUntil(
            [this]
            {
                return !m_page->IsBuildingStrips() &&
                       m_page->GetChannelMixer()->GetBottomParts().size() == 24 &&
                       FirstTrackLabel(*m_page).GetShownName().isNotEmpty();
            }))
            << m_core.ReadLog();
    }

    /** Sends a value of `leaf` to the client as the core would, but through the relay alone. */
    void SendAsCore(const juce::String& leaf, const std::string& body)
    {
        ASSERT_TRUE(m_relay->SendToClient(
            ConnectivityTest::PacketBytes(PayloadValueChanged, VantorTargetHash(kMixer + "." + leaf), body, 1,
                                          0, 16, m_comms.GetClientId())));
    }

    int BoundLines() const { return m_log.Count("The core reported"); }

    ConnectivityTest::CapturingLogger m_log;
    const int m_meterPort = ConnectivityTest::FreeUdpPort();
    const int m_corePort = FreeTcpPort();
    CoreProcess m_core;
    VantorOrvoCommsManager m_comms;
    std::unique_ptr<CoreRelay> m_relay;
    ManualDisplayRefresh m_refresh;
    std::unique_ptr<Content::PluginMixer> m_page;
};

TEST_P(HostileValues, AreBoundedWithOneLineAndTheNextSaneValueShows)
{
    Open();
    if (HasFatalFailure())
        return;

    const auto before = ResidentKilobytes();
    for (const auto& leaf : GetParam().leaves)
    {
        const auto path = kMixer + "." + leaf.leaf;
        for (const auto& [reported, body] : leaf.hostile)
        {
            SCOPED_TRACE(path + " = " + reported);
            const auto lines = BoundLines();
            const auto resident = ResidentKilobytes();
            const auto start = juce::Time::getMillisecondCounterHiRes();

            SendAsCore(leaf.leaf, body);
            SendAsCore(leaf.leaf, leaf.sane);
            ASSERT_TRUE(PumpUntil([&] { return BoundLines() > lines && leaf.showsSane(*m_page); }))
                << m_log.Lines().joinIntoString("\n");

            // Safety nets against a hang or a blow-up, not measures of speed.
            EXPECT_LT(juce::Time::getMillisecondCounterHiRes() - start, 1000.0);
            EXPECT_LT(ResidentKilobytes() - resident, 100 * 1024);
            EXPECT_TRUE(m_comms.HasActiveConnection());

            const auto found = m_log.Matching("The core reported");
            ASSERT_EQ(found.size(), lines + 1);
            const auto& line = found[lines];
            EXPECT_TRUE(line.contains("The core reported " + reported + " for " + path + "; ")) << line;
            EXPECT_TRUE(line.contains(leaf.instead)) << line;
        }
    }

    // Nothing is held once the sane values are back.
    EXPECT_LT(ResidentKilobytes() - before, 50 * 1024);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, HostileValues, ::testing::ValuesIn(kKinds),
                         [](const auto& kind) { return juce::String(kind.param.kind).toStdString(); });
} // namespace HostileValuesEndToEnd

namespace HostileValuesEndToEnd
{
/** Ranges of a length the page takes as it stands, but at the ends of the integers. */
class PageRangesAtTheLimits : public HostileValues
{
};

TEST_F(PageRangesAtTheLimits, AreShownWhileTheLinkStaysUp)
{
    Open();
    if (HasFatalFailure())
        return;

    struct Case
    {
        int first, last, selected;
        int pages;
    };
    const Case cases[] = {
        {kIntMax - 7, kIntMax, kIntMax, 8},
        {kIntMax, kIntMax, kIntMax, 1},
        {kIntMin, kIntMin + 5, kIntMin, 6},
        {kIntMin, kIntMin, kIntMin, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.first) + " to " + juce::String(c.last));
        // Through pages 1 to 3 each time, so that no step in between is a range of every integer.
        SendAsCore("BusCompPage.MinVal", IntBody(1));
        SendAsCore("BusCompPage.MaxVal", IntBody(3));
        SendAsCore("BusCompPage.IntValue", IntBody(1));
        ASSERT_TRUE(PumpUntil([&] { return ShowsPagesOneToThree(*m_page); }));

        if (c.first > 3)
        {
            SendAsCore("BusCompPage.MaxVal", IntBody(c.last));
            SendAsCore("BusCompPage.MinVal", IntBody(c.first));
        }
        else
        {
            SendAsCore("BusCompPage.MinVal", IntBody(c.first));
            SendAsCore("BusCompPage.MaxVal", IntBody(c.last));
        }
        SendAsCore("BusCompPage.IntValue", IntBody(c.selected));
        auto& selector = PageSelector(*m_page);
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                return selector.m_firstPage == c.first && selector.m_lastPage == c.last &&
                       (int)selector.m_selectedPage.getValue() == c.selected;
            }))
            << m_log.Lines().joinIntoString("\n");
        EXPECT_EQ(selector.m_pageAreas.size(), c.pages);
        EXPECT_EQ(selector.isEnabled(), c.pages > 1);
        selector.repaint();
        TestMessagePump::RunPending();

        // The message thread runs on: the heartbeats keep the link up past the core's 5 s.
        EXPECT_TRUE(m_comms.HasActiveConnection());
    }
    const auto start = juce::Time::getMillisecondCounter();
    TestMessagePump::RunUntil([] { return false; }, 6000);
    EXPECT_GE(juce::Time::getMillisecondCounter() - start, 5000u);
    EXPECT_TRUE(m_comms.HasActiveConnection()) << m_core.ReadLog();
}
} // namespace HostileValuesEndToEnd
