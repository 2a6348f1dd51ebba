#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace MeterPluginsOrvo
{
/** The look of the meter plug-in display's drop-downs: a rounded box in the
    background colour with the creator's arrow path, and a popup of centred
    items whose ticked item is filled with the selected-item colour. */
class ComboLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ComboLookAndFeel() = default;

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText,
                           const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override { return m_font; }
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                   int& idealWidth, int& idealHeight) override;
    int getPopupMenuBorderSize() override { return 2; }
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox&) override { return getPopupMenuFont(); }
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) override;
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    int m_popupWidth = 96;
    int m_itemHeight = 19;
    juce::Colour m_backgroundColour;
    juce::Colour m_selectedItemColour;
    juce::Colour m_labelTextColour;
    juce::Path m_arrow;
    juce::Font m_font;
};
} // namespace MeterPluginsOrvo
