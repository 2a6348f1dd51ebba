/*
 * Composes the system-information text and packs it with the run's log files into a zip archive.
 * The functions share no state: a caller passes the composed text, the log folder and the archive
 * path to WriteArchive(), which reports failure through its result.
 */
#include "SystemReport.h"

#include "SystemInformation.h"
#include "VarnixCommon.h"
#include "VarnixGUICommon.h"

namespace SystemReport
{
namespace
{
constexpr int kCompressionLevel = 5;
constexpr int kWriteBufferSize = 16384;

/** "7 Mar 2026 9:05:03": day and hours without a leading zero, English month. */
juce::String FormatReportTime(juce::Time when)
{
    return juce::String(when.getDayOfMonth()) + " " + when.getMonthName(true) + " " +
           juce::String(when.getYear()) + " " + juce::String(when.getHours()) + ":" +
           juce::String(when.getMinutes()).paddedLeft('0', 2) + ":" +
           juce::String(when.getSeconds()).paddedLeft('0', 2);
}
} // namespace

juce::String ComposeText(const Vantor::SystemInformation& system, juce::Time when, const CoreDetails& core)
{
    const juce::String newLine = VarnixCommon::UserFileNewLineString;
    // The order here is the line order of the report. The core's line breaks are converted so that
    // the whole text uses one kind; an empty core text leaves the report ending in a line break.
    const juce::StringArray lines{
        FormatReportTime(when),
        juce::String("GUI Software Version: ") + VarnixGUICommon::kApplicationVersion,
        "Core Software Version: " +
            (core.coreVersion.isEmpty() ? juce::String("Unknown (disconnected)") : core.coreVersion),
        "Device Description: " + system.GetDeviceDescription(),
        "OS Name: " + system.GetOperatingSystemName(),
        "OS Type: " + juce::String(system.GetOperatingSystemType()),
        "CPU Model: " + system.GetCpuModel(),
        "CPU Vendor: " + system.GetCpuVendor(),
        "RAM: " + juce::String(system.GetMemoryMegabytes()) + "MB",
        core.systemLogInformation.replace("\n", newLine),
    };
    return lines.joinIntoString(newLine);
}

juce::File ArchivePathFor(const juce::File& chosen)
{
    // Only the part after the last dot is replaced, so "run 1.2" becomes "run 1.zip".
    return chosen.withFileExtension(".zip");
}

juce::File CurrentRunLogFolder()
{
    // The cast gives null both when there is no logger and when the logger is of another kind.
    if (auto* logger = dynamic_cast<juce::FileLogger*>(juce::Logger::getCurrentLogger()))
        return logger->getLogFile().getParentDirectory();
    return {};
}

// Both temporary files delete themselves on leaving the function, early returns included. The
// builder only notes the files it is given and reads them in writeToStream(), so textFile must
// live until then.
juce::Result WriteArchive(const juce::File& archive, const juce::File& logFolder, const juce::String& text)
{
    juce::ZipFile::Builder builder;

    // Listed before anything is written, and never the archive itself: a report
    // saved into the log folder does not take in its own earlier copy.
    if (logFolder.isDirectory())
        for (const auto& file : logFolder.findChildFiles(juce::File::findFiles, false, "*"))
            if (file != archive)
                builder.addFile(file, kCompressionLevel, file.getFileName());

    // The text passes through the system's temporary folder, never the user's.
    juce::TemporaryFile textFile(juce::File::getSpecialLocation(juce::File::tempDirectory)
                                     .getChildFile("VantorOrvoSystemInformation.txt"));
    {
        // The inner block closes the stream before the archive reads the file. The text is written
        // as UTF-8 without a byte order mark, its line breaks unchanged.
        juce::FileOutputStream stream(textFile.getFile(), kWriteBufferSize);
        if (!stream.openedOk() || !stream.writeText(text, false, false, nullptr))
            return juce::Result::fail("cannot write the system information to " +
                                      textFile.getFile().getFullPathName());
        // Buffered data may reach the disk only at the flush, so a full disk can first show in the
        // status after it.
        stream.flush();
        if (stream.getStatus().failed())
            return stream.getStatus();
    }
    builder.addFile(textFile.getFile(), kCompressionLevel, kTextEntryName);

    juce::TemporaryFile temporary(archive);
    {
        // Closed at the end of this block, because Windows may refuse to move a file that is still
        // open.
        juce::FileOutputStream stream(temporary.getFile(), kWriteBufferSize);
        if (!stream.openedOk())
            return juce::Result::fail("cannot write in " + archive.getParentDirectory().getFullPathName());
        if (!builder.writeToStream(stream, nullptr))
            return juce::Result::fail("cannot read the log files into the archive");
        stream.flush();
        if (stream.getStatus().failed())
            return stream.getStatus();
    }
    // The first step that touches an existing archive.
    if (!temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail("cannot replace " + archive.getFullPathName());
    return juce::Result::ok();
}
} // namespace SystemReport
