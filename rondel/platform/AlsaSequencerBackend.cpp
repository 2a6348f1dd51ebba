/*
 * Turns each MIDI client into a connection to the ALSA sequencer and carries event lists both ways
 * through it. A send converts packets to MIDI 1.0 bytes and then to sequencer events on the
 * caller's thread; arriving events go back through bytes and the destination's encoder into a
 * list, which its receive block gets on the client's reader thread. One backend mutex guards the
 * maps of clients and endpoints, while each client has a mutex for its sends and another for its
 * deliveries. Endpoints hold a plain pointer to their client, so they must be disposed of before
 * it.
 */
#include "AlsaSequencerBackend.h"

#include "EventLists.h"

#include <algorithm>
#include <alsa/asoundlib.h>
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

// alsa-lib 1.2.8 declares this one outside its C linkage block, so the
// header's declaration names a C++ function the library does not have.
extern "C" snd_local_error_handler_t
SetLocalAlsaErrorHandler(snd_local_error_handler_t handler) __asm__("snd_lib_error_set_local");

namespace
{
// Size of both converters' buffers and of the decode buffer. A longer system exclusive message is
// sent as several events of at most this many bytes.
constexpr long eventBufferSize = 256;

snd_seq_t* OpenSequencer()
{
    snd_seq_t* seq = nullptr;

    // Non-blocking mode is what lets Read empty the input: once nothing is left, reading returns
    // an error instead of waiting.
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0)
        return nullptr;

    return seq;
}

/** A client of the machine's sequencer, named as the MIDI client. */
class MachineSequencer final : public SequencerConnection
{
public:
    // Takes over the handle; the destructor closes it.
    explicit MachineSequencer(snd_seq_t* seq) : m_seq(seq) {}
    ~MachineSequencer() override { snd_seq_close(m_seq); }

    // Returns the port number, or a negative ALSA error that the backend's CreatePort turns into a
    // status.
    int CreatePort(const std::string& name, unsigned capabilities) override
    {
        return snd_seq_create_simple_port(m_seq, name.c_str(), capabilities,
                                          SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    }

    void DeletePort(int port) override { snd_seq_delete_simple_port(m_seq, port); }

    std::vector<pollfd> PollDescriptors() override
    {
        std::vector<pollfd> fds((std::size_t)snd_seq_poll_descriptors_count(m_seq, POLLIN));
        snd_seq_poll_descriptors(m_seq, fds.data(), (unsigned)fds.size(), POLLIN);
        return fds;
    }

    // The event stays in alsa-lib's input buffer, so it must be used before the next call and not
    // freed.
    int Input(snd_seq_event** event) override { return snd_seq_event_input(m_seq, event); }
    // Goes past alsa-lib's output buffer, so no drain has to follow.
    int Output(snd_seq_event& event) override { return snd_seq_event_output_direct(m_seq, &event); }

private:
    snd_seq_t* m_seq;
};

// Returns null when the sequencer cannot be opened, which CreateClient reports as
// kMIDIServerStartErr.
std::unique_ptr<SequencerConnection> OpenMachineSequencer(const std::string& clientName)
{
    auto seq = OpenSequencer();

    if (seq == nullptr)
        return nullptr;

    snd_seq_set_client_name(seq, clientName.empty() ? "Rondel" : clientName.c_str());
    return std::make_unique<MachineSequencer>(seq);
}
} // namespace

// All that one MIDI client owns. The reader thread works on it by reference, so it may be freed
// only after that thread is joined; destroying a joinable std::thread would also end the process.
struct AlsaSequencerBackend::Client
{
    std::unique_ptr<SequencerConnection> connection;
    // Polled by the reader beside the sequencer; DisposeClient writes to it to make Read return.
    int wakeFd = -1;
    snd_midi_event_t* toEvents = nullptr; // under sendMutex
    snd_midi_event_t* toBytes = nullptr;  // reader thread only
    std::mutex sendMutex;
    // Under sendMutex; kept between sends so that its capacity is reused.
    std::vector<std::uint8_t> sendBytes;

    // Held by the reader thread while it calls receive blocks.
    std::mutex callbackMutex;
    std::map<int, std::shared_ptr<Endpoint>> destinations; // by port, under the backend's lock

    // Reader thread only.
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> words;
    std::vector<std::uint32_t> listStorage;
    std::thread reader;
    // Set by the reader as its last step, so that a join after seeing it true hardly waits.
    std::atomic<bool> readerEnded{false};

    // The checks matter for a client that CreateClient gave up on halfway, with some of these not
    // made yet.
    ~Client()
    {
        if (toEvents != nullptr)
            snd_midi_event_free(toEvents);
        if (toBytes != nullptr)
            snd_midi_event_free(toBytes);
        if (wakeFd >= 0)
            close(wakeFd);
    }
};

