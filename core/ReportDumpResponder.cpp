/*
 * Answers a client's request for diagnostics by storing the request's value, appending a text
 * block to a log file and reporting the request path as changed some time later. The constructor
 * turns the "reportDumps" list into m_requests; TakeClientValue matches incoming paths against it,
 * writes the dump at once and queues an echo in m_pending. Tick has to be called afterwards, with
 * a time on the same clock as juce::Time::currentTimeMillis, because it alone releases the echoes
 * that are due.
 */
#include "ReportDumpResponder.h"

namespace VantorOrvoCore
{

namespace
{
const juce::String kSource = "Report";
} // namespace

ReportDumpResponder::ReportDumpResponder(StudioModel& studio, CoreLog& log, const juce::File& dumpFolder,
                                         int echoDelayMs)
    : m_studio(studio), m_log(log), m_dumpFolder(dumpFolder), m_echoDelayMs(echoDelayMs)
{
    for (const auto& spec : m_studio.GetSection("reportDumps"))
    {
        Request request;
        request.path = spec.getProperty("path", "").toString();
        if (auto* leaves = spec.getProperty("leaves", {}).getArray())
            for (const auto& leaf : *leaves)
                request.leaves.add(leaf.toString());
        // An entry without a path is dropped; one without leaves is kept and dumps just the fixed
        // lines.
        if (request.path.isNotEmpty())
            m_requests.push_back(request);
    }
}

juce::File ReportDumpResponder::DefaultDumpFolder()
{
    auto folder = juce::File();
    const auto overridden = juce::SystemStats::getEnvironmentVariable("VANTOR_USER_FOLDER", {});
    const auto configHome = juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {});
    // A relative path in either variable is disregarded rather than resolved against the working
    // directory. The override is the user folder itself, whereas the configuration home gets two
    // more folder levels below it.
    if (overridden.isNotEmpty() && juce::File::isAbsolutePath(overridden))
        folder = juce::File(overridden);
    else
        folder = (configHome.isNotEmpty() && juce::File::isAbsolutePath(configHome)
                      ? juce::File(configHome)
                      : juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".config"))
                     .getChildFile("Vantor")
                     .getChildFile("VantorOrvo");
    return folder.getChildFile("LogFiles").getChildFile("CurrentRun");
}

// True means the path belongs to a configured request, even when its value could not be stored; in
// that case neither a dump nor an echo follows.
bool ReportDumpResponder::TakeClientValue(const juce::String& path, const juce::var& value,
                                          juce::StringArray& changedPaths)
{
    juce::ignoreUnused(changedPaths);
    for (const auto& request : m_requests)
    {
        if (request.path != path)
            continue;

        // Stored now, echoed once the dump is written and the delay has passed.
        juce::StringArray notYet;
        if (auto result = m_studio.SetValue(path, value, notYet); result.failed())
        {
            m_log.Warning(kSource, "Dump request on " + path + " ignored: " + result.getErrorMessage());
            return true;
        }

        WriteDump(request, value);
        // With a delay of 0 the echo still waits for the next Tick; changedPaths is not touched
        // here.
        if (m_echoDelayMs >= 0)
            m_pending.push_back({path, juce::Time::currentTimeMillis() + m_echoDelayMs});
        else
            m_log.Information(kSource, "Dump request " + value.toString() + " will not be answered");
        return true;
    }
    return false;
}

void ReportDumpResponder::WriteDump(const Request& request, const juce::var& token)
{
    // A failure here costs only the dump: TakeClientValue goes on to queue the echo.
    if (!m_dumpFolder.createDirectory().wasOk())
    {
        m_log.Warning(kSource, "Cannot create the dump folder " + m_dumpFolder.getFullPathName());
        return;
    }

    const auto file = m_dumpFolder.getChildFile(kDumpFileName);
    CoreLog dump(file);
    dump.Information(kSource, "Diagnostic dump for export report " + token.toString());
    dump.Information(kSource, "Studio \"" + m_studio.GetStudioName() + "\" with " +
                                  juce::String(m_studio.GetNumLeaves()) + " properties");
    dump.Information(kSource, "Features: " + m_studio.GetFeatures().joinIntoString(", "));
    for (const auto& leafPath : request.leaves)
        if (const auto* leaf = m_studio.FindLeaf(leafPath))
            dump.Information(kSource, leafPath + " = " + leaf->value.toString());
    dump.Information(kSource, "End of diagnostic dump " + token.toString());

    m_log.Information(kSource,
                      "Wrote the diagnostic dump " + token.toString() + " to " + file.getFullPathName());
}

void ReportDumpResponder::Tick(juce::int64 nowMs, juce::StringArray& changedPaths)
{
    for (auto it = m_pending.begin(); it != m_pending.end();)
    {
        if (nowMs < it->dueMs)
        {
            ++it;
            continue;
        }
        // Two requests on one path that fall due together leave a single entry in changedPaths.
        changedPaths.addIfNotAlreadyThere(it->path);
        it = m_pending.erase(it);
    }
}

} // namespace VantorOrvoCore
