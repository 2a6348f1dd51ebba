#pragma once

#include "ContentContainer.h"
#include "FittedLabelLookAndFeel.h"
#include "MultiFormatChannel.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "VantorOrvoCommsManager.h"

#include <memory>
#include <vector>

namespace DededIdaOrvo
{
/** The overview page's level display for multi-channel formats: one column per
    channel of the peak configuration's channel format, laid out by a flex box
    in the format's groups with spacers between them, dB scale numbers down
    both sides and captions for the readout rows. */
class MultiFormatBarsModule : public VantorOrvo::ContentContainer, public PacketListener
{
public:
    MultiFormatBarsModule(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path, int slot);
    ~MultiFormatBarsModule() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    /** The names of a format's channels; empty for unformatted and unknown formats. */
    static juce::StringArray ChannelNames(int channelFormat);
    /** The widest a channel column of a format may be. */
    static int MaximumChannelWidth(int channelFormat);

    int GetChannelCount() const noexcept { return (int)m_channels.size(); }
    MultiFormatChannel& GetChannel(int index) noexcept { return *m_channels[(size_t)index]; }
    const juce::FlexBox& GetFlexBox() const noexcept { return m_flexBox; }
    juce::Label& GetCaption(int index) noexcept { return *m_captions[(size_t)index]; }
    juce::StringArray GetScaleTexts() const { return m_scaleTexts; }

private:
    void UpdateChannels();
    void UpdateScales();
    void ConfigureLabel(juce::Label& label, juce::Justification justification);

    /** A caption wider than its box ("PEAK") is narrowed, not cut short. */
    FittedLabelLookAndFeel m_labelLook{0.0f};
    const VantorOrvo::PageContext m_context;
    const VantorOrvoVmPath m_path;
    int m_slot;
    juce::Font m_labelFont;
    juce::Value m_meterType;
    int m_channelFormat = 0;
    juce::int64 m_meterTypeId = 0, m_truePeakId = 0, m_channelFormatId = 0;
    std::vector<std::unique_ptr<MultiFormatChannel>> m_channels;
    bool m_truePeak = false;
    juce::FlexBox m_flexBox;
    juce::Rectangle<int> m_flexArea;
    juce::GlyphArrangement m_leftScale, m_rightScale;
    juce::StringArray m_scaleTexts;
    juce::Rectangle<float> m_leftScaleArea, m_rightScaleArea;
    std::vector<std::unique_ptr<juce::Label>> m_captions;
    float m_scaleLabelWidth = 23.0f;
    float m_scaleLabelHeight = 12.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MultiFormatBarsModule)
};
} // namespace DededIdaOrvo
