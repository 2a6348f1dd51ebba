// The plug-in mixer page's strip grid against the real stand-in core over loopback:
// the core loading its project slot by slot and the page building a strip per tick,
// the sidebar's expand buttons restacking every strip and placeholder through the
// core's answer, a dropped strip reordered by the core, and the surfaces' scroll
// commands reaching the grid.

#include "ChannelBottom.h"
#include "ChannelMiddle.h"
#include "ChannelMiddleEmpty.h"
#include "ChannelMixer.h"
#include "ChannelTop.h"
#include "GridSidebars.h"
#include "LoopbackCoreTest.h"
#include "PluginMixerContent.h"
#include "TestPageContext.h"
#include "VantorOrvoBaseWidget.h"

#include <algorithm>
#include <set>
#include <vector>

namespace
{
using namespace LoopbackCore;

/** Every slot count the client hears, in order (the page's subscription came first, so this
    listener is served the count the page last heard, then every later one). */
class SlotCountWatcher : public PacketListener
{
public:
    explicit SlotCountWatcher(CommsManager& comms) : m_comms(comms)
    {
        m_id = m_comms.RegisterForNotifications(this, kMixer + ".NumChannelStripSlots");
    }
    ~SlotCountWatcher() override { m_comms.UnregisterForNotifications(this); }

    void ProcessPayload(const TargetedPayload& payload) override
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (payload.m_targetId == m_id && VantorOrvoBaseWidget::ParsePayloadBody(payload, message) &&
            (m_values.empty() || m_values.back() != message.m_value()))
            m_values.push_back(message.m_value());
    }

    std::vector<int> m_values;

private:
    CommsManager& m_comms;
    juce::int64 m_id = 0;
};

class GridEndToEnd : public LoopbackCoreTest
{
protected:
    ~GridEndToEnd() override
    {
        if (m_page != nullptr)
            m_page->DeregisterChildren();
        m_page.reset();
    }

    /** Connects, then builds the page as the page view does once authorised. */
    void Open(const juce::StringArray& coreArguments = {})
    {
        Connect(coreArguments);
        if (HasFatalFailure())
            return;
        ChannelMixer::Settings settings;
        settings.displayUserArea = juce::Rectangle<int>(0, 0, 1920, 1080);
        const auto context = TestPageContext::Make(m_comms);
        m_page = std::make_unique<Content::PluginMixer>(
            "DataRoot", context, std::make_unique<ChannelMixer>("DataRoot", context, settings));
        m_page->setSize(1272, 810);
        m_page->RegisterChildren();
    }

    ChannelMixer& Grid() const { return *m_page->GetChannelMixer(); }
    int Built() const { return Grid().GetMiddleParts().size(); }

    /** Waits until `count` strips are built and every one of them knows its kind. */
    bool WaitForStrips(int count)
    {
        return PumpUntil(
            [&]
            {
                if (Built() < count)
                    return false;
                for (auto* part : Grid().GetMiddleParts())
                    if ((int)part->GetPluginType() == 0)
                        return false;
                return true;
            });
    }

    std::unique_ptr<Content::PluginMixer> m_page;
};

TEST_F(GridEndToEnd, TheLoadingProjectGrowsTheGridAStripATime)
{
    Open();
    SlotCountWatcher counts(m_comms);
    int mostBuiltAhead = 0;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            mostBuiltAhead = std::max(mostBuiltAhead, Built() - Grid().GetSlotCount());
            return Built() == 24 && !m_page->IsBuildingStrips();
        }))
        << m_core.ReadLog();
    // The core publishes its slots a bank at a time; the page never builds ahead of them.
    EXPECT_EQ(counts.m_values, std::vector<int>({8, 16, 24}));
    EXPECT_LE(mostBuiltAhead, 0);
    ASSERT_TRUE(WaitForStrips(24));
    EXPECT_TRUE(Grid().GetMiddleParts()[23]->isVisible());
    EXPECT_FALSE(Grid().GetMiddlePlaceholders()[23]->isVisible());
    EXPECT_TRUE(Grid().GetMiddlePlaceholders()[24]->isVisible());
}

