// The entry points of the MIDI endpoint interface: argument checks, the list
// of clients and endpoints, and the choice of backend. The first client of the
// process chooses: RONDEL_MIDI_BACKEND=alsa or =loopback forces one, otherwise
// the ALSA sequencer when it opens, else the in-process loopback. Nothing is
// printed either way: whether a machine has a sequencer is not an error.

#include "AlsaSequencerBackend.h"
#include "EventLists.h"
#include "LoopbackBackend.h"
#include "MidiString.h"
#include "RondelMidiTesting.h"
#include "Utf8Validity.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace
{
// The state of the whole process, guarded by mutex. An entry in clients implies a non-null
// backend, because MIDIClientCreate adds one only after ChooseBackend succeeded and
// RondelMidiTestResetBackend does nothing while clients remain. That is why the calls that have
// found a client or an endpoint use backend without a null check.
struct Platform
{
    std::mutex mutex;
    std::unique_ptr<MidiBackend> backend;
    std::map<MIDIClientRef, std::string> clients;
    std::vector<RondelMidiTestEndpoint> endpoints;
    // Clients and endpoints draw their references from this one counter, so a client and an
    // endpoint do not share a number: the first client gets 0x1000 and its first endpoint 0x1001.
    // A number taken for a creation that the backend then refuses is not used again.
    MIDIObjectRef nextRef = 0x1000;
    // Consulted by CreateEndpoint only; clients can still be created while it is set.
    OSStatus refusal = noErr;
    bool sequencerAvailable = true;
    SequencerOpener sequencerStandIn;
};

Platform& ThePlatform()
{
    static Platform platform;
    return platform;
}

// Kept outside Platform and atomic, so that counting needs no lock. Relaxed order is enough
// because no other data is published through the number.
std::atomic<long long> callCount{0};

void CountCall()
{
    callCount.fetch_add(1, std::memory_order_relaxed);
}

bool SequencerOpens(const Platform& platform, bool quietly)
{
    return platform.sequencerAvailable &&
           (platform.sequencerStandIn || AlsaSequencerBackend::SequencerOpens(quietly));
}

/** The backend, chosen now when no client chose one yet; null when the forced
    one cannot run. Called with the platform's lock held. */
MidiBackend* ChooseBackend(Platform& platform)
{
    // The first choice sticks: a later change of the environment or of the test settings has no
    // effect until the backend is reset.
    if (platform.backend != nullptr)
        return platform.backend.get();

    const char* forced = std::getenv("RONDEL_MIDI_BACKEND");
    // An unset variable and a value other than the two names both lead to the automatic choice.
    const std::string choice = forced != nullptr ? forced : "";

    // When alsa is forced and the sequencer does not open, none of the branches stores a backend.
    // The null result makes MIDIClientCreate return kMIDIServerStartErr, and the next client tries
    // the choice afresh.
    if (choice == "loopback")
        platform.backend = std::make_unique<LoopbackBackend>();
    else if (SequencerOpens(platform, choice != "alsa"))
        platform.backend = std::make_unique<AlsaSequencerBackend>(platform.sequencerStandIn);
    else if (choice != "alsa")
        platform.backend = std::make_unique<LoopbackBackend>();

    return platform.backend.get();
}

// The iterator holds only while the caller keeps the lock, since creating or disposing of an
// endpoint changes the vector.
std::vector<RondelMidiTestEndpoint>::iterator FindEndpoint(Platform& platform, MIDIEndpointRef ref)
{
    return std::find_if(platform.endpoints.begin(), platform.endpoints.end(),
                        [ref](const RondelMidiTestEndpoint& e) { return e.ref == ref; });
}

bool IsKnownProtocol(MIDIProtocolID protocol)
{
    return protocol == kMIDIProtocol_1_0 || protocol == kMIDIProtocol_2_0;
}

// Creates a source when receive is null and a destination otherwise. On failure outEndpoint is
// left untouched.
OSStatus CreateEndpoint(MIDIClientRef client, MIDIStringRef name, MIDIProtocolID protocol,
                        MIDIEndpointRef* outEndpoint, const MIDIReceiveBlock* receive)
{
    if (name == nullptr || outEndpoint == nullptr || (receive != nullptr && !*receive))
        return paramErr;

    auto& platform = ThePlatform();
    std::lock_guard<std::mutex> lock(platform.mutex);

    // Checked after the pointers but before the client, so a null name still gives paramErr during
    // a refusal, while an unknown client gets the refusal status.
    if (platform.refusal != noErr)
        return platform.refusal;
    if (platform.clients.count(client) == 0)
        return kMIDIInvalidClient;
    if (!IsKnownProtocol(protocol))
        return paramErr;

    const auto ref = platform.nextRef++;
    const auto status =
        receive == nullptr ? platform.backend->CreateSource(client, ref, name->text, protocol)
                           : platform.backend->CreateDestination(client, ref, name->text, protocol, *receive);

    if (status != noErr)
        return status;

    // Listed only once the backend has accepted it, still under the same lock, so the list does
    // not show an endpoint whose creation failed.
    platform.endpoints.push_back({ref, client, receive == nullptr, name->text, protocol});
    *outEndpoint = ref;
    return noErr;
}
} // namespace

