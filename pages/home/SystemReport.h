#pragma once

#include <juce_core/juce_core.h>

namespace Vantor
{
class SystemInformation;
} // namespace Vantor

/** The system report a user exports for support: a zip archive of the current
    run's log files and a short system-information text. */
namespace SystemReport
{
/** The name of the system-information text inside the archive. */
inline constexpr const char* kTextEntryName = "System Information.txt";

/** What the report says that the machine does not: the core's words. */
struct CoreDetails
{
    /** The core's software version; empty when none was received. */
    juce::String coreVersion;
    /** The core's own free text for the report, lines separated by "\n". */
    juce::String systemLogInformation;
};

/** The system-information text at `when`: lines separated by "\r\n", the core's
    free text last, without a separator after it. */
juce::String ComposeText(const Vantor::SystemInformation& system, juce::Time when, const CoreDetails& core);

/** The archive the user's choice stands for: its extension replaced by ".zip",
    or ".zip" appended when it has none. */
juce::File ArchivePathFor(const juce::File& chosen);

/** The folder the application's file logger writes the run log to; a
    non-existent file when the program runs without one. */
juce::File CurrentRunLogFolder();

/** Writes the archive at `archive`: every file directly inside `logFolder` (the
    archive itself excepted) under its bare name, then `text` as the
    system-information entry. The archive is built in a temporary file beside the
    target and moves into place only when complete, so a failure leaves an
    earlier file as it was; the text goes through the system's temporary folder. */
juce::Result WriteArchive(const juce::File& archive, const juce::File& logFolder, const juce::String& text);
} // namespace SystemReport
