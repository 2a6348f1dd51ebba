#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace VantorOrvoCore
{
/** The stand-in analyser of the meter plug-in: 31 third-octave levels in dB
    with a pink-ish tilt (about -20 - 0.8 dB per band) and a few dB of motion,
    weighted, averaged and peak-held as the plug-in's RTA settings say, and
    the maxima the text readouts show, held until the global reset. */
class RtaSimulator
{
public:
    static constexpr int kNumBands = 31;
    using Levels = std::array<float, kNumBands>;

    /** The plug-in's RTA settings, as enumerators. */
    struct Settings
    {
        int weighting = 0; // none, A, C
        int averaging = 1; // real time, fast, medium, slow, infinite
        int peakHold = 3;  // off, 0.5 s, 1 s, 2 s, 3 s, 10 s, 30 s, infinite
        int resetCount = 0;
    };

    /** The centre frequency of band `index` (0-based), 20 Hz to 20 kHz. */
    static double BandFrequency(int index) noexcept;
    /** The weighting in dB at `frequency` Hz for a weighting enumerator (0 none, 1 A, 2 C). */
    static double WeightingDb(int weighting, double frequency) noexcept;
    /** The averaging time constant in seconds; negative for the running mean. */
    static double AveragingSeconds(int averaging) noexcept;
    /** The peak hold time in seconds; 0 is off, infinity holds for ever. */
    static double PeakHoldSeconds(int peakHold) noexcept;

    /** `still` freezes the input at one moment (for screenshots). */
    explicit RtaSimulator(bool still);

    /** Moves on by `seconds` at time `time` under `settings`. */
    void Advance(double time, double seconds, const Settings& settings);

    const Levels& GetLevels() const noexcept { return m_levels; }
    const Levels& GetPeaks() const noexcept { return m_peaks; }
    const Levels& GetMaxima() const noexcept { return m_maxima; }

private:
    bool m_still;
    bool m_started = false;
    Settings m_settings;
    juce::Random m_random{31};
    double m_meanCount = 0.0;
    Levels m_levels{};
    Levels m_peaks{};
    Levels m_maxima{};
    std::array<double, kNumBands> m_peakAge{};
};
} // namespace VantorOrvoCore
