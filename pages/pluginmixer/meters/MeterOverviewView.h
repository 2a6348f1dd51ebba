#pragma once

#include "MeterPluginOrvoBarMeterModule.h"
#include "MeterPluginOrvoLeftRightMeter.h"
#include "MeterPluginOrvoLissajousGraph.h"
#include "MeterPluginOrvoTextMeters.h"
#include "MeterViewBase.h"
#include "MultiFormatBarsModule.h"

#include <memory>

/** The meter plug-in display's overview page: the selected plug-in's live
    meters and its nine meter settings. The body is rebuilt whenever the core
    reports the plug-in's meter-data slot or the validity of its channel
    format: level bars, readouts, balance, correlation and a Lissajous graph
    when the format is invalid (stereo), the multi-format bars when it is
    valid. */
class MeterOverviewView : public MeterViewBase
{
public:
    /** `path` is the selected meter plug-in's node; the page keeps a copy. */
    MeterOverviewView(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path);
    ~MeterOverviewView() override;

    void ProcessAdditionalPayloads(const TargetedPayload& payload) override;

    int GetMeterDataSlot() const noexcept { return m_meterDataSlot; }
    int GetChannelFormatValidity() const noexcept { return m_channelFormatValidity; }
    int GetBuildCount() const noexcept { return m_buildCount; }
    MeterPluginOrvoBarMeterModule* GetBarMeterModule() const noexcept { return m_barMeterModule.get(); }
    MeterPluginOrvoTextMeters* GetTextMeters() const noexcept { return m_textMeters.get(); }
    MeterPluginOrvoLeftRightMeter* GetBalanceMeter() const noexcept { return m_balanceMeter.get(); }
    MeterPluginOrvoLeftRightMeter* GetCorrelationMeter() const noexcept { return m_correlationMeter.get(); }
    MeterPluginOrvoLissajousGraph* GetLissajousGraph() const noexcept { return m_lissajousGraph.get(); }
    DededIdaOrvo::MultiFormatBarsModule* GetMultiFormatBarsModule() const noexcept
    {
        return m_multiFormatBarsModule.get();
    }

private:
    void CreateGui();
    void CreateSettingsControls();

    // A copy: a page must not outlive the path object it was built from.
    const VantorOrvoVmPath m_path;
    int m_meterDataSlot = -1;
    int m_channelFormatValidity = 0;
    juce::int64 m_meterDataSlotTarget = 0;
    juce::int64 m_channelFormatValidTarget = 0;
    juce::Image m_balanceImages[2];
    juce::Image m_correlationImages[2];
    std::unique_ptr<MeterPluginOrvoBarMeterModule> m_barMeterModule;
    std::unique_ptr<MeterPluginOrvoTextMeters> m_textMeters;
    std::unique_ptr<MeterPluginOrvoLeftRightMeter> m_balanceMeter;
    std::unique_ptr<MeterPluginOrvoLeftRightMeter> m_correlationMeter;
    std::unique_ptr<MeterPluginOrvoLissajousGraph> m_lissajousGraph;
    std::unique_ptr<DededIdaOrvo::MultiFormatBarsModule> m_multiFormatBarsModule;
    juce::Rectangle<int> m_multiFormatBounds, m_barMeterBounds, m_textMeterBounds, m_rightColumnBounds;
    int m_buildCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterOverviewView)
};
