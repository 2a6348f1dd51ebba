#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <vector>

namespace VantorOrvoCore
{
/** The loudness measurement of the professional meter plug-in: momentary and short-term
    loudness, the loudness range, ten readouts (the true peak with an overload held until a
    reset), the scrollable and the whole history with their start, end and now timestamps, and
    the histogram of short-term levels. The history keeps a point every 100 ms; it and the
    measurement clock stand still while the measurement is paused. */
class MeterPluginLoudnessSimulator
{
public:
    struct State
    {
        int operation = 4;      // a DededIdaLoudnessOperation
        bool play = true;       // false freezes the histories, the integrated value and the histogram
        bool autoScroll = true; // the window follows now; a scroll turns following off
        bool displayRelative = false;
        double target = -23.0;
        juce::int64 scrollMs = 0; // scroll received since the last advance
        int resetCount = 0;       // moves whenever the measurement is to restart
    };

    /** One batch: the meter data type, its values, and optional overload and held-overload flags. */
    using Emit = std::function<void(int dataType, const std::vector<float>& values,
                                    const std::vector<bool>* overloads, const std::vector<bool>* holds)>;

    static constexpr int kWindowValues = 601;
    static constexpr int kWholeValues = 759;
    static constexpr int kTimestampValues = 12;
    static constexpr int kHistogramBins = 120;
    static constexpr double kPointSeconds = 0.1;
    static constexpr double kWindowSeconds = 60.0;
    static constexpr float kSilence = -70.0f;

    /** `still` holds the loudness at one moment (for screenshots). */
    explicit MeterPluginLoudnessSimulator(bool still);

    /** Moves on by `seconds` and emits every loudness batch. */
    void Advance(double seconds, const State& state, const Emit& emit);

    /** Seconds measured since the start (or the last reset). */
    double GetMeasuredSeconds() const noexcept { return m_measured; }

    /** The four timestamp fields {year, day, hour, ms} of `seconds` after the measurement start
        under `operation`. */
    std::array<float, 4> Timestamp(int operation, double seconds) const;

private:
    float ShortTermAt(double t) const;
    float MomentaryAt(double t) const;
    float TruePeakAt(double t) const;
    float HistoryAt(double t) const;
    /** Folds the levels at `t` into the maxima and the held true-peak overload. */
    void TakeMaxima(double t);
    void Restart();
    void BuildWindow(int operation);
    void BuildWhole(int operation);
    void BuildHistogram();
    void AppendTimestamps(std::vector<float>& block, int operation, double start, double end,
                          double now) const;

    bool m_still;
    double m_measured = 0.0;  // the measurement clock
    double m_live = 0.0;      // the programme's own clock, never paused
    double m_windowEnd = 0.0; // seconds since the start
    bool m_following = true;
    bool m_lastAutoScroll = true;
    long m_lastWholeSecond = -1;
    double m_sinceHistogram = 1.0;
    int m_lastResetCount = 0;
    std::array<long, 3> m_lastWindowKey{-1, -1, -1}; // window end and now (in points), operation
    juce::int64 m_wallStartMs = 0; // the wall clock at the measurement start, for clock sync

    std::vector<float> m_history; // one short-term level per 100 ms since the start
    double m_integratedSum = 0.0;
    float m_shortTermMax = kSilence, m_momentaryMax = kSilence, m_truePeakMax = kSilence;
    bool m_truePeakHeld = false;

    std::vector<float> m_window, m_whole, m_histogram;
};
} // namespace VantorOrvoCore