MIDIStringRef MIDIStringCreateWithUTF8(const char* text)
{
    CountCall();

    if (text == nullptr || !IsValidUtf8(text))
        return nullptr;

    // Ownership passes to the caller, who gives it back through MIDIStringRelease.
    return std::make_unique<MIDIString>(MIDIString{text}).release();
}

void MIDIStringRelease(MIDIStringRef string)
{
    CountCall();
    // The pointer takes ownership and deletes the string at the end of the scope; with null it
    // does nothing.
    std::unique_ptr<const MIDIString> owned(string);
}

OSStatus MIDIClientCreate(MIDIStringRef name, MIDIClientRef* outClient)
{
    CountCall();

    if (name == nullptr || outClient == nullptr)
        return paramErr;

    auto& platform = ThePlatform();
    std::lock_guard<std::mutex> lock(platform.mutex);
    // The backend is chosen before the client exists in it, so the choice remains even when
    // CreateClient then fails.
    auto backend = ChooseBackend(platform);

    if (backend == nullptr)
        return kMIDIServerStartErr;

    const auto ref = platform.nextRef++;
    const auto status = backend->CreateClient(ref, name->text);

    if (status != noErr)
        return status;

    platform.clients[ref] = name->text;
    *outClient = ref;
    return noErr;
}

OSStatus MIDIClientDispose(MIDIClientRef client)
{
    CountCall();
    auto& platform = ThePlatform();
    std::vector<MIDIEndpointRef> owned;
    MidiBackend* backend = nullptr;

    {
        std::lock_guard<std::mutex> lock(platform.mutex);

        // Erasing first settles who disposes: a second call for the same client gets
        // kMIDIInvalidClient, and CreateEndpoint refuses the client from here on.
        if (platform.clients.erase(client) == 0)
            return kMIDIInvalidClient;

        // The references are copied out because the entries are gone by the time the backend is
        // told, after the lock is released.
        for (const auto& e : platform.endpoints)
            if (e.client == client)
                owned.push_back(e.ref);

        platform.endpoints.erase(std::remove_if(platform.endpoints.begin(), platform.endpoints.end(),
                                                [client](const RondelMidiTestEndpoint& e)
                                                { return e.client == client; }),
                                 platform.endpoints.end());
        backend = platform.backend.get();
    }

    // Outside the lock: disposing waits for running receive blocks, which may
    // call in here themselves.
    for (auto ref : owned)
        backend->DisposeEndpoint(ref);

    // Comes last, after the endpoints that belong to the client.
    backend->DisposeClient(client);
    return noErr;
}

OSStatus MIDISourceCreateWithProtocol(MIDIClientRef client, MIDIStringRef name, MIDIProtocolID protocol,
                                      MIDIEndpointRef* outSource)
{
    CountCall();
    return CreateEndpoint(client, name, protocol, outSource, nullptr);
}

OSStatus MIDIDestinationCreateWithProtocol(MIDIClientRef client, MIDIStringRef name, MIDIProtocolID protocol,
                                           MIDIEndpointRef* outDest, const MIDIReceiveBlock& receiveBlock)
{
    CountCall();
    return CreateEndpoint(client, name, protocol, outDest, &receiveBlock);
}

