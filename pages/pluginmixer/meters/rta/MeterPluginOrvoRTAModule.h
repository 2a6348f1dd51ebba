#pragma once

#include "MeterPluginOrvoRTAGraph.h"
#include "MeterPluginOrvoRTAReadouts.h"
#include "NumberGlyphs.h"
#include "PacketListener.h"
#include "PageContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The RTA page's body for one meter-data slot: the bar graph with the readout
    strip above it, a dB scale on both sides and the frequency labels below. It
    follows the core's scale top and bottom and hands the dB range to the graph;
    selection, peak hold and the bars are the graph's, the texts the readouts'. */
class MeterPluginOrvoRTAModule : public juce::Component, public PacketListener
{
public:
    static constexpr int kNumDbLabels = 11;
    static constexpr int kDbColumnWidth = 21;
    static constexpr float kLabelHeight = 11.0f;
    static constexpr float kFrequencyLabelWidth = 21.0f;
    static constexpr int kReadoutHeight = 17;
    static constexpr int kFrequencyStripHeight = 13;

    /** `path` is the selected meter plug-in's node; the module keeps a copy. */
    MeterPluginOrvoRTAModule(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path, int slot);
    ~MeterPluginOrvoRTAModule() override;

    void ProcessPayload(const TargetedPayload& payload) override;

    /** Lays the eleven dB labels of each side out again for the graph's range and repaints. */
    void UpdateDBLabels();

    void paint(juce::Graphics& g) override;
    void resized() override;

    /** The dB of a scale enumerator; values outside the enumeration give 0 dB. */
    static float TopDb(int setting) noexcept;
    static float BottomDb(int setting) noexcept;

    MeterPluginOrvoRTAGraph& GetGraph() noexcept { return m_graph; }
    MeterPluginOrvoRTAReadouts& GetReadouts() noexcept { return m_readouts; }
    const juce::Rectangle<float>& GetLeftDbColumn() const noexcept { return m_leftColumn; }
    const juce::Rectangle<float>& GetRightDbColumn() const noexcept { return m_rightColumn; }

    /** The numbers of the dB labels shown (none before the columns have a size). */
    juce::Array<int> GetDbLabelNumbers() const;
    /** The top of dB label `index`'s 11-px box. */
    float GetDbLabelY(int index) const noexcept { return m_labelY[(size_t)index]; }
    const juce::GlyphArrangement& GetLeftDbGlyphs() const noexcept { return m_leftLabels; }
    const juce::GlyphArrangement& GetRightDbGlyphs() const noexcept { return m_rightLabels; }
    const juce::GlyphArrangement& GetFrequencyGlyphs() const noexcept { return m_frequencyLabels; }

private:
    /** Writes a number's digits as glyphs from `first` on, right- or left-aligned in the
        box; returns the index after the last glyph written. */
    int PlaceNumber(juce::GlyphArrangement& glyphs, int first, int number, juce::Rectangle<float> box,
                    bool alignRight);
    void ApplyScale();

    CommsManager& m_comms;
    const VantorOrvoVmPath m_path;
    juce::Font m_font;
    NumberGlyphs m_numbers;
    MeterPluginOrvoRTAGraph m_graph;
    MeterPluginOrvoRTAReadouts m_readouts;
    int m_topSetting = 0;
    int m_bottomSetting = 0;
    juce::int64 m_topId = 0;
    juce::int64 m_bottomId = 0;

    // Refilled in place: a relabel overwrites glyphs and blanks the ones it does not
    // need, so the arrangements never give their storage back.
    juce::GlyphArrangement m_frequencyLabels;
    juce::GlyphArrangement m_leftLabels;
    juce::GlyphArrangement m_rightLabels;
    std::array<float, kNumDbLabels> m_labelY{};
    std::array<int, kNumDbLabels> m_labelNumbers{};
    bool m_labelsShown = false;

    juce::Rectangle<float> m_leftColumn;
    juce::Rectangle<float> m_rightColumn;
    bool m_frequencyLabelsBuilt = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterPluginOrvoRTAModule)
};
