#pragma once

#include "MeterSource.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <vector>

namespace Vantor::ZelProperties
{
class MeterValuesBatchData;
}

namespace VantorOrvoCore
{

/** Makes the readings of one simulated meter move like programme material: each value swings
    around its own level with some noise, now and then a transient hits the top of the range
    (an overload, which the infinite-hold flag keeps), and peaks hold and fall back slowly.
    A source with a programme stays near the programme's working level instead, and its
    transients come about every few seconds, each on one slot. */
class MeterSimulator
{
public:
    MeterSimulator(const MeterSource& source, juce::int64 seed);

    /** How the peaks follow the values: falling back slowly at once, equal to the values (no hold),
        held for `seconds` after each rise before falling back, or held until cleared. */
    struct PeakHold
    {
        enum Mode
        {
            Falling,
            None,
            Timed,
            UntilCleared
        };
        Mode mode = Falling;
        double seconds = 0.0;
    };

    /** Moves the readings on by the given time. */
    void Advance(double seconds);

    /** Freezes the readings at one lively moment, without noise or transients (for screenshots). */
    void HoldStill();

    /** Holds every value (and peak) at `value` while it is set, as a meter with nothing to show. */
    void SetHeldAt(std::optional<float> value) { m_heldAt = value; }

    /** Holds the values (and peaks) of single slots, one entry per slot of the source in its
        order: a slot with a value shows it while it is set (a bypassed processor's meter). */
    void SetSlotsHeldAt(std::vector<std::optional<float>> values) { m_slotsHeldAt = std::move(values); }

    /** The floors a gate's values fall to when quiet, one entry per slot of the source in its
        order (a slot without one falls to the range's minimum); each is held within the range. */
    void SetSlotFloors(std::vector<std::optional<float>> floors) { m_slotFloors = std::move(floors); }

    void SetPeakHold(PeakHold hold) { m_peakHold = hold; }

    /** Lets go of the held overloads (a user cleared them). */
    void ClearOverloadHolds();
    /** Drops the held peaks to the current values. */
    void ClearPeakHolds();

    /** The readings as one batch: all slots' values end to end, in slot order. */
    std::unique_ptr<Vantor::ZelProperties::MeterValuesBatchData> MakeBatch() const;

    const MeterSource& GetSource() const { return m_source; }
    const std::vector<float>& GetValues() const { return m_values; }
    const std::vector<float>& GetPeaks() const { return m_peaks; }
    const std::vector<bool>& GetOverloadHolds() const { return m_overloadHolds; }

private:
    void AdvancePeak(double seconds, size_t i);
    void AdvanceSweep(double seconds, size_t i, float swing);
    void AdvanceProgramme(size_t i, float swing, bool transient);
    void AdvanceGate(size_t i, size_t slot);
    float Noise();

    MeterSource m_source;
    juce::Random m_random;
    double m_time = 0.0;
    std::vector<float> m_values, m_peaks, m_phases, m_rates;
    std::vector<bool> m_overloads, m_overloadHolds;
    std::vector<double> m_overloadUntil; // a programme's overload shows a while after its transient
    std::vector<double> m_peakSince;     // when each peak last rose
    PeakHold m_peakHold;
    double m_nextTransient = 0.0;
    std::optional<float> m_heldAt;
    std::vector<std::optional<float>> m_slotsHeldAt;
    std::vector<std::optional<float>> m_slotFloors;
    bool m_still = false;
};

} // namespace VantorOrvoCore
