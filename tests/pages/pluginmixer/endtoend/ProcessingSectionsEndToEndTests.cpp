// The input and filters sections against the real stand-in core over loopback:
// a turned knob goes out as its position and the core's text comes back; typed
// values are parsed and clamped by the core.
#include "ChannelFilters.h"
#include "ChannelInputExpanded.h"
#include "StripPopover.h"
#include "TestStripHost.h"

namespace
{
using namespace LoopbackCore;

class ProcessingSectionsEndToEnd : public LoopbackCoreTest
{
protected:
    ~ProcessingSectionsEndToEnd() override
    {
        for (ChannelStripSection* section : {static_cast<ChannelStripSection*>(m_input.get()),
                                             static_cast<ChannelStripSection*>(m_filters.get())})
            if (section != nullptr)
                section->DeregisterChildren();
        m_filters.reset();
        m_input.reset();
        m_host.reset();
    }

    void Start()
    {
        Connect();
        if (HasFatalFailure())
            return;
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
        return LoopbackCore::StripPopoverOf(*m_host->m_tooltips, knob);
    }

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
