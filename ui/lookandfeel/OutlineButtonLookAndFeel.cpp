/*
 * Draws buttons as a thin rounded outline while off and as a solid rounded body while on, with a
 * caption in the text colour of the same state. Background and caption both take their alpha from
 * GetAlpha, so the two fade and brighten together.
 */
#include "OutlineButtonLookAndFeel.h"

#include "FontNames.h"
#include "VantorOrvoStyleManager.h"

OutlineButtonLookAndFeel::OutlineButtonLookAndFeel()
    : m_font(VantorOrvoStyleManager::GetInstance()
                 .GetFont(VantorOrvo::FontNames::LatoBold)
                 .withPointHeight(10.0f))
{
}

juce::uint8 OutlineButtonLookAndFeel::GetAlpha(const juce::Button& button, bool highlighted)
{
    // Disabled is tested first, so a disabled button stays at 0x33, a fifth, even under the
    // pointer.
    if (!button.isEnabled())
        return 0x33;
    return highlighted ? 0xff : 0xcc;
}

void OutlineButtonLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                    const juce::Colour&, bool shouldDrawButtonAsHighlighted,
                                                    bool)
{
    const bool toggled = button.getToggleState();
    // withAlpha replaces the colour's own alpha instead of scaling it: a colour set half
    // transparent is still drawn at 0xcc.
    g.setColour(
        button.findColour(toggled ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId)
            .withAlpha(GetAlpha(button, shouldDrawButtonAsHighlighted)));

    const auto w = static_cast<float>(button.getWidth()), h = static_cast<float>(button.getHeight());
    // The outline is 1 wide and centred on its path. Moved in by half a pixel it fills the edge
    // pixels; at 0 its outer half would be clipped.
    if (toggled)
        g.fillRoundedRectangle(0.0f, 0.0f, w, h, 3.0f);
    else
        g.drawRoundedRectangle(0.5f, 0.5f, w - 1.0f, h - 1.0f, 3.0f, 1.0f);
}

juce::Font OutlineButtonLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    return m_font;
}

void OutlineButtonLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    g.setColour(button
                    .findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                        : juce::TextButton::textColourOffId)
                    .withAlpha(GetAlpha(button, shouldDrawButtonAsHighlighted)));
    g.setFont(getTextButtonFont(button, button.getHeight()));
    g.drawFittedText(button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, 2);
}
