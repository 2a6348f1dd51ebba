#pragma once

#include "StudioBehaviour.h"

#include <vector>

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
    - a command index is clamped to -1 (none) .. the last of the command list;
    - a macro is kept replayable: at most "macroLimit" keystrokes, modifiers masked to the four
      known flags, keystrokes whose virtual key code is not 0..127 dropped, the PC code -1 or
      0..255, delays clamped to 0..1000 and the first delay 0;
    - the page's command list is the one of the selected layer's protocol family
      ("commandLists", by layer option), sent again whenever a layer's option changes.

    Configured from the studio data:
        { "kind": "customKeyFunctions", "pages": [...], "commandList": "AvailableDawCommands.ItemString",
          "macroName": "Keyboard macro ({count})", "macroLimit": 2000,
          "layerOption": "SelectedLayerOption.EnumValue",
          "commandLists": [ { "options": [1], "commands": [...] }, ... ] }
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
    void RenameAll(StudioModel& studio, const juce::String& page, juce::StringArray& changed) const;
    /** Gives the page the command list of its selected layer's option; true when one applies. */
    bool ApplyCommandList(StudioModel& studio, const juce::String& page, juce::StringArray& changed) const;
    juce::var SanitisedMacro(const juce::var& macro) const;

    struct CommandList
    {
        juce::Array<int> options;
        juce::var commands;
    };

    juce::StringArray m_pages;
    juce::String m_commandList;
    juce::String m_macroName;
    int m_macroLimit = 2000;
    juce::String m_layerOption;
    std::vector<CommandList> m_commandLists;
};

} // namespace VantorOrvoCore
