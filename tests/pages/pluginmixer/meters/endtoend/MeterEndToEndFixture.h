#pragma once

// What the meter window's end-to-end tests share: the real stand-in core started on free
// loopback ports, the client's own comms manager connected to it the way the root component
// connects, the meter data distributor fed by that manager, and the context an authorised page
// takes its services from. Each test adds the page or window it hosts and drops it before this
// fixture lets the connection go.

#include "CoreProcess.h"
#include "LoopbackConnection.h"
#include "MeterDataDistributor.h"
#include "MeterViewBase.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoUDPBroadcastListener.h"
#include "VantorTextSlider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace MeterEndToEnd
{
constexpr int kWaitMs = 20000;

/** The meter window's mirror of the selected meter plug-in. */
inline const juce::String kPluginPath = "DataRoot.PluginMixer.SelectedMeterPluginSlot.1";

inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs)
{
    return TestMessagePump::RunUntil(done, timeoutMs);
}

/** Start values that show the selected instance as the stereo meter plug-in on meter-data slot 3. */
/** The text slider of the selected plug-in's `node` among a meter page's paged controls; a paged
    control may be the slider itself or a cell holding it beside its legend. */
inline VantorTextSlider* FindTextSlider(MeterViewBase& page, const juce::String& node)
{
    std::function<VantorTextSlider*(juce::Component&)> find = [&](juce::Component& c) -> VantorTextSlider*
    {
        if (auto* slider = dynamic_cast<VantorTextSlider*>(&c))
            if (slider->GetBasePath().GetPath() == kPluginPath + "." + node)
                return slider;
        for (auto* child : c.getChildren())
            if (auto* slider = find(*child))
                return slider;
        return nullptr;
    };
    for (int i = 0; i < page.GetPagedControlCount(); ++i)
        if (auto* slider = find(page.GetPagedControl(i)))
            return slider;
    return nullptr;
}

inline juce::StringArray StereoMeterPluginArguments()
{
    return {"--start-value", kPluginPath + ".PluginType.EnumValue=105", "--start-value",
            kPluginPath + ".MeterDataSlot.IntValue=3"};
}

class CoreFixture : public ::testing::Test
{
protected:
    /** `withReport`: the core also keeps a subscription report (CoreProcess::RequestReport). */
    explicit CoreFixture(bool withReport = false)
        : m_core(withReport), m_comms(LoopbackConnection::TestSettings(m_meterPort)), m_connector(m_comms)
    {
        m_comms.SetExpectedVersion(1, 0);
        MeterDataDistributor::deleteInstance();
        MeterDataDistributor::CreateInstance(m_comms);
    }

    ~CoreFixture() override
    {
        m_discovery.reset();
        MeterDataDistributor::deleteInstance();
    }

    /** Starts the core with `arguments` besides its ports and waits until the client is
        connected and has its id; a failure is fatal to the test (ASSERT_NO_FATAL_FAILURE). */
    void Connect(const juce::StringArray& arguments)
    {
        juce::StringArray all{"--announce-port", juce::String(m_announcePort), "--meter-port",
                              juce::String(m_meterPort)};
        all.addArray(arguments);
        ASSERT_TRUE(m_core.Start(all));
        m_discovery = std::make_unique<VantorOrvoUDPBroadcastListener>(&m_comms, &m_connector, m_announcePort,
                                                                       &m_noLaunch);
        ASSERT_TRUE(PumpUntil([this] { return m_comms.HasActiveConnection() && m_comms.GetClientId() != 0; }))
            << m_core.ReadLog();
    }

    /** The context the shell hands a page once the link is authorised. */
    VantorOrvo::PageContext Context()
    {
        return TestPageContext::Make(m_comms, juce::Value(juce::var(VantorOrvo::Authorised)));
    }

    /** Lets every queued meter update and repaint run, then keeps a picture of `component` in
        build/screenshots/. */
    void Screenshot(juce::Component& component, const juce::String& name)
    {
        TestMessagePump::RunPending();
        ASSERT_TRUE(LoopbackConnection::SaveSnapshot(component, VANTOR_SCREENSHOT_FOLDER, name));
    }

    /** Runs the client, once the test has dropped every meter, while meter values keep arriving:
        until it has said it wants none, and has handled what it had taken before. */
    void RunUntilMetersAreUnwanted()
    {
        EXPECT_TRUE(PumpUntil([this] { return !m_comms.IsMeterDataWanted(); }));
        TestMessagePump::RunPending();
    }

    const int m_announcePort = LoopbackConnection::FreeUdpPort();
    const int m_meterPort = LoopbackConnection::FreeUdpPort();
    CoreProcess m_core;
    VantorOrvoCommsManager m_comms;
    LoopbackConnection::Connector m_connector;
    LoopbackConnection::NoLaunch m_noLaunch;
    std::unique_ptr<VantorOrvoUDPBroadcastListener> m_discovery;
};
} // namespace MeterEndToEnd
