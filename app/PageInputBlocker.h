#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A see-through cover over the whole content zone, above everything the zone holds. While a page
    switch is under way it takes every click, wheel and key that would reach the page still on
    screen, which has been left and stays in sight only until the page taking its place is whole;
    otherwise the pointer passes through it. It draws nothing, and neither blocking nor letting go
    repaints anything. */
class PageInputBlocker : public juce::Component
{
public:
    PageInputBlocker();

    /** From now on nothing below takes input; the keyboard focus, when it was inside the zone,
        comes here. */
    void Block();
    /** Input reaches the zone's page again. */
    void Unblock();
    bool IsBlocking() const noexcept { return m_blocking; }

    void paint(juce::Graphics&) override {}
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void mouseMagnify(const juce::MouseEvent&, float) override {}
    bool keyPressed(const juce::KeyPress&) override { return m_blocking; }
    bool keyStateChanged(bool) override { return m_blocking; }

private:
    bool m_blocking = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PageInputBlocker)
};
