/*
 * Produces a moving 31-band spectrum from sine functions and random noise, then applies weighting,
 * averaging, peak hold and maxima to it. Advance does all the work for one time step, and the
 * static functions translate the setting numbers into decibels and seconds for it. Levels, peaks,
 * maxima and peak ages persist between calls, so each step builds on the one before.
 */
#include "RtaSimulator.h"

#include <cmath>
#include <limits>

namespace VantorOrvoCore
{
namespace
{
constexpr double kFloor = -120.0;

double Square(double x)
{
    return x * x;
}
} // namespace

// Band 0 comes out at 1000 * 2^(-17/3), about 19.7 Hz, and band 30 at about 20.2 kHz.
double RtaSimulator::BandFrequency(int index) noexcept
{
    // Third-octave steps up from 20 Hz: band 17 (0-based) is 1 kHz.
    return 1000.0 * std::pow(2.0, static_cast<double>(index - 17) / 3.0);
}

double RtaSimulator::WeightingDb(int weighting, double f) noexcept
{
    const auto f2 = f * f;
    if (weighting == 1)
    {
        const auto ra = Square(12194.0) * f2 * f2 /
                        ((f2 + Square(20.6)) * std::sqrt((f2 + Square(107.7)) * (f2 + Square(737.9))) *
                         (f2 + Square(12194.0)));
        // The 2.0 dB, like the 0.06 dB of the C curve below, brings the curve to about 0 dB at 1
        // kHz.
        return 20.0 * std::log10(ra) + 2.0;
    }
    if (weighting == 2)
    {
        const auto rc = Square(12194.0) * f2 / ((f2 + Square(20.6)) * (f2 + Square(12194.0)));
        return 20.0 * std::log10(rc) + 0.06;
    }
    return 0.0;
}

double RtaSimulator::AveragingSeconds(int averaging) noexcept
{
    const double seconds[] = {0.0, 0.125, 0.5, 1.0};
    // A number outside the table also gives -1, so it selects the running mean.
    return averaging >= 0 && averaging < 4 ? seconds[averaging] : -1.0;
}

double RtaSimulator::PeakHoldSeconds(int peakHold) noexcept
{
    const double seconds[] = {0.0, 0.5, 1.0, 2.0, 3.0, 10.0, 30.0};
    return peakHold >= 0 && peakHold < 7 ? seconds[peakHold] : std::numeric_limits<double>::infinity();
}

RtaSimulator::RtaSimulator(bool still) : m_still(still)
{
    m_levels.fill(static_cast<float>(kFloor));
    m_peaks = m_maxima = m_levels;
}

void RtaSimulator::Advance(double time, double seconds, const Settings& settings)
{
    const auto averagingChanged = settings.averaging != m_settings.averaging;
    const auto reset = settings.resetCount != m_settings.resetCount;
    m_settings = settings;

    const auto tau = AveragingSeconds(settings.averaging);
    const auto runningMean = tau < 0.0;
    // The count restarts at 1, so the first step of a new mean takes the input whole and forgets
    // the old level. With a count of 2, a level of -20 and an input of -26 give -23.
    if (averagingChanged || !runningMean)
        m_meanCount = 0.0;
    m_meanCount += 1.0;
    const auto hold = PeakHoldSeconds(settings.peakHold);

    for (int i = 0; i < kNumBands; ++i)
    {
        const auto index = static_cast<size_t>(i);
        const auto phase = 0.7 * i;
        const auto motion = 3.0 * std::sin(time * 0.9 + phase) * std::cos(time * 0.31 + 0.5 * phase);
        const auto noise = m_still ? 0.0 : (m_random.nextDouble() - 0.5) * 1.5;
        const auto input = -20.0 - 0.8 * i + juce::jlimit(-3.0, 3.0, motion + noise) +
                           WeightingDb(settings.weighting, BandFrequency(i));

        auto level = input;
        if (m_started && !m_still)
        {
            const auto previous = static_cast<double>(m_levels[index]);
            if (runningMean)
                level = previous + (input - previous) / m_meanCount;
            else if (tau > 0.0)
                level = previous + (input - previous) * (1.0 - std::exp(-seconds / tau));
        }
        level = juce::jmax(kFloor, level);
        m_levels[index] = static_cast<float>(level);

        // Peaks: equal to the level without hold, else held until their time runs out.
        m_peakAge[index] += seconds;
        auto& peak = m_peaks[index];
        // Reaching the peak again restarts its hold time. An infinite hold never meets the age
        // test, so only a reset or a higher level moves that peak.
        if (hold <= 0.0 || reset || !m_started || m_peakAge[index] >= hold || m_levels[index] >= peak)
        {
            peak = m_levels[index];
            m_peakAge[index] = 0.0;
        }

        auto& maximum = m_maxima[index];
        if (reset || !m_started || m_levels[index] > maximum)
            maximum = m_levels[index];
    }
    m_started = true;
}
} // namespace VantorOrvoCore
