#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The per-user folders of the client: the "VantorOrvo" folder that holds the
    settings file and the run logs. It lies in "Vantor/VantorOrvo" below the
    user's configuration folder ($XDG_CONFIG_HOME, or ~/.config without it);
    the environment variable VANTOR_USER_FOLDER, when set, names the
    "VantorOrvo" folder itself, so that tests never touch the real home. */
namespace UserFolders
{
inline constexpr const char* kUserFolderVariable = "VANTOR_USER_FOLDER";

/** The "VantorOrvo" folder (not created). */
juce::File GetApplicationFolder();
/** "LogFiles/CurrentRun" below the application folder (not created). */
juce::File GetCurrentRunLogFolder();
/** The settings file, "VantorOrvo.properties" in the application folder. */
juce::File GetSettingsFile();
/** The options the settings file is opened with: XML, saved 3 s after a
    change, case-sensitive keys, no inter-process lock. */
juce::PropertiesFile::Options GetSettingsOptions();
/** Settings files above this size are taken as unreadable: the client's
    settings are a few lines. */
inline constexpr juce::int64 kMaxSettingsFileBytes = 1024 * 1024;

/** Opens the settings file; a missing file gives empty settings. A file that
    cannot be read (not a regular file, not the settings format, damaged, too
    large, or nested deeper than a settings file ever is) is kept
    beside itself under a new name, with a warning in the run log, and empty
    settings are used. Saves that fail (the timed one and the last one
    included) are logged. */
std::unique_ptr<juce::PropertiesFile> OpenSettingsFile();

/** Saves the settings now; a failure is logged as a warning. */
bool SaveSettings(juce::PropertiesFile& settings);
} // namespace UserFolders
