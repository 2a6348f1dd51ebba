/*
 * Draws a button as a caption whose colour follows the toggle, enabled and pointer states, over an
 * optional highlight rectangle. The constructor stores the two caption colours in the look, and
 * drawButtonText reads them back from there at each paint.
 */
#include "TextButtonLookAndFeel.h"

TextButtonLookAndFeel::TextButtonLookAndFeel(const juce::Font& font, const juce::Colour& onColour,
                                             const juce::Colour& offColour)
    : m_font(font)
{
    setColour(juce::TextButton::textColourOnId, onColour);
    setColour(juce::TextButton::textColourOffId, offColour);
    // A button without a background colour of its own gets this one, and the inherited
    // drawButtonBackground returns at once for a transparent colour, leaving out body and outline
    // alike.
    setColour(juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    setColour(juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
}

juce::Font TextButtonLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    return m_font;
}

void TextButtonLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button,
                                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    if (!m_highlightColour.isTransparent() && shouldDrawButtonAsHighlighted)
    {
        g.setColour(m_highlightColour);
        g.fillRect(button.getLocalBounds());
    }

    // The look's own colours, not the button's.
    auto colour = findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                     : juce::TextButton::textColourOffId);
    // Disabled wins over highlighted. A pressed button keeps the plain colour, so the brightening
    // drops away during the press.
    if (!button.isEnabled())
        colour = colour.darker(0.3f);
    else if (shouldDrawButtonAsHighlighted && !shouldDrawButtonAsDown)
        colour = colour.brighter(0.3f);

    g.setColour(colour);
    g.setFont(getTextButtonFont(button, button.getHeight()));
    // Fitted as the framework fits a line: squeezed a little before it loses its last letters.
    g.drawFittedText(button.getButtonText(), m_textInsets.subtractedFrom(button.getLocalBounds()),
                     m_justification, 1);
}
