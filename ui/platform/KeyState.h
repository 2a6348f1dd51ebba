#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vantor
{
/** Tells whether a key of the computer's keyboard is held down now. Components
    that follow held keys themselves (the transport keys of the plug-in mixer)
    ask it; tests substitute a keyboard of their own. */
class KeyState
{
public:
    virtual ~KeyState() = default;

    /** True while the key with this code (a framework key code) is down. */
    virtual bool IsKeyDown(int keyCode) const;

    /** The keyboard as the windowing system reports it. */
    static KeyState& System();
};
} // namespace Vantor
