#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{

/** The software updater of the client application: from "DownloadAvailable",
    "StartDownloadingInstaller" runs "Downloading" with a growing "ProgressPercentage" until
    "InstallerReady"; from there "StartInstaller" runs "Installing" for a while and ends
    "UpToDate". The state it starts in is the data's (or a start value of the command line). A
    command in any other state, or any other command of the updater, is ignored and noted.

    Configured from the studio data:
        { "kind": "versionUpdater", "path": "DataRoot.HomePage.VersionUpdater",
          "stepMs": 250, "step": 5, "installMs": 3000 }
*/
class VersionUpdater : public StudioBehaviour
{
public:
    explicit VersionUpdater(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;

private:
    int GetState(const StudioModel& studio) const;
    bool Download(StudioModel& studio, juce::StringArray& changes);

    juce::String m_path;
    juce::int64 m_stepMs = 250;
    int m_step = 5;
    juce::int64 m_installMs = 3000;
};

} // namespace VantorOrvoCore
