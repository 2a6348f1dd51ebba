// Every page hands the comms manager of its context on to what it builds, the parts it builds for
// the core's unit and strip counts included: built on a manager of its own, no widget of any page
// falls back to the process-wide manager. (The recording manager fails any test in which a widget
// does; this builds every page, so that none escapes for want of a test of its own.)
#include "CommsManagerFallbacks.h"
#include "PageFactory.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
using ContentIdHelpers::PageId;

class PageCommsManager : public ::testing::TestWithParam<PageId>
{
protected:
    RecordingCommsManager m_comms;
    juce::Value m_status{juce::var(VantorOrvo::Authorised)};
};

TEST_P(PageCommsManager, NoWidgetFallsBackToTheProcessWideManager)
{
    const auto before = CommsManagerFallbacks::Count();
    auto page = PageFactory::Build(GetParam(), VantorOrvoVmPath("DataRoot"),
                                   TestPageContext::Make(m_comms, m_status));
    ASSERT_NE(page.content, nullptr);
    page.content->setBounds(0, 0, 1100, 810);
    page.content->RegisterChildren();
    if (page.optionsPanel != nullptr)
        page.optionsPanel->RegisterChildren();
    for (const auto* count : {"DataRoot.HomePage.NumTalonDevices", "DataRoot.HomePage.NumSpireDevices",
                              "DataRoot.PluginMixer.NumChannelStripSlots"})
        m_comms.InjectInt(count, 4);
    // Long enough for the parts a page builds on later ticks (the mixer's strips, one a tick).
    TestMessagePump::RunFor(300);

    EXPECT_EQ(CommsManagerFallbacks::Count(), before);

    if (page.optionsPanel != nullptr)
        page.optionsPanel->DeregisterChildren();
    page.content->DeregisterChildren();
}

INSTANTIATE_TEST_SUITE_P(EveryPage, PageCommsManager,
                         ::testing::Values(ContentIdHelpers::Home, ContentIdHelpers::ControlSetup,
                                           ContentIdHelpers::TalonLayerConfig,
                                           ContentIdHelpers::SpireLayerConfig, ContentIdHelpers::PluginMixer,
                                           ContentIdHelpers::BrisaMixer, ContentIdHelpers::MistralMixer));
} // namespace
