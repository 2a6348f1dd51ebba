/*
 * Pins the one-line form of run-log entries, the level filter in front of the log, the lookup of
 * trace sources by name, and the joining of dotted paths. Sources enter a shared registry when
 * they are made and leave it when destroyed, so the lifetime of one can affect the lookup of
 * another with the same name. A CapturingLogger has to exist before events are traced, since the
 * level checks read its lines.
 */
#include "ConnectivityTestHelpers.h"
#include "VantorOrvoVmPath.h"

#include <gtest/gtest.h>

using namespace ConnectivityTest;

TEST(VantorOrvoTraceSource, FormatsTheFourFields)
{
    // The 250 milliseconds do not appear in the line, which stops at whole seconds.
    const juce::Time when(2024, 4, 2, 14, 3, 7, 250, true); // 2 May 2024, local time
    EXPECT_EQ(VantorOrvoTraceSource::FormatLine(when, TraceEventType::Warning, "Comms Manager 1",
                                                "Time since last heartbeat: 5200ms"),
              "2024-05-02 14:03:07 | Warning | Comms Manager 1 | Time since last heartbeat: 5200ms");
}

TEST(VantorOrvoTraceSource, ALineBreakInTheMessageOrSourceIsEscapedNotWritten)
{
    const juce::Time when(2024, 4, 2, 14, 3, 7, 250, true);
    EXPECT_EQ(VantorOrvoTraceSource::FormatLine(when, TraceEventType::Information, "Core\nx",
                                                "Loaded /tmp/a\n2099-01-01 | Error | Core | forged line"),
              "2024-05-02 14:03:07 | Information | Core\\nx | Loaded /tmp/a\\n2099-01-01 | Error | Core | "
              "forged line");
}

TEST(VantorOrvoTraceSource, WritesWhatPassesItsLevel)
{
    CapturingLogger log;
    VantorOrvoTraceSource source("Trace Test Source");

    source.TraceEvent(TraceEventType::Error, "an error");
    source.TraceEvent(TraceEventType::Information, "some news");
    // A type without a name is written as Unknown, while 16 lies past the source's level and is
    // dropped, which leaves three lines of four events.
    source.TraceEvent((TraceEventType)1, "odd type");
    source.TraceEvent((TraceEventType)16, "too verbose");

    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(" | Error | Trace Test Source | an error"));
    EXPECT_TRUE(lines[1].endsWith(" | Information | Trace Test Source | some news"));
    EXPECT_TRUE(lines[2].endsWith(" | Unknown | Trace Test Source | odd type"));
}

TEST(VantorOrvoTraceSourceManager, LaterSourceOfOneNameTakesTheEntryAndEitherRemovesIt)
{
    auto* registry = VantorOrvoTraceSourceManager::getInstance();
    auto first = std::make_unique<VantorOrvoTraceSource>("Twin Source");
    auto second = std::make_unique<VantorOrvoTraceSource>("Twin Source");

    EXPECT_EQ(registry->FindSource("Twin Source"), second.get());

    // Removal goes by name, not by object, so the lookup fails although second is still alive.
    first.reset();
    EXPECT_EQ(registry->FindSource("Twin Source"), nullptr);
}

TEST(VantorOrvoVmPath, ExtendJoinsWithADot)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* result;
    };

    // The dot depends on the path alone: an empty one adds none, and an empty name still leaves
    // "DataRoot." with its dot.
    for (const auto& c :
         {Case{"", "DataRoot", "DataRoot"}, Case{"DataRoot", "HomePage", "DataRoot.HomePage"},
          Case{"DataRoot", "", "DataRoot."}, Case{"", "", ""}, Case{"DataRoot", "A.B", "DataRoot.A.B"}})
    {
        const VantorOrvoVmPath path(c.path);
        EXPECT_EQ(path.Extend(c.name).GetPath(), juce::String(c.result));
        EXPECT_EQ(path.GetPath(), juce::String(c.path)); // unchanged
    }
}
