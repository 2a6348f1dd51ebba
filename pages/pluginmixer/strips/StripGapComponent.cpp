/*
 * Paints a strip's filler: a line down each side, the mixer background between them and, at the
 * top, either a shadow or a light line.
 */
#include "StripGapComponent.h"

#include "PluginMixerConstants.h"

StripGapComponent::StripGapComponent(const juce::Colour& lightLineColour, const juce::Colour& darkLineColour,
                                     bool shadow)
    : m_lightLineColour(lightLineColour), m_darkLineColour(darkLineColour), m_shadow(shadow),
      m_shadowGradient(PluginMixerConstants::cMaxShadowDarkness, 0.0f, 0.0f, juce::Colour(0x00000000), 0.0f,
                       6.0f, false)
{
    // Being opaque and unclipped, paint() has to cover the whole area itself and limit its lines
    // to the bounds.
    setOpaque(true);
    setPaintingIsUnclipped(true);
}

void StripGapComponent::paint(juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    g.setColour(m_darkLineColour);
    g.fillRect(w - 1, 0, juce::jmin(1, w), h);
    g.setColour(m_lightLineColour);
    g.fillRect(0, 0, juce::jmin(1, w), h);
    if (!m_shadow)
        g.fillRect(1, 0, w - 2, juce::jmin(1, h));

    g.setColour(PluginMixerConstants::kcMixerBackgroundColour);
    // With a shadow there is no top line, so the background starts at row 0 instead of 1.
    if (m_shadow)
        g.fillRect(1, 0, w - 2, h);
    else
        g.fillRect(1, 1, w - 2, h - 1);

    if (m_shadow)
    {
        g.setGradientFill(m_shadowGradient);
        g.fillRect(m_shadowArea);
    }
}
