#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Stretches a bitmap to any size by the nine-slice rule: the corners keep their
    size, the edges stretch along their length and the centre both ways. The two
    slice points, in image pixels, mark where the left column and top row end
    (top-left) and where the right column and bottom row start (bottom-right). */
class NineSliceImage : public juce::Component
{
public:
    NineSliceImage(juce::Image image, juce::Point<int> topLeft, juce::Point<int> bottomRight);

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    juce::Image m_image;
    juce::Point<int> m_topLeft;
    juce::Point<int> m_bottomRight;

    // Source slices.
    int m_ax = 0, m_ay = 0, m_bx = 0, m_by = 0;
    int m_sourceMiddleWidth = 0, m_sourceMiddleHeight = 0;
    // Destination layout.
    int m_destRightX = 0, m_destBottomY = 0;
    int m_destMiddleHeight = 0, m_destMiddleWidth = 0;
    int m_bottomHeight = 0, m_rightWidth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NineSliceImage)
};
