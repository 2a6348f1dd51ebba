#pragma once

#include "ChannelStripSection.h"
#include "StripMeterSet.h"
#include "VantorDigitDisplay.h"

#include <memory>

/** The collapsed meter section of a channel strip: one 28-pixel row with the DAW
    track number in seven-segment digits and a pair of slim horizontal meters or
    one mono meter, showing input or output level by the mixer's output-meter
    switch and the meter configurations; bypass fades the meters into covers. */
class ChannelMeterMinimised : public ChannelStripSection
{
public:
    ChannelMeterMinimised(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~ChannelMeterMinimised() override;

    void SetBypassed(bool bypassed) override;
    void SetMeterSlot(int slot) override;
    void SetPluginType(Kind kind) override;
    void SetupComms(const VantorOrvoVmPath& slotPath) override;
    void ProcessMorePayloads(const TargetedPayload& payload) override;
    void UpdateImages() override;

    VantorDigitDisplay& GetDigits() noexcept { return *m_digits; }
    StripMeterSet& GetMeters() noexcept { return *m_meters; }

    static constexpr int kBypassMs = 600, kUnbypassMs = 150;
    static constexpr float kBypassedAlpha = 0.5f;

private:
    void UpdateBypassedAnimations();
    void PlaceDigits();

    juce::int64 m_bgKey = 0, m_digitsKey = 0;
    juce::int64 m_trackIndexId = 0, m_inputCountId = 0, m_outputCountId = 0, m_showOutputId = 0;
    std::unique_ptr<VantorDigitDisplay> m_digits;
    const void* m_digitData = nullptr;
    std::unique_ptr<StripMeterSet> m_meters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelMeterMinimised)
};
