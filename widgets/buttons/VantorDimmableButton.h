#pragma once

#include "SwappableCommsImageButton.h"

/** The cut button of a channel strip: its state is the LED status "Status" (off,
    on or dim) instead of "BoolLedState"; dim shows the dimmed strip. */
class VantorDimmableButton : public VantorOrvo::SecondStripImageButton
{
public:
    /** `commsManager` null means the process-wide one. */
    VantorDimmableButton(const juce::Image& strip, int frameCount, const VantorOrvoVmPath& path,
                         const juce::Image& dimmedStrip, CommsManager* commsManager = nullptr);

    void OnLedStateChanged(bool) override {}
    void OnLedStatusChanged(const TargetedPayload& payload);
};
