#pragma once

#include "AIMDropDownLookAndFeel.h"

/** A light combo box that merges with its open menu: the open box darkens and
    loses its bottom corners, and the menu below keeps only rounded bottom
    corners, so the two read as one shape. */
class AIMBlockerDropDownLookAndFeel : public AIMDropDownLookAndFeel
{
public:
    AIMBlockerDropDownLookAndFeel();

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    /** "latosemibold" at point height 12. */
    juce::Font getPopupMenuFont() override;
    int getPopupMenuBorderSize() override { return 2; }
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    juce::Colour m_hoverBackgroundColour{0xFFD9D9D9};
    juce::Colour m_openBackgroundColour{0xFF5E6164};
    juce::Colour m_openTextColour{0xFFE2E6E9};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMBlockerDropDownLookAndFeel)
};
