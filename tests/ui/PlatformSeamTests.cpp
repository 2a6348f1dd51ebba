// The seams to the platform's file dialogs, browser, clock and system information: a
// dialog belongs to its caller, and only a living caller hears how it ended.
#include "FileDialogs.h"
#include "LinkOpener.h"
#include "MessageClock.h"
#include "RecordingFileDialogs.h"
#include "RecordingLinkOpener.h"
#include "SystemInformation.h"
#include "TestMessagePump.h"

#include <gtest/gtest.h>

// Both calls share one slot, so the second Show ends the first session; the answer then goes to
// the second callback alone, although the recorder has counted both requests.
TEST(FileDialogs, ANewDialogReplacesTheCallersEarlierOne)
{
    RecordingFileDialogs dialogs;
    std::unique_ptr<Vantor::FileDialogs::Session> slot;
    juce::StringArray heard;

    dialogs.Show(slot, {Vantor::FileDialogs::Mode::open, "First", {}, "*.xml"},
                 [&](const juce::File& f) { heard.add("first " + f.getFileName()); });
    dialogs.Show(slot, {Vantor::FileDialogs::Mode::save, "Second", {}, "*.xml"},
                 [&](const juce::File& f) { heard.add("second " + f.getFileName()); });
    EXPECT_EQ(dialogs.Count(), 2);
    EXPECT_EQ(dialogs.Last().request.title, "Second");

    EXPECT_TRUE(dialogs.Choose(juce::File("/tmp/Profile.xml")));
    // Choose reports whether a callback took the file, so a second answer to the same dialog gives
    // false and adds nothing to heard.
    EXPECT_FALSE(dialogs.Choose(juce::File("/tmp/Again.xml"))) << "a dialog answers once";
    EXPECT_EQ(heard, juce::StringArray({"second Profile.xml"}));
}

TEST(LinkOpener, AnEmptyAddressOpensNothing)
{
    RecordingLinkOpener opener;
    EXPECT_FALSE(opener.Open(juce::URL()));
    EXPECT_FALSE(opener.Open(juce::URL("")));
    EXPECT_TRUE(opener.Open(juce::URL("https://example.com/support")));
    EXPECT_EQ(opener.m_opened, juce::StringArray({"https://example.com/support"}));
}

// The first line is used with its outer spaces trimmed, so "  Desk Unit  \nsecond\n" gives "Desk
// Unit"; a blank first line counts as no name, just like a missing file.
TEST(SystemInformation, TheProductNameIsTheFilesFirstLineOrUnknown)
{
    juce::TemporaryFile file;
    struct Case
    {
        const char* content; // null: no file
        const char* name;
    };
    for (const auto& c :
         {Case{"Studio Tower 3\n", "Studio Tower 3"}, Case{"  Desk Unit  \nsecond\n", "Desk Unit"},
          Case{"\n", "Unknown"}, Case{"", "Unknown"}, Case{nullptr, "Unknown"}})
    {
        // The rounds share one path, so the file goes first; otherwise the null case would read
        // what the round before it wrote.
        file.getFile().deleteFile();
        if (c.content != nullptr)
            file.getFile().replaceWithText(c.content);
        EXPECT_EQ(Vantor::SystemInformation::ReadProductName(file.getFile()), c.name)
            << (c.content != nullptr ? c.content : "(no file)");
    }
}

TEST(MessageClock, DelayedCallsRunOnceInTheOrderTheyFallDueAndMayScheduleMore)
{
    auto& clock = Vantor::MessageClock::System();
    juce::StringArray heard;
    clock.CallAfter(40, [&] { heard.add("later"); });
    clock.CallAfter(5,
                    [&]
                    {
                        heard.add("sooner");
                        // Asked for at about 5 ms with no delay, this call falls due well before
                        // the one at 40 ms, hence its place in the middle.
                        clock.CallAfter(0, [&] { heard.add("from a call"); });
                    });

    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return heard.size() >= 3; }));
    // Pumping on past the longest delay gives a call that wrongly repeats the time to show up as a
    // fourth entry.
    TestMessagePump::RunFor(60);
    EXPECT_EQ(heard, juce::StringArray({"sooner", "from a call", "later"}));
}
