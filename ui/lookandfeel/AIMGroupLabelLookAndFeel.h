#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A group heading of the audio-interface mixer pages: the label's text with
    a thin horizontal rule on either side of it. Owners may change the public
    members after construction. */
class AIMGroupLabelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    AIMGroupLabelLookAndFeel() = default;

    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    /** Vertical offset of the rules from the label's middle (positive is down). */
    int m_lineOffset = 1;
    /** Negative: the text area is inside the label's own border; 0 or more: inside a uniform border of this
     * size. */
    int m_borderSize = -1;
    /** Extra inset of the text on each side; also where the left rule ends for text that is not centred. */
    int m_textInset = 20;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMGroupLabelLookAndFeel)
};
