#pragma once

#include "CommsTextButton.h"
#include "ContentContainer.h"
#include "LoudnessHistogram.h"
#include "LoudnessMomentaryModule.h"
#include "LoudnessRangeMeter.h"
#include "LoudnessValueReadoutsModule.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "NumberGlyphs.h"
#include "PacketListener.h"
#include "PageContext.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <memory>

namespace DededIdaOrvo
{
class LoudnessHistoryGraph;
class LoudnessHistoryTimeReadouts;
class LoudnessUniverseGraph;

/** The loudness body of the professional meter plug-in: the scale labels on both sides of
    the main row, the loudness range bracket, the momentary bar or the histogram, the history
    graph with its time labels, the whole-history strip along the bottom and the readouts
    column on the right. It keeps the three settings they share (integrated target, scale
    range, display-relative) as values filled from the core, and swaps the momentary column
    and the readouts set as the core reports its two toggles, which two transparent buttons
    over those columns send. Its scale helpers place the horizontal scale lines and the two
    bands around the target line that every loudness widget shares, so all of them agree on
    where a loudness value sits. */
class LoudnessModule : public VantorOrvo::ContentContainer,
                       public PacketListener,
                       private juce::Value::Listener
{
public:
    using ScaleRange = Vantor::EnumValue<Vantor::ZelProperties::DededIdaLoudnessMeterScaleRange>;

    LoudnessModule(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& basePath, int slot);
    ~LoudnessModule() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    void UpdateValueLabels();
    void PositionComponents();
    void paint(juce::Graphics& g) override;
    void resized() override;

    /** The integrated target of a payload as the scale uses it: a whole level, half to even,
        held to +-200; none (false) for a value that is not finite. */
    static bool TargetFromDouble(double value, int& target);

    /** Refills `lines` with one line across `width` per scale mark, top mark first in the
        order of the marks; returns the y of the target line (0 when the range has no marks). */
    static float ConfigureHorizontalLines(juce::Array<juce::Line<float>>& lines, const ScaleRange& scaleRange,
                                          float width, float height);

    /** The lines as above, plus the band above the target line and the band below it; both
        reach a pixel beyond every edge and both include the target line. */
    static void
    ConfigureHorizontalLinesAndBands(juce::Array<juce::Line<float>>& lines,
                                     juce::Array<MeterPluginOrvoGUIConstants::LoudnessFillSegment>& bands,
                                     const ScaleRange& scaleRange, float width, float height);

    int GetTarget() const { return (int)m_target.getValue(); }
    int GetScaleRange() const { return (int)m_scaleRange.GetValue().getValue(); }
    /** The scale range every loudness widget of the body follows. */
    const juce::Value& GetScaleRangeValue() const noexcept { return m_scaleRange.GetValue(); }
    bool IsDisplayRelative() const { return (bool)m_displayRelative.getValue(); }
    int GetTargetLabelIndex() const noexcept { return m_targetLabelIndex; }
    const juce::GlyphArrangement& GetLeftLabel(int i) const noexcept
    {
        return *m_leftLabels.shown[(size_t)i];
    }
    const juce::GlyphArrangement& GetRightLabel(int i) const noexcept
    {
        return *m_rightLabels.shown[(size_t)i];
    }
    juce::Rectangle<float> GetLeftLabelArea() const noexcept { return m_leftLabelArea; }
    juce::Rectangle<float> GetRightLabelArea() const noexcept { return m_rightLabelArea; }

    LoudnessValueReadoutsModule* GetReadouts() const noexcept { return m_readouts.get(); }
    LoudnessMomentaryModule* GetMomentary() const noexcept { return m_momentary.get(); }
    LoudnessHistogram* GetHistogram() const noexcept { return m_histogram.get(); }
    LoudnessRangeMeter& GetRangeMeter() noexcept { return m_rangeMeter; }
    VantorOrvo::CommsTextButton& GetMomentaryButton() noexcept { return m_momentaryButton; }
    VantorOrvo::CommsTextButton& GetReadoutsButton() noexcept { return m_readoutsButton; }
    LoudnessHistoryTimeReadouts& GetTimeReadouts() noexcept { return *m_timeReadouts; }
    LoudnessHistoryGraph& GetHistoryGraph() noexcept { return *m_historyGraph; }
    LoudnessUniverseGraph& GetUniverseGraph() noexcept { return *m_universeGraph; }

    static constexpr int kNumLabels = MeterPluginOrvoGUIConstants::NumLoudnessScaleMarks;
    /** The longest label: a target held to +-200 and marks down to -54 give "-254". */
    static constexpr int kMaxLabelLength = 4;

private:
    void valueChanged(juce::Value& value) override;
    void ShowHistogram(bool histogram);
    void BuildMomentary();

    /** One column of scale labels. Each label has an arrangement for every length its text can
        take, holding exactly that many glyphs: a relabel writes over the one its text needs and
        shows it, so a label's glyphs are its text and none is cleared (which would free them). */
    struct LabelColumn
    {
        LabelColumn();
        void Show(const NumberGlyphs& numbers, int index, int number, NumberGlyphs::Signs signs,
                  juce::Rectangle<float> area, float baseline);

        std::array<std::array<juce::GlyphArrangement, kMaxLabelLength>, kNumLabels> glyphs;
        std::array<const juce::GlyphArrangement*, kNumLabels> shown{};
        const juce::GlyphArrangement none; // shown before the first layout

        JUCE_DECLARE_NON_COPYABLE(LabelColumn)
    };

    const VantorOrvo::PageContext m_context;
    CommsManager& m_comms;
    // A copy: the page that passes the path may hand its own to another body meanwhile.
    const VantorOrvoVmPath m_basePath;
    const int m_slot;
    juce::Value m_target{juce::var(0)};
    ScaleRange m_scaleRange;
    juce::Value m_displayRelative{juce::var(false)};
    juce::int64 m_numReadoutsId = 0, m_momentaryOrHistogramId = 0, m_displayRelativeId = 0, m_targetId = 0,
                m_scaleRangeId = 0;
    std::unique_ptr<LoudnessValueReadoutsModule> m_readouts;
    std::unique_ptr<LoudnessMomentaryModule> m_momentary;
    std::unique_ptr<LoudnessHistogram> m_histogram;
    LoudnessRangeMeter m_rangeMeter;
    // Owned from construction to destruction; held through pointers because their headers
    // name this class's scale-range type.
    std::unique_ptr<LoudnessHistoryTimeReadouts> m_timeReadouts;
    std::unique_ptr<LoudnessHistoryGraph> m_historyGraph;
    std::unique_ptr<LoudnessUniverseGraph> m_universeGraph;
    VantorOrvo::CommsTextButton m_momentaryButton;
    VantorOrvo::CommsTextButton m_readoutsButton;
    const NumberGlyphs m_numbers{MeterPluginOrvoGUIConstants::LoudnessValueFont};
    LabelColumn m_leftLabels, m_rightLabels;
    juce::Rectangle<float> m_leftLabelArea, m_rightLabelArea;
    int m_targetLabelIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoudnessModule)
};
} // namespace DededIdaOrvo
