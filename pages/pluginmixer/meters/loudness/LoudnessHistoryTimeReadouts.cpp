/*
 * Draws the label arrangements lent by the history graph, all in the same grey.
 */
#include "LoudnessHistoryTimeReadouts.h"

namespace DededIdaOrvo
{
void LoudnessHistoryTimeReadouts::paint(juce::Graphics& g)
{
    if (m_labels == nullptr)
        return;
    g.setColour(juce::Colour(0xff6a6e73));
    for (const auto* label : *m_labels)
        label->draw(g);
}
} // namespace DededIdaOrvo
