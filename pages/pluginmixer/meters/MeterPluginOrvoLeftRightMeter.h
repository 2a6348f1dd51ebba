#pragma once

#include "MeterPluginsOrvoDataListener.h"
#include "PageContext.h"
#include "PendingMeterUpdates.h"
#include "VantorImageComp.h"
#include "VantorOrvoCommsManager.h"

/** A signed meter value between two end labels, as two film strips growing
    outwards from the centre: a negative value lights the left strip, a
    positive one the right strip, in proportion to its magnitude (stereo
    balance and phase correlation). */
class MeterPluginOrvoLeftRightMeter : public juce::Component,
                                      public MeterPluginsOrvoDataListener,
                                      private PendingMeterUpdates::Client
{
public:
    MeterPluginOrvoLeftRightMeter(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path,
                                  Vantor::ZelProperties::MeterPluginDataType dataType, int slot,
                                  const juce::Image& leftImage, const juce::Image& rightImage,
                                  const juce::String& leftText, const juce::String& rightText,
                                  juce::Range<float> valueRange = {-1.0f, 1.0f});
    ~MeterPluginOrvoLeftRightMeter() override;

    void resized() override;
    void OnDataChange() override;

    /** The frame a value shows on its side's strip: 0 for NaN or an empty range. */
    static int FrameForValue(float value, float fullScale);

    int GetLeftFrame() const noexcept { return m_leftFrame; }
    int GetRightFrame() const noexcept { return m_rightFrame; }
    int GetRepaintCount() const noexcept { return m_repaints; }
    const VantorImageComp& GetLeftStrip() const noexcept { return m_leftStrip; }
    const VantorImageComp& GetRightStrip() const noexcept { return m_rightStrip; }
    juce::Label& GetLeftLabel() noexcept { return m_leftLabel; }
    juce::Label& GetRightLabel() noexcept { return m_rightLabel; }

    static constexpr int kFrameCount = 49;

private:
    void RunPendingUpdate() override;
    void AddLabel(juce::Label& label, const juce::Font& font);

    VantorImageComp m_leftStrip{kFrameCount};
    VantorImageComp m_rightStrip{kFrameCount};
    juce::Label m_leftLabel, m_rightLabel;
    int m_leftFrame = 0, m_rightFrame = 0;
    float m_lastValue = 0.0f;
    juce::Range<float> m_valueRange;
    int m_repaints = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterPluginOrvoLeftRightMeter)
};
