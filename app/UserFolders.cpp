#include "UserFolders.h"

#include "NestingDepth.h"
#include "VantorOrvoTraceSource.h"
#include "XmlInstructions.h"

#include <filesystem>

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

namespace
{
void LogWarning(const juce::String& text)
{
    juce::Logger::writeToLog(VantorOrvoTraceSource::FormatLine(juce::Time::getCurrentTime(),
                                                               TraceEventType::Warning, "Settings", text));
}

/** The settings file whose timed and final saves report a failure. */
class ReportingSettingsFile : public juce::PropertiesFile
{
public:
    using juce::PropertiesFile::PropertiesFile;

    ~ReportingSettingsFile() override
    {
        // Once, here: the framework's own final save would fail again silently.
        if (needsToBeSaved() && !SaveSettings(*this))
            setNeedsToBeSaved(false);
    }

private:
    void timerCallback() override
    {
        if (needsToBeSaved())
            SaveSettings(*this);
    }
};

/** Why the framework's reader must not be given the file, or empty when it
    may: it would wait for ever on a pipe, read without end from a device, go
    one call deeper per element until the stack ends, and never return on some
    processing instructions. */
juce::String RefusalBeforeReading(const juce::File& file)
{
    std::error_code error;
    const auto status = std::filesystem::status(file.getFullPathName().toStdString(), error);
    if (!std::filesystem::exists(status))
        return {};
    if (!std::filesystem::is_regular_file(status))
        return "not a regular file";
    if (file.getSize() > kMaxSettingsFileBytes)
        return "larger than " + juce::String(kMaxSettingsFileBytes) + " bytes";

    juce::MemoryBlock bytes;
    if (juce::FileInputStream stream(file); stream.openedOk())
        stream.readIntoMemoryBlock(bytes, kMaxSettingsFileBytes + 1);
    if (static_cast<juce::int64>(bytes.getSize()) > kMaxSettingsFileBytes)
        return "larger than " + juce::String(kMaxSettingsFileBytes) + " bytes";
    const auto text = juce::String::createStringFromData(bytes.getData(), static_cast<int>(bytes.getSize()));
    if (!NestingDepth::XmlWithinLimit(text))
        return "nested deeper than " + juce::String(NestingDepth::kLimit) + " levels";
    if (XmlInstructions::AnyPastTheDeclaration(text))
        return "a processing instruction past the declaration";
    return {};
}
} // namespace

std::unique_ptr<juce::PropertiesFile> OpenSettingsFile()
{
    // The framework's own folder rule for this platform ignores the library
    // subfolder, so the file is named here and opened with the same options.
    const auto file = GetSettingsFile();
    const auto refusal = RefusalBeforeReading(file);

    if (refusal.isEmpty())
    {
        auto settings = std::make_unique<ReportingSettingsFile>(file, GetSettingsOptions());
        if (settings->isValidFile())
            return settings;
        // Nothing of it was read, so nothing may be written over it.
        settings->setNeedsToBeSaved(false);
    }

    if (file.existsAsFile())
    {
        const auto kept = file.getSiblingFile(file.getFileName() + ".unreadable").getNonexistentSibling();
        const auto moved = file.moveFileTo(kept);
        LogWarning("The settings file " + file.getFullPathName() + " cannot be read" +
                   (refusal.isNotEmpty() ? " (" + refusal + ")" : juce::String()) +
                   (moved ? "; it is kept as " + kept.getFullPathName()
                          : "; it could not be kept aside and will not be written over") +
                   "; the default settings are used");
        if (!moved)
        {
            auto options = GetSettingsOptions();
            options.doNotSave = true;
            return std::make_unique<ReportingSettingsFile>(juce::File(), options);
        }
    }

    return std::make_unique<ReportingSettingsFile>(file, GetSettingsOptions());
}

bool SaveSettings(juce::PropertiesFile& settings)
{
    if (settings.save())
        return true;
    if (settings.getFile() != juce::File())
        LogWarning("The settings could not be saved to " + settings.getFile().getFullPathName());
    return false;
}
} // namespace UserFolders
