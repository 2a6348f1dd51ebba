#pragma once

// What the endpoint calls need of a place where endpoints live. The platform's
// entry points check arguments and keep the endpoint list; a backend only
// makes the endpoints real and moves the lists.

#include "RondelMidi.h"

#include <string>

class MidiBackend
{
public:
    virtual ~MidiBackend() = default;

    virtual const char* Name() const = 0;

    virtual OSStatus CreateClient(MIDIClientRef client, const std::string& name) = 0;
    /** The client's endpoints are disposed of before. May be called from a receive
        block of the client itself. */
    virtual void DisposeClient(MIDIClientRef client) = 0;

    virtual OSStatus CreateSource(MIDIClientRef client, MIDIEndpointRef source, const std::string& name,
                                  MIDIProtocolID protocol) = 0;
    virtual OSStatus CreateDestination(MIDIClientRef client, MIDIEndpointRef destination,
                                       const std::string& name, MIDIProtocolID protocol,
                                       const MIDIReceiveBlock& receive) = 0;
    /** Waits for a running receive call of a destination, unless called from it. */
    virtual void DisposeEndpoint(MIDIEndpointRef endpoint) = 0;

    virtual OSStatus Send(MIDIEndpointRef source, const MIDIEventList& eventList) = 0;

    /** Connects a source to a destination where the backend has no outside
        program to do it. */
    virtual OSStatus Connect(MIDIEndpointRef source, MIDIEndpointRef destination, void* connRefCon) = 0;
};
