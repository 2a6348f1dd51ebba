#pragma once

#include <juce_core/juce_core.h>

namespace VantorOrvoCore
{
/** The texts of a list in the studio data; anything that is not a list gives none. */
inline juce::StringArray ReadTexts(const juce::var& list)
{
    juce::StringArray texts;
    if (auto* array = list.getArray())
        for (const auto& entry : *array)
            texts.add(entry.toString());
    return texts;
}
} // namespace VantorOrvoCore