bool AlsaSequencerBackend::SequencerOpens(bool quietly)
{
    // alsa-lib reports a missing sequencer on standard error; asking quietly
    // silences that on this thread only, for the duration of the attempt.
    snd_local_error_handler_t previous = nullptr;

    if (quietly)
        previous = SetLocalAlsaErrorHandler([](const char*, int, const char*, int, const char*, va_list) {});

    auto seq = OpenSequencer();

    // Put back before the result is looked at, so success and failure both leave the thread's
    // handler as it was.
    if (quietly)
        SetLocalAlsaErrorHandler(previous);

    if (seq == nullptr)
        return false;

    snd_seq_close(seq);
    return true;
}

AlsaSequencerBackend::AlsaSequencerBackend(SequencerOpener open)
    : m_open(open ? std::move(open) : SequencerOpener(OpenMachineSequencer))
{
}

AlsaSequencerBackend::~AlsaSequencerBackend()
{
    std::vector<MIDIClientRef> clients;

    // The references are copied first because DisposeClient erases from m_clients, which would
    // invalidate the iterator of a loop over it.
    for (const auto& entry : m_clients)
        clients.push_back(entry.first);

    for (auto client : clients)
        DisposeClient(client);

    std::vector<std::unique_ptr<Client>> ending;

    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ending.swap(m_ending);
    }

    // Joined without the lock, since a reader inside Receive may need it before it can end.
    for (auto& client : ending)
        client->reader.join();
}

// Builds the connection, the wake descriptor and both converters before it starts the reader, so a
// failure returns with no thread running and the unique_ptr frees whatever was made.
OSStatus AlsaSequencerBackend::CreateClient(MIDIClientRef client, const std::string& name)
{
    FreeEndedClients();

    auto entry = std::make_unique<Client>();
    entry->connection = m_open(name);

    if (entry->connection == nullptr)
        return kMIDIServerStartErr;

    entry->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

    if (entry->wakeFd < 0 || snd_midi_event_new(eventBufferSize, &entry->toEvents) < 0 ||
        snd_midi_event_new(eventBufferSize, &entry->toBytes) < 0)
        return kMIDIServerStartErr;

    // Every event is decoded on its own: no running status between them.
    snd_midi_event_no_status(entry->toBytes, 1);
    // Reserved up front so that messages of ordinary size need no allocation later.
    entry->bytes.reserve(eventBufferSize);
    entry->words.reserve(eventBufferSize);
    entry->sendBytes.reserve(eventBufferSize);

    // Refers to the Client itself, not to the unique_ptr: the move into the map below leaves the
    // object at its address, so the reader's reference stays valid.
    auto& reading = *entry;
    entry->reader = std::thread(
        [this, &reading]
        {
            Read(reading);
            reading.readerEnded = true;
        });

    std::lock_guard<std::mutex> lock(m_mutex);
    m_clients[client] = std::move(entry);
    return noErr;
}

// Takes the client out of the map under the lock, then wakes its reader and waits for it without
// the lock. An unknown reference is ignored.
void AlsaSequencerBackend::DisposeClient(MIDIClientRef client)
{
    std::unique_ptr<Client> entry;

    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_clients.find(client);

        if (found == m_clients.end())
            return;

        entry = std::move(found->second);
        m_clients.erase(found);
    }

    const std::uint64_t wake = 1;

    // An eventfd write of eight bytes only fails on overflow, which one wake cannot reach.
    (void)!write(entry->wakeFd, &wake, sizeof wake);

    if (entry->reader.get_id() == std::this_thread::get_id())
    {
        // Disposed from one of its own receive blocks: the reader is below this call and
        // still uses the client when the block returns, so the client is freed only once
        // the reader has ended, by a later create or dispose, or with the backend.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending.push_back(std::move(entry));
        return;
    }

    // No lock may be held here: a reader inside Receive takes m_mutex, and joining it under that
    // lock would deadlock.
    entry->reader.join();
    entry.reset();
    FreeEndedClients();
}

// Collects under the lock and joins outside it. A reader that calls this from a receive block has
// not set its own flag yet, so it cannot try to join itself.
void AlsaSequencerBackend::FreeEndedClients()
{
    std::vector<std::unique_ptr<Client>> ended;

    {
        std::lock_guard<std::mutex> lock(m_mutex);

        for (auto& ending : m_ending)
            if (ending->readerEnded)
                ended.push_back(std::move(ending));

        // Moved-out entries are null now: with A ended and B still running, the list went from A,
        // B to null, B and becomes B.
        m_ending.erase(std::remove(m_ending.begin(), m_ending.end(), nullptr), m_ending.end());
    }

    for (auto& client : ended)
        client->reader.join();
}

