#pragma once

#include "PacketListener.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

/** The listeners of one target id, in the order they joined, each standing once.

    A listener that is added again stays where it is. Leaving costs the same for
    the first and the ten-thousandth listener: a long list keeps an index of its
    listeners and leaves a gap where one left, closing the gaps once they
    outnumber the listeners. Each joining is given a serial number, so that
    whoever posted something for one listener can tell later whether that
    listener is still the same joining.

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
    void CloseGaps();

    std::vector<Entry> m_entries;
    // Made from `indexFrom` entries on: most paths have one listener, and a table
    // holds thousands of lists.
    std::unique_ptr<std::unordered_map<const PacketListener*, size_t>> m_index;
    size_t m_count = 0;
};
