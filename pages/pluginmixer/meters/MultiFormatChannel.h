/*
 * Declares a column that is both a component and a meter data listener, with its repaints going
 * through a pending-update queue. Its owner creates it for a fixed channel index, may rename it
 * later, and reads the peak bar's position to line up a scale.
 */
#pragma once

#include "ConfiguredTextMeter.h"
#include "ContentContainer.h"
#include "FittedLabelLookAndFeel.h"
#include "MeterPluginOrvoBarMeter.h"
#include "MeterPluginsOrvoDataListener.h"
#include "PageContext.h"
#include "PendingMeterUpdates.h"
#include "VantorOrvoCommsManager.h"

namespace DededIdaOrvo
{
/** One channel column of the multi-format bars: peak and RMS readouts, a
    held-overload indicator, a peak bar with an RMS bar over it, and the
    channel's name. */
class MultiFormatChannel : public VantorOrvo::ContentContainer,
                           public MeterPluginsOrvoDataListener,
                           private PendingMeterUpdates::Client
{
public:
    using Readout = VantorOrvo::ConfiguredTextMeter<Vantor::ZelProperties::MeterPluginDataType>;

    // `meterType` is the owner's value and is handed on to both bars, so one change of type can
    // serve every column.
    MultiFormatChannel(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path, int slot,
                       int channelIndex, const juce::String& name, juce::Value& meterType);
    ~MultiFormatChannel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void OnDataChange() override;
    void OnMeterSourceChanged() override;

    // Lets the owner reuse a column for another format without rebuilding its meters.
    void SetName(const juce::String& name) { m_name.setText(name, juce::dontSendNotification); }
    juce::String GetName() const { return m_name.getText(); }
    int GetChannelIndex() const noexcept { return m_channelIndex; }
    MeterPluginOrvoBarMeter& GetPeakBar() noexcept { return m_peakBar; }
    MeterPluginOrvoBarMeter& GetRmsBar() noexcept { return m_rmsBar; }
    Readout& GetPeakReadout() noexcept { return m_peakReadout; }
    bool IsOverloaded() const noexcept { return m_overloaded; }
    juce::Rectangle<float> GetOverloadRect() const noexcept { return m_overloadRect; }

private:
    void RunPendingUpdate() override;
    void SetupAndAddTextMeter(Readout& readout, juce::Colour colour);

    /** A reading wider than the narrow column is narrowed, not cut short. */
    FittedLabelLookAndFeel m_labelLook{0.0f};
    // Declared ahead of the readouts and the name, like the look-and-feel, so they outlive the
    // components that use them.
    juce::Font m_readoutFont, m_nameFont;
    Readout m_peakReadout;
    Readout m_rmsReadout;
    MeterPluginOrvoBarMeter m_peakBar;
    MeterPluginOrvoBarMeter m_rmsBar;
    juce::Label m_name;
    int m_channelIndex;
    juce::Rectangle<float> m_overloadRect;
    // The strip again in whole pixels, for repaint; resized sets both rectangles together.
    juce::Rectangle<int> m_overloadArea;
    // The last flag seen by OnDataChange, and what paint shows.
    bool m_overloaded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MultiFormatChannel)
};
} // namespace DededIdaOrvo
