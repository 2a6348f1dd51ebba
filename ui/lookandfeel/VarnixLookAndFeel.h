#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The application-wide look of the client: a dark, flat style with
    translucent white text and the embedded fonts of the style manager. The
    main window installs one as the desktop's default look-and-feel. */
class VarnixLookAndFeel : public juce::LookAndFeel_V4
{
public:
    VarnixLookAndFeel();
    ~VarnixLookAndFeel() override = default;

    /** "robotoregular" at point height 12: menus, combo boxes, window titles. */
    static juce::Font GetCommonMenuFont();

    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    int getAlertWindowButtonHeight() override { return 30; }
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;
    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;

    float m_cornerSize = 4.0f;
    float m_triangleInset = 3.0f;
    int m_triangleStyle = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VarnixLookAndFeel)
};
