#pragma once

#include <juce_core/juce_core.h>

/** Shows the link's alerts ("Banned", "Connection Denied"): asynchronous,
    without icon, one button, nothing waits for them.

    The default uses the framework's message box; tests substitute a recorder.
*/
class CommsAlertPresenter
{
public:
    virtual ~CommsAlertPresenter() = default;

    virtual void ShowAlert(const juce::String& title, const juce::String& message,
                           const juce::String& buttonText);

    /** The shared presenter that opens the framework's message boxes. */
    static CommsAlertPresenter& Framework();
};
