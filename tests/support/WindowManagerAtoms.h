#pragma once

/** A bare X server (no window manager, no client yet) has not interned the
    window-manager atoms, and the framework, reading them only if they exist
    when it first opens the display, then fails to create any window. A window
    manager would have created them; this stands in for it.

    The atoms last while a client is connected: a server whose last client
    leaves resets and forgets them. So the connection that interned them stays
    open for the object's life and closes with it; create it before the
    framework opens the display and keep it until the framework has shut down.

    It also sets the process's X error handler to ignore protocol errors, as the
    framework does only in an application program: in a test program the
    library's default handler would end the run on a request about a window just
    destroyed. */
class WindowManagerAtoms
{
public:
    /** Interns the atoms on the display `DISPLAY` names; without one it does nothing. */
    WindowManagerAtoms();
    ~WindowManagerAtoms();

    /** Whether the atoms were interned (false without a display). */
    bool AreInterned() const noexcept { return m_display != nullptr; }

    WindowManagerAtoms(const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator=(const WindowManagerAtoms&) = delete;

private:
    using CloseDisplay = int (*)(void*);
    void* m_display = nullptr;
    CloseDisplay m_closeDisplay = nullptr;
};
