#pragma once

// Message boxes for tests: every box is recorded instead of shown, and the test
// answers it. Answers go straight to the caller's callback, so a test sees what
// the caller does when a box answers late (after its component went away).

#include "MessageBoxes.h"

#include <functional>
#include <vector>

class RecordingMessageBoxes : public Vantor::MessageBoxes
{
public:
    struct Shown
    {
        Box box;
        juce::StringArray buttons;
        std::function<void(bool)> onResult; // OK/Cancel boxes
        std::function<void()> onClosed;     // plain messages
        bool answered = false;
    };

    void ShowMessage(const Box& box, const juce::String& buttonText,
                     std::function<void()> onClosed = {}) override
    {
        m_shown.push_back({box, juce::StringArray{buttonText}, {}, std::move(onClosed)});
    }

    void ShowOkCancel(const Box& box, const juce::String& okText, const juce::String& cancelText,
                      std::function<void(bool ok)> onResult) override
    {
        m_shown.push_back({box, juce::StringArray{okText, cancelText}, std::move(onResult), {}});
    }

    /** Answers the oldest box not yet answered: OK (or the only button) when
        `ok`, otherwise Cancel. Returns false when every box was answered. */
    bool Answer(bool ok)
    {
        for (auto& shown : m_shown)
            if (!shown.answered)
            {
                shown.answered = true;
                if (shown.onResult)
                    shown.onResult(ok);
                else if (shown.onClosed)
                    shown.onClosed();
                return true;
            }
        return false;
    }

    int CountUnanswered() const
    {
        int count = 0;
        for (const auto& shown : m_shown)
            count += shown.answered ? 0 : 1;
        return count;
    }

    std::vector<Shown> m_shown;
};
