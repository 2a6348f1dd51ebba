#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The vertically scrolling view of the layer settings panel, whose scroll
    bars blend into the settings background. */
class LayerConfigViewport : public juce::Viewport
{
public:
    using juce::Viewport::Viewport;
    ~LayerConfigViewport() override = default;

    juce::ScrollBar* createScrollBarComponent(bool isVertical) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LayerConfigViewport)
};
