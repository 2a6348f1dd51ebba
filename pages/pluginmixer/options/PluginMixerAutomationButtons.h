#pragma once

#include "CommsTextButton.h"
#include "ContentContainer.h"
#include "VantorOrvoVmPath.h"
#include "ZelPropertyAttachment.h"

class CommsManager;
class VantorOrvoStyleManager;

/** The AUTOMATION section's content: the six automation-mode buttons OFF, READ,
    WRITE, TRIM, LATCH and TOUCH in three columns and two rows. Each sends its mode
    command when pressed and shows the lit state and LED colour the core reports
    for its mode as a small square above its label. The group is shown only while
    the core reports the automation section active. */
class PluginMixerAutomationButtons : public VantorOrvo::ContentContainer, public juce::Value::Listener
{
public:
    /** Draws a button as a coloured square above a small label. */
    class AutomationButtonLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit AutomationButtonLookAndFeel(const VantorOrvoStyleManager& styles);

        void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                  bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
        juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
        void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                            bool shouldDrawButtonAsDown) override;

        /** The square of a button of this size. */
        static juce::Rectangle<int> GetSquare(int width, int height);

        juce::DropShadow m_shadow{juce::Colour(0xcc000000), 3, {0, 0}};

    private:
        juce::Font m_font;
    };

    static constexpr int kNumButtons = 6;

    /** `path` is the options panel's path; the buttons and the active flag reach
        the core through `commsManager`. */
    PluginMixerAutomationButtons(const VantorOrvoVmPath& path, CommsManager& commsManager,
                                 const VantorOrvoStyleManager& styles);
    ~PluginMixerAutomationButtons() override;

    void resized() override;
    /** Follows the active flag with the group's visibility. */
    void valueChanged(juce::Value& value) override;

    /** The colours a button takes for the LED colour the core reports, given the
        mapped screen colour: lit in that colour, unlit in it desaturated and darkened. */
    static juce::Colour UnlitColourFor(juce::Colour lit);

    VantorOrvo::CommsTextButton& GetButton(int index) noexcept { return *m_buttons.getUnchecked(index); }
    AutomationButtonLookAndFeel& GetLook() noexcept { return m_look; }
    const VantorOrvo::ZelBoolPropertyAttachment& GetActiveFlag() const noexcept { return m_activeFlag; }

private:
    AutomationButtonLookAndFeel m_look;
    VantorOrvo::ZelBoolPropertyAttachment m_activeFlag;
    juce::Grid m_grid;
    juce::OwnedArray<VantorOrvo::CommsTextButton> m_buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginMixerAutomationButtons)
};
