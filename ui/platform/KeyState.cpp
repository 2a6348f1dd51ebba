/*
 * Answers key queries from the framework's current keyboard state, through one shared instance.
 */
#include "KeyState.h"

namespace Vantor
{
bool KeyState::IsKeyDown(int keyCode) const
{
    return juce::KeyPress::isKeyCurrentlyDown(keyCode);
}

KeyState& KeyState::System()
{
    static KeyState keyState;
    return keyState;
}
} // namespace Vantor
