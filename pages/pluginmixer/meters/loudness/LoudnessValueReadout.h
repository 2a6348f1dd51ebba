#pragma once

#include "ConfiguredTextMeter.h"
#include "PacketListener.h"
#include "VantorOrvoVmPath.h"

#include "PropertyTypes.pb.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CommsManager;

namespace DededIdaOrvo
{
/** One numeric loudness readout of the professional meter plug-in: a number from the
    meter data with a units text and a legend under it. The core decides what it
    measures and sends its legend, units, decimals, alert threshold and valid range;
    the readout colours itself for the normal, overloaded and below-threshold states,
    shows "---" outside the valid range, hides the number for "No Source" and dims
    while the measurement is paused. */
class LoudnessValueReadout : public juce::Component, public PacketListener, private juce::Value::Listener
{
public:
    using ValueMeter = VantorOrvo::ConfiguredTextMeter<Vantor::ZelProperties::MeterPluginDataType>;

    /** Draws labels in their own font and colour, darkened while dimmed, without a background. */
    class ReadoutLabelLookAndFeel : public juce::LookAndFeel_V2
    {
    public:
        void drawLabel(juce::Graphics& g, juce::Label& label) override;
        bool m_dimmed = false;
    };

    LoudnessValueReadout(CommsManager& comms, int index, bool secondary, const VantorOrvoVmPath& basePath,
                         int slot, int meterDataKind);
    ~LoudnessValueReadout() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    void UpdateColours();
    void UpdateOutOfBoundsDisplay();

    /** A colour with red, green and blue scaled by `factor` and truncated; alpha kept. */
    static juce::Colour Darken(juce::Colour colour, float factor);

    static constexpr float kDimmedBackgroundFactor = 0.8333333f;
    static constexpr float kDimmedTextFactor = 0.5263158f;
    static constexpr int kMaxDecimals = 6;

    const VantorOrvoVmPath& GetReadoutPath() const noexcept { return m_readoutPath; }
    const VantorOrvoVmPath& GetConfigurationPath() const noexcept { return m_configurationPath; }
    ValueMeter& GetValueMeter() noexcept { return m_valueMeter; }
    juce::Label& GetUnitsLabel() noexcept { return m_unitsLabel; }
    juce::Label& GetLegendLabel() noexcept { return m_legendLabel; }
    juce::Colour GetBackgroundColour() const noexcept { return m_backgroundColour; }
    bool IsPrimary() const noexcept { return m_primary; }
    bool IsDimmed() const noexcept { return m_dimmed; }
    bool HasSource() const { return (bool)m_hasSource.getValue(); }

private:
    void valueChanged(juce::Value& value) override;
    /** The primary set's constant or the secondary set's. */
    template <typename T> const T& Pick(const T& primary, const T& secondary) const noexcept
    {
        return m_primary ? primary : secondary;
    }

    CommsManager& m_comms;
    // Copies: the module that names them may be replaced while a payload is on its way.
    const VantorOrvoVmPath m_readoutPath;
    const VantorOrvoVmPath m_configurationPath;
    const juce::String m_noSourceLegend{"No Source"};
    const juce::String m_outOfRangeText{"---"};
    const double m_initialThreshold = -10000.0;
    ReadoutLabelLookAndFeel m_look;
    ValueMeter m_valueMeter;
    juce::Label m_unitsLabel;
    juce::Label m_legendLabel;
    const bool m_primary;
    juce::Colour m_backgroundColour;
    juce::Value m_overloaded{juce::var(false)};
    juce::Value m_hasSource{juce::var(true)};
    juce::Value m_thresholdIndex{juce::var(0)};
    juce::Value m_alertThreshold{juce::var(-10000.0)};
    double m_rangeStart = 0.0, m_rangeEnd = 0.0, m_clearValue = 0.0;
    bool m_rangeStartReceived = false, m_rangeEndReceived = false, m_clearValueReceived = false;
    bool m_dimmed = false;
    juce::int64 m_unitsId = 0, m_legendsId = 0, m_rangeStartId = 0, m_rangeEndId = 0, m_clearValueId = 0,
                m_alertThresholdId = 0, m_dimmedId = 0, m_peakValuesId = 0, m_decimalsId = 0;
    juce::Rectangle<float> m_paintArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoudnessValueReadout)
};
} // namespace DededIdaOrvo
