// Timestamps follow the measurement operation: a time since the start for the pausing and
// continuous operations, the host's timeline (which begins with five seconds of pre-roll) for
// host sync, and the local calendar for clock sync. Every field stays small enough to be exact
// in a float: the ms field never reaches an hour.
#include "MeterPluginLoudnessSimulator.h"

#include "PropertyTypes.pb.h"

#include <algorithm>
#include <cmath>

namespace VantorOrvoCore
{
namespace
{
using namespace Vantor::ZelProperties;

constexpr double kStillSeconds = 95.0;
constexpr double kPreRollSeconds = 5.0;
constexpr float kTruePeakOverload = -1.0f;
constexpr float kRangeLow = -30.5f, kRangeHigh = -19.5f, kRange = kRangeHigh - kRangeLow;

/** The 100 ms point a time falls in (a hair of slack for the sum of many small steps). */
long PointOf(double seconds)
{
    return static_cast<long>(std::floor(seconds / MeterPluginLoudnessSimulator::kPointSeconds + 1.0e-6));
}

float Wave(double t, double rate, double phase = 0.0)
{
    return static_cast<float>(std::sin(t * rate * juce::MathConstants<double>::twoPi + phase));
}

/** Splits a signed duration into {0, days, hours, ms}, each carrying the sign. */
std::array<float, 4> SplitRelative(double seconds)
{
    const auto totalMs = static_cast<juce::int64>(std::llround(seconds * 1000.0));
    const auto days = totalMs / 86400000;
    const auto hours = (totalMs % 86400000) / 3600000;
    const auto ms = totalMs % 3600000;
    return {0.0f, static_cast<float>(days), static_cast<float>(hours), static_cast<float>(ms)};
}
} // namespace

MeterPluginLoudnessSimulator::MeterPluginLoudnessSimulator(bool still)
    : m_still(still), m_wallStartMs(juce::Time::currentTimeMillis())
{
    m_window.reserve(kWindowValues + kTimestampValues);
    m_whole.reserve(kWholeValues + kTimestampValues);
    m_histogram.assign(kHistogramBins, 0.0f);
    if (m_still)
    {
        // A measurement that has run a while, so the window is full, the histogram shaped and
        // every maximum at least the level it has now.
        for (double t = 0.0; t < kStillSeconds; t += kPointSeconds)
        {
            m_history.push_back(HistoryAt(t));
            m_integratedSum += m_history.back();
            TakeMaxima(t);
        }
        m_measured = m_live = kStillSeconds;
        m_windowEnd = m_measured;
        TakeMaxima(m_live);
    }
}

float MeterPluginLoudnessSimulator::ShortTermAt(double t) const
{
    return -23.0f + 2.2f * Wave(t, 0.021) + 0.8f * Wave(t, 0.13, 1.0);
}

float MeterPluginLoudnessSimulator::MomentaryAt(double t) const
{
    return ShortTermAt(t) + 3.0f * Wave(t, 0.7, 0.3) + (m_still ? 0.0f : 0.6f * Wave(t, 3.1));
}

float MeterPluginLoudnessSimulator::TruePeakAt(double t) const
{
    // Over -1 dBTP for a moment every 37 seconds.
    return std::fmod(t, 37.0) < 0.2 ? -0.4f : MomentaryAt(t) + 9.0f;
}

void MeterPluginLoudnessSimulator::TakeMaxima(double t)
{
    m_shortTermMax = juce::jmax(m_shortTermMax, ShortTermAt(t));
    m_momentaryMax = juce::jmax(m_momentaryMax, MomentaryAt(t));
    const auto truePeak = TruePeakAt(t);
    m_truePeakMax = juce::jmax(m_truePeakMax, truePeak);
    m_truePeakHeld = m_truePeakHeld || truePeak > kTruePeakOverload;
}

float MeterPluginLoudnessSimulator::HistoryAt(double t) const
{
    // About -23 give or take 5: slow programme swells with livelier passages on top.
    return -23.0f + 3.5f * Wave(t, 0.017) + 1.5f * Wave(t, 0.23, 0.5);
}

std::array<float, 4> MeterPluginLoudnessSimulator::Timestamp(int operation, double seconds) const
{
    switch (operation)
    {
    case DededIdaLoudnessOperation_HostTimelineSync:
        return SplitRelative(seconds - kPreRollSeconds);
    case DededIdaLoudnessOperation_SystemClockSync:
    {
        const juce::Time time(m_wallStartMs + static_cast<juce::int64>(std::llround(seconds * 1000.0)));
        const auto ms = time.getMinutes() * 60000 + time.getSeconds() * 1000 + time.getMilliseconds();
        return {static_cast<float>(time.getYear()), static_cast<float>(time.getDayOfYear() + 1),
                static_cast<float>(time.getHours()), static_cast<float>(ms)};
    }
    default:
        return SplitRelative(seconds);
    }
}

void MeterPluginLoudnessSimulator::AppendTimestamps(std::vector<float>& block, int operation, double start,
                                                    double end, double now) const
{
    for (const auto seconds : {start, end, now})
    {
        const auto stamp = Timestamp(operation, seconds);
        block.insert(block.end(), stamp.begin(), stamp.end());
    }
}

void MeterPluginLoudnessSimulator::Restart()
{
    m_measured = 0.0;
    m_windowEnd = 0.0;
    m_history.clear();
    m_integratedSum = 0.0;
    m_shortTermMax = m_momentaryMax = m_truePeakMax = kSilence;
    m_truePeakHeld = false;
    m_histogram.assign(kHistogramBins, 0.0f);
    m_wallStartMs = juce::Time::currentTimeMillis();
    m_lastWindowKey = {-1, -1, -1};
    m_lastWholeSecond = -1;
    m_sinceHistogram = 1.0;
}

void MeterPluginLoudnessSimulator::BuildWindow(int operation)
{
    m_window.clear();
    // The window and now move in whole points, so every send within a point repeats the block.
    const auto end = static_cast<double>(PointOf(m_windowEnd)) * kPointSeconds;
    const auto now = static_cast<double>(PointOf(m_measured)) * kPointSeconds;
    // A measurement that has not begun has no window yet (span 0); once it runs the window is
    // a full minute, silent before the start.
    const auto start = m_history.empty() ? 0.0 : end - kWindowSeconds;
    for (int j = 0; j < kWindowValues; ++j)
    {
        const auto point = std::lround(start / kPointSeconds) + j;
        const bool recorded = point >= 0 && point < static_cast<long>(m_history.size());
        m_window.push_back(recorded ? m_history[static_cast<size_t>(point)] : kSilence);
    }
    AppendTimestamps(m_window, operation, start, end, now);
}

void MeterPluginLoudnessSimulator::BuildWhole(int operation)
{
    m_whole.clear();
    const auto points = m_history.size();
    for (int i = 0; i < kWholeValues; ++i)
    {
        if (points == 0)
        {
            m_whole.push_back(kSilence);
            continue;
        }
        const auto index = static_cast<size_t>(static_cast<double>(i) * static_cast<double>(points - 1) /
                                               static_cast<double>(kWholeValues - 1));
        m_whole.push_back(m_history[index]);
    }
    const auto now = static_cast<double>(PointOf(m_measured)) * kPointSeconds;
    AppendTimestamps(m_whole, operation, 0.0, now, now);
}

void MeterPluginLoudnessSimulator::BuildHistogram()
{
    std::vector<int> counts(kHistogramBins, 0);
    for (const auto level : m_history)
    {
        // Bin i holds the levels of the unit around -69.5 + i.
        const auto bin = static_cast<int>(std::floor(level + 70.0f));
        if (bin >= 0 && bin < kHistogramBins)
            ++counts[static_cast<size_t>(bin)];
    }
    const auto most = *std::max_element(counts.begin(), counts.end());
    for (int i = 0; i < kHistogramBins; ++i)
        m_histogram[static_cast<size_t>(i)] =
            most > 0 ? static_cast<float>(counts[static_cast<size_t>(i)]) / static_cast<float>(most) : 0.0f;
}

void MeterPluginLoudnessSimulator::Advance(double seconds, const State& state, const Emit& emit)
{
    if (state.resetCount != m_lastResetCount)
    {
        m_lastResetCount = state.resetCount;
        Restart();
    }

    const auto step = m_still ? 0.0 : seconds;
    m_live += step;
    const bool running = state.play && !m_still;
    if (running)
    {
        m_measured += step;
        while (static_cast<double>(m_history.size()) * kPointSeconds <= m_measured)
        {
            const auto t = static_cast<double>(m_history.size()) * kPointSeconds;
            m_history.push_back(HistoryAt(t));
            m_integratedSum += m_history.back();
        }
    }

    // Following now, or a window the user scrolled: it stays within the measurement.
    if (state.autoScroll && !m_lastAutoScroll)
        m_following = true;
    m_lastAutoScroll = state.autoScroll;
    if (state.scrollMs != 0)
    {
        m_following = false;
        m_windowEnd += static_cast<double>(state.scrollMs) / 1000.0;
    }
    if (m_following)
        m_windowEnd = m_measured;
    m_windowEnd = juce::jlimit(juce::jmin(kWindowSeconds, m_measured), m_measured, m_windowEnd);

    // Live values, moving even while the measurement is paused.
    const auto shortTerm = ShortTermAt(m_live);
    const auto momentary = MomentaryAt(m_live);
    const auto truePeak = TruePeakAt(m_live);
    if (running)
        TakeMaxima(m_live);
    const auto integrated = m_history.empty()
                                ? kSilence
                                : static_cast<float>(m_integratedSum / static_cast<double>(m_history.size()));
    const auto range = m_measured >= 3.0 ? kRange : 0.0f;

    const auto shown = [&state](float level)
    { return state.displayRelative ? level - static_cast<float>(state.target) : level; };
    const std::vector<bool> off{false};
    emit(MeterPluginDataType_Loud_Momentary, {shown(momentary)}, nullptr, nullptr);
    emit(MeterPluginDataType_Loud_ShortTerm, {shown(shortTerm)}, nullptr, nullptr);
    emit(MeterPluginDataType_Loud_RangeLow, {shown(kRangeLow + 0.3f * Wave(m_live, 0.05))}, nullptr, nullptr);
    emit(MeterPluginDataType_Loud_RangeHigh, {shown(kRangeHigh + 0.3f * Wave(m_live, 0.04))}, nullptr,
         nullptr);

    const float readouts[10] = {integrated,
                                range,
                                m_shortTermMax,
                                m_truePeakMax,
                                momentary,
                                shortTerm,
                                m_momentaryMax,
                                m_history.empty() ? kSilence : integrated - 1.2f,
                                m_history.empty() ? 0.0f : m_truePeakMax - integrated,
                                kSilence};
    for (int k = 0; k < 10; ++k)
    {
        const bool isTruePeak = k == 3;
        const std::vector<bool> over{isTruePeak && truePeak > kTruePeakOverload};
        const std::vector<bool> held{isTruePeak && m_truePeakHeld};
        emit(MeterPluginDataType_Loud_Readout1 + k, {readouts[k]}, &over, &held);
    }

    // The window changes every 100 ms (most sends repeat it); the whole history once a second.
    const std::array<long, 3> windowKey{PointOf(m_windowEnd), PointOf(m_measured), state.operation};
    const bool newOperation = state.operation != m_lastWindowKey[2];
    if (windowKey != m_lastWindowKey)
    {
        m_lastWindowKey = windowKey;
        BuildWindow(state.operation);
    }
    emit(MeterPluginDataType_Loud_ScrollableHistory, m_window, nullptr, nullptr);

    const auto second = static_cast<long>(std::floor(m_measured + 1.0e-6));
    if (second != m_lastWholeSecond || m_whole.empty() || newOperation)
    {
        m_lastWholeSecond = second;
        BuildWhole(state.operation);
    }
    emit(MeterPluginDataType_Loud_CompleteHistory, m_whole, nullptr, nullptr);

    m_sinceHistogram += seconds;
    if ((running || m_still) && m_sinceHistogram >= 1.0)
    {
        m_sinceHistogram = 0.0;
        BuildHistogram();
    }
    emit(MeterPluginDataType_Loud_Histogram, m_histogram, nullptr, nullptr);
}
} // namespace VantorOrvoCore
