// The control setup page against the real stand-in core, over loopback, with the client's own
// connection code: changes made on the page are kept by the core, so a page built afresh (as the
// page view does on every page switch) shows them again.
#include "ControlSetupContent.h"
#include "CoreProcess.h"
#include "LoopbackConnection.h"
#include "TestMessagePump.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VantorOrvoUDPBroadcastListener.h"

#include <gtest/gtest.h>

namespace
{
using namespace LoopbackConnection;

constexpr int kWaitMs = 15000;
const juce::String kPage = "DataRoot.ControlSetupPage";

bool PumpUntil(const std::function<bool()>& done)
{
    return TestMessagePump::RunUntil(done, kWaitMs);
}

class ControlSetupEndToEnd : public ::testing::Test
{
protected:
    ControlSetupEndToEnd() : m_comms(TestSettings(m_meterPort)), m_connector(m_comms)
    {
        m_comms.SetExpectedVersion(1, 0);
    }

    ~ControlSetupEndToEnd() override
    {
        LeavePage();
        m_discovery.reset();
    }

    void Connect()
    {
        ASSERT_TRUE(m_core.Start(
            {"--announce-port", juce::String(m_announcePort), "--meter-port", juce::String(m_meterPort)}));
        m_discovery = std::make_unique<VantorOrvoUDPBroadcastListener>(&m_comms, &m_connector, m_announcePort,
                                                                       &m_noLaunch);
        ASSERT_TRUE(PumpUntil([this] { return m_comms.HasActiveConnection() && m_comms.GetClientId() != 0; }))
            << m_core.ReadLog();
    }

    /** Builds and registers the page as the page view does when the page value becomes 2. */
    void ShowPage()
    {
        m_page = std::make_unique<ControlSetupContent>(
            kPage, VantorOrvo::PageContext{m_comms, VantorOrvoStyleManager::GetInstance(), m_status});
        m_page->setSize(1136, 810);
        m_page->RegisterChildren();
    }

    /** Deregisters and deletes the page as the page view does before building another. */
    void LeavePage()
    {
        if (m_page == nullptr)
            return;
        m_page->DeregisterChildren();
        m_page.reset();
    }

    /** Waits until the page shows what the core holds: a DAW type, a brightness, the SEL key
        choice and the sleep timeout in minutes. */
    bool Shows(int dawType3, int brightness, int selKeysItem, const juce::String& minutes)
    {
        return PumpUntil(
            [&]
            {
                return m_page->GetDawTypeDropDowns()[2]->getSelectedId() == dawType3 + 1 &&
                       m_page->GetBrightnessDropDown().getSelectedId() == brightness + 1 &&
                       m_page->GetSelKeysDropDown().getSelectedId() == selKeysItem &&
                       m_page->GetSleepTimeoutLabel().getText() == minutes;
            });
    }

    const int m_announcePort = FreeUdpPort();
    const int m_meterPort = FreeUdpPort();
    CoreProcess m_core;
    VantorOrvoCommsManager m_comms;
    Connector m_connector;
    NoLaunch m_noLaunch;
    juce::Value m_status{juce::var(VantorOrvo::Authorised)};
    std::unique_ptr<ControlSetupContent> m_page;
    std::unique_ptr<VantorOrvoUDPBroadcastListener> m_discovery;
};
} // namespace

TEST_F(ControlSetupEndToEnd, ChangesMadeOnThePageAreShownAgainAfterAPageSwitch)
{
    using namespace Vantor::ZelProperties;
    Connect();
    ASSERT_FALSE(HasFatalFailure());

    // The demo studio: DAW 3 none, brightness Bright, SEL keys in DAW track colours, 10 minutes.
    ShowPage();
    ASSERT_TRUE(Shows(DawType_None, GlobalBrightnessType_Bright, 2, "10")) << m_core.ReadLog();
    ASSERT_TRUE(PumpUntil([this] { return m_page->GetSleepTimeoutLabel().isEnabled(); }))
        << "the toggle is on and the limits differ";

    m_page->GetDawTypeDropDowns()[2]->setSelectedId(DawType_McuReaper + 1, juce::sendNotificationSync);
    m_page->GetBrightnessDropDown().setSelectedId(GlobalBrightnessType_Dark + 1, juce::sendNotificationSync);
    m_page->GetSelKeysDropDown().setSelectedId(1, juce::sendNotificationSync);
    auto& minutes = m_page->GetSleepTimeoutLabel();
    minutes.showEditor();
    minutes.getCurrentTextEditor()->setText({}, false);
    minutes.getCurrentTextEditor()->insertTextAtCaret("25");
    minutes.hideEditor(false);
    ASSERT_TRUE(Shows(DawType_McuReaper, GlobalBrightnessType_Dark, 1, "25")) << m_core.ReadLog();

    // Away and back: a fresh page shows what the core kept.
    LeavePage();
    ShowPage();
    EXPECT_TRUE(Shows(DawType_McuReaper, GlobalBrightnessType_Dark, 1, "25")) << m_core.ReadLog();
}
