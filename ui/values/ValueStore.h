#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <map>

namespace Vantor
{
/** An ordered map from a key to a `juce::Value`. Entries are created on first
    use and keep their place (and the values referring to them) for as long as
    the store lives. */
template <typename Key, typename Compare = std::less<Key>> class ValueStore
{
public:
    using Map = std::map<Key, juce::Value, Compare>;

    virtual ~ValueStore() = default;

    /** The entry under `key`, created (holding a void value) when missing. */
    juce::Value& GetOrCreate(const Key& key) { return m_values[key]; }

    /** The entry under `key`, or null when there is none. */
    juce::Value* Find(const Key& key)
    {
        const auto it = m_values.find(key);
        return it == m_values.end() ? nullptr : &it->second;
    }

    bool Contains(const Key& key) const { return m_values.count(key) != 0; }
    int Size() const { return static_cast<int>(m_values.size()); }

    /** The current value under `key`; a key that was never stored gives a void value. */
    virtual juce::var GetValImpl(const Key& key) const
    {
        const auto it = m_values.find(key);
        return it == m_values.end() ? juce::var() : it->second.getValue();
    }

    typename Map::iterator begin() { return m_values.begin(); }
    typename Map::iterator end() { return m_values.end(); }
    typename Map::const_iterator begin() const { return m_values.begin(); }
    typename Map::const_iterator end() const { return m_values.end(); }

private:
    Map m_values;
};
} // namespace Vantor
