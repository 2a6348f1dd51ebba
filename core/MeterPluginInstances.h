#pragma once

#include "StudioBehaviour.h"

#include <vector>

namespace VantorOrvoCore
{
/** The meter plug-in instances of the plug-in mixer and the selected one's mirror.

    Each instance is a node `<instances>.n` (n from 1). Every leaf declared below the selected
    node `<selected>` exists below every instance as well, and every leaf of an instance below
    `<selected>`: the instances differ only in the values they declare themselves. The selected
    node shows the selected instance: a change on either side is copied to the other, values
    sent to an instance are held to the selected node's limits, and commands sent to the
    selected node act on the instance. Selecting another instance copies its values to the
    selected node, so only the leaves that differ change.

    Commands: `<instance>.IsSelected.SendPressRelease` selects that instance when it is a meter
    plug-in (never deselects); `<instance>.Bypass.SendPressRelease` toggles its bypass; the
    previous and next commands select the nearest meter plug-in before or after the selected
    one, and their validities tell whether there is one. */
class MeterPluginInstances : public StudioBehaviour
{
public:
    explicit MeterPluginInstances(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

    /** Moves the track selection every `trackSeconds` and flips the instance count between
        all and all but the last every `countSeconds` of studio time. */
    void StartChurn(StudioModel& studio);

    /** The 1-based number of the selected instance, 0 when none is. */
    int GetSelectedInstance() const noexcept { return m_selected; }
    int GetNumInstances() const noexcept { return m_numInstances; }
    juce::String InstancePath(int n) const;
    bool IsMeterPlugin(const StudioModel& studio, int n) const;

private:
    void Select(StudioModel& studio, int n, juce::StringArray& changes);
    void CopyInstanceToSelected(StudioModel& studio, juce::StringArray& changes) const;
    void UpdatePrevNext(StudioModel& studio, juce::StringArray& changes) const;
    /** The nearest meter plug-in from the selected one in `direction` (-1 or +1), or 0. */
    int FindMeterPlugin(const StudioModel& studio, int direction) const;
    /** The instance number of a path below an instance, or 0; `relative` gets the rest. */
    int InstanceOf(const juce::String& path, juce::String& relative) const;

    juce::String m_instancesPath, m_selectedPath, m_countPath, m_prevPath, m_nextPath;
    std::vector<int> m_meterKinds;
    // Leaves below the selected node that are one-off requests rather than an instance's state
    // (a scroll step, say): the behaviour acting on them resets them, and a mirror copy would
    // bring the request back from the instance as a second one.
    juce::StringArray m_selectedOnly;
    int m_numInstances = 0;
    int m_selected = 0;
    double m_trackSeconds = 20.0, m_countSeconds = 60.0;
};
} // namespace VantorOrvoCore
