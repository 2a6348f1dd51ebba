// The application object's own rules: the page option of the command line,
// the run's log file and the per-user folder.
#include "CommandLinePageOption.h"
#include "UserFolders.h"
#include "VarnixGUIApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
/** Installs itself as the process's logger for its lifetime. */
class CapturingLogger : public juce::Logger
{
public:
    CapturingLogger() : m_previous(juce::Logger::getCurrentLogger()) { juce::Logger::setCurrentLogger(this); }
    ~CapturingLogger() override { juce::Logger::setCurrentLogger(m_previous); }
    void logMessage(const juce::String& message) override { lines.add(message); }

    juce::StringArray lines;

private:
    juce::Logger* m_previous;
};

struct ParseResult
{
    juce::Array<int> pages;
    juce::StringArray log;
};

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
        int unexpectedLines;
    };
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
        EXPECT_EQ(result.pages, c.pages) << c.commandLine;
        EXPECT_EQ(result.log.size(), c.unexpectedLines) << c.commandLine;
        for (const auto& line : result.log)
            EXPECT_EQ(line, juce::String("Unexpected command line arguments - ") + c.commandLine);
    }
}

TEST(CommandLinePageOption, KnowsTheSevenPageCodes)
{
    const std::pair<const char*, int> codes[] = {{"hom", 1}, {"con", 2},   {"talon", 3},   {"spire", 4},
                                                 {"mix", 5}, {"brisa", 6}, {"mistral", 7}, {"home", 0}};
    for (const auto& [code, page] : codes)
        EXPECT_EQ(CommandLinePageOption::PageForCode(code), page) << code;
}

TEST(RunLog, NamesTheFileAfterTheStartTimeAndNeverReusesAName)
{
    const auto when = juce::Time(2024, 4, 2, 14, 3, 7);
    EXPECT_EQ(VarnixGUIApplication::LogFileNameFor(when), "VantorOrvoGui_2024_05_02_14_03_07_Retail.log");

    juce::TemporaryFile folder;
    const auto logFolder = folder.getFile().getChildFile("LogFiles").getChildFile("CurrentRun");

    auto first = VarnixGUIApplication::CreateRunLogger(logFolder, when);
    ASSERT_NE(first, nullptr) << "missing parent folders are created";
    auto second = VarnixGUIApplication::CreateRunLogger(logFolder, when);
    ASSERT_NE(second, nullptr);

    EXPECT_EQ(first->getLogFile().getFileName(), "VantorOrvoGui_2024_05_02_14_03_07_Retail.log");
    EXPECT_NE(second->getLogFile(), first->getLogFile());
    EXPECT_EQ(second->getLogFile().getParentDirectory(), logFolder);

    first.reset();
    second.reset();
    folder.getFile().deleteRecursively();
}

TEST(RunLog, NoLoggerWhenTheFolderCannotBeCreated)
{
    juce::TemporaryFile blocker;
    ASSERT_TRUE(blocker.getFile().replaceWithText("a file where the folder chain should go"));
    EXPECT_EQ(VarnixGUIApplication::CreateRunLogger(blocker.getFile().getChildFile("CurrentRun"),
                                                    juce::Time::getCurrentTime()),
              nullptr);
}

TEST(UserFolders, FollowTheOverrideOrTheConfigurationFolder)
{
    const auto previous = juce::SystemStats::getEnvironmentVariable(UserFolders::kUserFolderVariable, {});

    setenv(UserFolders::kUserFolderVariable, "/tmp/vantor-user-test", 1);
    EXPECT_EQ(UserFolders::GetApplicationFolder(), juce::File("/tmp/vantor-user-test"));
    EXPECT_EQ(UserFolders::GetCurrentRunLogFolder(), juce::File("/tmp/vantor-user-test/LogFiles/CurrentRun"));
    EXPECT_EQ(UserFolders::GetSettingsFile(), juce::File("/tmp/vantor-user-test/VantorOrvo.properties"));

    unsetenv(UserFolders::kUserFolderVariable);
    const auto previousConfig = juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {});
    setenv("XDG_CONFIG_HOME", "/tmp/vantor-config", 1);
    EXPECT_EQ(UserFolders::GetApplicationFolder(), juce::File("/tmp/vantor-config/Vantor/VantorOrvo"));

    if (previousConfig.isNotEmpty())
        setenv("XDG_CONFIG_HOME", previousConfig.toRawUTF8(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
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
    const auto before = file.getFile().loadFileAsString();

    const std::runtime_error error("disk on fire");
    VarnixGUIApplication::WriteUnhandledException(&log, &error, "Source.cpp", 42);
    VarnixGUIApplication::WriteUnhandledException(&log, nullptr, "Other.cpp", 7);
    VarnixGUIApplication::WriteUnhandledException(nullptr, &error, "Other.cpp", 7);

    const auto written = file.getFile().loadFileAsString().substring(before.length());
    juce::StringArray lines;
    lines.addLines(written.trim());
    EXPECT_EQ(lines, juce::StringArray({"disk on fire", "File: Source.cpp", "42"}));
}
