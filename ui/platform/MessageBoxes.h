#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Vantor
{
/** The client's message boxes: a plain message with one button, and a question
    answered with OK or Cancel. Both are asynchronous and drawn by the
    framework's alert window in the look of the component they are associated
    with (the application's look when there is none).

    Components take one from their owner (pages through their context); tests
    substitute a recorder that answers in their place. */
class MessageBoxes
{
public:
    enum class Icon
    {
        None,
        Question,
        Warning,
        Info
    };

    /** What a box shows. */
    struct Box
    {
        Icon icon = Icon::None;
        juce::String title;
        juce::String message;
        /** May be null. When it is deleted before the box is answered, the
            answer is dropped: nothing is called. */
        juce::Component* associatedComponent = nullptr;
    };

    virtual ~MessageBoxes() = default;

    /** Shows `box` with one button; `onClosed` (which may be empty) runs when it is dismissed. */
    virtual void ShowMessage(const Box& box, const juce::String& buttonText,
                             std::function<void()> onClosed = {});

    /** Asks the question of `box`; `onResult` gets true for OK and false for
        Cancel (or the escape key). */
    virtual void ShowOkCancel(const Box& box, const juce::String& okText, const juce::String& cancelText,
                              std::function<void(bool ok)> onResult);

    /** The shared instance that opens the framework's alert windows. */
    static MessageBoxes& Framework();

    /** `boxes` itself, or the framework's when it is null. */
    static MessageBoxes& Resolve(MessageBoxes* boxes) { return boxes != nullptr ? *boxes : Framework(); }
};
} // namespace Vantor
