// Which backend the first client gets, and the ALSA sequencer backend where
// this machine has a sequencer.

#include "Rondel.h"
#include "RondelTestSupport.h"
#include "StandInSequencer.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstring>
#include <poll.h>

// Hides the sequencer through the test hook, so the outcomes do not depend on the machine. A
// forced choice that cannot be met has to fail with a status and leave the backend name at "none";
// it must not fall back quietly to the loopback.
TEST(RondelBackend, WithoutASequencerTheAutomaticChoiceIsLoopbackAndForcedAlsaFails)
{
    struct Case
    {
        const char* forced;
        OSStatus status;
        const char* backend;
    };

    const Case cases[] = {
        {"", noErr, "loopback"},
        {"alsa", kMIDIServerStartErr, "none"},
        {"loopback", noErr, "loopback"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.forced);
        // Both hooks run before the client is made, because the first client settles the backend.
        // Without the reset, the choice made for one row could carry over into the next.
        RondelMidiTestSetSequencerAvailable(false);
        RondelMidiTestResetBackend();

        ::testing::internal::CaptureStdout();
        {
            // The client leaves scope before the captured text is read, so anything printed while
            // it is torn down counts as well.
            ScopedMidiClient client(c.forced);
            EXPECT_EQ(client.Status(), c.status);
            EXPECT_STREQ(RondelMidiBackendName(), c.backend);
        }
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    }
}

namespace
{
// The wrapper takes a plain function pointer, which cannot capture a test's local recorder, so the
// callback reaches it through this pointer. Set it before anything is played.
ListRecorder* recorder = nullptr;

void ToRecorder(const MIDIEventList* eventList, void* refCon)
{
    recorder->Record(eventList, refCon);
}

/** A second sequencer client, as another program on the machine. */
struct OtherProgram
{
    snd_seq_t* seq = nullptr;
    int port = -1;

    OtherProgram()
    {
        // Duplex because the peer both sends to a destination and listens to a source; mode 0
        // leaves reads blocking.
        if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0)
            return;
        snd_seq_set_client_name(seq, "Rondel test peer");
        // The two SUBS flags permit subscriptions. The write pair is what later lets the source's
        // events be routed into this port.
        port = snd_seq_create_simple_port(seq, "peer",
                                          SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ |
                                              SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                          SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    }

    ~OtherProgram()
    {
        if (seq != nullptr)
            snd_seq_close(seq);
    }

    struct Port
    {
        int client;
        int port;
        unsigned capabilities;
    };

    /** The sequencer's port list, as a program would look for the endpoints: by name. */
    std::vector<Port> FindPorts(const std::string& name)
    {
        std::vector<Port> found;
        snd_seq_client_info_t* clientInfo;
        snd_seq_port_info_t* portInfo;
        snd_seq_client_info_alloca(&clientInfo);
        snd_seq_port_info_alloca(&portInfo);
        // The query moves to the next id above the one stored, so -1 makes it begin with the
        // lowest client.
        snd_seq_client_info_set_client(clientInfo, -1);

        while (snd_seq_query_next_client(seq, clientInfo) >= 0)
        {
            snd_seq_port_info_set_client(portInfo, snd_seq_client_info_get_client(clientInfo));
            // Ports are numbered per client, so the search starts over at -1 for each one;
            // otherwise low-numbered ports of later clients would be missed.
            snd_seq_port_info_set_port(portInfo, -1);

            while (snd_seq_query_next_port(seq, portInfo) >= 0)
                if (name == snd_seq_port_info_get_name(portInfo))
                    found.push_back({snd_seq_port_info_get_client(portInfo),
                                     snd_seq_port_info_get_port(portInfo),
                                     snd_seq_port_info_get_capability(portInfo)});
        }

        return found;
    }
};
} // namespace

