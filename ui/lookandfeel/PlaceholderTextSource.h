#pragma once

#include <juce_core/juce_core.h>

namespace Vantor
{
/** A label that has a placeholder: the text looks draw while the label's own
    text is empty. */
class PlaceholderTextSource
{
public:
    virtual ~PlaceholderTextSource() = default;

    virtual juce::String GetPlaceholderText() const = 0;
};
} // namespace Vantor
