#pragma once

#include "VarnixLookAndFeel.h"

/** The look of editable value labels on settings pages: the application's
    label with a pencil at its right edge that brightens under the pointer. */
class DeckSettingsLookAndFeel : public VarnixLookAndFeel
{
public:
    DeckSettingsLookAndFeel();

    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    /** Where the pencil goes on a label of this size. */
    static juce::Rectangle<int> GetEditIconArea(int labelWidth, int labelHeight);

    std::unique_ptr<juce::Drawable> m_editIcon;
    std::unique_ptr<juce::Drawable> m_editIconHover;
};
