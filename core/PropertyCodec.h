#pragma once

#include <juce_core/juce_core.h>

namespace VantorOrvoCore
{

/** Turns studio values (juce::var, as they appear in the data file) into the bodies of
    PropertyTypes messages and back, by message name, through the schema's reflection.

    A message with a single field takes the value itself for that field; a message with
    several fields takes an object keyed by field name. Enumeration fields accept a number
    or an enumerator name and read back as numbers; repeated fields take arrays.
*/
class PropertyCodec
{
public:
    /** True when the schema declares a message of that name. */
    static bool IsKnownMessage(const juce::String& messageName);

    /** Serialises value as the named message into body. Fails, with a reason, when the
        message is unknown or the value does not fit its fields. */
    static juce::Result Encode(const juce::String& messageName, const juce::var& value,
                               juce::MemoryBlock& body);

    /** Parses body as the named message and gives its content as a var. An empty body is the
        message with every field at its default. Fails on an unknown message or a malformed body. */
    static juce::Result Decode(const juce::String& messageName, const void* data, size_t size,
                               juce::var& value);
};

} // namespace VantorOrvoCore
