/*
 * Paints a label in two steps, a filled box and then one line of text, with both colours looked up
 * through LabelColour. The box is skipped when its colour is fully transparent.
 */
#include "SimpleLabelLookAndFeel.h"

namespace Vantor
{
namespace
{
/** The label's own colour, else its look's; never a parent's. */
juce::Colour LabelColour(juce::Label& label, int colourId)
{
    if (label.isColourSpecified(colourId))
        return label.findColour(colourId);
    return label.getLookAndFeel().findColour(colourId);
}
} // namespace

void SimpleLabelLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    const auto background = LabelColour(label, juce::Label::backgroundColourId);
    if (background.getAlpha() > 0)
    {
        g.setColour(background);
        if (m_cornerRadius > 0.0f)
            g.fillRoundedRectangle(label.getLocalBounds().toFloat(), m_cornerRadius);
        else
            g.fillRect(label.getLocalBounds());
    }

    // While the label is edited its text editor shows the text, so drawing it here too would
    // double it.
    if (label.isBeingEdited())
        return;

    // Scales the text colour's own alpha, so 0.8 becomes 0.4 on a disabled label.
    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    g.setColour(LabelColour(label, juce::Label::textColourId).withMultipliedAlpha(alpha));
    g.setFont(getLabelFont(label));
    const auto area = getLabelBorderSize(label).subtractedFrom(label.getLocalBounds());
    g.drawText(label.getText(), area, label.getJustificationType(), false);
}
} // namespace Vantor
