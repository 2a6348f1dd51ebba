#pragma once

#include "ConfiguredTextMeter.h"
#include "ContentContainer.h"
#include "FittedLabelLookAndFeel.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "VantorOrvoCommsManager.h"

#include <memory>
#include <vector>

/** The overview page's numeric readouts: a peak section and an RMS section,
    each with its title and unit, the highest value over the enabled channels
    ("max") and one or two per-channel readouts ("current"). The readouts are
    built once the RMS configuration's channel count is known. */
class MeterPluginOrvoTextMeters : public VantorOrvo::ContentContainer,
                                  public PacketListener,
                                  private juce::Value::Listener
{
public:
    using Readout = VantorOrvo::ConfiguredTextMeter<Vantor::ZelProperties::MeterPluginDataType>;

    MeterPluginOrvoTextMeters(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path, int slot);
    ~MeterPluginOrvoTextMeters() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    Readout* GetMaxPeakReadout() const noexcept { return m_maxPeak.get(); }
    Readout* GetMaxRmsReadout() const noexcept { return m_maxRms.get(); }
    const std::vector<std::unique_ptr<Readout>>& GetPeakReadouts() const noexcept { return m_peakReadouts; }
    const std::vector<std::unique_ptr<Readout>>& GetRmsReadouts() const noexcept { return m_rmsReadouts; }
    juce::Label& GetLabel(int index) noexcept { return *m_labels[(size_t)index]; }
    int GetChannelCount() const { return (int)m_channelCount.getValue(); }
    const juce::RectangleList<float>& GetFillList() const noexcept { return m_fillList; }

    enum LabelIndex
    {
        PeakTitle = 0,
        PeakUnit,
        PeakMax,
        PeakCurrent,
        RmsTitle,
        RmsUnit,
        RmsMax,
        RmsCurrent
    };

private:
    void valueChanged(juce::Value& value) override;
    void CreateTextMeters();
    void SetupAndAddMeter(Readout& readout, bool large, juce::Colour text, juce::Colour background);
    void ApplyTexts();
    Vantor::ZelProperties::GuiMeterGroup Group() const;

    /** A reading wider than its box ("-18.5" in a channel's half) is narrowed, not cut short. */
    FittedLabelLookAndFeel m_labelLook{0.0f};
    CommsManager& m_comms;
    const VantorOrvoVmPath m_peakConfigurationPath;
    const VantorOrvoVmPath m_rmsConfigurationPath;
    std::unique_ptr<Readout> m_maxPeak;
    std::vector<std::unique_ptr<Readout>> m_peakReadouts;
    std::unique_ptr<Readout> m_maxRms;
    std::vector<std::unique_ptr<Readout>> m_rmsReadouts;
    const VantorOrvoVmPath m_path;
    int m_slot;
    int m_pluginKind = 0;
    int m_meterType = 0;
    bool m_truePeak = false;
    juce::Value m_channelCount{juce::var(0)};
    juce::int64 m_pluginTypeId = 0, m_meterTypeId = 0, m_truePeakId = 0, m_rmsCountId = 0;
    std::vector<std::unique_ptr<juce::Label>> m_labels;
    juce::Font m_labelFont;
    juce::Font m_readoutFonts[2];
    juce::Rectangle<float> m_peakBackground, m_rmsBackground;
    juce::RectangleList<float> m_fillList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterPluginOrvoTextMeters)
};
