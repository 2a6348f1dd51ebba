/*
 * Translates between LED values and screen colours with two tables, the second derived from the
 * first. The static lookups share one instance, created at the first call and deleted by JUCE at
 * shutdown.
 */
#include "LedColourMapper.h"

namespace Vantor
{
LedColourMapper* LedColourMapper::m_instance = nullptr;

LedColourMapper::LedColourMapper()
{
    namespace zp = Vantor::ZelProperties;

    // Lamp has no screen colour of its own and maps to transparent black.
    m_ledToColour = {
        {zp::LedColourType_NotSet, juce::Colour(0x19000000)},
        {zp::White, juce::Colour(0xffffffff)},
        {zp::Red, juce::Colour(0xffff0000)},
        {zp::Green, juce::Colour(0xff00ff00)},
        {zp::Blue, juce::Colour(0xff0000ff)},
        {zp::Cyan, juce::Colour(0xff00ffff)},
        {zp::Magenta, juce::Colour(0xffff00ff)},
        {zp::Yellow, juce::Colour(0xffffff00)},
        {zp::Orange, juce::Colour(0xffffa500)},
        {zp::Purple, juce::Colour(0xff800080)},
        {zp::LightGreen, juce::Colour(0xff90ee90)},
        {zp::Pink, juce::Colour(0xffffc0cb)},
        {zp::LightBlue, juce::Colour(0xffadd8e6)},
        {zp::Black, juce::Colour(0xff000000)},
    };

    // The reverse table is keyed by ARGB, so colours in the list above must stay distinct; of two
    // equal ones, a single value would survive.
    for (const auto& [value, colour] : m_ledToColour)
        m_colourToLed[colour.getARGB()] = static_cast<LedColourType>(value);
}

LedColourMapper::~LedColourMapper()
{
    // Clears the pointer so that Instance() cannot return the deleted object.
    m_instance = nullptr;
}

LedColourMapper& LedColourMapper::Instance()
{
    // Message thread only, so the lazy creation needs no lock.
    if (m_instance == nullptr)
        m_instance = new LedColourMapper();
    return *m_instance;
}

juce::Colour LedColourMapper::GetJuceColourFromLedColour(LedColourType ledColour)
{
    const auto& map = Instance().m_ledToColour;
    const auto found = map.find(static_cast<int>(ledColour));
    return found != map.end() ? found->second : juce::Colour(0x00000000);
}

LedColourMapper::LedColourType LedColourMapper::GetLedColourFromJuceColour(juce::Colour colour)
{
    const auto& map = Instance().m_colourToLed;
    // The match is exact: 0xffff0000 gives Red, while 0xffff0001 gives LedColourType_NotSet.
    const auto found = map.find(colour.getARGB());
    return found != map.end() ? found->second : Vantor::ZelProperties::LedColourType_NotSet;
}
} // namespace Vantor