// Needs a real sequencer and is skipped where none opens. It first finds both endpoints by name,
// then sends one event each way, and last checks that disposing the source removes its port.
TEST(RondelBackend, AlsaEndpointsAreSequencerPortsThatOtherProgramsReachAsUniversalPackets)
{
    ScopedMidiClient client("alsa");

    if (client.Status() != noErr)
        GTEST_SKIP() << "the ALSA sequencer does not open on this machine (no /dev/snd/seq), status "
                     << client.Status();

    ASSERT_STREQ(RondelMidiBackendName(), "alsa");
    ListRecorder received;
    recorder = &received;

    MIDIEndpointRef source = 0, destination = 0;
    ASSERT_EQ(
        MIDISourceCreateWithProtocolWrapper(client.Ref(), "Rondel test source", kMIDIProtocol_1_0, &source),
        noErr);
    ASSERT_EQ(MIDIDestinationCreateWithProtocolWrapper(client.Ref(), "Rondel test destination",
                                                       kMIDIProtocol_1_0, &destination, ToRecorder),
              noErr);

    OtherProgram peer;
    ASSERT_GE(peer.port, 0);

    const auto sources = peer.FindPorts("Rondel test source");
    const auto destinations = peer.FindPorts("Rondel test destination");
    ASSERT_EQ(sources.size(), 1u);
    ASSERT_EQ(destinations.size(), 1u);
    // Masking and comparing with the whole pair demands both bits; a plain non-zero test would
    // pass with one of them.
    EXPECT_EQ(sources[0].capabilities & (SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ),
              SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ);
    EXPECT_EQ(destinations[0].capabilities & (SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE),
              SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);

    // The peer plays a note-on into the destination.
    snd_seq_event_t note;
    snd_seq_ev_clear(&note);
    note.type = SND_SEQ_EVENT_NOTEON;
    note.data.note.channel = 0;
    note.data.note.note = 60;
    note.data.note.velocity = 100;
    snd_seq_ev_set_source(&note, peer.port);
    snd_seq_ev_set_dest(&note, destinations[0].client, destinations[0].port);
    // Direct delivery skips the event queues, and the direct output call below bypasses the output
    // buffer, so no drain call is needed.
    snd_seq_ev_set_direct(&note);
    ASSERT_GE(snd_seq_event_output_direct(peer.seq, &note), 0);

    const auto lists = received.WaitFor(1);
    ASSERT_EQ(lists.size(), 1u);
    // Reads as 2 for a MIDI 1.0 channel voice message, 0 for the group, 90 for note-on on channel
    // 0, 3C for note 60 and 64 for velocity 100.
    EXPECT_EQ(lists[0].words, std::vector<std::uint32_t>{0x20903C64});
    EXPECT_NE(lists[0].thread, std::this_thread::get_id());

    // And hears what the source sends.
    ASSERT_GE(snd_seq_connect_from(peer.seq, peer.port, sources[0].client, sources[0].port), 0);
    // Controller 7 on channel 1 with value 127: B1, 07, 7F. The subscription above has to exist
    // first, since the sequencer does not hold events for later subscribers.
    const auto list = MakeEventList(kMIDIProtocol_1_0, {0x20B1077F});
    ASSERT_EQ(MIDIReceivedEventList(source, AsEventList(list)), noErr);

    std::vector<pollfd> fds((std::size_t)snd_seq_poll_descriptors_count(peer.seq, POLLIN));
    snd_seq_poll_descriptors(peer.seq, fds.data(), (unsigned)fds.size(), POLLIN);
    // Waits at most 20 seconds. Going straight to the blocking read would hang the test if nothing
    // came.
    ASSERT_GT(poll(fds.data(), fds.size(), 20000), 0) << "nothing arrived from the source";

    snd_seq_event_t* heard = nullptr;
    ASSERT_GE(snd_seq_event_input(peer.seq, &heard), 0);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->type, SND_SEQ_EVENT_CONTROLLER);
    EXPECT_EQ(heard->data.control.channel, 1);
    EXPECT_EQ(heard->data.control.param, 7u);
    EXPECT_EQ(heard->data.control.value, 127);

    EXPECT_EQ(MIDIEndpointDispose(destination), noErr);
    EXPECT_EQ(MIDIEndpointDispose(source), noErr);
    EXPECT_TRUE(peer.FindPorts("Rondel test source").empty());
}

