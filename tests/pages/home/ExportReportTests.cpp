/*
 * Follows an export report from the CONTINUE button to the finished zip file. The popup sends a
 * token, waits until the core echoes it or 3000 ms pass, then opens a save dialog and writes the
 * log files and a system information text into the archive. Dialogs, message boxes, clock and
 * system information are replaced by test doubles handed over in ExportReportPlatform. Time moves
 * only when a test moves the clock, and a dialog stays open until a test answers it, so each stage
 * can be examined on its own.
 */
#include "ConnectivityTestHelpers.h"
#include "ExportReportConfirmationPopup.h"
#include "ManualMessageClock.h"
#include "RecordingCommsManager.h"
#include "RecordingFileDialogs.h"
#include "RecordingMessageBoxes.h"
#include "SystemInformation.h"
#include "SystemReport.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kHome = "DataRoot.HomePage";
const juce::String kDump = kHome + ".ExportReport.DumpInfoToLogFile";
const juce::String kCoreVersion = kHome + ".VersionUpdater.CurrentVersion";
const juce::String kSystemLog = kHome + ".SystemLogInformation";

// Fixed answers let the report's lines be compared word for word. The operating system type is
// printed in decimal, so 0x2000 appears as 8192.
class FixedSystemInformation : public Vantor::SystemInformation
{
public:
    juce::String GetComputerName() const override { return "studio-mac"; }
    juce::String GetDeviceDescription() const override { return "Studio Tower 3"; }
    juce::String GetOperatingSystemName() const override { return "Linux"; }
    int GetOperatingSystemType() const override { return 0x2000; }
    juce::String GetCpuModel() const override { return "Example CPU 8-core"; }
    juce::String GetCpuVendor() const override { return "ExampleVendor"; }
    int GetMemoryMegabytes() const override { return 16384; }
};

// Names are returned in the order they have in the archive, which lets a test check which entry
// was written last.
juce::StringArray EntryNames(const juce::File& archive)
{
    juce::ZipFile zip(archive);
    juce::StringArray names;
    for (int i = 0; i < zip.getNumEntries(); ++i)
        names.add(zip.getEntry(i)->filename);
    return names;
}

juce::String EntryText(const juce::File& archive, const juce::String& name)
{
    juce::ZipFile zip(archive);
    const auto index = zip.getIndexOfFileName(name);
    // A missing entry gives an empty string, the same as an entry without content, so a test that
    // cares about the difference has to look at the names too.
    if (index < 0)
        return {};
    std::unique_ptr<juce::InputStream> stream(zip.createStreamForEntry(index));
    return stream != nullptr ? stream->readEntireStreamAsString() : juce::String();
}

struct ExportFixture : ::testing::Test
{
    ExportFixture()
    {
        // The log folder gets a plain file, a hidden file and a file in a sub-folder. The archive
        // must contain the first two and leave out the third.
        logFolder.createDirectory();
        userFolder.createDirectory();
        logFolder.getChildFile("VantorOrvo_run.log").replaceWithText("client run log\n");
        logFolder.getChildFile(".hidden.log").replaceWithText("hidden\n");
        logFolder.getChildFile("Archived").createDirectory();
        logFolder.getChildFile("Archived").getChildFile("old.log").replaceWithText("old\n");
        MakePopup();
    }

    void MakePopup()
    {
        // The platform is a local struct, but what its pointers refer to belongs to the fixture
        // and outlives the popup. Calling this again replaces the popup.
        ExportReportPlatform platform;
        platform.fileDialogs = &dialogs;
        platform.messageBoxes = &boxes;
        platform.clock = &clock;
        platform.systemInformation = &system;
        platform.runLogFolder = logFolder;
        popup = std::make_unique<ExportReportConfirmationPopup>(
            comms, TestPageContext::Styles(), kHome, [this] { ++closes; }, platform);
        popup->setSize(512, 150);
    }

