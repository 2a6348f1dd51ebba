#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A title-bar button of document windows that draw their own title bar: a
    shape on the title bar's colour, inverted while the pointer is over it. */
class Varnix_DocumentWindowButton : public juce::Button
{
public:
    /** `toggledShape` is drawn while the toggle state is on, `normalShape` otherwise. */
    Varnix_DocumentWindowButton(const juce::String& name, juce::Path normalShape, juce::Path toggledShape);

    void paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                     bool shouldDrawButtonAsDown) override;

    const juce::Colour m_colour{0xff000000};
    juce::Path m_normalShape;
    juce::Path m_toggledShape;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Varnix_DocumentWindowButton)
};
