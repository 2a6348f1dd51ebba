// The wrapper's endpoints on the in-process loopback backend, where a test can
// connect sources to destinations itself.

#include "Rondel.h"
#include "RondelTestSupport.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace
{
// SetUp points these at the fixture's recorders for each test. There are two so that a list
// reaching the wrong destination shows up in the wrong recorder.
ListRecorder* firstRecorder = nullptr;
ListRecorder* secondRecorder = nullptr;

void ToFirst(const MIDIEventList* eventList, void* refCon)
{
    firstRecorder->Record(eventList, refCon);
}

void ToSecond(const MIDIEventList* eventList, void* refCon)
{
    secondRecorder->Record(eventList, refCon);
}

void Ignore(const MIDIEventList*, void*) {}

// Contains a two-byte and a three-byte UTF-8 sequence, so a name cut or converted on its way to
// the platform would not compare equal.
const char* const monitorName = "M\xC3\xB6nitor \xE2\x9C\x93"; // "Mönitor ✓"

class RondelLoopback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running on a client that did not start or
        // on another backend.
        ASSERT_EQ(m_client.Status(), noErr);
        ASSERT_STREQ(RondelMidiBackendName(), "loopback");
        firstRecorder = &m_first;
        secondRecorder = &m_second;
    }

    ScopedMidiClient m_client{"loopback"};
    ListRecorder m_first;
    ListRecorder m_second;
};
} // namespace

TEST_F(RondelLoopback, EachDestinationGetsOnlyItsOwnListsUnchangedOnTheDeliveryThread)
{
    struct Case
    {
        MIDIProtocolID protocol;
        std::vector<std::uint32_t> first;
        std::vector<std::uint32_t> second;
    };

    // MIDI 1.0 channel messages take one word and MIDI 2.0 ones take two, so the first row's
    // second list holds two messages while the lists of the second row hold one each.
    const Case cases[] = {
        {kMIDIProtocol_1_0, {0x20903C64}, {0x20B1077F, 0x10F80000}},
        {kMIDIProtocol_2_0, {0x40903C00, 0xC9240000}, {0x40B10700, 0xFFFFFFFF}},
    };

    // Only the addresses of these matter: they travel as refCon and show which connection a list
    // came through.
    int firstToken = 0;
    int secondToken = 0;
    // The recorders keep their lists across rows, so the second row has to wait for two, not one.
    std::size_t delivered = 0;

    for (const auto& c : cases)
    {
        MIDIEndpointRef sourceA = 0, sourceB = 0, destinationA = 0, destinationB = 0, observer = 0;
        ASSERT_EQ(MIDISourceCreateWithProtocolWrapper(m_client.Ref(), monitorName, c.protocol, &sourceA),
                  noErr);
        ASSERT_EQ(MIDISourceCreateWithProtocolWrapper(m_client.Ref(), "B", c.protocol, &sourceB), noErr);
        ASSERT_EQ(MIDIDestinationCreateWithProtocolWrapper(m_client.Ref(), monitorName, c.protocol,
                                                           &destinationA, ToFirst),
                  noErr);
        ASSERT_EQ(MIDIDestinationCreateWithProtocolWrapper(m_client.Ref(), "B", c.protocol, &destinationB,
                                                           ToSecond),
                  noErr);

        // A destination made on the platform directly sees the list the
        // platform hands out, to compare the pointer the wrapper passes on.
        std::atomic<const MIDIEventList*> handedOut{nullptr};
        auto name = MIDIStringCreateWithUTF8("observer");
        // Stores just the address, which is compared later and not followed, since the list need
        // not outlive the callback.
        ASSERT_EQ(MIDIDestinationCreateWithProtocol(m_client.Ref(), name, c.protocol, &observer,
                                                    [&handedOut](const MIDIEventList* l, void*)
                                                    { handedOut = l; }),
                  noErr);
        MIDIStringRelease(name);

        // The create calls have returned: the platform delivers through its own copies.
        ASSERT_EQ(RondelMidiTestConnect(sourceA, observer, nullptr), noErr);
        ASSERT_EQ(RondelMidiTestConnect(sourceA, destinationA, &firstToken), noErr);
        ASSERT_EQ(RondelMidiTestConnect(sourceB, destinationB, &secondToken), noErr);

        const auto firstList = MakeEventList(c.protocol, c.first);
        const auto secondList = MakeEventList(c.protocol, c.second);
        ASSERT_EQ(MIDIReceivedEventList(sourceA, AsEventList(firstList)), noErr);
        ASSERT_EQ(MIDIReceivedEventList(sourceB, AsEventList(secondList)), noErr);
        ++delivered;

        const auto first = m_first.WaitFor(delivered);
        const auto second = m_second.WaitFor(delivered);
        ASSERT_EQ(first.size(), delivered);
        ASSERT_EQ(second.size(), delivered);

        EXPECT_EQ(first.back().words, c.first);
        EXPECT_EQ(first.back().protocol, c.protocol);
        EXPECT_EQ(first.back().refCon, &firstToken);
        // Equal pointers mean the wrapper passed on the platform's list itself and made no copy.
        EXPECT_EQ(first.back().pointer, handedOut.load());
        EXPECT_NE(first.back().thread, std::this_thread::get_id());
        EXPECT_EQ(second.back().words, c.second);
        EXPECT_EQ(second.back().refCon, &secondToken);
        EXPECT_EQ(second.back().thread, first.back().thread) << "one delivery thread";

        const auto endpoints = RondelMidiTestEndpoints();
        // Looked up by reference, because sourceA has the same name.
        const auto made =
            std::find_if(endpoints.begin(), endpoints.end(),
                         [&](const RondelMidiTestEndpoint& e) { return e.ref == destinationA; });
        ASSERT_NE(made, endpoints.end());
        EXPECT_EQ(made->name, monitorName);
        EXPECT_FALSE(made->isSource);
        EXPECT_EQ(made->protocol, c.protocol);

        for (auto endpoint : {sourceA, sourceB, destinationA, destinationB, observer})
            EXPECT_EQ(MIDIEndpointDispose(endpoint), noErr);
    }
}

