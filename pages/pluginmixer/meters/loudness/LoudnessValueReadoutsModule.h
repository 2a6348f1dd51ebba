#pragma once

#include "LoudnessValueReadout.h"

namespace DededIdaOrvo
{
/** The column of loudness readouts at the right of the loudness body: four larger
    readouts (indices 1 to 4) or six smaller ones (indices 5 to 10), stacked from the
    top. The body replaces the whole column when the core switches the set. */
class LoudnessValueReadoutsModule : public juce::Component
{
public:
    LoudnessValueReadoutsModule(CommsManager& comms, const VantorOrvoVmPath& basePath, int slot,
                                bool secondary);
    ~LoudnessValueReadoutsModule() override;

    void resized() override;

    bool IsSecondary() const noexcept { return m_secondary; }
    int GetNumReadouts() const noexcept
    {
        return m_secondary ? m_secondaryReadouts.size() : m_primaryReadouts.size();
    }
    LoudnessValueReadout& GetReadout(int row) const
    {
        return *(m_secondary ? m_secondaryReadouts[row] : m_primaryReadouts[row]);
    }

    static constexpr int kPrimaryCount = 4;
    static constexpr int kSecondaryCount = 6;
    static constexpr int kPrimaryGap = 5;
    static constexpr int kSecondaryGap = 2;
    static constexpr int kPrimaryRowHeight = 50;
    static constexpr int kSecondaryRowHeight = 35;

private:
    const VantorOrvoVmPath m_basePath;
    const int m_slot;
    const bool m_secondary;
    juce::OwnedArray<LoudnessValueReadout> m_primaryReadouts;
    juce::OwnedArray<LoudnessValueReadout> m_secondaryReadouts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoudnessValueReadoutsModule)
};
} // namespace DededIdaOrvo
