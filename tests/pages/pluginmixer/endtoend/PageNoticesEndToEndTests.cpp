// The plug-in mixer page's notices against the real stand-in core over loopback: a DAW that runs
// into the 200-track limit a while after the page first looks, answered by the page's alert whose
// OK clears the limit at the core, and a plug-in mismatch text that arrives later and shows in
// the page's banner. The core runs its studio time five times as fast.
#include "BoolLeafWatcher.h"
#include "ChannelMixer.h"
#include "LoopbackCoreTest.h"
#include "PluginMismatchPanel.h"
#include "PluginMixerContent.h"
#include "RecordingMessageBoxes.h"
#include "TestPageContext.h"

namespace
{
using namespace LoopbackCore;

constexpr int kTimeScale = 5;

class PageNoticesEndToEnd : public LoopbackCoreTest
{
protected:
    ~PageNoticesEndToEnd() override
    {
        if (m_page != nullptr)
            m_page->DeregisterChildren();
        m_page.reset();
    }

    /** Starts the core on a variant of the studio, then builds the page as the page view does
        once authorised; gives the real time at which the page was built. */
    juce::uint32 Open(const juce::String& dataFile)
    {
        Connect({"--data", juce::File(VANTOR_STUDIO_DATA_DIR).getChildFile(dataFile).getFullPathName(),
                 "--time-scale", juce::String(kTimeScale)});
        if (HasFatalFailure())
            return 0;
        auto context = TestPageContext::Make(m_comms);
        context.messageBoxes = &m_boxes;
        ChannelMixer::Settings settings;
        settings.displayUserArea = juce::Rectangle<int>(0, 0, 1920, 1080);
        const auto opened = juce::Time::getMillisecondCounter();
        m_page = std::make_unique<Content::PluginMixer>(
            "DataRoot", context, std::make_unique<ChannelMixer>("DataRoot", context, settings));
        m_page->setSize(1272, 810);
        m_page->RegisterChildren();
        return opened;
    }

    /** Real milliseconds that `studioMs` of the core's time take. */
    static juce::uint32 RealMs(int studioMs) { return (juce::uint32)(studioMs / kTimeScale); }

    RecordingMessageBoxes m_boxes;
    std::unique_ptr<Content::PluginMixer> m_page;
};
} // namespace

TEST_F(PageNoticesEndToEnd, TheTrackLimitComesFiveSecondsInAndTheAlertsOkClearsIt)
{
    const auto opened = Open("StudioTrackLimitReached.json");
    ASSERT_FALSE(HasFatalFailure());
    const auto limit = kMixer + ".LogicProBridgeOscTrackLimitReached.BoolLedState";
    BoolLeafWatcher watcher(m_comms, limit);

    ASSERT_TRUE(PumpUntil([&] { return !m_boxes.m_shown.empty(); })) << m_core.ReadLog();
    EXPECT_GE(juce::Time::getMillisecondCounter() - opened, RealMs(5000))
        << "the limit counts its time from the page's first look";
    EXPECT_EQ(m_boxes.m_shown[0].box.title, "Logic Pro Integration - 200 Track Limit Reached");
    ASSERT_TRUE(PumpUntil([&] { return watcher.m_received > 0 && watcher.m_value; }));

    ASSERT_TRUE(m_boxes.Answer(true));
    ASSERT_TRUE(PumpUntil([&] { return !watcher.m_value; })) << "OK clears the limit\n" << m_core.ReadLog();
    EXPECT_EQ(m_boxes.m_shown.size(), 1u) << "one alert for the one time the limit was reached";
}

TEST_F(PageNoticesEndToEnd, TheMismatchTextComesThreeSecondsInAndTheBannerShowsIt)
{
    const auto opened = Open("StudioPluginTypesMismatched.json");
    ASSERT_FALSE(HasFatalFailure());
    auto& banner = *m_page->GetMismatchPanel();

    ASSERT_TRUE(PumpUntil([&] { return banner.isVisible(); })) << m_core.ReadLog();
    EXPECT_GE(juce::Time::getMillisecondCounter() - opened, RealMs(3000))
        << "the text counts its time from the page's first look";
    EXPECT_EQ(banner.GetLabel().getText(),
              "PLUG-IN MISMATCH - Tracks 3 and 7 use an older channel strip version");
    EXPECT_EQ(m_page->GetStripArea().getY(), banner.GetPreferredHeight()) << "the strips make room for it";
    EXPECT_TRUE(m_boxes.m_shown.empty());
}
