#include "UserFolders.h"

namespace UserFolders
{
juce::File GetApplicationFolder()
{
    const auto overridden = juce::SystemStats::getEnvironmentVariable(kUserFolderVariable, {});
    if (overridden.isNotEmpty() && juce::File::isAbsolutePath(overridden))
        return juce::File(overridden);

    auto configHome = juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {});
    const auto base =
        configHome.isNotEmpty() && juce::File::isAbsolutePath(configHome)
            ? juce::File(configHome)
            : juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".config");
    return base.getChildFile("Vantor").getChildFile("VantorOrvo");
}

juce::File GetCurrentRunLogFolder()
{
    return GetApplicationFolder().getChildFile("LogFiles").getChildFile("CurrentRun");
}

juce::PropertiesFile::Options GetSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "VantorOrvo";
    options.filenameSuffix = ".properties";
    options.folderName = "VantorOrvo";
    options.osxLibrarySubFolder = "Application Support/Vantor/";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = 3000;
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.processLock = nullptr;
    return options;
}

juce::File GetSettingsFile()
{
    const auto options = GetSettingsOptions();
    return GetApplicationFolder().getChildFile(options.applicationName + options.filenameSuffix);
}

std::unique_ptr<juce::PropertiesFile> OpenSettingsFile()
{
    // The framework's own folder rule for this platform ignores the library
    // subfolder, so the file is named here and opened with the same options.
    return std::make_unique<juce::PropertiesFile>(GetSettingsFile(), GetSettingsOptions());
}
} // namespace UserFolders
