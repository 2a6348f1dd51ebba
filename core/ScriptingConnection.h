#pragma once

#include "StudioBehaviour.h"

#include <vector>

namespace VantorOrvoCore
{

/** The DAW scripting connection of the HUI layers: a surface page's restart button
    ("HuiRestartProToolsScriptingLanguageManager") is valid while one of the page's layers works
    with an option that uses it, and its "MainColour" shows the connection's state. A press of the
    valid button restarts the connection: the colour shows it connecting, and after a while active.
    A press while the button is not valid, or while the connection is restarting, is ignored and
    noted. A manager without layer options keeps the validity its data gives it; one with
    "connectWhenWatched" starts connecting when a client first subscribes its "MainColour" and
    turns active after the same while;
    a manager's own "activeColour" is the colour its connection ends in.

    Configured from the studio data:
        { "kind": "scriptingConnection", "validForOptions": [1], "connectingMs": 2000,
          "connectingColour": 8, "activeColour": 3,
          "managers": [ { "path": "DataRoot.TalonPage.HuiRestartProToolsScriptingLanguageManager",
                          "layerOptions":
   ["DataRoot.TalonPage.LayerHeaders[0].LayerOptionSelection.EnumValue"] } ] }
*/
class ScriptingConnection : public StudioBehaviour
{
public:
    explicit ScriptingConnection(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;
    void OnSubscribed(StudioModel& studio, const juce::String& path, juce::StringArray& changes) override;

private:
    struct Manager
    {
        juce::String path;
        juce::StringArray layerOptions;
        bool connectWhenWatched = false;
        int activeColour = 0;
        bool watched = false;
        bool connecting = false;
    };

    void UpdateValidity(StudioModel& studio, const Manager& manager, juce::StringArray& changes) const;
    void Connect(StudioModel& studio, Manager& manager, juce::StringArray& changes);

    std::vector<Manager> m_managers;
    juce::Array<int> m_validForOptions;
    juce::int64 m_connectingMs = 2000;
    int m_connectingColour = 8;
    int m_activeColour = 3;
};

} // namespace VantorOrvoCore