TEST_F(RondelLoopback, ADestinationOfTheOtherProtocolGetsTheListTranslated)
{
    MIDIEndpointRef source = 0, destination = 0;
    ASSERT_EQ(MIDISourceCreateWithProtocolWrapper(m_client.Ref(), "one", kMIDIProtocol_1_0, &source), noErr);
    ASSERT_EQ(MIDIDestinationCreateWithProtocolWrapper(m_client.Ref(), "two", kMIDIProtocol_2_0, &destination,
                                                       ToFirst),
              noErr);
    ASSERT_EQ(RondelMidiTestConnect(source, destination, nullptr), noErr);

    // The first word is note-on 3C on channel 2 with velocity 7F; the highest 7-bit value widens
    // to the highest 16-bit one, FFFF. The second is a pitch bend with low part 00 and high part
    // 40, which is 0x2000, the centre of 14 bits, and becomes 80000000, the centre of 32.
    const auto list = MakeEventList(kMIDIProtocol_1_0, {0x20923C7F, 0x20E00040});
    ASSERT_EQ(MIDIReceivedEventList(source, AsEventList(list)), noErr);

    const auto received = m_first.WaitFor(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].protocol, kMIDIProtocol_2_0);
    EXPECT_EQ(received[0].words,
              (std::vector<std::uint32_t>{0x40923C00, 0xFFFF0000, 0x40E00000, 0x80000000}));
}

TEST_F(RondelLoopback, InvalidArgumentsGiveParamErrWithoutAPlatformCall)
{
    struct Case
    {
        const char* what;
        const char* name;
        bool withOut;
        MIDIDestinationCallback callback;
    };

    // 80 cannot begin a character, C0 AF spells the slash 2F in two bytes where one is required,
    // ED A0 80 would be the surrogate D800, and E2 9C lacks its third byte.
    const Case cases[] = {
        {"null name", nullptr, true, Ignore},
        {"lone continuation byte", "a\x80", true, Ignore},
        {"overlong slash", "\xC0\xAF", true, Ignore},
        {"surrogate", "\xED\xA0\x80", true, Ignore},
        {"truncated sequence", "\xE2\x9C", true, Ignore},
        {"null out-pointer", "fine", false, Ignore},
        {"null callback (destination only)", "fine", true, nullptr},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A recognisable value, so a write to the out-parameter before the refusal would be seen.
        const MIDIEndpointRef untouched = 0xDEADBEEF;
        MIDIEndpointRef endpoint = untouched;
        const auto out = c.withOut ? &endpoint : nullptr;
        const auto callsBefore = RondelMidiTestCallCount();

        // A source takes no callback, so the null-callback row would be a valid call here.
        if (c.callback != nullptr)
        {
            EXPECT_EQ(MIDISourceCreateWithProtocolWrapper(m_client.Ref(), c.name, kMIDIProtocol_1_0, out),
                      paramErr);
        }

        EXPECT_EQ(MIDIDestinationCreateWithProtocolWrapper(m_client.Ref(), c.name, kMIDIProtocol_2_0, out,
                                                           c.callback),
                  paramErr);
        EXPECT_EQ(RondelMidiTestCallCount(), callsBefore);
        EXPECT_EQ(endpoint, untouched);
    }

    EXPECT_TRUE(RondelMidiTestEndpoints().empty());
}

