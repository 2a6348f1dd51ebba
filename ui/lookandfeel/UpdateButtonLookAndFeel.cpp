/*
 * Fills a button with one colour, shifted by its state through GetFillColour, under a caption of
 * fixed colour and font. The constructor stores the given colour for both toggle states, so
 * switching a button on or off does not change its look.
 */
#include "UpdateButtonLookAndFeel.h"

#include "FontNames.h"
#include "VantorOrvoStyleManager.h"

UpdateButtonLookAndFeel::UpdateButtonLookAndFeel(juce::Colour colour)
    : m_font(VantorOrvoStyleManager::GetInstance()
                 .GetFont(VantorOrvo::FontNames::LatoBold)
                 .withPointHeight(12.0f))
{
    setColour(juce::TextButton::textColourOnId, m_textColour);
    setColour(juce::TextButton::textColourOffId, m_textColour);
    setColour(juce::TextButton::buttonColourId, colour);
    setColour(juce::TextButton::buttonOnColourId, colour);
}

juce::Colour UpdateButtonLookAndFeel::GetFillColour(juce::Colour colour, bool highlighted,
                                                    bool downOrDisabled)
{
    // The two shifts are not exclusive: a button that is pressed under the pointer is brightened
    // first and darkened after that.
    if (highlighted)
        colour = colour.brighter(0.5f);
    if (downOrDisabled)
        colour = colour.darker(0.2f);
    return colour;
}

void UpdateButtonLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                   const juce::Colour& colour,
                                                   bool shouldDrawButtonAsHighlighted,
                                                   bool shouldDrawButtonAsDown)
{
    // A disabled button shares the pressed fill, so GetFillColour needs only one flag for both.
    g.setColour(
        GetFillColour(colour, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown || !button.isEnabled()));
    g.fillRoundedRectangle(button.getLocalBounds().toFloat(), 3.0f);
}

juce::Font UpdateButtonLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    return m_font;
}
