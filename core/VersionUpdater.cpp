/*
 * Plays through a software update as a small state machine whose state and progress live in two
 * leaves of the studio. A command moves the state on only from the one state that allows it, then
 * leaves a timed action to finish the job: Download runs in steps up to InstallerReady, and a
 * single delayed action ends the installation. Other commands of the updater leave the data alone
 * and add a note.
 */
#include "VersionUpdater.h"

#include "PropertyTypes.pb.h"
#include "StudioModel.h"

namespace VantorOrvoCore
{

namespace
{
using Vantor::ZelProperties::UpdaterState;
} // namespace

VersionUpdater::VersionUpdater(const juce::var& spec)
    : m_path(spec.getProperty("path", "").toString()),
      m_stepMs(static_cast<int>(spec.getProperty("stepMs", 250))), m_step(spec.getProperty("step", 5)),
      m_installMs(static_cast<int>(spec.getProperty("installMs", 3000)))
{
}

juce::Result VersionUpdater::Initialise(StudioModel& studio)
{
    for (const auto* leaf : {".UpdaterState", ".ProgressPercentage"})
        if (studio.FindLeaf(m_path + leaf) == nullptr)
            return juce::Result::fail("versionUpdater: no leaf " + m_path + leaf);
    // A step of zero or less would never bring the progress up to 100, so the download could not
    // end. An install time of 0 is allowed.
    if (m_step <= 0 || m_stepMs <= 0 || m_installMs < 0)
        return juce::Result::fail("versionUpdater: needs a step, a step time and an install time");
    return juce::Result::ok();
}

int VersionUpdater::GetState(const StudioModel& studio) const
{
    const auto* leaf = studio.FindLeaf(m_path + ".UpdaterState");
    // Without the leaf the state counts as UpToDate, from which neither command starts anything.
    return leaf != nullptr ? static_cast<int>(leaf->value) : Vantor::ZelProperties::UpToDate;
}

bool VersionUpdater::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                   CommandOutcome& outcome)
{
    // Only names directly below the node are taken: for a path "A.B", "A.B.StartInstaller" is
    // handled here, while "A.B.C.StartInstaller" returns false.
    if (!commandPath.startsWith(m_path + ".") || commandPath.substring(m_path.length() + 1).containsChar('.'))
        return false;
    const auto command = commandPath.substring(m_path.length() + 1);
    const auto state = GetState(studio);

    if (command == "StartDownloadingInstaller" && state == Vantor::ZelProperties::DownloadAvailable)
    {
        studio.UpdateValue(m_path + ".ProgressPercentage", 0, outcome.changedPaths);
        studio.UpdateValue(m_path + ".UpdaterState", Vantor::ZelProperties::Downloading,
                           outcome.changedPaths);
        // The state has already left DownloadAvailable, so a repeated command ends in the note
        // below and starts no second timer. This action and the install one hold this object and
        // the studio by reference, so both must outlive them.
        studio.GetTimedActions().Every(m_stepMs, [this, &studio](juce::StringArray& changes)
                                       { return Download(studio, changes); });
    }
    else if (command == "StartInstaller" && state == Vantor::ZelProperties::InstallerReady)
    {
        studio.UpdateValue(m_path + ".UpdaterState", Vantor::ZelProperties::Installing, outcome.changedPaths);
        studio.GetTimedActions().After(m_installMs,
                                       [this, &studio](juce::StringArray& changes)
                                       {
                                           studio.UpdateValue(m_path + ".ProgressPercentage", 0, changes);
                                           studio.UpdateValue(m_path + ".UpdaterState",
                                                              Vantor::ZelProperties::UpToDate, changes);
                                       });
    }
    else
        outcome.notes.add(
            "Software updater command " + command + " ignored in state " +
            juce::String(Vantor::ZelProperties::UpdaterState_Name(static_cast<UpdaterState>(state))));
    // An ignored command also returns true, since its path belongs to this updater.
    return true;
}

bool VersionUpdater::Download(StudioModel& studio, juce::StringArray& changes)
{
    const auto* leaf = studio.FindLeaf(m_path + ".ProgressPercentage");
    // The leaf carries the progress from one tick to the next. From 0 with a step of 5, the 20th
    // tick reaches 100; a step of 30 gives 30, 60, 90 and then 100, not 120.
    const auto progress = juce::jmin(100, (leaf != nullptr ? static_cast<int>(leaf->value) : 0) + m_step);
    studio.UpdateValue(m_path + ".ProgressPercentage", progress, changes);
    if (progress < 100)
        return true;
    studio.UpdateValue(m_path + ".UpdaterState", Vantor::ZelProperties::InstallerReady, changes);
    return false;
}

} // namespace VantorOrvoCore
