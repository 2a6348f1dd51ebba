#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{

/** Names the DAW that a choice of the control setup page links to: the node's "EnumValue" picks
    one of the DAW rows (1 the first row, 2 the second, ...), and its "EnumValueDisplayName" is
    the name of that row's DAW type (the row's "ValidEnumEntryNames" entry for its "EnumValue").
    A value that picks no row is named by the node's own entry names. The name follows the choice
    and the rows' DAW types, whoever changes them.

    Configured from the studio data:
        { "kind": "linkedDawName", "node": "DataRoot.ControlSetupPage.PluginMixerTransportSetup",
          "rows": ["DataRoot.ControlSetupPage.DawConfigurationSelection[0]", ...] }
*/
class LinkedDawName : public StudioBehaviour
{
public:
    explicit LinkedDawName(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

private:
    void Update(StudioModel& studio, juce::StringArray& changes) const;

    juce::String m_node;
    juce::StringArray m_rows;
};

} // namespace VantorOrvoCore
