/*
 * Turns the plug-in state and a clock into synthetic meter readings and packs them as protobuf
 * batches. Advance drives everything: it reads the state, moves m_time on, recomputes the levels
 * from sines of that time, then appends the batches to the caller's list. The state must be read
 * first, because the level methods and the batch builders take channel count, modes, group and
 * slot from m_state. The Lissajous figure runs on its own slower timer and keeps its intensities
 * between frames, while loudness is handed to a separate simulator whose results come back through
 * AddBatch.
 */
#include "MeterPluginSimulator.h"

#include "PropertyTypes.pb.h"

#include <cmath>

namespace VantorOrvoCore
{
namespace
{
// The diamond inside this square has rows of 1, 3, ... 185 ... 3, 1 pixels, 17113 in total. That
// must equal kLissajousPixels, since the packing loop writes without a bounds check.
constexpr int kSize = 185;
constexpr int kCentre = 92;
// At 4.2 s the second channel is past both its clip (first 0.25 s of the cycle) and its hold
// (first 3 s), and neither needle is in its transient.
constexpr double kStillTime = 4.2; // a moment with lively but not clipping meters
const double kFadeSeconds[] = {0.0, 0.25, 0.5, 1.0, 2.0, 3.0, 5.0};

// The rate is in cycles per second and the phase in radians, so a rate of 0.23 repeats about every
// 4.3 s.
float Wave(double t, double rate, double phase)
{
    return static_cast<float>(std::sin(t * rate * juce::MathConstants<double>::twoPi + phase));
}
} // namespace

MeterPluginSimulator::MeterPluginSimulator(std::function<State()> readState, bool still)
    : m_readState(std::move(readState)), m_still(still), m_field(static_cast<size_t>(kSize * kSize), 0.0f),
      m_lissajous(static_cast<size_t>(kLissajousPixels), 0.0f), m_loudness(still)
{
    if (m_still)
    {
        // Let the figure build up as it would have by now.
        m_time = kStillTime - 2.0;
        // 24 frames of 1/12 s cover the two seconds up to kStillTime. No state has been read yet,
        // so these frames fade with the default fadeTime of 3, one second; Advance never redraws
        // the figure in still mode.
        for (int i = 0; i < 24; ++i)
        {
            m_time += 1.0 / kLissajousFramesPerSecond;
            RasteriseLissajous(1.0 / kLissajousFramesPerSecond);
        }
        // Set exactly, because the repeated additions leave a rounding error.
        m_time = kStillTime;
    }
}

MeterPluginSimulator::~MeterPluginSimulator() = default;

void MeterPluginSimulator::UpdateLevels()
{
    // Resizing keeps the holds of channels that remain; new ones start at -120 dB, so their first
    // hold is simply their first peak.
    const auto n = static_cast<size_t>(juce::jmax(0, m_state.channelCount));
    m_peak.resize(n, -120.0f);
    m_peakHold.resize(n, -120.0f);
    m_rms.resize(n, -120.0f);
    m_overloads.resize(n, false);
    m_holds.resize(n, false);

    const auto t = m_time;
    for (size_t i = 0; i < n; ++i)
    {
        const auto phase = 0.9 * static_cast<double>(i);
        const auto noise = m_still ? 0.0f : (m_random.nextFloat() - 0.5f) * 3.0f;
        // Programme between -30 and -8 dB, the RMS level some 8 dB below it.
        const auto programme =
            -19.0f + 8.0f * Wave(t, 0.23, phase) + 3.0f * Wave(t, 1.7, phase * 1.3) + noise;
        m_peak[i] = juce::jlimit(-30.0f, -8.0f, programme);
        m_rms[i] = juce::jlimit(-40.0f, -12.0f, programme - 8.0f);
        // The hold drops 0.4 dB per call, not per second, until the current peak catches it.
        m_peakHold[i] = m_still ? m_peak[i] + 3.0f : juce::jmax(m_peak[i], m_peakHold[i] - 0.4f);

        // The second channel clips every nine seconds; the core holds it for a while.
        const auto cycle = std::fmod(t, 9.0);
        // Needs at least two channels. The clip overrides the -8 dB ceiling with +3 dB and lifts
        // the hold too, which then sinks from there.
        const auto clipping = i == 1 && cycle < 0.25;
        if (clipping)
            m_peak[i] = m_peakHold[i] = 3.0f;
        m_overloads[i] = clipping;
        m_holds[i] = i == 1 && cycle < 3.0;
    }
}

void MeterPluginSimulator::UpdateNeedleLevels(double seconds)
{
    const auto n = static_cast<size_t>(juce::jlimit(1, 2, m_state.vuPpmValues));
    const auto ppm = m_state.vuPpmMode == 1;
    // A change between mono and stereo starts all needle state afresh, so the arrays share one
    // length. The peak starts at the bottom of the scale in use.
    if (m_vu.size() != n)
    {
        m_vu.assign(n, 0.0f);
        m_vuPeak.assign(n, ppm ? 0.0f : -36.0f);
        m_vuPeakAge.assign(n, 0.0);
        m_vuOverloads.assign(n, false);
        m_vuHolds.assign(n, false);
    }
    // Resets arrive as a changed counter, so one is acted on once, however many ticks see the same
    // count.
    const auto reset = m_state.resetCount != m_lastResetCount;
    m_lastResetCount = m_state.resetCount;

    const auto t = m_time;
    for (size_t i = 0; i < n; ++i)
    {
        const auto phase = 1.1 * static_cast<double>(i);
        // About -8 dB VU swinging by 4, with a transient to +2.5 every eleven seconds; the PPM
        // reads the same programme about mark 4, one mark per 4 dB.
        const auto transient = std::fmod(t + 3.0 * static_cast<double>(i), 11.0) < 0.3;
        const auto vu =
            transient ? 2.5f
                      : -8.0f + 4.0f * Wave(t, 0.31, phase) + (m_still ? 0.0f : 0.5f * Wave(t, 2.3, phase));
        // -8 dB VU lands on mark 4, and the +2.5 transient on 4 + 10.5 / 4 = 6.625, just above the
        // 6.5 overload limit; ordinary programme peaks near 5.1.
        const auto value =
            ppm ? juce::jlimit(0.0f, 7.5f, 4.0f + (vu + 8.0f) / 4.0f) : juce::jlimit(-36.0f, 3.0f, vu);
        m_vu[i] = value;

        const auto over = ppm ? value > 6.5f : value > 2.0f;
        m_vuOverloads[i] = over;
        // An overload stays held until a reset, and survives even that if the needle is over at
        // the same moment.
        m_vuHolds[i] = over || (m_vuHolds[i] && !reset);

        m_vuPeakAge[i] += seconds;
        const auto holdExpired = m_state.vuPpmPeakHold == 1 && m_vuPeakAge[i] >= 2.0;
        // A value equal to the peak also restarts its age, so the two seconds count from the last
        // time the peak was reached. Still mode passes zero seconds, so the hold never expires
        // there.
        if (m_state.vuPpmPeakHold == 0 || reset || holdExpired || value >= m_vuPeak[i])
        {
            m_vuPeak[i] = value;
            m_vuPeakAge[i] = 0.0;
        }
    }
}

void MeterPluginSimulator::RasteriseLissajous(double frameSeconds)
{
    const auto fade = kFadeSeconds[juce::jlimit(0, 6, m_state.fadeTime)];
    // Exponential decay: with a fade of 1 s and a frame of 1/12 s, 92% of each intensity remains.
    // A fade of zero clears the field and avoids the division.
    const auto keep = fade <= 0.0 ? 0.0f : static_cast<float>(std::exp(-frameSeconds / fade));
    for (auto& v : m_field)
        v *= keep;

    // A breathing ellipse: two sines with a slowly turning phase offset and amplitude.
    const auto amplitude = 0.55 + 0.3 * std::sin(m_time * 0.7);
    const auto offset = 0.6 + 0.5 * std::sin(m_time * 0.37);
    constexpr int kPoints = 1400;
    for (int p = 0; p < kPoints; ++p)
    {
        // The samples cover the interval that ends at m_time, so consecutive frames join without
        // gaps as long as m_time has been advanced first.
        const auto t = m_time - frameSeconds * (1.0 - static_cast<double>(p) / kPoints);
        const auto w = t * 97.0;
        const auto left = amplitude * std::sin(w);
        const auto right = amplitude * 0.85 * std::sin(w + offset);
        // Left and right are turned by 45 degrees: equal signals move straight up, opposite ones
        // sideways. Left 0.5 with right 0 gives column 69 and row 69. The two offsets add up to
        // the larger of the two magnitudes, which is why the figure fits a diamond.
        const auto column = kCentre + static_cast<int>(std::lround((right - left) * 0.5 * kCentre));
        const auto row = kCentre - static_cast<int>(std::lround((left + right) * 0.5 * kCentre));
        if (std::abs(column - kCentre) + std::abs(row - kCentre) > kCentre)
            continue;
        auto& cell = m_field[static_cast<size_t>(row * kSize + column)];
        // Three hits on an empty cell saturate it: 0.35, 0.7, then capped at 1.
        cell = juce::jmin(1.0f, cell + 0.35f);
    }

    size_t k = 0;
    for (int row = 0; row < kSize; ++row)
    {
        // Row 0 contributes only column 92 and row 92 all 185 columns; the receiver gets no
        // coordinates, just this order.
        const auto inset = std::abs(row - kCentre);
        for (int column = inset; column <= kSize - 1 - inset; ++column)
            m_lissajous[k++] = m_field[static_cast<size_t>(row * kSize + column)];
    }
}

// Packs a complete set of values as a single chunk at offset 0. The callers give both flag lists
// or neither, and a null list leaves its field empty.
void MeterPluginSimulator::AddBatch(Batches& batches, int dataType, const std::vector<float>& values,
                                    const std::vector<float>* peaks, const std::vector<bool>* overloads,
                                    const std::vector<bool>* holds) const
{
    auto batch = std::make_unique<Vantor::ZelProperties::MeterValuesBatchData>();
    batch->set_metergroup(static_cast<Vantor::ZelProperties::GuiMeterGroup>(m_state.meterGroup));
    batch->set_meterdatatype(dataType);
    for (const auto v : values)
        batch->add_currentmetervalues(v);
    if (peaks != nullptr)
        for (const auto v : *peaks)
            batch->add_peakvalues(v);
    if (overloads != nullptr && holds != nullptr)
    {
        for (const bool v : *overloads)
            batch->add_overloadvalues(v);
        for (const bool v : *holds)
            batch->add_overloadinfholdvalues(v);
    }
    batch->set_haspeaks(peaks != nullptr);
    batch->set_hasoverloads(overloads != nullptr);
    batch->set_maxvaluecount(static_cast<int>(values.size()));
    batch->set_chunksize(static_cast<int>(values.size()));
    batch->set_chunkoffset(0);
    batch->add_slotnumbers(m_state.slot);
    batches.push_back(std::move(batch));
}

void MeterPluginSimulator::AddLissajousChunks(Batches& batches) const
{
    // 17113 values make four chunks of 4096 and a last one of 729. Each carries the full count and
    // its own offset, so the frame can be put together again.
    for (int offset = 0; offset < kLissajousPixels; offset += kLissajousChunk)
    {
        const auto count = juce::jmin(kLissajousChunk, kLissajousPixels - offset);
        auto batch = std::make_unique<Vantor::ZelProperties::MeterValuesBatchData>();
        batch->set_metergroup(static_cast<Vantor::ZelProperties::GuiMeterGroup>(m_state.meterGroup));
        batch->set_meterdatatype(Vantor::ZelProperties::MeterPluginDataType_Lissajous);
        batch->mutable_currentmetervalues()->Reserve(count);
        for (int i = 0; i < count; ++i)
            batch->add_currentmetervalues(m_lissajous[static_cast<size_t>(offset + i)]);
        batch->set_haspeaks(false);
        batch->set_hasoverloads(false);
        batch->set_maxvaluecount(kLissajousPixels);
        batch->set_chunksize(count);
        batch->set_chunkoffset(offset);
        batch->add_slotnumbers(m_state.slot);
        batches.push_back(std::move(batch));
    }
}

void MeterPluginSimulator::Advance(double seconds, Batches& batches)
{
    m_state = m_readState();
    if (!m_still)
        m_time += seconds;
    UpdateLevels();
    UpdateNeedleLevels(m_still ? 0.0 : seconds);

    using namespace Vantor::ZelProperties;
    AddBatch(batches, MeterPluginDataType_BarPeak, m_peak, &m_peakHold, &m_overloads, &m_holds);
    AddBatch(batches, MeterPluginDataType_BarRms, m_rms, nullptr, nullptr, nullptr);
    AddBatch(batches, MeterPluginDataType_TextPeak, m_peak, &m_peakHold, &m_overloads, &m_holds);
    AddBatch(batches, MeterPluginDataType_TextRms, m_rms, &m_rms, nullptr, nullptr);

    const auto wobble = m_still ? 0.0f : (m_random.nextFloat() - 0.5f) * 0.05f;
    AddBatch(batches, MeterPluginDataType_Correlation,
             {juce::jlimit(0.3f, 1.0f, 0.68f + 0.3f * Wave(m_time, 0.13, 0.4) + wobble)}, nullptr, nullptr,
             nullptr);
    AddBatch(batches, MeterPluginDataType_StereoBalance,
             {juce::jlimit(-0.25f, 0.25f, 0.22f * Wave(m_time, 0.09, 2.0) + wobble)}, nullptr, nullptr,
             nullptr);

    AddBatch(batches, MeterPluginDataType_VuPpm, m_vu, &m_vuPeak, &m_vuOverloads, &m_vuHolds);
    AddBatch(batches, MeterPluginDataType_TextVuPpm, m_vu, &m_vuPeak, &m_vuOverloads, &m_vuHolds);

    // Time beyond the frame period is dropped from the timer but still drawn, as the whole elapsed
    // time goes to the rasteriser. Ticks of 0.05 s therefore give a frame every 0.1 s. Still mode
    // resends the same frame at this pace.
    m_sinceLissajous += seconds;
    if (m_sinceLissajous >= 1.0 / kLissajousFramesPerSecond)
    {
        if (!m_still)
            RasteriseLissajous(m_sinceLissajous);
        m_sinceLissajous = 0.0;
        AddLissajousChunks(batches);
    }

    // While loudness is off its simulator is not advanced, so its measurement clock stands still
    // as well.
    if (m_state.loudness)
        m_loudness.Advance(seconds, m_state.loudnessState,
                           [this, &batches](int dataType, const std::vector<float>& values,
                                            const std::vector<bool>* overloads,
                                            const std::vector<bool>* holds)
                           { AddBatch(batches, dataType, values, nullptr, overloads, holds); });
}
} // namespace VantorOrvoCore
