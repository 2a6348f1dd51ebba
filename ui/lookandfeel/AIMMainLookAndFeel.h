#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of a whole audio-interface mixer page: set on the page content,
    it gives every scroll bar inside a slim, rounded thumb and no track. */
class AIMMainLookAndFeel : public juce::LookAndFeel_V4
{
public:
    AIMMainLookAndFeel();

    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                       bool isMouseDown) override;

    /** Thickness of the thumb across the bar. */
    int m_thumbThickness = 5;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMMainLookAndFeel)
};
