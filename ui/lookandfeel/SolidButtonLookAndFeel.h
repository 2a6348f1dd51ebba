#pragma once

#include "VarnixLookAndFeel.h"

/** The look of filled action buttons: a rounded body in the button's colour,
    lighter under the mouse, optionally on a soft drop shadow. */
class SolidButtonLookAndFeel : public VarnixLookAndFeel
{
public:
    SolidButtonLookAndFeel(bool isSecondary, bool hasShadow);

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                              bool highlighted, bool down) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;

    /** The shadow under `path`, the body of a button of `buttonSize`: drawn from a mask kept for
        that size, the same pixels as drawing the shadow afresh. */
    void DrawShadow(juce::Graphics& g, const juce::Path& path, juce::Point<int> buttonSize);

    juce::Font m_font;
    juce::DropShadow m_shadow{juce::Colour(0x80000000), 4, {0, 2}};
    bool m_hasShadow;
};
