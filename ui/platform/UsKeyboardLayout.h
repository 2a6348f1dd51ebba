#pragma once

#include "KeyStroke.h"

namespace juce
{
class Component;
class ModifierKeys;
} // namespace juce

namespace Vantor
{
/** The keyboard layer of the macro editors on this system.

    The core replays keystrokes by the virtual key codes of the US ANSI keyboard
    (letters, digits, punctuation, the editing, function and arrow keys) and the
    `WireModifier` flags. This layer translates between those codes and the
    framework's key codes through fixed US tables, whatever the keyboard layout
    in use: on other layouts keys show their US names. */
namespace UsKeyboardLayout
{
/** The virtual key code of a framework key code (shifted characters count as
    their key: '!' is the key of '1'); -1 when the key has none. */
int PlatformKeyCodeFor(int keyCode);

/** The framework key code of a virtual key code (letters in lower case, other
    characters unshifted); -1 for -1 and for codes the table does not know. */
int KeyCodeFromScanCode(int platformKeyCode);

/** A keystroke as the core describes it: key code from the table, the virtual
    key code and the modifier flags as given, no character. */
KeyStroke StrokeFromScanCode(int platformKeyCode, int modifiers);

/** The wire flags of the framework's modifier state: shift, ctrl and alt (as
    option) from the framework, command from the Super keys, which the framework
    does not count as a modifier here. */
int WireModifiersOf(const juce::ModifierKeys& modifiers);

/** Whether a Super key is held now. */
bool IsCommandKeyDown();

/** Capturing the system key for a text field has no effect on this system; the
    calls stay so that the editors ask for it where they would need it. */
void StartCapturingSystemKey(juce::Component& field);
void StopCapturingSystemKey(juce::Component& field);
} // namespace UsKeyboardLayout
} // namespace Vantor
