/*
 * Builds the readable text of a keystroke from the names of its modifiers and its key.
 */
#include "KeyStroke.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vantor
{
juce::String KeyStroke::DescribeModifiers(int modifiers)
{
    juce::StringArray names;
    if ((modifiers & WireModifier::Ctrl) != 0)
        names.add("ctrl");
    if ((modifiers & WireModifier::Shift) != 0)
        names.add("shift");
    if ((modifiers & WireModifier::Option) != 0)
        names.add("option");
    if ((modifiers & WireModifier::Command) != 0)
        names.add("command");
    return names.joinIntoString(" + ");
}

juce::String KeyStroke::KeyName(int keyCode)
{
    // Without modifiers the framework's description is the key's name alone.
    return juce::KeyPress(keyCode).getTextDescription();
}

juce::String KeyStroke::GetTextDescription() const
{
    // Codes 0 and -1 stand for no key, so they must not reach `KeyName`.
    if (keyCode <= 0)
        return DescribeModifiers(modifiers);

    const auto prefix = DescribeModifiers(modifiers);
    // The separator is added only after a modifier: flags 3 with key A give "ctrl + shift + A",
    // flags 0 just "A".
    return (prefix.isEmpty() ? juce::String() : prefix + " + ") + KeyName(keyCode);
}
} // namespace Vantor
