#pragma once

#include "SimpleLabelLookAndFeel.h"

/** The meter window's readout labels: a plain box with rounded corners, and
    a one-line text that is narrowed and then made smaller where it is wider
    than the label, never cut short. */
class FittedLabelLookAndFeel : public Vantor::SimpleLabelLookAndFeel
{
public:
    explicit FittedLabelLookAndFeel(float cornerRadius) : SimpleLabelLookAndFeel(cornerRadius) {}

    /** The label's font, fitted to its text area (its bounds less its border). */
    juce::Font getLabelFont(juce::Label& label) override;

    /** `font`, narrowed (to three quarters at most) and then made smaller, so
        that `text` fits `width` on one line. */
    static juce::Font FitToWidth(const juce::Font& font, const juce::String& text, float width);
};
