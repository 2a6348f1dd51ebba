#pragma once

#include "ContentContainer.h"
#include "UpdateButtonLookAndFeel.h"

#include <functional>
#include <memory>

class VantorOrvoStyleManager;

/** A box with a two-line message above a coloured button. While its button is
    hidden it shows the progress of a running update instead: a bar filled to
    the percentage, with the percentage (or a text of the owner's) over it. */
class UpdateWidget : public VantorOrvo::ContentContainer
{
public:
    using ProgressText = std::function<juce::String(int percent)>;

    static constexpr float kCornerRadius = 3.0f;
    static constexpr int kButtonHeight = 24;
    static constexpr int kMargin = 8;
    static constexpr int kOutlineThickness = 2;
    static constexpr int kSideInset = 5;

    /** The message is drawn in a font of `styles`. */
    UpdateWidget(const VantorOrvoStyleManager& styles, juce::Colour colour, const juce::String& labelText,
                 const juce::String& buttonText);
    ~UpdateWidget() override;

    /** Shows `text` as the message: centred at the bottom of the area above the button. */
    void SetupLabel(const juce::String& text);

    /** Gives widget, button background and message the colour, and repaints. */
    void SetColour(juce::Colour colour);
    juce::Colour GetColour() const noexcept { return m_colour; }

    /** Sets the percentage of the running update and repaints. */
    void SetProgress(int percent);
    int GetProgress() const noexcept { return m_progress; }

    /** Puts `button` in place of the current button, drawn with the widget's look. */
    void SetButton(std::unique_ptr<juce::TextButton> button);
    juce::TextButton& GetButton() const noexcept { return *m_button; }
    juce::Label& GetLabel() noexcept { return m_label; }

    /** True while a pointer is over the widget or its button (a touch only while pressed). */
    bool GetIsMouseOver() const;

    /** The text shown over the progress bar for `percent` (clamped to 0..100). */
    juce::String GetProgressText(int percent) const;

    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Formats the percentage; the percentage and "%" when empty. */
    ProgressText m_progressText;

private:
    UpdateButtonLookAndFeel m_buttonLook;
    juce::Colour m_colour;
    juce::Font m_font;
    int m_progress = 0;
    juce::Label m_label;
    std::unique_ptr<juce::TextButton> m_button;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UpdateWidget)
};
