/*
 * Builds one of two columns of loudness readouts, chosen once by the secondary flag, and stacks it
 * from the top. The constructor fills only the chosen array, and layout works on that same array.
 */
#include "LoudnessValueReadoutsModule.h"

using namespace Vantor::ZelProperties;

namespace DededIdaOrvo
{
LoudnessValueReadoutsModule::LoudnessValueReadoutsModule(CommsManager& comms,
                                                         const VantorOrvoVmPath& basePath, int slot,
                                                         bool secondary)
    : m_basePath(basePath), m_slot(slot), m_secondary(secondary)
{
    const auto add = [&](juce::OwnedArray<LoudnessValueReadout>& readouts, int index, int kind)
    {
        addAndMakeVisible(
            readouts.add(new LoudnessValueReadout(comms, index, secondary, m_basePath, m_slot, kind)));
    };

    // Index and data kind advance together, so the data type enumerators must stay consecutive:
    // secondary row 2 gets index 7 and Readout5 + 2.
    if (m_secondary)
        for (int k = 0; k < kSecondaryCount; ++k)
            add(m_secondaryReadouts, 5 + k, MeterPluginDataType_Loud_Readout5 + k);
    else
        for (int k = 0; k < kPrimaryCount; ++k)
            add(m_primaryReadouts, 1 + k, MeterPluginDataType_Loud_Readout1 + k);
}

LoudnessValueReadoutsModule::~LoudnessValueReadoutsModule() = default;

void LoudnessValueReadoutsModule::resized()
{
    const auto rowHeight = m_secondary ? kSecondaryRowHeight : kPrimaryRowHeight;
    const auto gapSize = m_secondary ? kSecondaryGap : kPrimaryGap;
    auto& readouts = m_secondary ? m_secondaryReadouts : m_primaryReadouts;

    int y = 0;
    // The space left is used up by rows and gaps alike. With six secondary rows in a height of
    // 100, the first two take 35 each at y 0 and 37, the third gets 26 at y 74, and the others sit
    // at y 100 with height 0.
    int rest = getHeight();
    for (auto* readout : readouts)
    {
        // Rows that no longer fit keep their place at height 0.
        const auto height = juce::jmin(rowHeight, rest);
        readout->setBounds(0, y, getWidth(), height);
        rest -= height;
        const auto gap = juce::jmin(gapSize, rest);
        y += height + gap;
        rest -= gap;
    }
}
} // namespace DededIdaOrvo
