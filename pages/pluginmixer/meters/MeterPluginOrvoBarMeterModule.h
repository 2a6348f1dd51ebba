/*
 * Takes in meter data and bound values and holds what a one or two bar level display is made of.
 * Data and source changes arrive through the public listener overrides, value changes through
 * valueChanged, and queued work through RunPendingUpdate. The module owns both bars, while the
 * rectangles, label glyphs and overload flags are kept as members between calls.
 */
#pragma once

#include "ContentContainer.h"
#include "MeterPluginOrvoBarMeter.h"
#include "MeterPluginsOrvoDataListener.h"
#include "PageContext.h"
#include "PendingMeterUpdates.h"
#include "VantorOrvoCommsManager.h"

#include <memory>
#include <vector>

/** The level bars of the overview page for mono and stereo sources: a peak bar
    with an RMS bar over it, one or two bars wide as the peak configuration
    says, held-overload indicators above them and dB scale numbers on both
    sides in the scale of the digital meter type. */
class MeterPluginOrvoBarMeterModule : public VantorOrvo::ContentContainer,
                                      public MeterPluginsOrvoDataListener,
                                      private juce::Value::Listener,
                                      private PendingMeterUpdates::Client
{
public:
    MeterPluginOrvoBarMeterModule(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path,
                                  int slot);
    ~MeterPluginOrvoBarMeterModule() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void OnDataChange() override;
    void OnMeterSourceChanged() override;
    void ProcessTargetedPayload(const TargetedPayload& payload) override;

    /* The module keeps ownership: the pointer is null while no bar is held and dangles once the
       bar is replaced or the module is destroyed. */
    MeterPluginOrvoBarMeter* GetPeakBar() const noexcept { return m_peakBar.get(); }
    MeterPluginOrvoBarMeter* GetRmsBar() const noexcept { return m_rmsBar.get(); }
    /* Returned by reference, so a caller sees later changes and must copy the list to keep a fixed
       state. */
    const std::vector<juce::Rectangle<float>>& GetOverloadRects() const noexcept { return m_overloadRects; }
    const std::vector<bool>& GetOverloadFlags() const noexcept { return m_overloadFlags; }
    juce::Rectangle<int> GetBarsArea() const noexcept { return m_barsArea; }
    juce::StringArray GetLeftLabelTexts() const;
    int GetBarCount() const { return (int)m_numberOfBars.getValue(); }
    int GetOverloadRepaintCount() const noexcept { return m_overloadRepaints; }

private:
    /* JUCE passes a Value that need not be the member object itself, so tell sources apart with
       refersToSameSourceAs, not by address. */
    void valueChanged(juce::Value& value) override;
    void RunPendingUpdate() override;
    void RebuildBars();
    void UpdateValueLabels();

    juce::Value m_meterType;
    juce::Font m_labelFont;
    std::unique_ptr<MeterPluginOrvoBarMeter> m_peakBar;
    std::unique_ptr<MeterPluginOrvoBarMeter> m_rmsBar;
    juce::int64 m_meterTypeId = 0;
    juce::int64 m_enabledValuesId = 0;
    juce::Rectangle<float> m_leftLabelArea;
    juce::Rectangle<float> m_rightLabelArea;
    juce::Rectangle<int> m_meterArea;
    juce::Rectangle<int> m_barsArea;
    std::vector<juce::Rectangle<float>> m_overloadRects;
    juce::Rectangle<int> m_overloadStrip;
    juce::GlyphArrangement m_leftLabels;
    juce::GlyphArrangement m_rightLabels;
    juce::StringArray m_leftLabelTexts;
    /* Starts as an integer 0, so GetBarCount gives 0 until the value is set or referred to another
       source. */
    juce::Value m_numberOfBars{juce::var(0)};
    bool m_useHeldOverloads = true;
    std::vector<bool> m_overloadFlags;
    int m_overloadRepaints = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterPluginOrvoBarMeterModule)
};
