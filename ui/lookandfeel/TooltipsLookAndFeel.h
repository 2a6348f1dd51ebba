#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vantor
{
/** The look of the context menus of a tooltip manager: a dark rounded panel
    with a light outline, centred item texts, a light header strip for the
    menu's title and an inverted look for the ticked item. */
class TooltipsLookAndFeel : public juce::LookAndFeel_V4
{
public:
    TooltipsLookAndFeel();
    ~TooltipsLookAndFeel() override = default;

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText,
                           const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader(juce::Graphics& g, const juce::Rectangle<int>& area,
                                    const juce::String& sectionName) override;
    /** Lato Bold from the font cache at the font point height. */
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                   int& idealWidth, int& idealHeight) override;
    int getPopupMenuBorderSize() override { return 0; }

    int m_idealItemWidth = 120;
    int m_idealItemHeight = 24;
    float m_fontPointHeight = 12.0f;
    float m_cornerSize = 3.0f;
    int m_outlineThickness = 1;
    juce::Colour m_outlineColour{0xFFA4A4A4};
    juce::Colour m_backgroundColour{0xFF1A1A1A};
    juce::Colour m_highlightColour{0xFF2B2B2B};
    juce::Colour m_tickedColour{0xFFA4A4A4};
    juce::Colour m_tickedTextColour{m_backgroundColour};
    juce::Colour m_textColour{0xFFA6A6A6};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TooltipsLookAndFeel)
};
} // namespace Vantor
