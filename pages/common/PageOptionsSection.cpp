/*
 * Stacks items below a title strip and publishes the height they need. The section listens to its
 * items, so showing, hiding or deleting one ends in UpdateRequiredHeight, which writes the value
 * the panel follows. It does not size itself: resized places the items once its owner has given it
 * new bounds. Height and layout both take their items from GetLaidOutItems and so agree.
 */
#include "PageOptionsSection.h"

#include "FontNames.h"
#include "PageOptionsConstants.h"
#include "VantorOrvoStyleManager.h"
#include "VantorTargetHash.h"

// The id hashes m_title, not the moved-from parameter; this relies on m_title being declared
// before m_id.
PageOptionsSection::PageOptionsSection(juce::String title, bool hideInvisibleItems,
                                       const VantorOrvoStyleManager& styles)
    : m_titleFont(styles.GetFont(VantorOrvo::FontNames::LatoBold)
                      .withPointHeight(11.0f)
                      .withExtraKerningFactor(0.02f)),
      m_title(std::move(title)), m_id(VantorTargetHash(m_title)), m_hideInvisibleItems(hideInvisibleItems)
{
    m_flexBox.flexDirection = juce::FlexBox::Direction::column;
    m_flexBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    m_flexBox.alignContent = juce::FlexBox::AlignContent::stretch;
    m_flexBox.alignItems = juce::FlexBox::AlignItems::stretch;
    m_flexBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;
}

PageOptionsSection::~PageOptionsSection()
{
    for (auto& item : m_allItems)
        if (item.associatedComponent != nullptr)
            item.associatedComponent->removeComponentListener(this);
}

void PageOptionsSection::AddComponentFlexItem(juce::Component& component, int height,
                                              juce::FlexItem::Margin margin)
{
    // Spare room is left empty (grow 0), while in a section that is too short the items shrink, to
    // nothing if need be.
    m_allItems.add(juce::FlexItem(component)
                       .withHeight(static_cast<float>(height))
                       .withMargin(margin)
                       .withFlex(0.0f, 1.0f)
                       .withMinHeight(0.0f));
    addChildComponent(component);
    component.addComponentListener(this);
}

juce::Array<juce::FlexItem> PageOptionsSection::GetLaidOutItems() const
{
    if (!m_hideInvisibleItems)
        return m_allItems;

    // isVisible reads an item's own flag, so items still count while the section itself is hidden.
    juce::Array<juce::FlexItem> shown;
    for (const auto& item : m_allItems)
        if (item.associatedComponent != nullptr && item.associatedComponent->isVisible())
            shown.add(item);
    return shown;
}

void PageOptionsSection::UpdateRequiredHeight()
{
    // No items need 36; two of height 20 with a top margin of 4 need 36 + 48 = 84.
    double height = kTitleHeight + kItemsTopGap + kItemsBottomGap;
    for (const auto& item : GetLaidOutItems())
        height += item.height + item.margin.top + item.margin.bottom;
    // An equal value notifies no one, so an unchanged height causes no re-layout.
    m_requiredHeight = height;
}

void PageOptionsSection::componentBeingDeleted(juce::Component& component)
{
    // Owners may delete their items before the section: it must not reach them afterwards.
    for (int i = m_allItems.size(); --i >= 0;)
        if (m_allItems.getReference(i).associatedComponent == &component)
            m_allItems.remove(i);
    UpdateRequiredHeight();
}

void PageOptionsSection::componentVisibilityChanged(juce::Component&)
{
    if (m_hideInvisibleItems)
    {
        // Hiding the last visible child hides the section and showing one brings it back. Hidden,
        // it still publishes 36, not 0.
        bool anyVisible = false;
        for (auto* child : getChildren())
            anyVisible = anyVisible || child->isVisible();
        setVisible(anyVisible);
    }
    UpdateRequiredHeight();
}

void PageOptionsSection::paint(juce::Graphics& g)
{
    g.setColour(PageOptionsConstants::SectionBgColour);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 4.0f);
    g.setColour(PageOptionsConstants::TitleTextColour);
    g.setFont(m_titleFont);
    g.drawText(m_title, 0, 0, getWidth(), juce::jmin(getHeight(), kTitleHeight), juce::Justification::centred,
               false);
}

void PageOptionsSection::resized()
{
    // Replaces the box's old copies first, which may still point at deleted items.
    m_flexBox.items = GetLaidOutItems();
    // At height 84 the items get 48 from y = 30; the nested jmax keeps their room at 0 when the
    // section is under 36.
    m_flexBox.performLayout(juce::Rectangle<float>(
        0.0f, static_cast<float>(kTitleHeight + kItemsTopGap), static_cast<float>(juce::jmax(0, getWidth())),
        static_cast<float>(
            juce::jmax(0, juce::jmax(0, getHeight() - kTitleHeight) - kItemsTopGap - kItemsBottomGap))));
}
