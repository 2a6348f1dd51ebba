#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

TEST(RondelLoad, LoadingPrintsNothingAndTheFinalizerLineComesOnceAtUnloadOrOnceADestinationExistsAtExit)
{
    struct Case
    {
        const char* how;
        const char* expected;
    };

    const Case cases[] = {
        {"close", "loaded\nRondel finalizer()\nclosed\n"},
        {"exit", "loaded\nRondel finalizer()\n"},
        // A destination made through the library keeps it loaded past the caller's dlclose,
        // so its callback is still there to call; the line comes when the process ends.
        {"deliver-after-close", "loaded\nclosed\ndelivered\ndisposed\nRondel finalizer()\n"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        const auto command = std::string(RONDEL_LOAD_PROBE) + " " + RONDEL_LIBRARY + " " + c.how;
        auto pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);

        std::string printed;
        char buffer[256];
        std::size_t n = 0;

        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            printed.append(buffer, n);

        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_EQ(printed, c.expected);
    }
}
