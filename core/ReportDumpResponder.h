#pragma once

#include "ClientValueResponder.h"
#include "CoreLog.h"
#include "StudioModel.h"

#include <vector>

namespace VantorOrvoCore
{

/** Answers the client's request, before it exports a system report, to add the core's own
    diagnostics to the logs: the request's token is stored, a dump block is appended to the
    core's log in the dump folder (the client's current-run log folder, so the report takes
    it in), and the token is echoed after a delay. A negative delay never echoes, which lets
    tests see the client's time-out.

    Configured by a list of the studio data naming each request leaf and the leaves the dump
    shows:

        "reportDumps": [ { "path": "DataRoot.HomePage.ExportReport.DumpInfoToLogFile",
                           "leaves": [ "DataRoot.HomePage.VersionUpdater.CurrentVersion" ] } ] */
class ReportDumpResponder : public ClientValueResponder
{
public:
    /** The file in the dump folder that the dump blocks are appended to. */
    static constexpr const char* kDumpFileName = "VantorOrvoCore.log";

    ReportDumpResponder(StudioModel& studio, CoreLog& log, const juce::File& dumpFolder, int echoDelayMs);

    bool TakeClientValue(const juce::String& path, const juce::var& value,
                         juce::StringArray& changedPaths) override;
    void Tick(juce::int64 nowMs, juce::StringArray& changedPaths) override;

    /** Where the dump folder is when the command line names none: the client's current-run
        log folder, found by the client's own rule (its user folder override, the configuration
        home, or ~/.config). */
    static juce::File DefaultDumpFolder();

private:
    struct Request
    {
        juce::String path;
        juce::StringArray leaves;
    };

    struct PendingEcho
    {
        juce::String path;
        juce::int64 dueMs = 0;
    };

    void WriteDump(const Request& request, const juce::var& token);

    StudioModel& m_studio;
    CoreLog& m_log;
    juce::File m_dumpFolder;
    int m_echoDelayMs;
    std::vector<Request> m_requests;
    std::vector<PendingEcho> m_pending;
};

} // namespace VantorOrvoCore
