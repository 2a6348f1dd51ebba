#pragma once

#include "VarnixDropDownLookAndFeel.h"

#include <functional>
#include <memory>

/** The drop-down look of the audio-interface mixer pages: dark combo boxes
    with compact, borderless menus whose items are filled bars. The base of
    the family; the settings panel and the device settings popup use it as it
    is. Owners may change the public members after construction. */
class AIMDropDownLookAndFeel : public VarnixDropDownLookAndFeel
{
public:
    /** An empty band that owners put at the start and end of these menus;
        choosing it does nothing. */
    class CustomSeparator : public juce::PopupMenu::CustomComponent
    {
    public:
        CustomSeparator(bool isEnd, int height);
        void getIdealSize(int& idealWidth, int& idealHeight) override;

        bool m_isEnd;
        int m_height;
    };

    AIMDropDownLookAndFeel();

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText,
                           const juce::Drawable* icon, const juce::Colour* textColour) override;
    /** "latobold" at point height 14. */
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                   int& idealWidth, int& idealHeight) override;
    int getPopupMenuBorderSize() override { return 0; }
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) override;
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    virtual std::unique_ptr<CustomSeparator> CreateStartCustomSeparator();
    virtual std::unique_ptr<CustomSeparator> CreateEndCustomSeparator();
    /** The provider's text for the combo box's label, or the label's own text. */
    virtual juce::String GetTextForComboLabel(juce::Label& label);

    /** Item font point height against the item height; combo font against the box height. */
    float m_fontHeightRatio = 0.6f;
    juce::Colour m_comboTextColour{0xDDAEC6D4};
    /** [0] normal, [1] while the pointer is over the box or its menu is open. */
    juce::Colour m_comboBackgroundColours[2]{juce::Colour(0xFF1E1F21), juce::Colour(0xFF2A2B2D)};
    juce::Colour m_highlightColour{0xFF4B4D4F};
    juce::Colour m_popupOutlineColour{0xFF4D4D4D};
    juce::Colour m_popupTextColour{0xFFA4A6A8};
    juce::Colour m_popupHighlightedTextColour{0xFFD7D9DB};
    juce::Colour m_popupBackgroundColour{0xFF1A1A1A};
    /** Fill of ordinary items, and the text colour of the ticked one. */
    juce::Colour m_itemBackgroundColour{0xFF222426};
    /** [0] normal, [1] highlighted. */
    juce::Colour m_tickedItemBackgroundColours[2]{juce::Colour(0xFFB0B2B4), juce::Colour(0xFFA2A4A6)};
    int m_itemJustification = juce::Justification::centred;
    std::function<juce::String(juce::Label&)> m_comboLabelTextProvider;
    int m_itemHeight = 15;
    int m_itemWidth = 82 - 2 * getPopupMenuBorderSize();
    float m_popupCornerSize = 2.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMDropDownLookAndFeel)
};
