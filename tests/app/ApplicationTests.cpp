// The application object's own rules: the page option of the command line,
// the run's log file and the per-user folder.
#include "CommandLinePageOption.h"
#include "LogText.h"
#include "UserFolders.h"
#include "VarnixGUIApplication.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>

namespace
{
/** Installs itself as the process's logger for its lifetime. */
class CapturingLogger : public juce::Logger
{
public:
    // The current logger is remembered before this object replaces it, so nested instances must
    // end in reverse order of creation, as stack objects do. The process only borrows the pointer
    // and never owns this object.
    CapturingLogger() : m_previous(juce::Logger::getCurrentLogger()) { juce::Logger::setCurrentLogger(this); }
    ~CapturingLogger() override { juce::Logger::setCurrentLogger(m_previous); }
    void logMessage(const juce::String& message) override { lines.add(message); }

    // Messages in the order they were logged. logMessage appends without a lock, so a test that
    // logs from another thread must join that thread before it reads them.
    juce::StringArray lines;

private:
    juce::Logger* m_previous;
};

struct ParseResult
{
    juce::Array<int> pages;
    juce::StringArray log;
};

// Applies one command line and gathers both of its effects: the pages handed to the callback, in
// call order, and the messages logged meanwhile. The messages are copied out while the logger
// still exists, and the previous logger is back in place once the function returns.
ParseResult Parse(const juce::String& commandLine)
{
    CapturingLogger logger;
    ParseResult result;
    CommandLinePageOption::Apply(commandLine, [&](ContentIdHelpers::PageId page) { result.pages.add(page); });
    result.log = logger.lines;
    return result;
}
} // namespace

TEST(CommandLinePageOption, ReadsTheCodeFromTheFourthCharacterOfEveryDashPToken)
{
    struct Case
    {
        const char* commandLine;
        juce::Array<int> pages;
        // How many "Unexpected command line arguments" lines the command line must log, one for
        // each page option whose code is not known.
        int unexpectedLines;
    };
    // The code starts at index 3 of a token that begins with "-p". For "-pxtalon" that skips '-',
    // 'p' and 'x' and leaves "talon", page 3. For "-psn_0_12345" it leaves "n_0_12345", which is
    // no code, so one line is logged and no page is reported.
    const Case cases[] = {
        {"", {}, 0},
        {"-p=hom", {1}, 0},
        {"-p:con", {2}, 0},
        {"-pxtalon", {3}, 0},                // the third character is skipped whatever it is
        {"-p spire", {}, 1},                 // option and code as two tokens: an empty code
        {"-pmix", {}, 1},                    // the code would be "ix"
        {"-p=MIX", {}, 1},                   // codes are case-sensitive
        {"-psn_0_12345", {}, 1},             // a process serial number is no page option
        {"-p=brisa\t-p=mistral", {6, 7}, 0}, // every option counts: the last one wins
        {"--verbose -p=mix\n-p=bad", {5}, 1},
        {"\"-p=mix\"", {}, 0}, // quotes mean nothing: the token starts with a quote
    };

    for (const auto& c : cases)
    {
        const auto result = Parse(c.commandLine);
        // Compared as a list, so the number and order of the callbacks count too: two valid
        // options must report 6 and then 7, not just the final page.
        EXPECT_EQ(result.pages, c.pages) << c.commandLine;
        EXPECT_EQ(result.log.size(), c.unexpectedLines) << c.commandLine;
        // Each logged line quotes the whole command line in escaped form, not just the token that
        // failed. The case with a newline between its options therefore still gives a single log
        // entry with the full text.
        for (const auto& line : result.log)
            EXPECT_EQ(line,
                      juce::String("Unexpected command line arguments - ") + LogText::Escape(c.commandLine));
    }
}

