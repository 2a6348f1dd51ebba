// Loads libRondel into a process that has not loaded it and reports what the
// library printed around that: "loaded" after dlopen, and with "close",
// "closed" after dlclose; with "exit" the process ends with the library
// loaded. With "deliver-after-close" the probe makes a destination through the
// library, closes the library and then plays a list into the destination, as a
// caller that unloads the library too early would: "closed" after dlclose,
// "delivered" once the destination's callback ran, "disposed" after its client
// went. Exit status 0 when every step worked.
//
//   RondelLoadProbe <library> close|exit|deliver-after-close

#include "RondelMidi.h"
#include "RondelMidiTesting.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>

namespace
{
std::mutex mutex;
std::condition_variable arrived;
bool delivered = false;

void Arrived(const MIDIEventList*, void*)
{
    std::lock_guard<std::mutex> lock(mutex);
    delivered = true;
    arrived.notify_all();
}

void Say(const char* line)
{
    std::fputs(line, stdout);
    std::fflush(stdout);
}

using SourceFunction = OSStatus (*)(MIDIClientRef, const char*, MIDIProtocolID, MIDIEndpointRef*);
using DestinationFunction = OSStatus (*)(MIDIClientRef, const char*, MIDIProtocolID, MIDIEndpointRef*,
                                         void (*)(const MIDIEventList*, void*));

int DeliverAfterClose(void* library)
{
    const auto createSource =
        reinterpret_cast<SourceFunction>(dlsym(library, "MIDISourceCreateWithProtocolWrapper"));
    const auto createDestination =
        reinterpret_cast<DestinationFunction>(dlsym(library, "MIDIDestinationCreateWithProtocolWrapper"));

    if (createSource == nullptr || createDestination == nullptr)
        return 6;

    setenv("RONDEL_MIDI_BACKEND", "loopback", 1);
    MIDIClientRef client = 0;
    MIDIEndpointRef source = 0, destination = 0;
    auto name = MIDIStringCreateWithUTF8("Rondel probe");

    if (MIDIClientCreate(name, &client) != noErr ||
        createSource(client, "probe source", kMIDIProtocol_1_0, &source) != noErr ||
        createDestination(client, "probe destination", kMIDIProtocol_1_0, &destination, Arrived) != noErr ||
        RondelMidiTestConnect(source, destination, nullptr) != noErr)
        return 7;

    MIDIStringRelease(name);

    if (dlclose(library) != 0)
        return 5;

    Say("closed\n");

    std::uint32_t storage[sizeof(MIDIEventList) / 4 + 1];
    auto list = reinterpret_cast<MIDIEventList*>(storage);
    const std::uint32_t noteOn = 0x20903C64;
    MIDIEventListAdd(list, sizeof storage, MIDIEventListInit(list, kMIDIProtocol_1_0), 0, 1, &noteOn);

    if (MIDIReceivedEventList(source, list) != noErr)
        return 8;

    {
        std::unique_lock<std::mutex> lock(mutex);

        if (!arrived.wait_for(lock, std::chrono::seconds(20), [] { return delivered; }))
            return 9;
    }

    Say("delivered\n");

    if (MIDIClientDispose(client) != noErr)
        return 10;

    Say("disposed\n");
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;

    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        std::fprintf(stderr, "%s\n", dlerror());
        return 3;
    }

    using VersionFunction = const char* (*)();
    const auto version = reinterpret_cast<VersionFunction>(dlsym(library, "GetCurrentVersion"));

    if (version == nullptr || std::strcmp(version(), "0.5") != 0)
        return 4;

    Say("loaded\n");

    if (std::strcmp(argv[2], "deliver-after-close") == 0)
        return DeliverAfterClose(library);

    if (std::strcmp(argv[2], "close") == 0)
    {
        if (dlclose(library) != 0)
            return 5;

        Say("closed\n");
    }

    return 0;
}
