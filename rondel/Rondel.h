#pragma once

// libRondel: virtual MIDI endpoints with an explicit protocol for callers that
// can pass a plain function pointer but cannot build the platform's receive
// closures. The four functions below are all the library exports.

#include "RondelMidi.h"

#define RONDEL_EXPORT __attribute__((visibility("default")))

extern "C"
{
    /** What a destination made by MIDIDestinationCreateWithProtocolWrapper
        calls with each arriving list and the connection's reference, on the
        platform's delivery thread. */
    typedef void (*MIDIDestinationCallback)(const MIDIEventList* eventList, void* srcConnRefCon);

    /** Creates a virtual source named name (UTF-8) with the protocol; returns
        the platform's status, or paramErr (-50) for a null or invalid name or
        a null outSource, without calling the platform. */
    RONDEL_EXPORT OSStatus MIDISourceCreateWithProtocolWrapper(MIDIClientRef client, const char* name,
                                                               MIDIProtocolID protocol,
                                                               MIDIEndpointRef* outSource);

    /** Creates a virtual destination whose lists go to callback; as above,
        and paramErr for a null callback too. */
    RONDEL_EXPORT OSStatus MIDIDestinationCreateWithProtocolWrapper(MIDIClientRef client, const char* name,
                                                                    MIDIProtocolID protocol,
                                                                    MIDIEndpointRef* outDest,
                                                                    MIDIDestinationCallback callback);

    /** The library's version texts ("0.5"), valid and unchanged until it is
        unloaded. */
    RONDEL_EXPORT const char* GetCurrentVersion();
    RONDEL_EXPORT const char* GetCompatibilityVersion();
}
