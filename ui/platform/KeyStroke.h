#pragma once

#include <juce_core/juce_core.h>

namespace Vantor
{
/** The modifier flags a keystroke carries to and from the core. */
namespace WireModifier
{
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Option = 4;
inline constexpr int Command = 8;
inline constexpr int All = Shift | Ctrl | Option | Command;
} // namespace WireModifier

/** One keystroke of a keyboard macro or a shortcut.

    The framework's key press knows neither the platform key code that the core
    replays nor a command modifier of its own on this system, so the macro
    editors keep their keystrokes in this record instead. */
struct KeyStroke
{
    /** The framework key code: 0 no key, -1 a modifier-only keystroke. */
    int keyCode = 0;
    /** The virtual key code the core replays, -1 when there is none. */
    int platformKeyCode = -1;
    /** `WireModifier` flags. */
    int modifiers = 0;
    juce::juce_wchar character = 0;

    /** A keystroke with a key (key code above 0) or of modifiers alone (key code -1). */
    bool HasKey() const noexcept { return keyCode != 0; }

    /** "ctrl + ", "shift + ", "option + ", "command + " as the flags say, in that
        order, then the key's name; for key codes of 0 or below, only the names of
        the set modifiers joined by " + " (empty without any). */
    juce::String GetTextDescription() const;

    /** The names of the set flags in the order ctrl, shift, option, command, joined by " + ". */
    static juce::String DescribeModifiers(int modifiers);

    /** The name of a framework key code alone ("A", "tab", "spacebar", ...). */
    static juce::String KeyName(int keyCode);

    bool operator==(const KeyStroke& other) const noexcept
    {
        return keyCode == other.keyCode && platformKeyCode == other.platformKeyCode &&
               modifiers == other.modifiers && character == other.character;
    }
    bool operator!=(const KeyStroke& other) const noexcept { return !(*this == other); }
};
} // namespace Vantor
