#pragma once

#include "ContentContainer.h"
#include "SolidButtonLookAndFeel.h"

#include <functional>

/** The content of a page's confirmation popup: a one-line question with NO
    and YES. YES invokes the command path that the opener set; both buttons
    then call the close action. Nothing in it subscribes to the core. */
class ActionConfirmationPopup : public VantorOrvo::ContentContainer, public juce::Button::Listener
{
public:
    /** The button row and the message label are this tall at most. */
    static constexpr int kRowHeight = 21;
    /** Kept free above the message and below the buttons. */
    static constexpr int kVerticalMargin = 17;
    /** Kept free left and right of the button row. */
    static constexpr int kButtonRowInset = 38;

    /** `invokeCommand` sends a command path to the core; `closeAction` closes
        the popup (and whatever else the owner closes with it). */
    ActionConfirmationPopup(std::function<void(const juce::String&)> invokeCommand,
                            std::function<void()> closeAction, const juce::Font& messageFont);
    ~ActionConfirmationPopup() override;

    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::Label& GetMessageLabel() noexcept { return m_messageLabel; }
    juce::TextButton& GetNoButton() noexcept { return m_noButton; }
    juce::TextButton& GetYesButton() noexcept { return m_yesButton; }

    /** What YES invokes; set by the opener before it shows the popup. */
    juce::String m_commandPath;

private:
    std::function<void(const juce::String&)> m_invokeCommand;
    std::function<void()> m_closeAction;
    juce::FlexBox m_buttonRow;
    SolidButtonLookAndFeel m_buttonLook{false, false};
    juce::Label m_messageLabel;
    juce::TextButton m_noButton;
    juce::TextButton m_yesButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ActionConfirmationPopup)
};
