#pragma once

#include "SwappableCommsImageButton.h"

/** A bound image button whose second strip replaces the first while the
    "BoolLedState" of a second switch path is on (the solo button while solo-safe
    is on). */
class VantorStackSwapButton : public VantorOrvo::SecondStripImageButton
{
public:
    /** `commsManager` null means the process-wide one. */
    VantorStackSwapButton(const juce::Image& strip, int frameCount, const VantorOrvoVmPath& path,
                          const juce::Image& secondStrip, const VantorOrvoVmPath& swapPath,
                          bool invertDisplay, float hitAlphaThreshold, float overOpacity = 1.0f,
                          bool vertical = true, const juce::String& name = {},
                          CommsManager* commsManager = nullptr);

    void OnSwapBoolLedStateChanged(const TargetedPayload& payload);
};
