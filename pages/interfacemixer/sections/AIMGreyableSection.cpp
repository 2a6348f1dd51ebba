/*
 * Dims the section by a flag: the controls are disabled or enabled on each call, and the veil
 * follows on repaint.
 */
#include "AIMGreyableSection.h"

#include "AIMGUIConstants.h"

void AIMGreyableSection::SetGreyedOut(bool greyedOut)
{
    GetGreyedControls().setEnabled(!greyedOut);
    if (std::exchange(m_greyedOut, greyedOut) != greyedOut)
        repaint();
}

void AIMGreyableSection::paintOverChildren(juce::Graphics& g)
{
    if (m_greyedOut)
        g.fillAll(AIMGUIConstants::kGreyedOutSectionColour);
}
