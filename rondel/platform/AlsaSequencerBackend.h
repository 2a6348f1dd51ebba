#pragma once

// Endpoints as ports of the ALSA sequencer, visible to and connectable by
// every program on the machine: one sequencer client per MIDI client, a
// source as a readable port, a destination as a writable one, and a reader
// thread per client that hands arriving events to the destinations' receive
// blocks as universal packets.

#include "MidiBackend.h"
#include "SequencerConnection.h"
#include "UmpTranslator.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class AlsaSequencerBackend final : public MidiBackend
{
public:
    /** Whether a sequencer client can be opened on this machine; quietly:
        without alsa-lib's error line when it cannot. */
    static bool SequencerOpens(bool quietly);

    /** Clients connect through open; without one, to the machine's sequencer. */
    explicit AlsaSequencerBackend(SequencerOpener open = {});
    ~AlsaSequencerBackend() override;

    const char* Name() const override { return "alsa"; }
    OSStatus CreateClient(MIDIClientRef client, const std::string& name) override;
    void DisposeClient(MIDIClientRef client) override;
    OSStatus CreateSource(MIDIClientRef client, MIDIEndpointRef source, const std::string& name,
                          MIDIProtocolID protocol) override;
    OSStatus CreateDestination(MIDIClientRef client, MIDIEndpointRef destination, const std::string& name,
                               MIDIProtocolID protocol, const MIDIReceiveBlock& receive) override;
    void DisposeEndpoint(MIDIEndpointRef endpoint) override;
    OSStatus Send(MIDIEndpointRef source, const MIDIEventList& eventList) override;
    OSStatus Connect(MIDIEndpointRef source, MIDIEndpointRef destination, void* connRefCon) override;

private:
    struct Client;

    struct Endpoint
    {
        Client* client = nullptr;
        int port = -1;
        bool isSource = false;
        MIDIProtocolID protocol = kMIDIProtocol_1_0;
        MIDIReceiveBlock receive;
        std::unique_ptr<UmpEncoder> encoder; // reader thread only
        std::atomic<bool> disposed{false};
    };

    OSStatus CreatePort(MIDIClientRef client, MIDIEndpointRef endpoint, const std::string& name,
                        MIDIProtocolID protocol, const MIDIReceiveBlock* receive);
    void Read(Client& client);
    void Receive(Client& client, const snd_seq_event& event);
    /** Frees the clients disposed from their own receive blocks whose readers have ended. */
    void FreeEndedClients();

    SequencerOpener m_open;
    std::mutex m_mutex;
    std::map<MIDIClientRef, std::unique_ptr<Client>> m_clients;
    std::map<MIDIEndpointRef, std::shared_ptr<Endpoint>> m_endpoints;
    /** Disposed from their own reader threads, which end once the block returns. */
    std::vector<std::unique_ptr<Client>> m_ending;
};
