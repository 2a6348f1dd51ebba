#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{

/** Gives enumeration nodes a display name that follows their value: a node's
    "EnumValueDisplayName" is the entry of "ValidEnumEntryNames" at the place of its "EnumValue"
    among "ValidEnumValues" (empty for a value that is not among them), whoever changed it.

    Configured from the studio data:
        { "kind": "enumDisplayNames", "nodes": [ "DataRoot.ControlSetupPage.MidiCcTransportSetup" ] }
*/
class EnumDisplayNames : public StudioBehaviour
{
public:
    explicit EnumDisplayNames(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

private:
    void Update(StudioModel& studio, const juce::String& node, juce::StringArray& changes) const;

    juce::StringArray m_nodes;
};

} // namespace VantorOrvoCore
