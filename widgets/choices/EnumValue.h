#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace Vantor
{
/** A typed holder around a framework value whose content is an enumeration
    stored as an integer. Like every framework value it notifies its listeners
    on a later message, and only when the stored number really changes. */
template <typename Enum> class EnumValue
{
public:
    explicit EnumValue(Enum initial = Enum{}) : m_value(static_cast<int>(initial)) {}
    /** Refers to the same value as `shared` (a value over a source of the owner's own, say). */
    explicit EnumValue(const juce::Value& shared) : m_value(shared) {}

    Enum Get() const { return static_cast<Enum>(static_cast<int>(m_value.getValue())); }
    void Set(Enum newValue) { m_value = static_cast<int>(newValue); }
    EnumValue& operator=(Enum newValue)
    {
        Set(newValue);
        return *this;
    }
    operator Enum() const { return Get(); }

    /** The underlying value, for listening and for values that refer to it. */
    juce::Value& GetValue() noexcept { return m_value; }
    const juce::Value& GetValue() const noexcept { return m_value; }

private:
    juce::Value m_value;
};
} // namespace Vantor