OSStatus MIDIEndpointDispose(MIDIEndpointRef endpoint)
{
    CountCall();
    auto& platform = ThePlatform();
    MidiBackend* backend = nullptr;

    {
        std::lock_guard<std::mutex> lock(platform.mutex);
        auto found = FindEndpoint(platform, endpoint);

        if (found == platform.endpoints.end())
            return kMIDIUnknownEndpoint;

        // Removed under the lock, so of two concurrent disposals only one reaches the backend; the
        // other gets kMIDIUnknownEndpoint.
        platform.endpoints.erase(found);
        backend = platform.backend.get();
    }

    // Outside the lock for the same reason as in MIDIClientDispose.
    backend->DisposeEndpoint(endpoint);
    return noErr;
}

OSStatus MIDIReceivedEventList(MIDIEndpointRef source, const MIDIEventList* eventList)
{
    CountCall();

    if (eventList == nullptr)
        return paramErr;

    auto& platform = ThePlatform();
    MidiBackend* backend = nullptr;

    {
        std::lock_guard<std::mutex> lock(platform.mutex);
        auto found = FindEndpoint(platform, source);

        if (found == platform.endpoints.end())
            return kMIDIUnknownEndpoint;
        if (!found->isSource)
            return kMIDIWrongEndpointType;

        backend = platform.backend.get();
    }

    // Sent without the lock, so a call into this interface made during the send does not block on
    // the mutex, which is not recursive.
    return backend->Send(source, *eventList);
}

MIDIEventPacket* MIDIEventListInit(MIDIEventList* eventList, MIDIProtocolID protocol)
{
    CountCall();
    return EventListInit(eventList, protocol);
}

MIDIEventPacket* MIDIEventListAdd(MIDIEventList* eventList, std::size_t listSize, MIDIEventPacket* curPacket,
                                  MIDITimeStamp time, std::size_t wordCount, const std::uint32_t* words)
{
    CountCall();
    return EventListAdd(eventList, listSize, curPacket, time, wordCount, words);
}

const char* RondelMidiBackendName()
{
    CountCall();
    auto& platform = ThePlatform();
    std::lock_guard<std::mutex> lock(platform.mutex);
    // Asking for the name does not make the choice.
    return platform.backend != nullptr ? platform.backend->Name() : "none";
}

void RondelMidiTestSetRefusal(OSStatus status)
{
    auto& platform = ThePlatform();
    std::lock_guard<std::mutex> lock(platform.mutex);
    platform.refusal = status;
}

// The RondelMidiTest functions do not count themselves, so a test can look without changing the
// number.
long long RondelMidiTestCallCount()
{
    return callCount.load(std::memory_order_relaxed);
}

std::vector<RondelMidiTestEndpoint> RondelMidiTestEndpoints()
{
    auto& platform = ThePlatform();
    std::lock_guard<std::mutex> lock(platform.mutex);
    // The caller gets a copy made under the lock. The order is by age because endpoints are
    // appended and erasing keeps the order of the rest.
    return platform.endpoints;
}

OSStatus RondelMidiTestConnect(MIDIEndpointRef source, MIDIEndpointRef destination, void* connRefCon)
{
    auto& platform = ThePlatform();
    std::lock_guard<std::mutex> lock(platform.mutex);

    if (platform.backend == nullptr)
        return kMIDIUnknownEndpoint;

    return platform.backend->Connect(source, destination, connRefCon);
}

// Read only when a backend is chosen; one that already runs is not affected.
void RondelMidiTestSetSequencerAvailable(bool available)
{
    auto& platform = ThePlatform();
    std::lock_guard<std::mutex> lock(platform.mutex);
    platform.sequencerAvailable = available;
}

void RondelMidiTestUseSequencer(SequencerOpener open)
{
    auto& platform = ThePlatform();
    std::lock_guard<std::mutex> lock(platform.mutex);
    platform.sequencerStandIn = std::move(open);
}

void RondelMidiTestResetBackend()
{
    // Declared outside the locked block, so the backend is destroyed after the mutex is released.
    std::unique_ptr<MidiBackend> old;
    auto& platform = ThePlatform();

    {
        std::lock_guard<std::mutex> lock(platform.mutex);

        // With a client left this returns silently and the backend stays.
        if (!platform.clients.empty())
            return;

        old = std::move(platform.backend);
    }
}
