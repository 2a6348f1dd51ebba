#pragma once

#include "ContentContainer.h"

/** The base of every page's content: a content container that draws a soft
    shadow along its left edge over its children, so the page seems to lie under
    the page menu or the options panel to its left. */
class PageContentContainer : public VantorOrvo::ContentContainer
{
public:
    PageContentContainer() = default;
    ~PageContentContainer() override = default;

    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

    /** The band the shadow covers: the leftmost 16 px (less when narrower), full height. */
    juce::Rectangle<int> GetShadowBand() const noexcept { return m_shadowBand; }

protected:
    /** Moves the shadow band, for a page whose left edge starts lower down. */
    void SetShadowBand(juce::Rectangle<int> band) noexcept { m_shadowBand = band; }

private:
    static constexpr int kShadowWidth = 16;

    juce::Rectangle<int> m_shadowBand;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PageContentContainer)
};