TEST_F(GridEndToEnd, TheSidebarsExpandButtonRestacksStripsAndPlaceholdersOnTheCoresAnswer)
{
    Open({"--project-loaded"});
    ASSERT_TRUE(WaitForStrips(24)) << m_core.ReadLog();
    auto* strip = Grid().GetMiddleParts()[3];
    const auto collapsed = strip->GetStackHeight();
    ASSERT_EQ(Grid().GetMiddlePlaceholders()[30]->GetStackHeight(), collapsed);

    Grid()
        .GetMiddleSidebar()
        .GetExpandButton(ChannelStripExpandableSectionsManager::Input)
        .SendPressReleaseComms();
    ASSERT_TRUE(PumpUntil([&] { return strip->GetStackHeight() == collapsed - 28 + 113; }))
        << m_core.ReadLog();
    EXPECT_EQ(Grid().GetMiddlePlaceholders()[30]->GetStackHeight(), collapsed - 28 + 113);
}

TEST_F(GridEndToEnd, ADroppedStripIsMovedByTheCore)
{
    Open({"--project-loaded"});
    ASSERT_TRUE(WaitForStrips(24)) << m_core.ReadLog();
    ASSERT_TRUE(PumpUntil([&] { return Grid().IsStripDragValid(); }));
    std::vector<int> kinds;
    for (auto* part : Grid().GetMiddleParts())
        kinds.push_back((int)part->GetPluginType());

    // Slot index 4 dropped onto slot index 1: the core shifts 1..3 right.
    Grid().SetDragSourceIndex(4);
    Grid().SetStripDragInProgress(true);
    auto& viewport = Grid().GetBottomViewport();
    const juce::Point<float> at(107.0f + 50.0f + (float)viewport.getX(), 10.0f);
    const auto now = juce::Time::getCurrentTime();
    Grid().mouseUp(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, {},
                                    juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &Grid(),
                                    &Grid(), now, at, now, 1, false));

    auto expected = kinds;
    std::rotate(expected.begin() + 1, expected.begin() + 4, expected.begin() + 5);
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            for (size_t i = 0; i < expected.size(); ++i)
                if ((int)Grid().GetMiddleParts()[(int)i]->GetPluginType() != expected[i])
                    return false;
            return true;
        }))
        << m_core.ReadLog();
}

TEST_F(GridEndToEnd, TheSurfacesScrollTheGrid)
{
    Open({"--project-loaded"});
    ASSERT_TRUE(WaitForStrips(24)) << m_core.ReadLog();
    auto& middle = Grid().GetMiddleViewport();
    ASSERT_EQ(middle.getViewPositionX(), 0);

    ASSERT_TRUE(m_core.Instruct("page-command DataRoot.PluginMixer.ScrollRight.Press"));
    ASSERT_TRUE(PumpUntil([&] { return middle.getViewPositionX() == 107; })) << m_core.ReadLog();
    ASSERT_TRUE(m_core.Instruct("page-command DataRoot.PluginMixer.ScrollRight.Release"));
    ASSERT_TRUE(PumpUntil([&] { return !Grid().IsScrollTimerRunning(); }));
    const auto stopped = middle.getViewPositionX();
    PumpUntil([] { return false; }, 700);
    EXPECT_EQ(middle.getViewPositionX(), stopped);
}

TEST_F(GridEndToEnd, WithoutDawExtensionsTheSendsRowAndItsButtonGo)
{
    Open(
        {"--project-loaded", "--data", juce::String(VANTOR_STUDIO_DATA_DIR) + "/StudioNoDawExtensions.json"});
    ASSERT_TRUE(WaitForStrips(24)) << m_core.ReadLog();
    PumpUntil([] { return false; }, 300);
    EXPECT_FALSE(Grid().GetSectionsManager().GetVisible(ChannelStripExpandableSectionsManager::Sends));
    EXPECT_FALSE(
        Grid().GetMiddleSidebar().GetExpandButton(ChannelStripExpandableSectionsManager::Sends).isVisible());
}
} // namespace
