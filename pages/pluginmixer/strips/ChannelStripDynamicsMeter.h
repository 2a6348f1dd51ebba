#pragma once

#include "ImageMeter.h"

#include <array>

/** The gain-reduction meter of a strip's compressor or gate: a film-strip meter
    whose frames follow the ear rather than the decibels, with breakpoints at 0,
    -3, -6, -10, -14 and -20 dB tied to frames the owner chooses. */
class ChannelStripDynamicsMeter : public Vantor::ImageMeter
{
public:
    /** f1..f5 are the frames shown at -3, -6, -10, -14 and -20 dB (0 dB shows frame 0). */
    ChannelStripDynamicsMeter(Vantor::ZelProperties::GuiMeterGroup group, int meterDataType, int slot,
                              const juce::Image& strip, int frameCount, int imageScale, int f1, int f2,
                              int f3, int f4, int f5, bool vertical, CommsManager* commsManager);
    ~ChannelStripDynamicsMeter() override;

    /** The frame of a gain change in dB (0 or negative); NaN shows frame 0. */
    int GetFrameIndex(float value) override;

    /** The mapping itself, for any breakpoints. */
    static int FrameFor(float value, const std::array<float, 6>& breakpoints) noexcept;

private:
    const std::array<float, 6> m_breakpoints;
};
