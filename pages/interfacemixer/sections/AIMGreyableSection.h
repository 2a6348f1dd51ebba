#pragma once

#include "ContentContainer.h"

/** The common ground of the strip sections that the strip greys out while its
    channel cannot be mixed: greyed, a section paints a veil over itself and takes
    no input. */
class AIMGreyableSection : public VantorOrvo::ContentContainer
{
public:
    AIMGreyableSection() = default;

    /** Greys the section out (veil, disabled) or back; repaints only on a change. */
    virtual void SetGreyedOut(bool greyedOut);
    bool IsGreyedOut() const noexcept { return m_greyedOut; }

    void paintOverChildren(juce::Graphics& g) override;

protected:
    /** What greying disables; the section itself unless a section says otherwise. */
    virtual juce::Component& GetGreyedControls() { return *this; }

private:
    bool m_greyedOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMGreyableSection)
};
