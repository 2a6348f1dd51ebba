/*
 * Paints text buttons as a flat fill with a one-line caption, and keeps the choice of colour apart
 * from the drawing. Two static functions turn a button's toggle, enabled, hover and pressed state
 * into a colour; the draw overrides paint with that colour, or paint nothing when its alpha is
 * zero. The constructor stores the default colours in the look itself, where findColour finds them
 * for a button that sets none of its own.
 */
#include "MeterPluginLookAndFeel.h"
#include "CentreSectionConstants.h"

#include "MeterPluginOrvoGUIConstants.h"
#include "VantorOrvoStyleManager.h"

#include <cmath>

namespace Constants = MeterPluginOrvoGUIConstants;

MeterPluginLookAndFeel::MeterPluginLookAndFeel(const VantorOrvoStyleManager& styles)
    : m_font(styles.GetFont("latobold").withPointHeight(12.0f))
{
    setColour(juce::Label::textColourId, CentreSectionConstants::kcMeterViewTextColour);
    setColour(juce::TextButton::buttonColourId, Constants::ButtonOffColour);
    setColour(juce::TextButton::buttonOnColourId, Constants::ButtonOnColour);
    setColour(juce::TextButton::textColourOffId, Constants::ButtonTextOffColour);
    setColour(juce::TextButton::textColourOnId, Constants::ButtonTextOnColour);
}

MeterPluginLookAndFeel::~MeterPluginLookAndFeel() = default;

juce::Colour MeterPluginLookAndFeel::BackgroundColourFor(const juce::Button& button, bool isHighlighted)
{
    auto colour = button.findColour(button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                            : juce::TextButton::buttonColourId);
    // Scaling lightness leaves alpha alone, so a fill with alpha 0 would stay invisible under the
    // mouse. It gets alpha 13 of 255 instead, about 5 percent.
    if (isHighlighted)
        // A transparent button still shows a faint hover.
        colour = colour.getAlpha() == 0 ? colour.withAlpha((juce::uint8)0x0d)
                                        : colour.withMultipliedLightness(1.1f);
    return colour;
}

juce::Colour MeterPluginLookAndFeel::TextColourFor(const juce::Button& button, bool isHighlighted,
                                                   bool isDown)
{
    const auto on = button.getToggleState();
    auto colour =
        button.findColour(on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    if (colour.getAlpha() == 0)
        return colour;
    // Halves the alpha: 255 gives 127.5, which nearbyint takes to 128 in the default rounding
    // mode.
    if (!button.isEnabled())
        colour = colour.withAlpha(
            (juce::uint8)juce::jmin(255.0f, std::nearbyint((float)colour.getAlpha() * 0.5f)));
    // Only an off button's caption reacts to the mouse, and pressed wins over hover. A larger
    // amount moves the colour closer to white: with 1.7 a channel of 100 becomes about 197.
    if (!on)
    {
        if (isDown)
            colour = colour.brighter(1.7f);
        else if (isHighlighted)
            colour = colour.brighter(0.7f);
    }
    return colour;
}

void MeterPluginLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                  const juce::Colour&, bool isHighlighted, bool)
{
    const auto colour = BackgroundColourFor(button, isHighlighted);
    if (colour.getAlpha() == 0)
        return;

    g.setColour(colour);
    const auto bounds = button.getLocalBounds().toFloat();
    // A joined edge squares both corners that touch it, so buttons in a row meet without notches.
    // Joined on the left only, a button keeps its two right corners round.
    const auto left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();
    if (left || right || top || bottom)
    {
        juce::Path path;
        path.addRoundedRectangle(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                                 m_cornerSize, m_cornerSize, !(left || top), !(right || top),
                                 !(left || bottom), !(right || bottom));
        g.fillPath(path);
    }
    else
    {
        g.fillRoundedRectangle(bounds, m_cornerSize);
    }
}

juce::Font MeterPluginLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    return m_font;
}

void MeterPluginLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool isHighlighted,
                                            bool isDown)
{
    const auto colour = TextColourFor(button, isHighlighted, isDown);
    if (colour.getAlpha() == 0)
        return;
    g.setFont(getTextButtonFont(button, button.getHeight()));
    g.setColour(colour);
    g.drawFittedText(button.getButtonText(), 0, 0, button.getWidth(), button.getHeight(),
                     juce::Justification::centred, 1);
}
