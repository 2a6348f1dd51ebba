/*
 * Puts a question above a NO and a YES button and turns a click into calls of the two callbacks
 * taken at construction. The command path is read at the time of the click, so one popup can serve
 * different commands in turn.
 */
#include "ActionConfirmationPopup.h"

#include "PageOptionsConstants.h"

ActionConfirmationPopup::ActionConfirmationPopup(std::function<void(const juce::String&)> invokeCommand,
                                                 std::function<void()> closeAction,
                                                 const juce::Font& messageFont)
    : m_invokeCommand(std::move(invokeCommand)), m_closeAction(std::move(closeAction))
{
    m_buttonRow.flexDirection = juce::FlexBox::Direction::row;
    m_buttonRow.flexWrap = juce::FlexBox::Wrap::noWrap;
    m_buttonRow.alignContent = juce::FlexBox::AlignContent::stretch;
    m_buttonRow.alignItems = juce::FlexBox::AlignItems::stretch;
    m_buttonRow.justifyContent = juce::FlexBox::JustifyContent::spaceAround;

    m_messageLabel.setFont(messageFont);
    m_messageLabel.setMinimumHorizontalScale(1.0f);
    m_messageLabel.setJustificationType(juce::Justification::centred);
    m_messageLabel.setBorderSize({0, 0, 0, 0});
    addAndMakeVisible(m_messageLabel);

    for (auto* button : {&m_noButton, &m_yesButton})
    {
        button->setButtonText(button == &m_noButton ? "NO" : "YES");
        button->setColour(juce::TextButton::buttonColourId, PageOptionsConstants::SolidPrimaryButtonOnColour);
        button->setColour(juce::TextButton::textColourOffId, PageOptionsConstants::PanelBgColour);
        button->setLookAndFeel(&m_buttonLook);
        button->addListener(this);
        button->setMouseCursor(juce::MouseCursor::PointingHandCursor);
        addAndMakeVisible(*button);
        m_buttonRow.items.add(juce::FlexItem(*button).withMinWidth(45.0f).withMinHeight((float)kRowHeight));
    }
}

ActionConfirmationPopup::~ActionConfirmationPopup()
{
    // The look belongs to this object, so the buttons let go of it before the members are
    // destroyed.
    for (auto* button : {&m_noButton, &m_yesButton})
    {
        button->removeListener(this);
        button->setLookAndFeel(nullptr);
    }
}

void ActionConfirmationPopup::resized()
{
    const auto width = juce::jmax(0, getWidth());
    // The message hangs from the top margin and the buttons stand on the bottom one. At height 100
    // the rest is 66: the message takes 17 to 38, the buttons 62 to 83. At height 60 the rest is
    // 26, so the message keeps its 21 and the buttons shrink to 5.
    const auto rest = juce::jmax(0, getHeight() - 2 * kVerticalMargin);
    const auto labelHeight = juce::jmin(rest, kRowHeight);
    m_messageLabel.setBounds(0, kVerticalMargin, width, labelHeight);

    const auto rowHeight = juce::jmax(0, juce::jmin(rest - labelHeight, kRowHeight));
    m_buttonRow.performLayout(juce::Rectangle<int>(kButtonRowInset, kVerticalMargin + rest - rowHeight,
                                                   juce::jmax(0, width - 2 * kButtonRowInset), rowHeight));
}

void ActionConfirmationPopup::buttonClicked(juce::Button* button)
{
    // The command goes out before the close action runs. Each callback is tested first because
    // calling an empty std::function throws.
    if (button == &m_yesButton && m_invokeCommand)
        m_invokeCommand(m_commandPath);

    if ((button == &m_yesButton || button == &m_noButton) && m_closeAction)
        m_closeAction();
}
