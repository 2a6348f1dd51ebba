#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{

/** What a customisable key of a surface does, and the name the studio gives it. A key is a node
    "CustomKeys[i]" below a page, with "FunctionalitySelection.EnumValue" (no function, a DAW
    command or a keyboard macro), "CommandIndex.IntValue" (the DAW command, an index into the
    page's command list), "KeyCommand.KeyCommandArray" (the macro) and "UserKeyName.StringDisplay"
    (the name shown for the key's function):
    - "SetUseNoSelection", "SetUseDawCommand" and "SetUseKeyCommand" below a key switch its
      function;
    - the name follows the function, the command index and the macro;
    - a command index is clamped to the command list.

    Configured from the studio data:
        { "kind": "customKeyFunctions", "pages": [...], "commandList": "AvailableDawCommands.ItemString",
          "macroName": "Keyboard macro ({count} keys)" }
*/
class CustomKeyFunctions : public StudioBehaviour
{
public:
    explicit CustomKeyFunctions(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

private:
    /** The page a key path lies below, or an empty text when it is no key of a configured page. */
    juce::String PageOfKey(const StudioModel& studio, const juce::String& keyPath) const;
    juce::Array<juce::var> Commands(const StudioModel& studio, const juce::String& page) const;
    void Rename(StudioModel& studio, const juce::String& page, const juce::String& keyPath,
                juce::StringArray& changed) const;

    juce::StringArray m_pages;
    juce::String m_commandList;
    juce::String m_macroName;
};

} // namespace VantorOrvoCore
