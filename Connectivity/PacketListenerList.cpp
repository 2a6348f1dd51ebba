/*
 * Keeps listeners in a vector in joining order, found by a plain scan while the list is short and
 * through a hash table of positions once it has grown. Add and Remove both start with Find, and
 * vector and table must change together: an entry is indexed after it is pushed and unindexed
 * before its pointer is nulled. Since the table stores positions, entries may shift only where no
 * table exists or where it is rebuilt or dropped straight after.
 */
#include "PacketListenerList.h"

#include <algorithm>
#include <cstdint>

size_t PacketListenerList::HomeOf(const PacketListener* listener) const noexcept
{
    // Listeners lie apart in memory at regular steps: a multiplication spreads the address over
    // the high bits, which pick the place.
    const auto key = (std::uint64_t)(std::uintptr_t)listener;
    // Needs a table, since shifting by the initial 64 would be undefined. With 32 places m_shift
    // is 59, so the top five bits give a home from 0 to 31.
    return (size_t)((key * 0x9E3779B97F4A7C15ull) >> m_shift);
}

size_t PacketListenerList::SlotOf(const PacketListener* listener) const noexcept
{
    const auto mask = (size_t)m_slotCount - 1;
    auto i = HomeOf(listener);

    // Ends because at least half the places are free.
    while (m_slots[i] != 0 && m_entries[m_slots[i] - 1].listener != listener)
        i = (i + 1) & mask;

    return i;
}

size_t PacketListenerList::Find(const PacketListener* listener) const
{
    if (listener == nullptr)
        return npos;

    if (m_slotCount != 0)
    {
        const auto slot = m_slots[SlotOf(listener)];
        return slot != 0 ? (size_t)slot - 1 : npos;
    }

    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [listener](const Entry& entry) { return entry.listener == listener; });
    return found != m_entries.end() ? (size_t)std::distance(m_entries.begin(), found) : npos;
}

void PacketListenerList::IndexEntry(size_t at)
{
    // At most half full, so that a search ends after a few places.
    if (m_entries.size() * 2 > m_slotCount)
    {
        // Gaps count as entries here. A 17th entry in 32 places gives 34 > 32, so the table
        // doubles to 64, and the rebuild already indexes the new entry.
        Reindex(m_entries.size());
        return;
    }

    m_slots[SlotOf(m_entries[at].listener)] = (juce::uint32)(at + 1);
}

void PacketListenerList::Unindex(size_t at)
{
    // Called while the entry still names its listener, so that the search finds its place.
    const auto mask = (size_t)m_slotCount - 1;
    auto gap = SlotOf(m_entries[at].listener);
    m_slots[gap] = 0;

    // Moves later members of the run back into the gap where their search would pass it, so that
    // no search stops early at a freed place.
    for (auto i = (gap + 1) & mask; m_slots[i] != 0; i = (i + 1) & mask)
    {
        const auto home = HomeOf(m_entries[m_slots[i] - 1].listener);
        const auto fromHome = (i - home) & mask;
        const auto fromGap = (i - gap) & mask;

        // With the gap at 6, a member at 7 whose home is 5 has distances 2 and 1 and moves back.
        // One whose home is 7 has 0 and 1 and stays, as a search for it never passes the gap.
        if (fromHome >= fromGap)
        {
            m_slots[gap] = m_slots[i];
            m_slots[i] = 0;
            gap = i;
        }
    }
}

void PacketListenerList::ClearIndex()
{
    m_slots.reset();
    m_slotCount = 0;
}

void PacketListenerList::Reindex(size_t entries)
{
    size_t size = 2 * indexFrom;

    while (size < entries * 2)
        size *= 2;

    m_slots.reset(new juce::uint32[size]()); // all free
    m_slotCount = (juce::uint32)size;
    m_shift = 64;

    for (auto places = size; places > 1; places /= 2)
        --m_shift;

    for (size_t at = 0; at < m_entries.size(); ++at)
        if (auto* listener = m_entries[at].listener)
            m_slots[SlotOf(listener)] = (juce::uint32)(at + 1);
}

bool PacketListenerList::Add(PacketListener* listener, juce::uint64 serial)
{
    if (listener == nullptr || Find(listener) != npos)
        return false;

    m_entries.push_back({listener, serial});
    ++m_count;

    // Without a table there are no gaps, so the size is the number of listeners and the sixteenth
    // one creates the index.
    if (m_slotCount != 0)
        IndexEntry(m_entries.size() - 1);
    else if (m_entries.size() == indexFrom)
        Reindex(m_entries.size());

    return true;
}

bool PacketListenerList::Remove(const PacketListener* listener)
{
    const auto at = Find(listener);

    if (at == npos)
        return false;

    --m_count;

    if (m_slotCount == 0)
    {
        m_entries.erase(m_entries.begin() + (std::ptrdiff_t)at);
        return true;
    }

    if (m_count == 0)
    {
        m_entries.clear();
        ClearIndex();
        return true;
    }

    Unindex(at);
    m_entries[at].listener = nullptr;

    // Of 20 listeners, the tenth to leave makes 10 gaps against 10 and nothing happens; the
    // eleventh makes 11 against 9, which closes the gaps and drops the table.
    if (m_entries.size() - m_count > m_count)
        CloseGaps();

    return true;
}

void PacketListenerList::CloseGaps()
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry& entry) { return entry.listener == nullptr; }),
                    m_entries.end());

    if (m_entries.size() >= indexFrom)
        Reindex(m_entries.size());
    else
        ClearIndex();
}

juce::uint64 PacketListenerList::SerialOf(const PacketListener* listener) const
{
    const auto at = Find(listener);
    return at != npos ? m_entries[at].serial : 0;
}

void PacketListenerList::CopyTo(std::vector<PacketListener*>& copy) const
{
    copy.clear();
    copy.reserve(m_count);

    for (const auto& entry : m_entries)
        if (entry.listener != nullptr)
            copy.push_back(entry.listener);
}
