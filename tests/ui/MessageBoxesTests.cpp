/*
 * Opens boxes through the framework implementation of the message boxes, finds the resulting alert
 * among the modal components, triggers one of its buttons by text and runs the message loop until
 * the callback has fired. A triggered click is only posted, so no answer can arrive before the
 * loop runs. The application's look has to be installed before a box is shown, because the box
 * takes its look when it is made.
 */
#include "MessageBoxes.h"
#include "TestMessagePump.h"
#include "VarnixLookAndFeel.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
/** The framework's alert window that is showing, if any. */
juce::AlertWindow* ShownAlert()
{
    auto* manager = juce::ModalComponentManager::getInstance();
    for (int i = 0; i < manager->getNumModalComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*>(manager->getModalComponent(i)))
            return alert;
    return nullptr;
}

juce::TextButton* AlertButton(juce::AlertWindow& alert, const juce::String& text)
{
    for (auto* child : alert.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
            if (button->getButtonText() == text)
                return button;
    return nullptr;
}

/** The application's look as the default one, as the main window installs it. */
struct ApplicationLook
{
    ApplicationLook() { juce::LookAndFeel::setDefaultLookAndFeel(&look); }
    // The destructor body runs before the member is destroyed, so the default look never points at
    // a dead object.
    ~ApplicationLook() { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }
    VarnixLookAndFeel look;
};

// A missing button ends only this helper, not the calling test: the failure is recorded and the
// caller carries on.
void Click(juce::AlertWindow& alert, const juce::String& buttonText)
{
    auto* button = AlertButton(alert, buttonText);
    ASSERT_NE(button, nullptr) << buttonText;
    button->triggerClick();
}
} // namespace

TEST(MessageBoxes, OkCancelAnswersWithTheButtonPressed)
{
    ApplicationLook look;
    juce::Component owner;
    owner.setLookAndFeel(&look.look);

    for (const bool pressOk : {true, false})
    {
        // Empty until the callback runs, which keeps "not answered yet" apart from the false that
        // CANCEL gives.
        std::optional<bool> answer;
        Vantor::MessageBoxes::Framework().ShowOkCancel(
            {Vantor::MessageBoxes::Icon::Warning, "Update Firmware", "Press OK to continue", &owner}, "OK",
            "CANCEL", [&answer](bool ok) { answer = ok; });

        auto* alert = ShownAlert();
        ASSERT_NE(alert, nullptr);
        // Made by the application's look: its buttons carry the look's colours.
        EXPECT_EQ(AlertButton(*alert, "OK")->findColour(juce::TextButton::buttonColourId),
                  juce::Colour(0xffa4a8ad));
        EXPECT_EQ(alert->getName(), "Update Firmware");

        Click(*alert, pressOk ? "OK" : "CANCEL");
        ASSERT_TRUE(TestMessagePump::RunUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, pressOk);
        // The next pass looks its alert up afresh, so the old box must be gone or it could be
        // found again.
        TestMessagePump::RunUntil([] { return ShownAlert() == nullptr; });
    }
    owner.setLookAndFeel(nullptr);
}

TEST(MessageBoxes, AnswerAfterItsComponentWentAwayIsDropped)
{
    ApplicationLook look;
    auto owner = std::make_unique<juce::Component>();
    bool answered = false;
    Vantor::MessageBoxes::Framework().ShowOkCancel(
        {Vantor::MessageBoxes::Icon::Warning, "Title", "Message", owner.get()}, "OK", "CANCEL",
        [&answered](bool) { answered = true; });
    auto* alert = ShownAlert();
    ASSERT_NE(alert, nullptr);

    // The owner goes while its box is still open, so the box can still be clicked but has nobody
    // left to answer.
    owner.reset();
    Click(*alert, "OK");
    TestMessagePump::RunUntil([] { return ShownAlert() == nullptr; });
    // A callback that must not come cannot be waited for, so the loop runs on a little to let a
    // late one show itself.
    TestMessagePump::RunFor(50);
    EXPECT_FALSE(answered);
}

TEST(MessageBoxes, PlainMessageTellsWhenDismissed)
{
    ApplicationLook look;
    bool closed = false;
    Vantor::MessageBoxes::Framework().ShowMessage(
        {Vantor::MessageBoxes::Icon::Info, "Profile Operation", "Saved.", nullptr}, "OK",
        [&closed] { closed = true; });
    auto* alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getNumButtons(), 1);
    Click(*alert, "OK");
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return closed; }));
}
