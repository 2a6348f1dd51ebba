#pragma once

#include "TargetedPayload.h"

/** Receives the payloads addressed to the target ids it is registered under.

    Payloads are lent for the call. Whoever destroys a registered listener
    unregisters it from the comms manager first: the destructor does not.
*/
class PacketListener
{
public:
    PacketListener() = default;
    virtual ~PacketListener() = default;

    /** A TCP payload for one of the listener's target ids (message thread). */
    virtual void ProcessPayload(const TargetedPayload& payload) = 0;

    /** A meter datagram's payload for one of the listener's target ids
        (message thread). */
    virtual void ProcessDatagramPayload(const TargetedPayload& payload) { juce::ignoreUnused(payload); }

    /** Every full path the listener was registered under, one entry per
        registration; unregistering walks it and leaves it as it is. */
    juce::StringArray m_registeredPaths;

private:
    JUCE_DECLARE_NON_COPYABLE(PacketListener)
};