TEST_F(RondelLoopback, PlatformRefusalsAreReturnedUnchangedAndNothingIsPrinted)
{
    struct Case
    {
        const char* what;
        OSStatus forced;
        MIDIProtocolID protocol;
        OSStatus expected;
    };

    // The second row expects paramErr, the code the wrapper also uses for its own refusals, so the
    // call count checked below is what shows that the platform gave the answer.
    const Case cases[] = {
        {"forced refusal", -10844, kMIDIProtocol_1_0, -10844},
        {"unknown protocol, passed on", noErr, static_cast<MIDIProtocolID>(3), paramErr},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RondelMidiTestSetRefusal(c.forced);
        const auto callsBefore = RondelMidiTestCallCount();
        MIDIEndpointRef endpoint = 0;

        ::testing::internal::CaptureStdout();
        // Results are kept until capturing has ended, so no failure message ends up in the
        // captured text.
        const auto source =
            MIDISourceCreateWithProtocolWrapper(m_client.Ref(), monitorName, c.protocol, &endpoint);
        const auto destination = MIDIDestinationCreateWithProtocolWrapper(m_client.Ref(), monitorName,
                                                                          c.protocol, &endpoint, Ignore);
        const auto printed = ::testing::internal::GetCapturedStdout();
        // Lifted before the checks so that the forced status does not reach later calls.
        RondelMidiTestSetRefusal(noErr);

        EXPECT_EQ(source, c.expected);
        EXPECT_EQ(destination, c.expected);
        EXPECT_GT(RondelMidiTestCallCount(), callsBefore) << "the platform decided";
        EXPECT_EQ(printed, "");
        EXPECT_TRUE(RondelMidiTestEndpoints().empty());
    }
}

namespace
{
// Two-way handshake: the callback sets entered and waits for release, the test does the reverse.
// Both flags are guarded by mutex.
struct BlockingCallback
{
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool release = false;
    // Atomic because the disposing thread reads it without the mutex.
    std::atomic<bool> finished{false};
};

BlockingCallback* blocking = nullptr;

// The wait gives up the mutex while it sleeps, which lets the test set release. The 20 second
// limit keeps a failed test from blocking the delivery thread for good, and finished is set last,
// just before returning.
void Block(const MIDIEventList*, void*)
{
    std::unique_lock<std::mutex> lock(blocking->mutex);
    blocking->entered = true;
    blocking->changed.notify_all();
    blocking->changed.wait_for(lock, std::chrono::seconds(20), [] { return blocking->release; });
    blocking->finished = true;
}
} // namespace

TEST_F(RondelLoopback, DisposeWaitsForARunningCallback)
{
    BlockingCallback state;
    blocking = &state;
    MIDIEndpointRef source = 0, destination = 0;
    ASSERT_EQ(MIDISourceCreateWithProtocolWrapper(m_client.Ref(), "s", kMIDIProtocol_1_0, &source), noErr);
    ASSERT_EQ(
        MIDIDestinationCreateWithProtocolWrapper(m_client.Ref(), "d", kMIDIProtocol_1_0, &destination, Block),
        noErr);
    ASSERT_EQ(RondelMidiTestConnect(source, destination, nullptr), noErr);

    const auto list = MakeEventList(kMIDIProtocol_1_0, {0x20903C64});
    ASSERT_EQ(MIDIReceivedEventList(source, AsEventList(list)), noErr);

    {
        // Disposing before the callback has begun would leave nothing to wait for, and the test
        // would prove nothing.
        std::unique_lock<std::mutex> lock(state.mutex);
        ASSERT_TRUE(state.changed.wait_for(lock, std::chrono::seconds(20), [&] { return state.entered; }));
    }

    std::atomic<bool> finishedWhenDisposed{false};
    // The dispose needs its own thread: made here, it would hold up this one, which has to release
    // the callback.
    std::thread disposer(
        [&]
        {
            MIDIEndpointDispose(destination);
            // Read straight after the dispose returns: true when it waited, false when it came
            // back with the callback still blocked.
            finishedWhenDisposed = state.finished.load();
        });

    // Give the dispose a moment to start waiting; the outcome does not depend on it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.release = true;
    }
    state.changed.notify_all();
    disposer.join();

    EXPECT_TRUE(finishedWhenDisposed);
    MIDIEndpointDispose(source);
}
