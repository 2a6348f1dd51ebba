/*
 * Checks the built library from outside, by running the symbol and header tools on its file, and
 * from inside, by calling its two version functions. The outside half needs the paths in
 * RONDEL_NM, RONDEL_OBJDUMP and RONDEL_LIBRARY, and collects the tools' text output through one
 * helper. The inside half compares pointers as well as text across threads.
 */
#include "Rondel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::string CommandOutput(const std::string& command)
{
    std::string output;
    auto pipe = popen(command.c_str(), "r");

    // A command that cannot start gives empty output, which then fails the comparisons in the
    // caller.
    if (pipe == nullptr)
        return output;

    char buffer[512];
    std::size_t n = 0;

    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);

    pclose(pipe);
    return output;
}
} // namespace

TEST(RondelExports, ExportsExactlyItsFourFunctionsUnderItsSoname)
{
    std::istringstream symbols(
        CommandOutput(std::string(RONDEL_NM) + " -D --defined-only " + RONDEL_LIBRARY));
    std::set<std::string> exported;

    for (std::string line; std::getline(symbols, line);)
    {
        // For defined symbols a line has address, type and name in this order; the set makes the
        // order of lines irrelevant.
        std::istringstream fields(line);
        std::string address, type, name;
        fields >> address >> type >> name;
        exported.insert(name);
    }

    EXPECT_EQ(exported, (std::set<std::string>{"GetCompatibilityVersion", "GetCurrentVersion",
                                               "MIDIDestinationCreateWithProtocolWrapper",
                                               "MIDISourceCreateWithProtocolWrapper"}));

    const auto headers = CommandOutput(std::string(RONDEL_OBJDUMP) + " -p " + RONDEL_LIBRARY);
    EXPECT_NE(headers.find("SONAME               libRondel.so.1\n"), std::string::npos) << headers;
}

TEST(RondelExports, VersionsAreTheSameTextOnEveryCallAndThread)
{
    const char* current = GetCurrentVersion();
    const char* compatibility = GetCompatibilityVersion();

    EXPECT_STREQ(current, "0.5");
    EXPECT_STREQ(compatibility, "0.5");

    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes its own element without a lock or
    // reallocation.
    std::vector<std::pair<const char*, const char*>> seen(8);

    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&seen, t] { seen[t] = {GetCurrentVersion(), GetCompatibilityVersion()}; });

    for (auto& thread : threads)
        thread.join();

    for (const auto& pointers : seen)
    {
        EXPECT_EQ(pointers.first, current);
        EXPECT_EQ(pointers.second, compatibility);
    }

    EXPECT_EQ(GetCurrentVersion(), current);
    EXPECT_STREQ(current, "0.5");
}
