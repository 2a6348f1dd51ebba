#include "MeterSimulator.h"

#include "PropertyTypes.pb.h"

#include <algorithm>

namespace VantorOrvoCore
{

namespace
{
constexpr float kPeakFallPerSecond = 0.25f;   // of the range
constexpr float kTransientsPerSecond = 0.04f; // per value
} // namespace

MeterSimulator::MeterSimulator(const MeterSource& source, juce::int64 seed) : m_source(source), m_random(seed)
{
    const auto count = static_cast<size_t>(source.slots.size() * source.valuesPerSlot);
    m_values.assign(count, source.minimum);
    m_peaks.assign(count, source.minimum);
    m_overloads.assign(count, false);
    m_overloadHolds.assign(count, false);
    for (size_t i = 0; i < count; ++i)
    {
        m_phases.push_back(m_random.nextFloat() * juce::MathConstants<float>::twoPi);
        m_rates.push_back(0.2f + m_random.nextFloat() * 0.8f);
    }
}

void MeterSimulator::Advance(double seconds)
{
    m_time += seconds;
    const float range = m_source.maximum - m_source.minimum;
    const float transientChance = static_cast<float>(seconds) * kTransientsPerSecond;

    for (size_t i = 0; i < m_values.size(); ++i)
    {
        if (m_heldAt.has_value())
        {
            m_values[i] = m_peaks[i] = *m_heldAt;
            m_overloads[i] = false;
            continue;
        }
        const float swing = std::sin(
            static_cast<float>(m_time) * m_rates[i] * juce::MathConstants<float>::twoPi + m_phases[i]);
        float level = 0.45f + 0.25f * swing + 0.12f * (m_random.nextFloat() - 0.5f);
        if (m_random.nextFloat() < transientChance)
            level = 1.0f;
        level = juce::jlimit(0.0f, 1.0f, level);

        m_values[i] = m_source.minimum + level * range;
        m_peaks[i] =
            juce::jmax(m_values[i], m_peaks[i] - kPeakFallPerSecond * range * static_cast<float>(seconds));
        m_overloads[i] = level >= 0.99f;
        if (m_overloads[i])
            m_overloadHolds[i] = true;
    }
}

void MeterSimulator::ClearOverloadHolds()
{
    std::fill(m_overloadHolds.begin(), m_overloadHolds.end(), false);
}

void MeterSimulator::ClearPeakHolds()
{
    m_peaks = m_values;
}

std::unique_ptr<Vantor::ZelProperties::MeterValuesBatchData> MeterSimulator::MakeBatch() const
{
    auto batch = std::make_unique<Vantor::ZelProperties::MeterValuesBatchData>();
    batch->set_metergroup(static_cast<Vantor::ZelProperties::GuiMeterGroup>(m_source.meterGroup));
    batch->set_meterdatatype(m_source.meterDataType);

    for (size_t i = 0; i < m_values.size(); ++i)
    {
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
