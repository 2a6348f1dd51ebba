#pragma once

#include "PropertyTypes.pb.h"

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <unordered_map>

namespace Vantor
{
/** Turns the core's LED colour values into the colours drawn on screen, and a
    picked screen colour back into the value the core understands. */
class LedColourMapper : public juce::DeletedAtShutdown
{
public:
    using LedColourType = Vantor::ZelProperties::LedColourType;

    /** The screen colour of a value; transparent black for a value without one (Lamp). */
    static juce::Colour GetJuceColourFromLedColour(LedColourType ledColour);
    /** The value whose colour has exactly this ARGB; LedColourType_NotSet otherwise. */
    static LedColourType GetLedColourFromJuceColour(juce::Colour colour);

    ~LedColourMapper() override;

private:
    LedColourMapper();
    static LedColourMapper& Instance();

    static LedColourMapper* m_instance;

    std::unordered_map<int, juce::Colour> m_ledToColour;
    std::unordered_map<juce::uint32, LedColourType> m_colourToLed;

    JUCE_DECLARE_NON_COPYABLE(LedColourMapper)
};
} // namespace Vantor