    /** CONTINUE, then the core's echo of the token. */
    void ContinueAndEcho()
    {
        // The token depends on the clock at the time of the request, so it is read back from the
        // popup only after the request was made.
        popup->TriggerPrepareExportReport();
        comms.InjectInt(kDump, popup->GetSentToken());
    }

    // Only the unique path is used, as the parent of both folders, so this member must come before
    // them. The popup comes last and is destroyed before the doubles it points to.
    juce::TemporaryFile folderHolder;
    juce::File logFolder = folderHolder.getFile().getChildFile("CurrentRun");
    juce::File userFolder = folderHolder.getFile().getChildFile("My.Reports");
    RecordingCommsManager comms;
    RecordingFileDialogs dialogs;
    RecordingMessageBoxes boxes;
    ManualMessageClock clock;
    FixedSystemInformation system;
    ConnectivityTest::CapturingLogger log;
    int closes = 0;
    std::unique_ptr<ExportReportConfirmationPopup> popup;
};
} // namespace

TEST_F(ExportFixture, AMatchingEchoExportsAtOnceAndTheTimeOutThenDoesNothing)
{
    // The list is compared with its order, so the popup has to subscribe to the dump path first.
    const juce::StringArray expected{kDump, kCoreVersion, kSystemLog};
    EXPECT_EQ(comms.Subscribed(), expected);

    popup->TriggerPrepareExportReport();
    // Comparing the whole list also proves that the token was sent just once.
    EXPECT_EQ(comms.SentInts(kDump), std::vector<int>({popup->GetSentToken()}));
    EXPECT_FALSE(popup->GetContinueButton().isEnabled());

    clock.Advance(120);
    comms.InjectInt(kDump, popup->GetSentToken());
    EXPECT_FALSE(popup->IsWaiting());
    EXPECT_TRUE(popup->GetContinueButton().isEnabled());
    // The dialog opens from within the echo's own handling; the clock does not have to move any
    // further.
    EXPECT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Last().request.title, "Export System Info...");
    EXPECT_EQ(dialogs.Last().request.patterns, "*.zip");
    EXPECT_TRUE(dialogs.Last().request.startingPoint.getFileName().startsWith("VantorOrvo_studio-mac_"));
    // The popup asks to be closed as soon as the dialog opens. The fixture only counts the
    // request, so the popup lives on and can still take the dialog's answer.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(log.Count("Waited 120ms for the Core to dump information to its logfile: OK"), 1)
        << log.Lines().joinIntoString("\n");

    clock.Advance(3000);
    EXPECT_EQ(dialogs.Count(), 1) << "the time-out of an answered request opens nothing";
    EXPECT_EQ(log.Count("Timed Out"), 0);
}

TEST_F(ExportFixture, WithoutAnEchoTheExportGoesOnAfterTheTimeOut)
{
    popup->TriggerPrepareExportReport();
    comms.InjectInt(kDump, popup->GetSentToken() - 1); // an earlier request's echo
    // One millisecond short of the limit the wait still holds, and the single step further down
    // ends it, which pins the time-out to exactly 3000 ms.
    clock.Advance(2999);
    EXPECT_TRUE(popup->IsWaiting()) << "another token does not end the wait";
    EXPECT_EQ(dialogs.Count(), 0);

    EXPECT_FALSE(popup->GetContinueButton().isEnabled());

    clock.Advance(1);
    EXPECT_FALSE(popup->IsWaiting());
    EXPECT_TRUE(popup->GetContinueButton().isEnabled());
    EXPECT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(log.Count("Waited 3000ms for the Core to dump information to its logfile: Timed Out"), 1);
}

TEST_F(ExportFixture, AnEchoWhileNothingIsPendingIsOnlyStored)
{
    // No request has been made, so the value must neither be logged as a reply nor open a dialog.
    comms.InjectInt(kDump, 42);
    EXPECT_EQ(log.Count("Export report"), 0);
    EXPECT_EQ(dialogs.Count(), 0);
}

