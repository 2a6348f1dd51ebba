#pragma once

#include "MeterPluginsOrvoDataListener.h"
#include "PageContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The analyser's 31 third-octave bars (20 Hz at the left, 20 kHz at the right),
    each showing its band's level and, while peak hold is on, its held peak on
    the dB range the module gives. The band under the pointer and the band the
    core has selected get colours of their own; a left click selects a band in
    the core, or deselects the selected one. The two band values are shared
    with the readouts, which follow the same sources. */
class MeterPluginOrvoRTAGraph : public juce::Component,
                                public MeterPluginsOrvoDataListener,
                                public juce::Value::Listener
{
public:
    static constexpr int kNumBands = 31;
    static constexpr int kBarWidth = 12;
    static constexpr int kBarPitch = 14;
    static constexpr int kWidth = 432;
    static constexpr int kHeight = 182;

    MeterPluginOrvoRTAGraph(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path, int slot);
    ~MeterPluginOrvoRTAGraph() override;

    /** The bar height for a level as a fraction of the graph's height: 0 at or
        below the bottom (NaN counts as the bottom), 1 at or above the top, and
        0 for a range whose top is not above its bottom. */
    float GetNormalisedPositionForValue(float level) const;

    /** Sets the dB range without the range's asserting constructor: the module
        may hand an empty or inverted range, which then draws empty bars. */
    void SetRange(float bottom, float top) noexcept;
    const juce::NormalisableRange<float>& GetRange() const noexcept { return m_range; }

    /** The band under an x position of a graph `width` pixels wide (1-based). */
    static int BandAt(float x, int width) noexcept;

    void OnDataChange() override;
    void ProcessTargetedPayload(const TargetedPayload& payload) override;
    void valueChanged(juce::Value& value) override;

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Value& GetSelectedBand() noexcept { return m_selectedBand; }
    juce::Value& GetBandUnderPointer() noexcept { return m_bandUnderPointer; }
    bool IsPeakHoldOn() const noexcept { return m_peakHold; }
    bool IsSelectionClickPending() const noexcept { return m_selectionClick; }

    const juce::Rectangle<float>& GetBackgroundRect(int bar) const { return m_background[(size_t)bar]; }
    const juce::Rectangle<float>& GetPeakRect(int bar) const { return m_peak[(size_t)bar]; }
    const juce::Rectangle<float>& GetCurrentRect(int bar) const { return m_current[(size_t)bar]; }

private:
    int SelectedBand() const { return (int)m_selectedBand.getValue(); }
    void SetBandUnderPointer(int band);
    void SendSelection(int band);
    static bool Place(juce::Rectangle<float>& rect, float height, float total);

    const VantorOrvoVmPath m_selectedBandPath;
    const VantorOrvoVmPath m_peakHoldPath;
    juce::int64 m_selectedBandId = 0;
    juce::int64 m_peakHoldId = 0;

    juce::NormalisableRange<float> m_range;
    bool m_peakHold = false;
    bool m_selectionClick = false;
    juce::Value m_selectedBand{juce::var(0)};
    juce::Value m_bandUnderPointer{juce::var(0)};

    std::array<juce::Rectangle<float>, kNumBands> m_background;
    std::array<juce::Rectangle<float>, kNumBands> m_peak;
    std::array<juce::Rectangle<float>, kNumBands> m_current;
    float m_height = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterPluginOrvoRTAGraph)
};
