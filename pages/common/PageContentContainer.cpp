#include "PageContentContainer.h"

#include "VarnixGUICommon.h"

void PageContentContainer::resized()
{
    m_shadowBand = {0, 0, juce::jmin(kShadowWidth, getWidth()), getHeight()};
}

void PageContentContainer::paintOverChildren(juce::Graphics& g)
{
    const auto band = m_shadowBand.toFloat();
    g.setGradientFill(juce::ColourGradient(VarnixGUICommon::BorderShadowColour, band.getX(), 0.0f,
                                           VarnixGUICommon::BorderShadowColourTransparent, band.getRight(),
                                           0.0f, false));
    g.fillRect(m_shadowBand);
}