TEST(CommandLinePageOption, KnowsTheSevenPageCodes)
{
    // The eighth entry is the counterexample: "home" starts with the valid code "hom" but must
    // give 0, the result for an unknown code, so codes are matched whole and not by prefix.
    const std::pair<const char*, int> codes[] = {{"hom", 1}, {"con", 2},   {"talon", 3},   {"spire", 4},
                                                 {"mix", 5}, {"brisa", 6}, {"mistral", 7}, {"home", 0}};
    for (const auto& [code, page] : codes)
        EXPECT_EQ(CommandLinePageOption::PageForCode(code), page) << code;
}

TEST(RunLog, NamesTheFileAfterTheStartTimeAndNeverReusesAName)
{
    // The month argument of juce::Time counts from zero, so 4 is May and appears as "05" in the
    // file name. The remaining fields appear as given, padded to two digits.
    const auto when = juce::Time(2024, 4, 2, 14, 3, 7);
    EXPECT_EQ(VarnixGUIApplication::LogFileNameFor(when), "VantorOrvoGui_2024_05_02_14_03_07_Retail.log");

    juce::TemporaryFile folder;
    // Neither the temporary folder nor its two levels of subfolders exist yet, since TemporaryFile
    // only picks an unused path. The first logger has to create the whole chain.
    const auto logFolder = folder.getFile().getChildFile("LogFiles").getChildFile("CurrentRun");

    auto first = VarnixGUIApplication::CreateRunLogger(logFolder, when);
    ASSERT_NE(first, nullptr) << "missing parent folders are created";
    // The same start time is used while the first log exists, which forces a clash of names. The
    // second logger must move to another name in the same folder.
    auto second = VarnixGUIApplication::CreateRunLogger(logFolder, when);
    ASSERT_NE(second, nullptr);

    EXPECT_EQ(first->getLogFile().getFileName(), "VantorOrvoGui_2024_05_02_14_03_07_Retail.log");
    EXPECT_NE(second->getLogFile(), first->getLogFile());
    EXPECT_EQ(second->getLogFile().getParentDirectory(), logFolder);

    // Both loggers are released before their folder is removed. The recursive delete is needed
    // because TemporaryFile deletes its path as a single item, which does not work for a folder
    // with contents.
    first.reset();
    second.reset();
    folder.getFile().deleteRecursively();
}

TEST(RunLog, NoLoggerWhenTheFolderCannotBeCreated)
{
    juce::TemporaryFile blocker;
    // A regular file stands where a parent folder is needed, so creating "CurrentRun" below it
    // fails whatever rights the user has.
    ASSERT_TRUE(blocker.getFile().replaceWithText("a file where the folder chain should go"));
    EXPECT_EQ(VarnixGUIApplication::CreateRunLogger(blocker.getFile().getChildFile("CurrentRun"),
                                                    juce::Time::getCurrentTime()),
              nullptr);
}

