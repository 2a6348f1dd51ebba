/*
 * Draws solid rounded buttons from one of two colour sets, primary or secondary, picked once in
 * the constructor and stored under JUCE's colour ids. Painting then uses the colour passed to
 * drawButtonBackground, while the shadow flag decides both the size of the body and whether a
 * shadow can appear.
 */
#include "SolidButtonLookAndFeel.h"

#include "PageOptionsConstants.h"
#include "VantorOrvoStyleManager.h"

namespace
{
// The solid-button colours not yet among the options panel's shared constants.
const juce::Colour kPrimaryButtonColour{0xff464a4e};
const juce::Colour kSecondaryButtonColour{0xff3f4a55};
const juce::Colour kSecondaryButtonOnColour{0xff3f4a55};
const juce::Colour kPrimaryButtonTextColour{0xffa4a8ad};
const juce::Colour kSecondaryButtonTextColour{0xff97a8ba};
const juce::Colour kPrimaryButtonOnTextColour{0xff333638};
const juce::Colour kSecondaryButtonOnTextColour{0xff3f4a55};
} // namespace

SolidButtonLookAndFeel::SolidButtonLookAndFeel(bool isSecondary, bool hasShadow)
    : m_font(VantorOrvoStyleManager::GetInstance()
                 .GetFont("latobold")
                 .withPointHeight(10.0f)
                 .withExtraKerningFactor(0.03f)),
      m_hasShadow(hasShadow)
{
    m_cornerSize = 3.0f;
    const auto text = isSecondary ? kSecondaryButtonTextColour : kPrimaryButtonTextColour;
    const auto onText = isSecondary ? kSecondaryButtonOnTextColour : kPrimaryButtonOnTextColour;
    // Text buttons and drawable buttons look up their label colours under different ids, so both
    // get the same pair.
    setColour(juce::TextButton::textColourOffId, text);
    setColour(juce::DrawableButton::textColourId, text);
    setColour(juce::TextButton::textColourOnId, onText);
    setColour(juce::DrawableButton::textColourOnId, onText);
    setColour(juce::TextButton::buttonColourId, isSecondary ? kSecondaryButtonColour : kPrimaryButtonColour);
    setColour(juce::TextButton::buttonOnColourId,
              isSecondary ? kSecondaryButtonOnColour : PageOptionsConstants::SolidPrimaryButtonOnColour);
}

void SolidButtonLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                  const juce::Colour& colour, bool highlighted, bool down)
{
    const auto w = button.getWidth(), h = button.getHeight();
    // The shadow has to fit inside the button's own bounds, so the body shrinks: a 60 x 30 button
    // gets a 56 x 22 body at (2, 4). The lower limit of zero keeps very small buttons from
    // producing a negative size.
    const auto body = m_hasShadow ? juce::Rectangle<float>(2.0f, 4.0f, (float)juce::jmax(0, w - 4),
                                                           (float)juce::jmax(0, h - 8))
                                  : juce::Rectangle<float>(0.0f, 0.0f, (float)w, (float)h);
    juce::Path path;
    path.addRoundedRectangle(body, m_cornerSize);

    if (m_hasShadow && button.isEnabled() && !down && !button.getToggleState())
        m_shadow.drawForPath(g, path);

    // Hovering lightens the body by a tenth; pressing drops that again.
    g.setColour(colour.withMultipliedLightness(highlighted && !down ? 1.1f : 1.0f));
    g.fillPath(path);
}

juce::Font SolidButtonLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    return m_font;
}
