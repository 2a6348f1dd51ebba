/*
 * Produces a meter's readings step by step from one running clock, m_time, and a seeded random
 * source. The readings sit in parallel vectors with one entry per value, slot after slot. Advance
 * gives a value its reading from a hold, the gate, the programme or the sweep, and lets the peak
 * and the overload hold follow unless the value is held. The setters and clears change state
 * between steps, and MakeBatch copies out the current state.
 */
#include "MeterSimulator.h"

#include "PropertyTypes.pb.h"

#include <algorithm>
#include <cmath>

namespace VantorOrvoCore
{

namespace
{
// With a range of 60 units a peak falls 15 units a second, so the whole range takes four seconds.
constexpr float kPeakFallPerSecond = 0.25f;   // of the range
constexpr float kTransientsPerSecond = 0.04f; // per value
constexpr float kStillPeakAbove = 0.05f;      // of the range
constexpr double kStillTime = 4.2;            // a moment with lively but not clipping meters
// Long enough for an overload lamp to be seen, as a meter's clip indicator lingers.
constexpr double kOverloadShowSeconds = 1.0;
} // namespace

MeterSimulator::MeterSimulator(const MeterSource& source, juce::int64 seed) : m_source(source), m_random(seed)
{
    const auto count = static_cast<size_t>(source.slots.size() * source.valuesPerSlot);
    m_values.assign(count, source.minimum);
    m_peaks.assign(count, source.minimum);
    m_overloads.assign(count, false);
    m_overloadHolds.assign(count, false);
    m_overloadUntil.assign(count, -1.0);
    m_peakSince.assign(count, 0.0);
    for (size_t i = 0; i < count; ++i)
    {
        m_phases.push_back(m_random.nextFloat() * juce::MathConstants<float>::twoPi);
        m_rates.push_back(0.2f + m_random.nextFloat() * 0.8f);
    }
    // The first transient comes after 0.5 to 1 times the interval, 3.5 to 7 seconds for an
    // interval of 7; later ones follow after 0.75 to 1.25 times.
    if (m_source.programme.has_value())
        m_nextTransient = m_source.programme->transientSeconds * (0.5 + 0.5 * m_random.nextDouble());
}

void MeterSimulator::HoldStill()
{
    m_still = true;
    // Jumping to a fixed time makes the swings and gate cycles depend on the seed alone, whatever
    // moment the call comes at. The readings themselves change at the next Advance.
    m_time = kStillTime;
    ClearOverloadHolds();
    std::fill(m_overloads.begin(), m_overloads.end(), false);
}

float MeterSimulator::Noise()
{
    return m_still ? 0.0f : m_random.nextFloat() - 0.5f;
}

void MeterSimulator::Advance(double seconds)
{
    if (!m_still)
        m_time += seconds;

    // A programme's transient hits every value of one slot at once, as a drum hit both sides.
    int transientSlot = -1;
    // While the whole meter is held no transient fires; one that fell due meanwhile comes on the
    // first step after the release.
    if (m_source.programme.has_value() && !m_still && m_heldAt == std::nullopt && m_time >= m_nextTransient)
    {
        transientSlot = m_random.nextInt(m_source.slots.size());
        m_nextTransient =
            m_time + m_source.programme->transientSeconds * (0.75 + 0.5 * m_random.nextDouble());
    }

    for (size_t i = 0; i < m_values.size(); ++i)
    {
        const auto slot = i / (size_t)juce::jmax(1, m_source.valuesPerSlot);
        // A hold on the whole meter wins over one on a slot, and a slot beyond the end of the list
        // is not held.
        const auto held = m_heldAt.has_value()          ? m_heldAt
                          : slot < m_slotsHeldAt.size() ? m_slotsHeldAt[slot]
                                                        : std::nullopt;
        if (held.has_value())
        {
            // The peak goes down with the value so that none stands above a held meter. Overload
            // holds already set stay until they are cleared.
            m_values[i] = m_peaks[i] = *held;
            m_overloads[i] = false;
            continue;
        }
        const float swing = std::sin(
            static_cast<float>(m_time) * m_rates[i] * juce::MathConstants<float>::twoPi + m_phases[i]);
        if (m_source.gate.has_value())
            AdvanceGate(i, slot);
        else if (m_source.programme.has_value())
            AdvanceProgramme(i, swing, static_cast<int>(i) / m_source.valuesPerSlot == transientSlot);
        else
            AdvanceSweep(seconds, i, swing);

        AdvancePeak(seconds, i);
        if (m_overloads[i])
            m_overloadHolds[i] = true;
    }
}

void MeterSimulator::AdvancePeak(double seconds, size_t i)
{
    const float range = m_source.maximum - m_source.minimum;
    if (m_still)
    {
        m_peaks[i] = juce::jmin(m_source.maximum, m_values[i] + kStillPeakAbove * range);
        return;
    }
    if (m_values[i] >= m_peaks[i] || m_peakHold.mode == PeakHold::None)
    {
        m_peaks[i] = m_values[i];
        m_peakSince[i] = m_time;
        return;
    }
    // A timed hold of 2 seconds on a peak from time 10 falls from 12 on; UntilCleared matches
    // neither case, so its peak stays.
    const auto falls = m_peakHold.mode == PeakHold::Falling ||
                       (m_peakHold.mode == PeakHold::Timed && m_time - m_peakSince[i] >= m_peakHold.seconds);
    if (falls)
        m_peaks[i] =
            juce::jmax(m_values[i], m_peaks[i] - kPeakFallPerSecond * range * static_cast<float>(seconds));
}

void MeterSimulator::AdvanceSweep(double seconds, size_t i, float swing)
{
    const float range = m_source.maximum - m_source.minimum;
    // Swing and noise keep the level between 0.14 and 0.76, so the 0.99 below is reached by a
    // transient alone. For a range of -60 to 0, level 0.45 gives -33.
    float level = 0.45f + 0.25f * swing + 0.12f * Noise();
    if (!m_still && m_random.nextFloat() < static_cast<float>(seconds) * kTransientsPerSecond)
        level = 1.0f;
    level = juce::jlimit(0.0f, 1.0f, level);
    m_values[i] = m_source.minimum + level * range;
    m_overloads[i] = level >= 0.99f;
}

void MeterSimulator::AdvanceProgramme(size_t i, float swing, bool transient)
{
    const auto& programme = *m_source.programme;
    // Mostly the slow swing, a little noise on top; together never beyond the swing.
    m_values[i] = programme.level + programme.swing * (0.8f * swing + 0.4f * Noise());
    if (transient)
    {
        m_values[i] = programme.transientLevel;
        m_overloadUntil[i] = m_time + kOverloadShowSeconds;
    }
    m_overloads[i] = m_time < m_overloadUntil[i];
}

void MeterSimulator::AdvanceGate(size_t i, size_t slot)
{
    const auto& gate = *m_source.gate;
    // Each value keeps a cycle of its own, somewhat longer or shorter than the data's, and
    // starts somewhere in it, so the gates do not close together.
    const double scale = 0.8 + 0.4 * static_cast<double>(m_rates[i]);
    // A rate of 0.5 gives scale 1: with the default 3 and 1.5 seconds the cycle is 4.5 seconds,
    // and at 3.5 the gate has fallen for 0.5 seconds, 20 units at 40 a second.
    const double play = gate.playSeconds * scale, cycle = play + gate.quietSeconds * scale;
    const double at = std::fmod(
        m_time + cycle * static_cast<double>(m_phases[i]) / juce::MathConstants<double>::twoPi, cycle);
    const auto floor =
        juce::jlimit(m_source.minimum, m_source.maximum,
                     slot < m_slotFloors.size() && m_slotFloors[slot].has_value() ? *m_slotFloors[slot]
                                                                                  : m_source.minimum);
    const auto open = juce::jlimit(m_source.minimum, m_source.maximum, 0.0f);
    m_values[i] =
        at < play ? open : juce::jmax(floor, open - gate.fallPerSecond * static_cast<float>(at - play));
    m_overloads[i] = false;
}

void MeterSimulator::ClearOverloadHolds()
{
    std::fill(m_overloadHolds.begin(), m_overloadHolds.end(), false);
}

void MeterSimulator::ClearPeakHolds()
{
    m_peaks = m_values;
    // Restarting the times makes a timed hold count from the clearing.
    std::fill(m_peakSince.begin(), m_peakSince.end(), m_time);
}

std::unique_ptr<Vantor::ZelProperties::MeterValuesBatchData> MeterSimulator::MakeBatch() const
{
    auto batch = std::make_unique<Vantor::ZelProperties::MeterValuesBatchData>();
    batch->set_metergroup(static_cast<Vantor::ZelProperties::GuiMeterGroup>(m_source.meterGroup));
    batch->set_meterdatatype(m_source.meterDataType);

    for (size_t i = 0; i < m_values.size(); ++i)
    {
        // Values run slot by slot: with slots 3 and 4 and two values each, entries 2 and 3 belong
        // to slot 4.
        batch->add_currentmetervalues(m_values[i]);
        if (m_source.hasPeaks)
            batch->add_peakvalues(m_peaks[i]);
        if (m_source.hasOverloads)
        {
            batch->add_overloadvalues(m_overloads[i]);
            batch->add_overloadinfholdvalues(m_overloadHolds[i]);
        }
    }

    // A batch for one slot is sized by its chunk size, one for several slots by the values per slot.
    const int slotCount = m_source.slots.size();
    batch->set_maxvaluecount(m_source.valuesPerSlot);
    batch->set_chunksize(slotCount == 1 ? m_source.valuesPerSlot : slotCount * m_source.valuesPerSlot);
    batch->set_chunkoffset(0);
    for (const int slot : m_source.slots)
        batch->add_slotnumbers(slot);
    batch->set_haspeaks(m_source.hasPeaks);
    batch->set_hasoverloads(m_source.hasOverloads);
    return batch;
}

} // namespace VantorOrvoCore
