// The input and filters sections against the real stand-in core over loopback:
// a turned knob goes out as its position and the core's text comes back; typed
// values are parsed and clamped by the core.
#include "AnnouncedCoreConnector.h"
#include "ChannelFilters.h"
#include "ChannelInputExpanded.h"
#include "CoreProcess.h"
#include "TestMessagePump.h"
#include "TestStripHost.h"
#include "ValuePopoverContent.h"
#include "VantorOrvoUDPBroadcastListener.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kWaitMs = 15000;
const juce::String kMixer = "DataRoot.PluginMixer";

bool PumpUntil(const std::function<bool()>& done)
{
    return TestMessagePump::RunUntil(done, kWaitMs);
}

int FreePort()
{
    juce::DatagramSocket probe(false);
    probe.bindToPort(0, "127.0.0.1");
    return probe.getBoundPort();
}

CommsManager::Settings Settings(int meterPort)
{
    CommsManager::Settings settings;
    settings.meterPort = meterPort;
    settings.shutDownProtobufLibrary = false;
    return settings;
}

class ProcessingSectionsEndToEnd : public ::testing::Test
{
protected:
    ProcessingSectionsEndToEnd() : m_comms(Settings(m_meterPort)), m_connector(m_comms)
    {
        m_comms.SetExpectedVersion(1, 0);
    }

    ~ProcessingSectionsEndToEnd() override
    {
        for (ChannelStripSection* section : {static_cast<ChannelStripSection*>(m_input.get()),
                                             static_cast<ChannelStripSection*>(m_filters.get())})
            if (section != nullptr)
                section->DeregisterChildren();
        m_filters.reset();
        m_input.reset();
        m_host.reset();
        m_discovery.reset();
    }

    void Start()
    {
        ASSERT_TRUE(m_core.Start(
            {"--announce-port", juce::String(m_announcePort), "--meter-port", juce::String(m_meterPort)}));
        m_discovery = std::make_unique<VantorOrvoUDPBroadcastListener>(&m_comms, &m_connector, m_announcePort,
                                                                       &m_noLaunch);
        ASSERT_TRUE(PumpUntil([this] { return m_comms.HasActiveConnection() && m_comms.GetClientId() != 0; }))
            << m_core.ReadLog();
        m_host = std::make_unique<TestStripHost>(m_comms, true);
        m_input = std::make_unique<ChannelInputExpanded>(kMixer, 0, m_host.get());
        m_filters = std::make_unique<ChannelFiltersExpanded>(kMixer, 0, m_host.get());
        for (ChannelStripSection* section : {static_cast<ChannelStripSection*>(m_input.get()),
                                             static_cast<ChannelStripSection*>(m_filters.get())})
        {
            section->RegisterChildren();
            section->setVisible(true);
            section->AttachTooltips();
        }
    }

    Vantor::ValuePopoverContent& PopoverOf(juce::Component* knob) const
    {
        for (auto* popover : m_host->m_tooltips->GetValuePopovers())
            if (&popover->GetAnchor() == knob)
                return *dynamic_cast<Vantor::ValuePopoverContent*>(popover->GetContent());
        throw std::runtime_error("no popover on the knob");
    }

    const int m_announcePort = FreePort();
    const int m_meterPort = FreePort();
    CoreProcess m_core;
    VantorOrvoCommsManager m_comms;
    AnnouncedCoreConnector m_connector;
    NoCoreLaunch m_noLaunch;
    std::unique_ptr<VantorOrvoUDPBroadcastListener> m_discovery;
    std::unique_ptr<TestStripHost> m_host;
    std::unique_ptr<ChannelInputExpanded> m_input;
    std::unique_ptr<ChannelFiltersExpanded> m_filters;
};
} // namespace

TEST_F(ProcessingSectionsEndToEnd, TurnedAndTypedValuesComeBackAsTheCoreShowsThem)
{
    Start();
    auto* trim = m_input->GetInputTrim();
    ASSERT_TRUE(PumpUntil([&] { return m_input->isVisible() && trim->m_displayString.toString() == "0.0"; }))
        << m_core.ReadLog();
    EXPECT_FALSE(m_input->GetSaturationIn()->isVisible()); // the native strip has none

    // Turning the knob sends its position; the core answers with the text of that position.
    trim->setValue(0.75, juce::sendNotificationSync);
    ASSERT_TRUE(PumpUntil([&] { return trim->m_displayString.toString() == "+10.0"; })) << m_core.ReadLog();

    PopoverOf(trim).GetValueLabel().setText("-3.5", juce::sendNotificationSync);
    ASSERT_TRUE(PumpUntil([&] { return trim->m_displayString.toString() == "-3.5"; })) << m_core.ReadLog();
    PopoverOf(trim).GetValueLabel().setText("99", juce::sendNotificationSync);
    ASSERT_TRUE(PumpUntil([&] { return trim->m_displayString.toString() == "+20.0"; }));

    auto* lowPass = m_filters->GetLowPass();
    PopoverOf(lowPass).GetValueLabel().setText("Off", juce::sendNotificationSync);
    ASSERT_TRUE(PumpUntil([&] { return lowPass->m_displayString.toString() == "Off"; })) << m_core.ReadLog();
    ASSERT_TRUE(PumpUntil([&] { return std::abs(lowPass->getValue() - 1.0) < 1e-6; }));
}