TEST_F(ExportFixture, TokensAreTheLowBitsOfTheClockAndMayBeNegative)
{
    clock.Set(0x17fffffffLL); // low 32 bits 0x7fffffff
    popup->TriggerPrepareExportReport();
    EXPECT_EQ(popup->GetSentToken(), 0x7fffffff);
    comms.InjectInt(kDump, popup->GetSentToken());

    clock.Set(0x1fffffffeLL); // low 32 bits 0xfffffffe
    popup->TriggerPrepareExportReport();
    // The low 32 bits 0xfffffffe read as a signed int are -2. Any int can be a token, so a
    // negative value can't serve as a mark for "no request".
    EXPECT_EQ(popup->GetSentToken(), -2);
    EXPECT_EQ(log.Count("Export report sends value -2"), 1);
    comms.InjectInt(kDump, -2);
    EXPECT_EQ(log.Count("Export report replied with -2"), 1);
    EXPECT_FALSE(popup->IsWaiting());
}

TEST_F(ExportFixture, AnEarlierRequestsTimeOutDoesNotCutALaterWaitShort)
{
    // The first request is made at 0 ms and answered at once, the second at 1000. At 3000 the
    // first time-out falls due while the second request has waited only 2000; its own comes at
    // 4000. A time-out therefore has to know which request it belongs to.
    ContinueAndEcho();
    clock.Advance(1000);
    popup->TriggerPrepareExportReport();
    clock.Advance(2000); // the first request's time-out falls due
    EXPECT_TRUE(popup->IsWaiting());
    clock.Advance(1000);
    EXPECT_FALSE(popup->IsWaiting());
    // One dialog comes from the first request's echo and one from the second request's time-out.
    EXPECT_EQ(dialogs.Count(), 2);
}

TEST_F(ExportFixture, DestroyingThePopupDuringTheWaitOrWithTheDialogOpenIsSafe)
{
    popup->TriggerPrepareExportReport();
    popup.reset();
    // The clock still passes the moment at which the time-out was due, so a callback left behind
    // must notice that its popup is gone.
    clock.Advance(5000);
    EXPECT_EQ(dialogs.Count(), 0);

    MakePopup();
    ContinueAndEcho();
    ASSERT_TRUE(dialogs.IsLastOpen());
    popup.reset();
    EXPECT_FALSE(dialogs.IsLastOpen()) << "the dialog closes with its popup";
    // The dialog no longer takes an answer once its popup is destroyed, so the choice is refused
    // and no archive is written.
    EXPECT_FALSE(dialogs.Choose(userFolder.getChildFile("Report.zip")));
    EXPECT_FALSE(userFolder.getChildFile("Report.zip").exists());
}

