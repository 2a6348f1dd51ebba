#pragma once

#include "MeterPluginLoudnessSimulator.h"
#include "RtaSimulator.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

namespace Vantor::ZelProperties
{
class MeterValuesBatchData;
}

namespace VantorOrvoCore
{
/** The live meters of the selected meter plug-in: programme-like peak and RMS
    levels per channel (with a held overload on the second channel every few
    seconds), the text readouts that follow them, balance and correlation, the
    VU/PPM levels, and a Lissajous figure rasterised from simulated left and
    right signals (a breathing ellipse that decays by the fade time), sent 12
    times a second in chunks because a frame exceeds a datagram; and the 31
    analyser bands with their peaks and held maxima. */
class MeterPluginSimulator
{
public:
    /** What the studio says about the plug-in, read on every tick. */
    struct State
    {
        int meterGroup = 5;
        int slot = 3;
        int channelCount = 2;
        int fadeTime = 3;      // a MeterPluginLissajousFadeTime
        int vuPpmMode = 0;     // a MeterPluginAnalogueMetersMode: 0 VU, 1 PPM
        int vuPpmPeakHold = 1; // a MeterPluginAnalogueMetersPeakHold: off, 2 s, for ever
        int vuPpmValues = 2;   // 1 mono, 2 stereo
        int resetCount = 0;    // moves whenever held peaks and overloads are to be cleared
        bool loudness = false; // the professional meter plug-in's loudness measurement runs
        MeterPluginLoudnessSimulator::State loudnessState;
        int rtaWeighting = 0; // a MeterPluginRtaWeighting
        int rtaAveraging = 1; // a MeterPluginRtaAveraging
        int rtaPeakHold = 3;  // a MeterPluginRtaPeakHold
    };

    static constexpr int kLissajousPixels = 17113;
    static constexpr int kLissajousChunk = 4096;
    static constexpr double kLissajousFramesPerSecond = 12.0;

    using Batches = std::vector<std::unique_ptr<Vantor::ZelProperties::MeterValuesBatchData>>;

    /** `still` freezes the meters at one moment (for screenshots). */
    MeterPluginSimulator(std::function<State()> readState, bool still);
    ~MeterPluginSimulator();

    /** Moves on by `seconds` and adds the batches to send now. */
    void Advance(double seconds, Batches& batches);

    /** The group the batches go to, as of the last advance. */
    int GetMeterGroup() const noexcept { return m_state.meterGroup; }

    /** The Lissajous frame last rasterised: one intensity per diamond pixel. */
    const std::vector<float>& GetLissajousFrame() const noexcept { return m_lissajous; }

    const MeterPluginLoudnessSimulator& GetLoudness() const noexcept { return m_loudness; }

private:
    void UpdateLevels();
    void UpdateNeedleLevels(double seconds);
    void RasteriseLissajous(double frameSeconds);
    void AddBatch(Batches& batches, int dataType, const std::vector<float>& values,
                  const std::vector<float>* peaks, const std::vector<bool>* overloads,
                  const std::vector<bool>* holds) const;
    void AddLissajousChunks(Batches& batches) const;

    std::function<State()> m_readState;
    bool m_still;
    State m_state;
    double m_time = 0.0;
    double m_sinceLissajous = 0.0;
    juce::Random m_random{7};
    std::vector<float> m_peak, m_peakHold, m_rms, m_vu, m_vuPeak;
    std::vector<bool> m_overloads, m_holds;
    std::vector<double> m_vuPeakAge;
    std::vector<bool> m_vuOverloads, m_vuHolds;
    int m_lastResetCount = 0;
    std::vector<float> m_field;     // 185 x 185 accumulated intensities
    std::vector<float> m_lissajous; // the diamond's pixels in order
    MeterPluginLoudnessSimulator m_loudness;
    RtaSimulator m_rta;
};
} // namespace VantorOrvoCore
