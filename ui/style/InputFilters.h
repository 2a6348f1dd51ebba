#pragma once

#include <juce_core/juce_core.h>

/** The sets of characters that value editors accept. Membership is by exact
    character, so both cases of a letter are listed where both are accepted. */
namespace Vantor::InputFilters
{
inline const juce::String DigitsOnly{"0123456789"};
inline const juce::String UnsignedRealAllowedChars{DigitsOnly + "."};
inline const juce::String SignedRealAllowedChars{UnsignedRealAllowedChars + "+-"};
inline const juce::String RealAndOffAllowedChars{SignedRealAllowedChars + "OoFf"};
inline const juce::String RealAndOutAllowedChars{SignedRealAllowedChars + "OoUuTt"};
inline const juce::String PanAllowedChars{DigitsOnly + "+-CcLlRr"};
inline const juce::String LinkedParamAllowedChars{SignedRealAllowedChars + "OoFfNnUuTtCcLlRrDdWwIi"};
inline const juce::String DefaultAllowedChars{SignedRealAllowedChars};
} // namespace Vantor::InputFilters
