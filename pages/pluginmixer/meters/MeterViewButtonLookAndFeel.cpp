/*
 * Draws a button as its caption alone: the toggle state picks the text colour, a stateless
 * function adjusts it for enabled, hover and down, and the result is painted centred.
 */
#include "MeterViewButtonLookAndFeel.h"

#include <cmath>

MeterViewButtonLookAndFeel::MeterViewButtonLookAndFeel(juce::Font font) : m_font(std::move(font)) {}

juce::Colour MeterViewButtonLookAndFeel::CaptionColour(juce::Colour colour, bool enabled, bool highlighted,
                                                       bool down)
{
    // Disabled is tested first, so hovering cannot brighten a disabled button. The factor scales
    // the colour's own alpha: 255 gives 128 disabled and 204 idle.
    const auto factor = !enabled ? 0.5f : highlighted ? 1.0f : 0.8f;
    const auto alpha = juce::jmin(255, (int)std::lround((float)colour.getAlpha() * factor));
    auto result = colour.withAlpha((juce::uint8)alpha);
    if (down)
    {
        // Truncates, so 255 becomes 196. Alpha is carried over unchanged, so a press stacks with
        // the dimming above.
        const auto darken = [](juce::uint8 c) { return (juce::uint8)((float)c * (1.0f / 1.3f)); };
        result = juce::Colour(darken(result.getRed()), darken(result.getGreen()), darken(result.getBlue()),
                              result.getAlpha());
    }
    return result;
}

void MeterViewButtonLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted,
                                                bool down)
{
    const auto colour = button.findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                                  : juce::TextButton::textColourOffId);
    g.setColour(CaptionColour(colour, button.isEnabled(), highlighted, down));
    g.setFont(m_font);
    // The last argument turns off the ellipsis for a caption too wide for the button.
    g.drawText(button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, false);
}
