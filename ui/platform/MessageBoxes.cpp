/*
 * Builds the framework's alert windows from a `Box` and carries their numeric result back to the
 * caller's callback. Both kinds of box take the same path: `MakeOptions` translates the box,
 * `GuardedByComponent` wraps the answer, and `showAsync` returns before the user has answered.
 * Since the answer comes later, the lambdas own the callbacks by move and hold no reference to the
 * caller's arguments.
 */
#include "MessageBoxes.h"

namespace Vantor
{
namespace
{
juce::MessageBoxIconType ToFrameworkIcon(MessageBoxes::Icon icon)
{
    switch (icon)
    {
    case MessageBoxes::Icon::Question:
        return juce::MessageBoxIconType::QuestionIcon;
    case MessageBoxes::Icon::Warning:
        return juce::MessageBoxIconType::WarningIcon;
    case MessageBoxes::Icon::Info:
        return juce::MessageBoxIconType::InfoIcon;
    case MessageBoxes::Icon::None:
        break;
    }
    // Reached by `None` through its break, and by a value outside the enum.
    return juce::MessageBoxIconType::NoIcon;
}

juce::MessageBoxOptions MakeOptions(const MessageBoxes::Box& box)
{
    return juce::MessageBoxOptions()
        .withIconType(ToFrameworkIcon(box.icon))
        .withTitle(box.title)
        .withMessage(box.message)
        .withAssociatedComponent(box.associatedComponent);
}

/** Wraps `answer` so that it runs only while the box's component (if it had
    one) still exists. */
std::function<void(int)> GuardedByComponent(juce::Component* component, std::function<void(int)> answer)
{
    // A null `safe` can mean that no component was given or that it has been deleted since.
    // Remembering which keeps boxes without a component answering; testing `safe` alone would drop
    // their answers.
    const bool hadComponent = component != nullptr;
    return [hadComponent, safe = juce::Component::SafePointer<juce::Component>(component),
            answer = std::move(answer)](int result)
    {
        if (hadComponent && safe == nullptr)
            return;
        answer(result);
    };
}
} // namespace

void MessageBoxes::ShowMessage(const Box& box, const juce::String& buttonText, std::function<void()> onClosed)
{
    juce::AlertWindow::showAsync(MakeOptions(box).withButton(buttonText),
                                 GuardedByComponent(box.associatedComponent,
                                                    [onClosed = std::move(onClosed)](int)
                                                    {
                                                        // `onClosed` is empty by default, and calling an
                                                        // empty `std::function` throws.
                                                        if (onClosed)
                                                            onClosed();
                                                    }));
}

void MessageBoxes::ShowOkCancel(const Box& box, const juce::String& okText, const juce::String& cancelText,
                                std::function<void(bool ok)> onResult)
{
    // With two buttons the framework's alert window returns 1 for the first
    // (OK) and 0 for the second and for the escape key.
    juce::AlertWindow::showAsync(MakeOptions(box).withButton(okText).withButton(cancelText),
                                 GuardedByComponent(box.associatedComponent,
                                                    [onResult = std::move(onResult)](int result)
                                                    {
                                                        // Only 1 counts as OK; every other result reaches
                                                        // the caller as false.
                                                        if (onResult)
                                                            onResult(result == 1);
                                                    }));
}

MessageBoxes& MessageBoxes::Framework()
{
    static MessageBoxes boxes;
    return boxes;
}
} // namespace Vantor
