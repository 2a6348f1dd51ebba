#pragma once

#include "AIMDropDownLookAndFeel.h"

/** The mirror-route selector of the mixer strips: each menu item shows a
    radio circle, the route's badges and a chevron before its name. An item
    text "name<--A#B" names the route's badges A and B; "None" badges are
    blank. */
class AIMMirrorDropDownLookAndFeel : public AIMDropDownLookAndFeel
{
public:
    AIMMirrorDropDownLookAndFeel();

    /** "latobold" at 0.7 of the button height. */
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText,
                           const juce::Drawable* icon, const juce::Colour* textColour) override;
    /** "latosemibold" at point height 12. */
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                   int& idealWidth, int& idealHeight) override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) override;
    void drawComboBoxTextWhenNothingSelected(juce::Graphics&, juce::ComboBox&, juce::Label&) override {}
    std::unique_ptr<CustomSeparator> CreateStartCustomSeparator() override;
    std::unique_ptr<CustomSeparator> CreateEndCustomSeparator() override;

    /** The menu item's name and badge texts (blank where the route says "None"). */
    struct ItemText
    {
        juce::String name;
        juce::StringArray badges;
    };
    ItemText SplitItemText(const juce::String& text) const;

    /** Two-row items with two badges instead of one-row items with one. */
    bool m_largeItems = false;
    /** Half-opacity italic text and no indicator dot. */
    bool m_dimmed = false;
    /** A 5 x 5 dot at the box's left unless fully transparent. */
    juce::Colour m_indicatorColour = juce::Colours::transparentBlack;
    juce::Colour m_shadowTopColour{0x50000000};
    juce::Colour m_shadowBottomColour{0x00000000};
    juce::Colour m_tickedBackgroundColour{0xFF5F686D};
    juce::Colour m_tickedTextColour{0xFFF2F2F2};
    /** [large, normal]. */
    int m_itemWidths[2]{183, 166};
    int m_itemHeights[2]{40, 20};
    juce::String m_routeSeparator{"<--"};
    juce::String m_tokenSeparator{"#"};
    /** Plain separators' height; custom separators and the item inset are one more. */
    int m_separatorHeight = 2;

    /** An item's width: the look's item width, or more where the name needs it. */
    int ItemWidthFor(const juce::String& text);

private:
    static constexpr int kRadioWidth = 30;
    static constexpr int kBadgeWidth = 52;
    static constexpr int kGap = 6;
    static constexpr int kLeadingColumnsWidth = kRadioWidth + kBadgeWidth + 3 * kGap;
    static constexpr int kNameEndGap = 6;

    int IdealItemWidth() const { return m_itemWidths[m_largeItems ? 0 : 1]; }
    /** The width of the widest of the box's items: the width the open list takes. */
    int WidestItemWidth(juce::ComboBox& box);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMMirrorDropDownLookAndFeel)
};