TEST(UserFolders, FollowTheOverrideOrTheConfigurationFolder)
{
    // An unset variable reads as an empty string here, so the restoring code below treats empty
    // and unset alike.
    const auto previous = juce::SystemStats::getEnvironmentVariable(UserFolders::kUserFolderVariable, {});

    setenv(UserFolders::kUserFolderVariable, "/tmp/vantor-user-test", 1);
    EXPECT_EQ(UserFolders::GetApplicationFolder(), juce::File("/tmp/vantor-user-test"));
    EXPECT_EQ(UserFolders::GetCurrentRunLogFolder(), juce::File("/tmp/vantor-user-test/LogFiles/CurrentRun"));
    EXPECT_EQ(UserFolders::GetSettingsFile(), juce::File("/tmp/vantor-user-test/VantorOrvo.properties"));

    // With the override gone the folder comes from XDG_CONFIG_HOME, to which "Vantor/VantorOrvo"
    // is added. The override itself is used as it stands, with nothing added.
    unsetenv(UserFolders::kUserFolderVariable);
    const auto previousConfig = juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {});
    setenv("XDG_CONFIG_HOME", "/tmp/vantor-config", 1);
    EXPECT_EQ(UserFolders::GetApplicationFolder(), juce::File("/tmp/vantor-config/Vantor/VantorOrvo"));

    if (previousConfig.isNotEmpty())
        setenv("XDG_CONFIG_HOME", previousConfig.toRawUTF8(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    // No else branch is needed: the variable was already unset above, so there is only something
    // to do if it had a value before.
    if (previous.isNotEmpty())
        setenv(UserFolders::kUserFolderVariable, previous.toRawUTF8(), 1);

    const auto options = UserFolders::GetSettingsOptions();
    EXPECT_EQ(options.millisecondsBeforeSaving, 3000);
    EXPECT_FALSE(options.ignoreCaseOfKeyNames);
    EXPECT_EQ(options.storageFormat, juce::PropertiesFile::storeAsXML);
}

TEST(Application, RecordsAnUnhandledExceptionOnlyWithAnExceptionAndALog)
{
    // The application object writes straight to its run log: three lines.
    juce::TemporaryFile file;
    juce::FileLogger log(file.getFile(), {}, 0);
    // Creating the FileLogger already writes a header to the file. Its text is kept so that its
    // length can be cut off the front later, leaving just what the calls below wrote.
    const auto before = file.getFile().loadFileAsString();

    const std::runtime_error error("disk on fire");
    // Of these three calls only the first has both a log and an exception. The second must add no
    // line, and the third must return without touching its null log.
    VarnixGUIApplication::WriteUnhandledException(&log, &error, "Source.cpp", 42);
    VarnixGUIApplication::WriteUnhandledException(&log, nullptr, "Other.cpp", 7);
    VarnixGUIApplication::WriteUnhandledException(nullptr, &error, "Other.cpp", 7);

    const auto written = file.getFile().loadFileAsString().substring(before.length());
    juce::StringArray lines;
    lines.addLines(written.trim());
    // The exact list also covers the two calls with a null argument: a line from "Other.cpp" would
    // make it longer than three entries.
    EXPECT_EQ(lines, juce::StringArray({"disk on fire", "File: Source.cpp", "42"}));
}

namespace
{
/** Points the user folder at a fresh temporary folder for the test's life. */
class ScopedUserFolder
{
public:
    ScopedUserFolder()
        : m_previous(juce::SystemStats::getEnvironmentVariable(UserFolders::kUserFolderVariable, {}))
    {
        // TemporaryFile supplies only a path, so the folder has to be made here. Tests that put a
        // file or pipe straight into it rely on its existence.
        m_folder.getFile().createDirectory();
        setenv(UserFolders::kUserFolderVariable, m_folder.getFile().getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedUserFolder()
    {
        // This runs before m_folder is destroyed, whose own cleanup would not remove a folder that
        // still has files in it. Objects that save settings on destruction must be declared after
        // this one, so that they finish first.
        m_folder.getFile().deleteRecursively();
        if (m_previous.isNotEmpty())
            setenv(UserFolders::kUserFolderVariable, m_previous.toRawUTF8(), 1);
        else
            unsetenv(UserFolders::kUserFolderVariable);
    }

private:
    juce::TemporaryFile m_folder;
    juce::String m_previous;
};

// Picks the lines whose severity column reads Warning. The separators are part of the match, so a
// message that merely mentions the word is not counted.
juce::StringArray WarningsIn(const juce::StringArray& lines)
{
    juce::StringArray warnings;
    for (const auto& line : lines)
        if (line.contains(" | Warning | "))
            warnings.add(line);
    return warnings;
}
} // namespace

TEST(UserFolders, AnUnreadableSettingsFileIsKeptAsideWithAWarningAndDefaultsAreUsed)
{
    // The fixed seed gives the same 4096 bytes on every run, so a failure can be repeated.
    juce::Random random(10);
    juce::MemoryBlock noise(4096);
    random.fillBitsRandomly(noise.getData(), noise.getSize());
    const juce::String valid =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        "\n<PROPERTIES>\n  <VALUE name=\"WindowState\" val=\"10 20 900 700\"/>\n</PROPERTIES>\n";
    // Well-formed, with a value of 600,000 times two characters, about 1.2 million bytes. Its size
    // alone is what must get it refused.
    const juce::String oversized = valid.replace("10 20 900 700", juce::String::repeatedString("9 ", 600000));
    // Small, but deep enough to end the framework's recursive reader.
    const juce::String deep =
        valid.replace("</PROPERTIES>", juce::String::repeatedString("<a>", 50000) +
                                           juce::String::repeatedString("</a>", 50000) + "</PROPERTIES>");
    const juce::String instruction = valid.replace("</PROPERTIES>", "<?x?>text</PROPERTIES>");

    // The truncated case keeps 60 bytes: 39 for the declaration and its newline, 13 for the root
    // tag and its newline, and 8 for "  <VALUE". The text therefore ends inside a tag, with the
    // root still open.
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        {"random bytes", noise},
        {"truncated", juce::MemoryBlock(valid.toRawUTF8(), 60)},
        {"empty", juce::MemoryBlock()},
        {"another root",
         juce::MemoryBlock(valid.replace("PROPERTIES", "SETTINGS").toRawUTF8(), valid.getNumBytesAsUTF8())},
        {"too large", juce::MemoryBlock(oversized.toRawUTF8(), oversized.getNumBytesAsUTF8())},
        {"nested 50,000 deep", juce::MemoryBlock(deep.toRawUTF8(), deep.getNumBytesAsUTF8())},
        // The framework's reader never returns on this one.
        {"text after an instruction",
         juce::MemoryBlock(instruction.toRawUTF8(), instruction.getNumBytesAsUTF8())},
    };

    for (const auto& [name, content] : cases)
    {
        SCOPED_TRACE(name);
        // A new folder for each case keeps the ".unreadable" file of one case from being taken for
        // the result of the next.
        ScopedUserFolder folder;
        const auto file = UserFolders::GetSettingsFile();
        // (The framework deletes a file it is asked to fill with no bytes.)
        ASSERT_TRUE(content.isEmpty() ? file.create().wasOk()
                                      : file.replaceWithData(content.getData(), content.getSize()));

        CapturingLogger log;
        auto settings = UserFolders::OpenSettingsFile();
        ASSERT_NE(settings, nullptr);
        // Opening still yields a usable object, but with no values: nothing may be salvaged from a
        // file that was refused, not even the readable WindowState entry that some cases contain.
        EXPECT_EQ(settings->getAllProperties().size(), 0);

        const auto kept = file.getSiblingFile("VantorOrvo.properties.unreadable");
        juce::MemoryBlock keptContent;
        EXPECT_TRUE(kept.loadFileAsData(keptContent));
        // Compared as bytes: the framework's own comparison of two empty blocks hands a null
        // pointer to memcmp.
        const auto bytes = [](const juce::MemoryBlock& block)
        { return std::string(static_cast<const char*>(block.getData()), block.getSize()); };
        EXPECT_EQ(bytes(keptContent), bytes(content)) << "the unreadable file is kept as it was";
        // Counted before new settings are written, so the one warning belongs to the opening
        // alone.
        const auto warnings = WarningsIn(log.lines);
        ASSERT_EQ(warnings.size(), 1) << log.lines.joinIntoString("\n");
        EXPECT_TRUE(warnings[0].contains("cannot be read")) << warnings[0];
        EXPECT_TRUE(warnings[0].contains(kept.getFullPathName())) << warnings[0];

        // New settings are written to the usual name, beside the kept file.
        settings->setValue("WindowState", "1 2 3 4");
        // Destroying the object writes the pending change, so it has to happen before the file is
        // opened again to read the value back.
        settings.reset();
        EXPECT_EQ(UserFolders::OpenSettingsFile()->getValue("WindowState"), "1 2 3 4");
        EXPECT_TRUE(kept.existsAsFile());
    }
}

TEST(UserFolders, ANamedPipeInPlaceOfTheSettingsFileIsKeptAsideWithoutWaitingForAWriter)
{
    ScopedUserFolder folder;
    const auto file = UserFolders::GetSettingsFile();
    ASSERT_EQ(mkfifo(file.getFullPathName().toRawUTF8(), 0600), 0);

    CapturingLogger log;
    // The launch policy is explicit because a deferred task would not run until get(), and the
    // wait below would never see it ready. The future's destructor also waits for the task, so a
    // blocked open would hang the test even after a failure.
    auto opening = std::async(std::launch::async, [] { return UserFolders::OpenSettingsFile(); });
    // Opening a pipe to read normally blocks until a writer appears, and none does here. The 30
    // seconds are only an upper limit, as the wait ends once the task is done.
    if (opening.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
    {
        // A writer that comes and goes lets the blocked read end, so the test can.
        close(open(file.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK));
        FAIL() << "opening the settings waited for a writer of the pipe";
    }
    auto settings = opening.get();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getAllProperties().size(), 0);

    struct stat kept
    {
    };
    const auto keptFile = file.getSiblingFile("VantorOrvo.properties.unreadable");
    // lstat examines the entry itself without opening it, so the check cannot block on the pipe.
    ASSERT_EQ(lstat(keptFile.getFullPathName().toRawUTF8(), &kept), 0);
    EXPECT_TRUE(S_ISFIFO(kept.st_mode)) << "the pipe is kept aside as it was";
    // The task's messages are read only after get() has returned, so the worker no longer adds to
    // the list.
    const auto warnings = WarningsIn(log.lines);
    ASSERT_EQ(warnings.size(), 1) << log.lines.joinIntoString("\n");
    EXPECT_TRUE(warnings[0].contains("cannot be read (not a regular file)")) << warnings[0];
}

TEST(UserFolders, ReadableSettingsAreKeptAndAFailedSaveIsLogged)
{
    ScopedUserFolder folder;
    const auto file = UserFolders::GetSettingsFile();
    {
        CapturingLogger log;
        auto settings = UserFolders::OpenSettingsFile();
        settings->setValue("WindowState", "5 6 7 8");
        EXPECT_TRUE(UserFolders::SaveSettings(*settings));
        // The first object is still alive here, so this second one can find the value only because
        // SaveSettings wrote it to disk at once.
        EXPECT_EQ(UserFolders::OpenSettingsFile()->getValue("WindowState"), "5 6 7 8");
        EXPECT_TRUE(WarningsIn(log.lines).isEmpty()) << log.lines.joinIntoString("\n");
    }

    // A folder where the file should be: nothing can be read or saved, and the saves say so.
    ASSERT_TRUE(file.deleteFile());
    ASSERT_TRUE(file.createDirectory());
    // Declared outside the inner block so that it outlives the settings object and catches the
    // warning from the save in that object's destructor.
    CapturingLogger log;
    {
        auto settings = UserFolders::OpenSettingsFile();
        settings->setValue("WindowState", "1 1 1 1");
        EXPECT_FALSE(UserFolders::SaveSettings(*settings));
        // A further change after the failed save leaves something unsaved when the block ends,
        // which causes the second attempt.
        settings->setValue("WindowState", "2 2 2 2");
    }
    const auto warnings = WarningsIn(log.lines);
    // Exactly two also means that opening the settings with a folder in the way logged no warning
    // of its own.
    ASSERT_EQ(warnings.size(), 2) << "the explicit save and the last one: " << log.lines.joinIntoString("\n");
    for (const auto& warning : warnings)
        EXPECT_TRUE(warning.contains("could not be saved to " + file.getFullPathName())) << warning;
    // Neither failed save may remove or replace what stands at the path.
    EXPECT_TRUE(file.isDirectory());
}