OSStatus AlsaSequencerBackend::CreateSource(MIDIClientRef client, MIDIEndpointRef source,
                                            const std::string& name, MIDIProtocolID protocol)
{
    // The null receive block is what marks the endpoint as a source in CreatePort.
    return CreatePort(client, source, name, protocol, nullptr);
}

OSStatus AlsaSequencerBackend::CreateDestination(MIDIClientRef client, MIDIEndpointRef destination,
                                                 const std::string& name, MIDIProtocolID protocol,
                                                 const MIDIReceiveBlock& receive)
{
    return CreatePort(client, destination, name, protocol, &receive);
}

OSStatus AlsaSequencerBackend::CreatePort(MIDIClientRef client, MIDIEndpointRef endpoint,
                                          const std::string& name, MIDIProtocolID protocol,
                                          const MIDIReceiveBlock* receive)
{
    // Held until the endpoint is registered: if an event reaches the new port at once, Receive
    // waits for this lock and then finds the destination.
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_clients.find(client);

    if (found == m_clients.end())
        return kMIDIInvalidClient;

    // Seen from other programs: they read from a source and write to a destination, and the SUBS
    // flags let them subscribe to it.
    const unsigned capabilities = receive == nullptr ? SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ
                                                     : SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
    const int port = found->second->connection->CreatePort(name, capabilities);

    if (port < 0)
        return kMIDIServerStartErr;

    auto entry = std::make_shared<Endpoint>();
    entry->client = found->second.get();
    entry->port = port;
    entry->isSource = receive == nullptr;
    entry->protocol = protocol;

    if (receive != nullptr)
    {
        entry->receive = *receive;
        entry->encoder = std::make_unique<UmpEncoder>(protocol);
        // The same entry sits in two maps: here by port for the reader thread, below by reference
        // for calls from the API.
        found->second->destinations[port] = entry;
    }

    m_endpoints[endpoint] = std::move(entry);
    return noErr;
}

void AlsaSequencerBackend::DisposeEndpoint(MIDIEndpointRef endpoint)
{
    std::shared_ptr<Endpoint> entry;

    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_endpoints.find(endpoint);

        if (found == m_endpoints.end())
            return;

        entry = std::move(found->second);
        m_endpoints.erase(found);
        // Stops a delivery that has already looked the endpoint up but not yet called its block.
        entry->disposed = true;
        // Finds nothing for a source, whose port is not entered in this map.
        entry->client->destinations.erase(entry->port);
        entry->client->connection->DeletePort(entry->port);
    }

    // The reader thread keeps its own reference for a running call; from
    // outside, wait until that call is over.
    if (!entry->isSource && std::this_thread::get_id() != entry->client->reader.get_id())
        std::lock_guard<std::mutex> waitForRunningCall(entry->client->callbackMutex);
}

// Joins all packets into one byte stream, then cuts it into sequencer events. Packet time stamps
// are not read; each event goes out at once.
OSStatus AlsaSequencerBackend::Send(MIDIEndpointRef source, const MIDIEventList& eventList)
{
    Client* client = nullptr;
    int port = -1;

    {
        // Covers the lookup only, so the conversion and output below do not hold up the rest of
        // the backend.
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_endpoints.find(source);

        if (found == m_endpoints.end() || !found->second->isSource)
            return kMIDIUnknownEndpoint;

        client = found->second->client;
        port = found->second->port;
    }

    // Sends from one client take turns, because they share its encoder and byte buffer.
    std::lock_guard<std::mutex> sending(client->sendMutex);
    auto& bytes = client->sendBytes;
    bytes.clear();

    auto packet = &eventList.packet[0];

    for (std::uint32_t p = 0; p < eventList.numPackets; ++p, packet = MIDIEventPacketNext(packet))
        UmpToMidi1Bytes(packet->words, packet->wordCount, bytes);

    // Drops a partial message an earlier send may have left, which would otherwise run into this
    // one.
    snd_midi_event_reset_encode(client->toEvents);
    OSStatus status = noErr;
    std::size_t position = 0;

    while (position < bytes.size())
    {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        // Stops after one complete event and returns the bytes used. For 90 3C 40 80 3C 40 the
        // first call takes three bytes and gives a note on, and the second starts at position 3
        // and gives the note off.
        const long used = snd_midi_event_encode(client->toEvents, bytes.data() + position,
                                                (long)(bytes.size() - position), &event);

        // Without progress the loop would not end.
        if (used <= 0)
            break;

        position += (std::size_t)used;

        // The bytes were taken in but did not complete a message, so there is nothing to output.
        if (event.type == SND_SEQ_EVENT_NONE)
            continue;

        // Sent from the source's port to whoever subscribes to it, bypassing the sequencer's
        // queues. A system exclusive event points into the encoder's buffer, so it must go out
        // before the next encode.
        snd_seq_ev_set_source(&event, port);
        snd_seq_ev_set_subs(&event);
        snd_seq_ev_set_direct(&event);

        // A failed event does not stop the ones after it; the status tells that at least one
        // failed.
        if (client->connection->Output(event) < 0)
            status = kMIDIMessageSendErr;
    }

    return status;
}

