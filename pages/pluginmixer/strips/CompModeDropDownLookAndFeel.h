#pragma once

#include "VarnixDropDownLookAndFeel.h"

#include <memory>

/** The look of the Duvavevu 32C compressor-mode drop-down: the closed box is the
    mode's name and a small triangle; the popup a dark rounded panel of small
    chips with the current mode light. The owner sets `m_bypassed` with the strip. */
class CompModeDropDownLookAndFeel : public VarnixDropDownLookAndFeel
{
public:
    /** A 2-pixel strip at the top or bottom of the popup; it triggers no item. */
    class CustomSeparator : public juce::PopupMenu::CustomComponent
    {
    public:
        CustomSeparator(bool isEnd, int width, int height);
        void getIdealSize(int& idealWidth, int& idealHeight) override;

        const bool m_isEnd;
        const int m_width, m_height;
    };

    /** `popupFont` is the style's "synchro" at 10 points, from the owner's style manager. */
    explicit CompModeDropDownLookAndFeel(const juce::Font& popupFont);

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText,
                           const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                   int& idealWidth, int& idealHeight) override;
    int getPopupMenuBorderSize() override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) override;
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    std::unique_ptr<juce::PopupMenu::CustomComponent> CreateStartCustomSeparator();
    std::unique_ptr<juce::PopupMenu::CustomComponent> CreateEndCustomSeparator();

    const int m_idealItemWidth = 48;
    const int m_idealItemHeight = 17;
    bool m_bypassed = false;
    const juce::Colour m_highlightedBackgroundColour{0xFF4B4D4F};
    const juce::Colour m_outlineColour{0xFFB4B4B4};
    const juce::Colour m_textColour{0xFFA4A6A8};
    const juce::Colour m_highlightedTextColour{0xFFD7D9DB};
    const juce::Colour m_popupBackgroundColour{0xFF1A1A1A};
    const juce::Colour m_itemBackgroundColour{0xFF222426};
    const juce::Colour m_tickedBackgroundColour{0xFFB0B2B4};
    const juce::Justification m_itemJustification{juce::Justification::centred};
    const float m_popupCornerSize = 4.0f;
    const float m_itemCornerSize = 2.0f;

private:
    juce::Font m_popupFont;
};
