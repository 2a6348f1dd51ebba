#pragma once

#include "PacketPayload.h"

#include <memory>

namespace google::protobuf
{
class Message;
}

/** A payload addressed to a 64-bit target id, whose body is one serialised
    `PropertyTypes` message.

    On the wire: u32 type, i64 target id, then the body to the end of the
    packet. A payload built with a message owns it; the body is the message's
    serialisation at construction time.
*/
class TargetedPayload : public PacketPayload
{
public:
    /** An empty body and no message; the creator sets `m_type`. */
    explicit TargetedPayload(juce::int64 targetId);

    /** Takes ownership of `message` and serialises it into the body now. */
    TargetedPayload(juce::int64 targetId, std::unique_ptr<google::protobuf::Message> message);

    ~TargetedPayload() override;

    /** An outgoing payload of the given type, ready for `SendGUIInteraction`. */
    static std::unique_ptr<TargetedPayload> Make(EPayloadType type, juce::int64 targetId,
                                                 std::unique_ptr<google::protobuf::Message> message = {});

    void Write(juce::MemoryBlock& out) const override;
    void InternalReadFromMemoryBlock(const juce::MemoryBlock& block, int offset) override;

    /** As `InternalReadFromMemoryBlock`, from `size` bytes at `data`. With `borrowBody` the body
        is not copied into `m_body` (emptied) but read in place at `data`, which must outlive
        every read of the body: the meter drain reads each datagram's body where it lies, so
        that bodies of changing sizes cost no reallocation. */
    void ReadFromBytes(const void* data, size_t size, size_t offset, bool borrowBody = false);
    int getExtensionSize() const override;

    /** Body bytes, for handing to a message's ParseFromArray. */
    const void* GetBodyData() const noexcept
    {
        return m_borrowedBody != nullptr ? m_borrowedBody : m_body.getData();
    }
    int GetBodySize() const noexcept
    {
        return m_borrowedBody != nullptr ? (int)m_borrowedSize : (int)m_body.getSize();
    }

    /** A handler could not take the body as a value (`reported` names what it held: "NaN", "a
        body of another type"). The comms manager writes one line about it once every handler
        of the target has run, and clears it. */
    void NoteRefused(const juce::String& reported) const { m_refused = reported; }
    const juce::String& GetRefused() const noexcept { return m_refused; }
    void ClearRefused() const noexcept { m_refused = {}; }

    juce::int64 m_targetId = 0;
    std::unique_ptr<google::protobuf::Message> m_message;

private:
    // Set while the payload is handed out, by handlers that see it only as const.
    mutable juce::String m_refused;
    const void* m_borrowedBody = nullptr;
    size_t m_borrowedSize = 0;
};