TEST_F(ExportFixture, TheArchiveHoldsTheLogFilesAndTheSystemInformation)
{
    comms.InjectString(kCoreVersion, "1.0.0 (stand-in)");
    comms.InjectString(kSystemLog, "Stand-in core\nTwo lines");
    // A file of the user's own with the text entry's name stays as it was.
    userFolder.getChildFile("System Information.txt").replaceWithText("mine");

    ContinueAndEcho();
    // The chosen name ends in .txt, but the archive is written as Report.zip beside it.
    ASSERT_TRUE(dialogs.Choose(userFolder.getChildFile("Report.txt")));

    const auto archive = userFolder.getChildFile("Report.zip");
    ASSERT_TRUE(archive.existsAsFile());
    auto names = EntryNames(archive);
    // The text entry's place at the end is checked before sorting. The log files before it come in
    // whatever order the folder lists them, so the full comparison needs sorted names.
    EXPECT_EQ(names[names.size() - 1], "System Information.txt");
    names.sort(false);
    EXPECT_EQ(names, juce::StringArray({".hidden.log", "System Information.txt", "VantorOrvo_run.log"}))
        << "every file directly in the log folder, hidden ones too, and no sub-folder";
    EXPECT_EQ(EntryText(archive, "VantorOrvo_run.log"),
              logFolder.getChildFile("VantorOrvo_run.log").loadFileAsString());

    const auto lines = juce::StringArray::fromLines(EntryText(archive, "System Information.txt"));
    // The eleven lines are the time, eight lines of versions and system details, and the two lines
    // of the core's own log information.
    ASSERT_EQ(lines.size(), 11) << EntryText(archive, "System Information.txt");
    EXPECT_TRUE(lines[0].matchesWildcard("* * 20?? *:??:??", false)) << lines[0];
    // The program's version is spelled out here, so this line has to change along with it.
    EXPECT_EQ(lines[1], "GUI Software Version: 2.1.12.72214");
    EXPECT_EQ(lines[2], "Core Software Version: 1.0.0 (stand-in)");
    EXPECT_EQ(lines[3], "Device Description: Studio Tower 3");
    EXPECT_EQ(lines[4], "OS Name: Linux");
    EXPECT_EQ(lines[5], "OS Type: 8192");
    EXPECT_EQ(lines[6], "CPU Model: Example CPU 8-core");
    EXPECT_EQ(lines[7], "CPU Vendor: ExampleVendor");
    EXPECT_EQ(lines[8], "RAM: 16384MB");
    EXPECT_EQ(lines[9], "Stand-in core");
    EXPECT_EQ(lines[10], "Two lines");
    // Each line before the core's information ends in a line break, but nothing is added after
    // that last part. When it is empty, the text ends with the break after the RAM line.
    EXPECT_FALSE(EntryText(archive, "System Information.txt").endsWith("\r\n"));

    EXPECT_EQ(userFolder.getChildFile("System Information.txt").loadFileAsString(), "mine");
    // The two files are the user's own text and the new archive, so the report's text must not be
    // left behind as a file.
    EXPECT_EQ(userFolder.findChildFiles(juce::File::findFiles, false).size(), 2) << "no stray files left";
    EXPECT_EQ(boxes.CountUnanswered(), 0);
}

TEST_F(ExportFixture, TheTextsTimeHasNoLeadingZerosAndAnUnknownCoreIsSaidSo)
{
    // JUCE counts months from 0, so 2 means March. The day and the hour lose their leading zero,
    // while minutes and seconds keep two digits: 9:05:03.
    const juce::Time when(2026, 2, 7, 9, 5, 3);
    const auto text = SystemReport::ComposeText(system, when, {});
    EXPECT_TRUE(text.startsWith("7 Mar 2026 9:05:03\r\n")) << text;
    EXPECT_TRUE(text.contains("Core Software Version: Unknown (disconnected)\r\n"));
    EXPECT_TRUE(text.endsWith("RAM: 16384MB\r\n")) << "an empty last part";
}

TEST_F(ExportFixture, ALostConnectionForgetsTheCoreVersion)
{
    comms.InjectString(kCoreVersion, "1.0.0");
    comms.LoseConnection();
    EXPECT_TRUE(popup->GetCoreVersion().isEmpty());
    // All three paths subscribed at the start are dropped.
    EXPECT_EQ(comms.Unsubscribed().size(), 3);

    popup->TriggerPrepareExportReport();
    // No echo is injected here, so the export goes on through the time-out and still yields a full
    // report, only without the core's version.
    clock.Advance(3000);
    ASSERT_TRUE(dialogs.Choose(userFolder.getChildFile("Report")));
    EXPECT_TRUE(EntryText(userFolder.getChildFile("Report.zip"), "System Information.txt")
                    .contains("Core Software Version: Unknown (disconnected)"));
}

