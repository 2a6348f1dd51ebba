#pragma once

#include "PacketListener.h"

#include <cstddef>
#include <memory>
#include <vector>

/** The listeners of one target id, in the order they joined, each standing once.

    A listener that is added again stays where it is. Joining and leaving cost
    the same for the first and the ten-thousandth listener: a long list keeps an
    index of its listeners (open addressing in one flat table of positions, so
    that joining allocates nothing once the table has grown) and leaves a gap
    where one left, closing the gaps once they outnumber the listeners. Each joining is given a
    serial number, so that whoever posted something for one listener can tell
    later whether that listener is still the same joining.

    Not thread-safe: the comms manager guards it with its listener-table lock.
*/
class PacketListenerList
{
public:
    /** Appends `listener` with `serial`; false (and nothing changes) when it already stands here. */
    bool Add(PacketListener* listener, juce::uint64 serial);

    /** Takes `listener` out; false when it did not stand here. */
    bool Remove(const PacketListener* listener);

    bool Contains(const PacketListener* listener) const { return Find(listener) != npos; }

    /** The serial `listener` joined with, or 0 when it does not stand here. */
    juce::uint64 SerialOf(const PacketListener* listener) const;

    bool IsEmpty() const noexcept { return m_count == 0; }
    size_t Size() const noexcept { return m_count; }

    /** Replaces the content of `copy` with the listeners in order. */
    void CopyTo(std::vector<PacketListener*>& copy) const;

    /** Whether `test` holds for one of the listeners, asked in order until one does. */
    template <typename Test> bool AnyOf(Test&& test) const
    {
        for (const auto& entry : m_entries)
            if (entry.listener != nullptr && test(static_cast<const PacketListener&>(*entry.listener)))
                return true;
        return false;
    }

private:
    static constexpr size_t npos = ~(size_t)0;

    /** From this many entries on, a list keeps its index. */
    static constexpr size_t indexFrom = 16;

    struct Entry
    {
        PacketListener* listener; // null: a gap left by a listener that left
        juce::uint64 serial;
    };

    size_t Find(const PacketListener* listener) const;
    size_t HomeOf(const PacketListener* listener) const noexcept;
    /** The slot holding `listener`, or the free slot where it would go. */
    size_t SlotOf(const PacketListener* listener) const noexcept;
    void IndexEntry(size_t at);
    void Unindex(size_t at);
    /** Indexes every entry again, in a table of room for at least `entries` entries. */
    void Reindex(size_t entries);
    void ClearIndex();
    void CloseGaps();

    std::vector<Entry> m_entries;
    // The index, made from `indexFrom` entries on (most paths have one listener, and a table
    // holds thousands of lists): places in a power of two, each the position of an entry plus
    // one, or 0 when free. Four bytes a place keep the index of a list of thousands small, and
    // the memory a large page first touches with it.
    std::unique_ptr<juce::uint32[]> m_slots;
    juce::uint32 m_slotCount = 0;
    unsigned int m_shift = 64; // 64 less the bits of a place in m_slots
    size_t m_count = 0;
};
