/*
 * Passes hide, bring-to-front and is-in-front requests on to JUCE's process calls, the first two
 * only outside a sandbox; `Get` checks the installed pointer on each call, so a swap takes effect
 * at once.
 */
#include "ApplicationProcess.h"

namespace
{
ApplicationProcess* s_installed = nullptr;
} // namespace

void ApplicationProcess::Hide()
{
    if (!IsRunningInSandbox())
        juce::Process::hide();
}

void ApplicationProcess::MakeForeground()
{
    if (!IsRunningInSandbox())
        juce::Process::makeForegroundProcess();
}

bool ApplicationProcess::IsForeground() const
{
    return juce::Process::isForegroundProcess();
}

ApplicationProcess& ApplicationProcess::Get()
{
    static ApplicationProcess frameworkProcess;
    return s_installed != nullptr ? *s_installed : frameworkProcess;
}

void ApplicationProcess::SetInstance(ApplicationProcess* process) noexcept
{
    s_installed = process;
}