TEST_F(ExportFixture, ArchivePaths)
{
    struct Case
    {
        const char* chosen;
        const char* archive;
    };
    // Only the last extension is replaced, so Report.tar.gz becomes Report.tar.zip. For the plain
    // Report, cutting at the last dot of the whole path would hit the folder My.Reports and give
    // My.zip.
    for (const auto& c : {Case{"Report.txt", "Report.zip"}, Case{"Report.zip", "Report.zip"},
                          Case{"Report", "Report.zip"}, Case{"Report.tar.gz", "Report.tar.zip"}})
    {
        // The folder's own "." never counts as the file's extension.
        EXPECT_EQ(SystemReport::ArchivePathFor(userFolder.getChildFile(c.chosen)),
                  userFolder.getChildFile(c.archive))
            << c.chosen;
    }
}

TEST_F(ExportFixture, CancellingTheDialogWritesNothing)
{
    ContinueAndEcho();
    ASSERT_TRUE(dialogs.Cancel());
    // The folder has to be completely empty, so a temporary file left behind would fail the test
    // as well as an archive.
    EXPECT_TRUE(userFolder.findChildFiles(juce::File::findFiles, false).isEmpty());
}

TEST_F(ExportFixture, AnotherFileTheArchiveWouldReplaceIsReplacedOnlyWhenTheUserAgrees)
{
    const auto archive = userFolder.getChildFile("Report.zip");
    for (const auto agree : {false, true})
    {
        SCOPED_TRACE(agree ? "agreed" : "declined");
        archive.replaceWithText("an archive of the user's");
        ContinueAndEcho();
        ASSERT_TRUE(dialogs.Choose(userFolder.getChildFile("Report.txt")));
        // The user picked Report.txt in the dialog and never agreed to lose Report.zip, so the
        // popup has to ask about that itself.
        ASSERT_EQ(boxes.CountUnanswered(), 1) << "asks about Report.zip";
        // The existing file must stay untouched for as long as the question is open.
        EXPECT_EQ(archive.loadFileAsString(), "an archive of the user's");
        boxes.Answer(agree);
        // The content is unchanged exactly when the user declined. Each round writes the file
        // anew, so the second does not depend on the first.
        EXPECT_EQ(archive.loadFileAsString() == "an archive of the user's", !agree);
    }
}

TEST_F(ExportFixture, TheArchiveNeverTakesInItself)
{
    const auto archive = logFolder.getChildFile("Report.zip");
    // The first round leaves Report.zip in the log folder, so only in the second can the listing
    // find the archive that is about to be replaced.
    for (int round = 0; round < 2; ++round)
    {
        ContinueAndEcho();
        ASSERT_TRUE(dialogs.Choose(archive));
    }
    EXPECT_FALSE(EntryNames(archive).contains("Report.zip"));
    // The three entries are the two log files and the system information text.
    EXPECT_EQ(EntryNames(archive).size(), 3);
}

TEST_F(ExportFixture, AFailedWriteKeepsTheEarlierArchiveAndIsReported)
{
    const auto archive = userFolder.getChildFile("Report.zip");
    archive.replaceWithText("earlier archive");
    // A log entry that cannot be read makes the archive fail.
    ASSERT_TRUE(juce::File(folderHolder.getFile().getChildFile("gone.log"))
                    .createSymbolicLink(logFolder.getChildFile("dangling.log"), true));

    // The link's target was never created, so the entry shows up in the folder's listing but can't
    // be opened for reading.
    ContinueAndEcho();
    ASSERT_TRUE(dialogs.Choose(archive));
    // The earlier content survives only if the new archive is put together elsewhere and takes the
    // final name once it is complete.
    EXPECT_EQ(archive.loadFileAsString(), "earlier archive");
    ASSERT_EQ(boxes.CountUnanswered(), 1);
    EXPECT_TRUE(boxes.m_shown.back().box.message.contains(archive.getFullPathName()));
    // The one file is the earlier archive itself, so the unfinished one has to be removed on
    // failure too.
    EXPECT_EQ(userFolder.findChildFiles(juce::File::findFiles, false).size(), 1) << "no temporary file left";
}
