/*
 * Builds, writes and reads payloads whose body lies either in `m_body` or in borrowed memory. For
 * sending, the constructor serialises the message once and `Write` appends type, target id and
 * those stored bytes. For receiving, `ReadFromBytes` sets the id and body only; `m_type` and
 * `m_message` are left to the caller.
 */
#include "TargetedPayload.h"

#include <google/protobuf/message.h>

std::unique_ptr<TargetedPayload> TargetedPayload::Make(EPayloadType type, juce::int64 targetId,
                                                       std::unique_ptr<google::protobuf::Message> message)
{
    auto payload = message != nullptr ? std::make_unique<TargetedPayload>(targetId, std::move(message))
                                      : std::make_unique<TargetedPayload>(targetId);
    // The constructors leave `m_type` at 0, which is `PayloadSubscribe`.
    payload->m_type = (int)type;
    return payload;
}

TargetedPayload::TargetedPayload(juce::int64 targetId) : m_targetId(targetId) {}

TargetedPayload::TargetedPayload(juce::int64 targetId, std::unique_ptr<google::protobuf::Message> message)
    : m_targetId(targetId), m_message(std::move(message))
{
    if (m_message != nullptr)
    {
        // A message that serialises to zero bytes leaves the body empty, so `Write` sends type and
        // id alone.
        const auto size = m_message->ByteSizeLong();

        if (size > 0)
        {
            m_body.setSize(size);
            m_message->SerializeToArray(m_body.getData(), (int)size);
        }
    }
}

TargetedPayload::~TargetedPayload() = default;

void TargetedPayload::Write(juce::MemoryBlock& out) const
{
    PacketPayload::Write(out);

    const auto target = juce::ByteOrder::swapIfBigEndian((juce::uint64)m_targetId);
    out.append(&target, sizeof(target));

    if (GetBodySize() > 0)
        out.append(GetBodyData(), (size_t)GetBodySize());
}

void TargetedPayload::InternalReadFromMemoryBlock(const juce::MemoryBlock& block, int offset)
{
    // The body is copied here, so `block` may go away after the call.
    ReadFromBytes(block.getData(), block.getSize(), (size_t)juce::jmax(0, offset));
}

void TargetedPayload::ReadFromBytes(const void* data, size_t blockSize, size_t start, bool borrowBody)
{
    // `GetBodyData` prefers a borrowed pointer, so a reused payload would otherwise still give the
    // previous packet's bytes.
    m_borrowedBody = nullptr;
    m_borrowedSize = 0;
    const auto* bytes = static_cast<const juce::uint8*>(data);

    if (start + 8 <= blockSize)
    {
        m_targetId = (juce::int64)juce::ByteOrder::littleEndianInt64(bytes + start);
    }
    else
    {
        // A block that ends inside the id leaves the missing high bytes at zero.
        juce::uint8 id[8] = {};

        // With `start` 20 and a block of 23 bytes, three id bytes are copied and the other five
        // stay zero.
        for (size_t i = 0; start + i < blockSize; ++i)
            id[i] = bytes[start + i];

        m_targetId = (juce::int64)juce::ByteOrder::littleEndianInt64(id);
    }

    if (start + 8 < blockSize && borrowBody)
    {
        m_body.reset();
        m_borrowedBody = bytes + start + 8;
        m_borrowedSize = blockSize - start - 8;
    }
    else if (start + 8 < blockSize)
    {
        m_body.replaceAll(bytes + start + 8, blockSize - start - 8);
    }
    else
    {
        m_body.reset();
    }
}

int TargetedPayload::getExtensionSize() const
{
    return GetBodySize() + 12;
}
