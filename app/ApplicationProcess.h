#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The operating-system side of the application's process that the shell
    touches: hiding it, bringing it to the front, asking whether it is in front,
    and the app-extension sandbox check. One seam so that tests can fake it. */
class ApplicationProcess
{
public:
    virtual ~ApplicationProcess() = default;

    virtual void Hide();
    virtual void MakeForeground();
    virtual bool IsForeground() const;
    /** Hiding and bringing to the front do nothing inside an app-extension
        sandbox; a desktop client on this platform never runs in one. */
    virtual bool IsRunningInSandbox() const { return false; }

    /** The process in use: the framework's unless a test installed another. */
    static ApplicationProcess& Get();
    /** Installs a stand-in (or, with null, goes back to the framework's). The
        caller keeps ownership and uninstalls it before destroying it. */
    static void SetInstance(ApplicationProcess* process) noexcept;
};
