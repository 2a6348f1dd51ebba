#pragma once

#include "KeyStroke.h"

#include <optional>

namespace Vantor
{
/** Turns the key events of a macro row's command field into keystrokes, on
    `WireModifier` flags so that it does not depend on where they came from:

    - a key press records that key with the modifiers held (Tab, Return and
      Escape included); a key with no virtual key code records nothing;
    - modifiers pressed and released without another key record a
      modifier-only keystroke of every modifier held meanwhile;
    - releasing the modifiers after a key was pressed with them adds nothing. */
class KeystrokeCapture
{
public:
    /** A key press in the field. */
    std::optional<KeyStroke> KeyPressed(int keyCode, int modifiers);

    /** The modifiers held now changed (`modifiersDown` are those still held). */
    std::optional<KeyStroke> ModifiersChanged(int modifiersDown);

    /** A key went down or up; a release with no modifier held ends the key press. */
    std::optional<KeyStroke> KeyStateChanged(bool isKeyDown, int modifiersDown);

    /** The field lost the focus: forget the held modifiers and the key press. */
    void FocusLost();

    /** Forgets the held modifiers only. */
    void ClearHeldModifiers() noexcept { m_held = 0; }

    int GetHeldModifiers() const noexcept { return m_held; }
    bool WasKeyPressed() const noexcept { return m_keyPressed; }

private:
    int m_held = 0;
    bool m_keyPressed = false;
};
} // namespace Vantor
