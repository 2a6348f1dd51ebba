/*
 * Replaces the viewport's standard scroll bars with opaque ones in the settings background colour;
 * the caller owns each bar.
 */
#include "LayerConfigViewport.h"

#include "LayerConfigConstants.h"

juce::ScrollBar* LayerConfigViewport::createScrollBarComponent(bool isVertical)
{
    auto* bar = new juce::ScrollBar(isVertical);
    bar->setColour(juce::ScrollBar::backgroundColourId, LayerConfigConstants::kSettingsBackgroundColour);
    bar->setOpaque(true);
    return bar;
}