namespace
{
/** What a destination's callback saw when it disposed of its own client. */
struct SelfDisposal
{
    MIDIClientRef client = 0;
    std::mutex mutex;
    std::condition_variable done;
    // Predicate for done, so a callback that finishes before the test starts waiting is still
    // noticed.
    bool returned = false;
    OSStatus status = noErr;
    std::size_t endpointsLeft = 0;
};

SelfDisposal* selfDisposal = nullptr;

// Runs inside a delivery, so the dispose has to return without waiting for the callback it was
// called from. The results are gathered in locals first, keeping both library calls outside the
// lock.
void DisposeOwnClient(const MIDIEventList*, void*)
{
    auto& state = *selfDisposal;
    const auto status = MIDIClientDispose(state.client);
    const auto left = RondelMidiTestEndpoints().size();

    std::lock_guard<std::mutex> lock(state.mutex);
    state.status = status;
    state.endpointsLeft = left;
    state.returned = true;
    state.done.notify_all();
}

/** A note-on into the destination named name of client: from a source of the client on
    the loopback, from another program on the sequencer. */
void PlayInto(StandInSequencer& sequencer, MIDIClientRef client, MIDIEndpointRef destination,
              const std::string& name)
{
    if (std::strcmp(RondelMidiBackendName(), "alsa") == 0)
    {
        ASSERT_TRUE(sequencer.PlayNoteOn(name, 60, 100));
        return;
    }

    // This source is left to the client, whose disposal has to take it away too; the self-disposal
    // test expects no endpoints left.
    MIDIEndpointRef source = 0;
    ASSERT_EQ(MIDISourceCreateWithProtocolWrapper(client, "Rondel test source", kMIDIProtocol_1_0, &source),
              noErr);
    ASSERT_EQ(RondelMidiTestConnect(source, destination, nullptr), noErr);
    const auto list = MakeEventList(kMIDIProtocol_1_0, {0x20903C64});
    ASSERT_EQ(MIDIReceivedEventList(source, AsEventList(list)), noErr);
}
} // namespace

TEST(RondelBackend, AClientDisposedFromItsOwnDestinationCallbackEndsThereAndTheBackendGoesOn)
{
    for (const char* backend : {"loopback", "alsa"})
    {
        SCOPED_TRACE(backend);
        // Declared outside the client's scope, so its connections can still be counted after the
        // client is gone.
        StandInSequencer sequencer;

        {
            ScopedMidiClient client(backend);
            ASSERT_EQ(client.Status(), noErr);
            ASSERT_STREQ(RondelMidiBackendName(), backend);

            SelfDisposal state;
            // Both assignments come before the destination exists, since its callback reads them.
            state.client = client.Ref();
            selfDisposal = &state;
            MIDIEndpointRef destination = 0;
            ASSERT_EQ(MIDIDestinationCreateWithProtocolWrapper(client.Ref(), "Rondel self-disposing",
                                                               kMIDIProtocol_1_0, &destination,
                                                               DisposeOwnClient),
                      noErr);
            PlayInto(sequencer, client.Ref(), destination, "Rondel self-disposing");

            {
                std::unique_lock<std::mutex> lock(state.mutex);
                ASSERT_TRUE(
                    state.done.wait_for(lock, std::chrono::seconds(20), [&] { return state.returned; }));
            }

            EXPECT_EQ(state.status, noErr);
            EXPECT_EQ(state.endpointsLeft, 0u);
            // The handle is already dead, so a second dispose must report it rather than succeed.
            EXPECT_EQ(MIDIClientDispose(client.Ref()), kMIDIInvalidClient);

            // A client made afterwards gets what is played to it.
            ListRecorder received;
            recorder = &received;
            MIDIClientRef next = 0;
            auto name = MIDIStringCreateWithUTF8("Rondel next");
            ASSERT_EQ(MIDIClientCreate(name, &next), noErr);
            MIDIStringRelease(name);
            ASSERT_EQ(MIDIDestinationCreateWithProtocolWrapper(next, "Rondel next destination",
                                                               kMIDIProtocol_1_0, &destination, ToRecorder),
                      noErr);
            PlayInto(sequencer, next, destination, "Rondel next destination");
            EXPECT_EQ(received.WaitFor(1).size(), 1u);
            EXPECT_EQ(MIDIClientDispose(next), noErr);
        }

        // The disposed client's connection is closed once its reader has ended.
        EXPECT_EQ(sequencer.OpenConnections(), 0u);
    }
}
