#include "SolidButtonLookAndFeel.h"

#include "FontNames.h"
#include "PageOptionsConstants.h"
#include "VantorOrvoStyleManager.h"

SolidButtonLookAndFeel::SolidButtonLookAndFeel(bool isSecondary, bool hasShadow)
    : m_font(VantorOrvoStyleManager::GetInstance()
                 .GetFont(VantorOrvo::FontNames::LatoBold)
                 .withPointHeight(10.0f)
                 .withExtraKerningFactor(0.03f)),
      m_hasShadow(hasShadow)
{
    m_cornerSize = 3.0f;
    using namespace PageOptionsConstants;
    const auto text = isSecondary ? SolidSecondaryButtonTextColour : SolidPrimaryButtonTextColour;
    const auto onText = isSecondary ? SolidSecondaryButtonOnTextColour : SolidPrimaryButtonOnTextColour;
    setColour(juce::TextButton::textColourOffId, text);
    setColour(juce::DrawableButton::textColourId, text);
    setColour(juce::TextButton::textColourOnId, onText);
    setColour(juce::DrawableButton::textColourOnId, onText);
    setColour(juce::TextButton::buttonColourId,
              isSecondary ? SolidSecondaryButtonColour : SolidPrimaryButtonColour);
    setColour(juce::TextButton::buttonOnColourId,
              isSecondary ? SolidSecondaryButtonOnColour : SolidPrimaryButtonOnColour);
}

void SolidButtonLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                  const juce::Colour& colour, bool highlighted, bool down)
{
    const auto w = button.getWidth(), h = button.getHeight();
    const auto body = m_hasShadow ? juce::Rectangle<float>(2.0f, 4.0f, (float)juce::jmax(0, w - 4),
                                                           (float)juce::jmax(0, h - 8))
                                  : juce::Rectangle<float>(0.0f, 0.0f, (float)w, (float)h);
    juce::Path path;
    path.addRoundedRectangle(body, m_cornerSize);

    if (m_hasShadow && button.isEnabled() && !down && !button.getToggleState())
        m_shadow.drawForPath(g, path);

    g.setColour(colour.withMultipliedLightness(highlighted && !down ? 1.1f : 1.0f));
    g.fillPath(path);
}

juce::Font SolidButtonLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    return m_font;
}
