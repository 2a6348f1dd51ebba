/*
 * Puts alerts on screen through JUCE, for a CommsManager whose settings supply no presenter.
 */
#include "CommsAlertPresenter.h"

#include <juce_gui_basics/juce_gui_basics.h>

void CommsAlertPresenter::ShowAlert(const juce::String& title, const juce::String& message,
                                    const juce::String& buttonText)
{
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::NoIcon, title, message, buttonText);
}

CommsAlertPresenter& CommsAlertPresenter::Framework()
{
    // Built on the first call and destroyed at process exit; managers keep its address.
    static CommsAlertPresenter presenter;
    return presenter;
}
