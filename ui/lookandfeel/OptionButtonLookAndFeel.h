#pragma once

#include "VarnixLookAndFeel.h"

/** The look of the options panels' option buttons: a check square (primary) or
    a radio circle (secondary) before the caption, a rounded fill while on, and
    the matching pop-up menus and indicator-only combo boxes. */
class OptionButtonLookAndFeel : public VarnixLookAndFeel
{
public:
    OptionButtonLookAndFeel(bool isPrimary, int indicatorSize, float fontHeight, int textGap);

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                        bool shouldDrawButtonAsDown) override;
    int getTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight) override;
    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText,
                           const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                   int& idealWidth, int& idealHeight) override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;

    /** The indicator's shape for a button of this height whose indicator area
        is `areaWidth` wide: outlines and fills, in button coordinates. */
    struct Indicator
    {
        juce::Rectangle<float> outline;
        float outlineCorner = 0.0f;
        juce::Rectangle<float> fill; // empty when the option is off
        float fillCorner = 0.0f;
    };
    Indicator GetIndicator(int areaWidth, int buttonHeight, bool toggled) const;

    /** How far a caption may be narrowed to stay on one line where two would not fit at full height. */
    static constexpr float kNarrowestCaption = 0.85f;

    const bool m_isPrimary;
    const int m_indicatorSize;
    const int m_textGap;
    const juce::Font m_font;
    const juce::Colour m_menuBackground;
    const float m_optionCornerSize = 3.0f;
    const int m_indicatorAreaWidth;
};
