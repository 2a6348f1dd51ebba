#pragma once

#include "VarnixLookAndFeel.h"

/** The look of drop-down lists: the selected text covers the whole box and is
    drawn with a square outline that brightens while the pointer is over the box. */
class VarnixDropDownLookAndFeel : public VarnixLookAndFeel
{
public:
    VarnixDropDownLookAndFeel() = default;

    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    void drawLabel(juce::Graphics& g, juce::Label& label) override;
};
