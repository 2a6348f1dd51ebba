#pragma once

#include <juce_core/juce_core.h>

/** Payload type numbers on the wire. Gaps are types the core may send that
    carry no meaning for the client. */
enum EPayloadType
{
    PayloadSubscribe = 0,
    PayloadInvokeCommand = 1,
    PayloadValueChanged = 2,
    PayloadClientCapabilities = 4,
    PayloadLoginRequest = 5,
    PayloadLoginResult = 6,
    PayloadAuthorised = 7,
    PayloadHeartbeat = 10,
    PayloadDisconnect = 11,
    PayloadMeterDataRequest = 13,
    PayloadUnsubscribe = 14,
    PayloadFeatureSet = 15,
    PayloadServerConfiguration = 19
};

/** The payload part of a packet: a type number and a body of bytes.

    Subclasses add what follows the type on the wire and know how to read it
    back. `TargetedPayload` is the only one the protocol uses.
*/
class PacketPayload
{
public:
    PacketPayload() = default;
    virtual ~PacketPayload() = default;

    /** Appends the serialised payload; the base writes the u32 type only. */
    virtual void Write(juce::MemoryBlock& out) const;

    /** Fills the payload from `block`, starting at `offset` (just after the type). */
    virtual void InternalReadFromMemoryBlock(const juce::MemoryBlock& block, int offset) = 0;

    /** Bytes the payload adds after the type field. */
    virtual int getExtensionSize() const = 0;

    int m_type = 0;
    juce::MemoryBlock m_body;

private:
    JUCE_DECLARE_NON_COPYABLE(PacketPayload)
};
