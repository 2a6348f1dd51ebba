#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A text button that only the left mouse button presses: middle and right
    presses (and drags with them) leave it as it is. */
class LeftClickTextButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;

    void mouseDown(const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            juce::TextButton::mouseDown(e);
    }

    void mouseDrag(const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            juce::TextButton::mouseDrag(e);
    }
};
