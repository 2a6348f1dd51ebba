#pragma once

#include "ContentContainer.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VantorOrvoStyleManager;

/** One titled box of an options panel's column. It lays the items added to it
    out in a column below its title and publishes the height it needs in a
    value that the panel follows. With `hideInvisibleItems`, hidden items take
    no space and the section shows itself only while one of its children is
    visible. */
class PageOptionsSection : public VantorOrvo::ContentContainer, public juce::ComponentListener
{
public:
    /** Height of the title strip, and the space above and below the items. */
    static constexpr int kTitleHeight = 24;
    static constexpr int kItemsTopGap = 6;
    static constexpr int kItemsBottomGap = 6;

    /** The title is drawn in a font of `styles`. */
    PageOptionsSection(juce::String title, bool hideInvisibleItems, const VantorOrvoStyleManager& styles);
    ~PageOptionsSection() override;

    /** Adds `component` as a child (its visibility unchanged) laid out at the
        given height and margin, stretched across the section. Call
        `UpdateRequiredHeight` once the items are added. */
    void AddComponentFlexItem(juce::Component& component, int height, juce::FlexItem::Margin margin = {});

    /** Recomputes the required height from the items that count. */
    void UpdateRequiredHeight();

    void componentVisibilityChanged(juce::Component& component) override;
    void componentBeingDeleted(juce::Component& component) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    const juce::String& GetTitle() const noexcept { return m_title; }
    /** The key of the section in its panel: the 64-bit hash of the title. */
    juce::int64 GetId() const noexcept { return m_id; }
    /** The height the section needs (a double; void until first computed). */
    const juce::Value& GetRequiredHeightValue() const noexcept { return m_requiredHeight; }
    double GetRequiredHeight() const { return static_cast<double>(m_requiredHeight.getValue()); }
    bool HidesInvisibleItems() const noexcept { return m_hideInvisibleItems; }

protected:
    /** The items that take part in the layout now. */
    juce::Array<juce::FlexItem> GetLaidOutItems() const;

    juce::Array<juce::FlexItem> m_allItems;
    juce::FlexBox m_flexBox;
    juce::Font m_titleFont;
    juce::String m_title;
    juce::int64 m_id = 0;
    juce::Value m_requiredHeight;
    bool m_hideInvisibleItems = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PageOptionsSection)
};