OSStatus AlsaSequencerBackend::Connect(MIDIEndpointRef, MIDIEndpointRef, void*)
{
    // Other programs, or the sequencer's own tools, connect ports here.
    return kMIDINotPermitted;
}

// Body of the reader thread: sleeps until the sequencer or the wake descriptor is ready, and
// returns on a wake or a poll error.
void AlsaSequencerBackend::Read(Client& client)
{
    auto fds = client.connection->PollDescriptors();
    // The wake descriptor goes last, so its index is the count of the sequencer's own: with one of
    // those it is 1.
    const auto wake = fds.size();
    fds.push_back({client.wakeFd, POLLIN, 0});

    for (;;)
    {
        if (poll(fds.data(), fds.size(), -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }

        // Checked before the input, so a client being disposed of does not first work through its
        // waiting events.
        if ((fds[wake].revents & POLLIN) != 0)
            return;

        for (;;)
        {
            snd_seq_event_t* event = nullptr;
            const int result = client.connection->Input(&event);

            if (result == -ENOSPC) // events were lost to an overrun; go on with what follows
                continue;
            // This is also how an empty input shows, as -EAGAIN; the thread goes back to poll.
            if (result < 0)
                break;
            if (event != nullptr)
                Receive(client, *event);
        }
    }
}

void AlsaSequencerBackend::Receive(Client& client, const snd_seq_event& event)
{
    // Taken before m_mutex and held through the block's call, which is what DisposeEndpoint waits
    // for. That function lets go of m_mutex before it takes this one, so the two cannot deadlock.
    std::lock_guard<std::mutex> calling(client.callbackMutex);
    std::shared_ptr<Endpoint> destination;

    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = client.destinations.find(event.dest.port);

        if (found == client.destinations.end())
            return;

        // A shared reference, so the endpoint outlives this call even if its own block disposes of
        // it.
        destination = found->second;
    }

    auto& bytes = client.bytes;

    // System exclusive data is copied straight from the event, so its length is not bound by the
    // decode buffer.
    if (event.type == SND_SEQ_EVENT_SYSEX)
    {
        const auto data = static_cast<const std::uint8_t*>(event.data.ext.ptr);
        bytes.assign(data, data + event.data.ext.len);
    }
    else
    {
        // Back to full size, since the previous event shrank it to its own length.
        bytes.resize(eventBufferSize);
        const long size = snd_midi_event_decode(client.toBytes, bytes.data(), eventBufferSize,
                                                const_cast<snd_seq_event_t*>(&event));

        if (size <= 0)
            return; // not a MIDI message: port and client announcements and the like
        bytes.resize((std::size_t)size);
    }

    auto& words = client.words;
    words.clear();
    destination->encoder->Feed(bytes.data(), bytes.size(), words);

    if (words.empty() || destination->disposed)
        return;

    // Header, one packet header per 64 words, the words.
    const std::size_t listBytes = 8 + (words.size() / 64 + 1) * 12 + words.size() * 4;

    // Storage only grows. Two words need 8 + 12 + 8 = 28 bytes, for which 28 / 4 + 1 = 8 words are
    // set aside.
    if (client.listStorage.size() * 4 < listBytes)
        client.listStorage.resize(listBytes / 4 + 1);

    const auto eventList = reinterpret_cast<MIDIEventList*>(client.listStorage.data());
    auto packet = EventListInit(eventList, destination->protocol);

    for (std::size_t w = 0; w < words.size();)
    {
        const auto size = UmpWordCount(words[w]);
        // Added one message at a time so that none is split between packets. With time 0
        // throughout, EventListAdd joins them while they fit: two messages of two words make one
        // packet of four.
        packet = EventListAdd(eventList, client.listStorage.size() * 4, packet, 0, size, &words[w]);

        if (packet == nullptr)
            return;
        w += size;
    }

    // There is no connection reference to pass, as Connect is refused here and ports are joined
    // from outside.
    destination->receive(eventList, nullptr);
}
