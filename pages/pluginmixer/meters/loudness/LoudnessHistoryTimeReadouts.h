#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace DededIdaOrvo
{
/** The row of four time labels under the loudness history graph. The graph lays the labels
    out (it knows the times and where its points lie); this row only draws them. */
class LoudnessHistoryTimeReadouts : public juce::Component
{
public:
    LoudnessHistoryTimeReadouts() = default;

    /** The history graph's four label arrangements (borrowed; null draws nothing). */
    void SetLabels(const juce::OwnedArray<juce::GlyphArrangement>* labels) noexcept { m_labels = labels; }

    void paint(juce::Graphics& g) override;

private:
    const juce::OwnedArray<juce::GlyphArrangement>* m_labels = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoudnessHistoryTimeReadouts)
};
} // namespace DededIdaOrvo
