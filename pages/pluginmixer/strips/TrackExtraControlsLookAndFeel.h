/*
 * Overrides JUCE drawing and sizing hooks for buttons, popup menus, combo boxes and labels on top
 * of the shared drop-down look. JUCE calls these hooks while it lays out and paints the controls
 * that use the look; they draw on one font passed in at construction and two constant colours.
 */
#pragma once

#include "VarnixDropDownLookAndFeel.h"

/** The look of the extra controls of the expanded track section: flat rounded
    switches, fields and drop-downs in two grey tones. */
class TrackExtraControlsLookAndFeel : public VarnixDropDownLookAndFeel
{
public:
    /** `font` is the menus' and drop-downs' font. */
    explicit TrackExtraControlsLookAndFeel(const juce::Font& font);

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText,
                           const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    /* JUCE asks for this size before it lays a menu out, so it has to leave room for what
       drawPopupMenuItem then draws in the menu font. */
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                   int& idealWidth, int& idealHeight) override;
    int getPopupMenuBorderSize() override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    /* Constant for the life of the look, so code holding a reference may read them at any time. */
    const juce::Colour m_light, m_dark;

private:
    juce::Font m_font;
};
