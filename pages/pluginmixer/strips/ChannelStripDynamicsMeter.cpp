/*
 * Turns a gain change in dB into a film-strip frame by straight-line interpolation between six
 * breakpoints, and leaves the rest of the metering to the base class. The constructor puts frame 0
 * ahead of the caller's five frames, and GetFrameIndex hands the resulting array to the stateless
 * FrameFor.
 */
#include "ChannelStripDynamicsMeter.h"

#include <cmath>

ChannelStripDynamicsMeter::ChannelStripDynamicsMeter(Vantor::ZelProperties::GuiMeterGroup group,
                                                     int meterDataType, int slot, const juce::Image& strip,
                                                     int frameCount, int imageScale, int f1, int f2, int f3,
                                                     int f4, int f5, bool vertical,
                                                     CommsManager* commsManager)
    : Vantor::ImageMeter(group, meterDataType, slot, strip, frameCount, imageScale, false, vertical, -1, {},
                         commsManager),
      m_breakpoints{0.0f, (float)f1, (float)f2, (float)f3, (float)f4, (float)f5}
{
}

ChannelStripDynamicsMeter::~ChannelStripDynamicsMeter() = default;

int ChannelStripDynamicsMeter::GetFrameIndex(float value)
{
    return FrameFor(value, m_breakpoints);
}

int ChannelStripDynamicsMeter::FrameFor(float x, const std::array<float, 6>& f) noexcept
{
    // NaN fails every comparison below and would otherwise end in the last branch, showing full
    // reduction.
    if (std::isnan(x))
        return 0;

    float v;
    // Each branch scales the distance past its upper breakpoint to 0..1. With f[2] = 10 and f[3] =
    // 16, an x of -8 gives 10 + 6 * (2 * 0.25) = 13.
    if (x >= 0.0f)
        v = f[0];
    else if (x > -3.0f)
        v = f[0] + (f[1] - f[0]) * (x / -3.0f);
    else if (x > -6.0f)
        v = f[1] + (f[2] - f[1]) * ((-3.0f - x) / 3.0f);
    else if (x > -10.0f)
        v = f[2] + (f[3] - f[2]) * ((-6.0f - x) * 0.25f);
    else if (x > -14.0f)
        v = f[3] + (f[4] - f[3]) * ((-10.0f - x) * 0.25f);
    else if (x > -20.0f)
        v = f[4] + (f[5] - f[4]) * ((-14.0f - x) / 6.0f);
    else
        v = f[5]; // -inf lands here too

    // A value a rounding error below a whole frame (a breakpoint) counts as that frame.
    return (int)std::floor(v + 0.00001f);
}
