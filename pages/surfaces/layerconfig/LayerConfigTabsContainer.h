#pragma once

#include "ContentContainer.h"
#include "LayerConfigTabComponent.h"

/** The strip of the three layer tabs of a layer configuration page; the page
    fills it with the tabs, in layer order, and the strip lays them out side by
    side with equal gaps. */
class LayerConfigTabsContainer : public VantorOrvo::ContentContainer
{
public:
    static constexpr int kTabWidth = 213;
    static constexpr int kGap = 38;

    LayerConfigTabsContainer() = default;
    ~LayerConfigTabsContainer() override = default;

    void resized() override;

    juce::OwnedArray<LayerConfigTabComponent> m_tabs;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LayerConfigTabsContainer)
};
