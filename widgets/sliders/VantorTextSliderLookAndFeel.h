#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws the labels of a text slider: transparent background, a text colour for
    normal, hovered and bypassed state, the editing colours, and an optional
    up/down indicator at the right edge. Owners keep one per colour scheme. */
class VantorTextSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    VantorTextSliderLookAndFeel(int style, juce::Colour textColour, juce::Colour mouseOverTextColour,
                                juce::Colour bypassedTextColour);

    juce::CaretComponent* createCaretComponent(juce::Component* keyFocusOwner) override;
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    /** The triangles of the up/down indicator for a text area and a label height. */
    static juce::Path IndicatorPath(juce::Rectangle<float> textArea, float labelHeight);

    int m_style;
    juce::Colour m_mouseOverBackgroundColour{0x00000000};
    juce::Colour m_mouseOverTextColour;
    juce::Colour m_bypassedTextColour;
    juce::Colour m_indicatorColour{0x00000000};
    juce::Colour m_indicatorMouseOverColour{0x00000000};
    bool m_isBypassed = false;
};
