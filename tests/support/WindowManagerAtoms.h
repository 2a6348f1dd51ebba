#pragma once

namespace WindowManagerAtoms
{
/** A bare X server (no window manager, no client yet) has not interned the
    window-manager atoms, and the framework, reading them only if they exist
    when it first opens the display, then fails to create any window. A window
    manager would have created them; this stands in for it. Call before the
    framework opens the display. Returns false without a display. */
bool Intern();
} // namespace WindowManagerAtoms
