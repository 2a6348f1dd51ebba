#include "PacketListenerList.h"

#include <algorithm>

size_t PacketListenerList::Find(const PacketListener* listener) const
{
    if (listener == nullptr)
        return npos;

    if (m_entries.size() >= indexFrom)
    {
        const auto found = m_index->find(listener);
        return found != m_index->end() ? found->second : npos;
    }

    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [listener](const Entry& entry) { return entry.listener == listener; });
    return found != m_entries.end() ? (size_t)std::distance(m_entries.begin(), found) : npos;
}

bool PacketListenerList::Add(PacketListener* listener, juce::uint64 serial)
{
    if (listener == nullptr || Find(listener) != npos)
        return false;

    m_entries.push_back({listener, serial});
    ++m_count;

    if (m_entries.size() == indexFrom)
    {
        m_index = std::make_unique<std::unordered_map<const PacketListener*, size_t>>();
        for (size_t i = 0; i < m_entries.size(); ++i)
            m_index->emplace(m_entries[i].listener, i);
    }
    else if (m_entries.size() > indexFrom)
    {
        m_index->emplace(listener, m_entries.size() - 1);
    }

    return true;
}

bool PacketListenerList::Remove(const PacketListener* listener)
{
    const auto at = Find(listener);

    if (at == npos)
        return false;

    --m_count;

    if (m_entries.size() < indexFrom)
    {
        m_entries.erase(m_entries.begin() + (std::ptrdiff_t)at);
        return true;
    }

    m_entries[at].listener = nullptr;
    m_index->erase(listener);

    if (m_count == 0)
    {
        m_entries.clear();
        m_index.reset();
    }
    else if (m_entries.size() - m_count > m_count)
    {
        CloseGaps();
    }

    return true;
}

void PacketListenerList::CloseGaps()
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry& entry) { return entry.listener == nullptr; }),
                    m_entries.end());
    m_index.reset();

    if (m_entries.size() >= indexFrom)
    {
        m_index = std::make_unique<std::unordered_map<const PacketListener*, size_t>>();
        for (size_t i = 0; i < m_entries.size(); ++i)
            m_index->emplace(m_entries[i].listener, i);
    }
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
