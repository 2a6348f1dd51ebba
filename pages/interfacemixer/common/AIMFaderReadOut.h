#pragma once

#include "VantorOrvoLabel.h"

#include <juce_events/juce_events.h>

#include <functional>

/** A fader's read-out on a mixer strip: the label that stands in for the strip's name
    for a moment after each new fader value. It starts following the values only once
    its strip has shown for a moment and the fader's first value has come, so neither
    the values the core sends while the page builds nor a first value that arrives late
    under load ever flash up. */
class AIMFaderReadOut : public VantorOrvoLabel
{
public:
    /** Shows the fader's display string and unit below `faderPath` and takes up to five
        characters of a level ("-6", "OFF"); once following, each new value shows for
        `shownMs`. */
    AIMFaderReadOut(CommsManager& commsManager, const VantorOrvoVmPath& faderPath, int shownMs);
    ~AIMFaderReadOut() override;

    /** Starts following the values `delayMs` from the first call, or at the fader's
        first value if that comes later; later calls change nothing. */
    void StartFollowing(int delayMs);
    bool IsFollowing() const noexcept { return m_hideAfterDelay; }

    void OnTextValueChanged(const TargetedPayload& payload) override;

private:
    struct Delay : juce::Timer
    {
        std::function<void()> onElapsed;
        void timerCallback() override
        {
            stopTimer();
            onElapsed();
        }
    };

    void FollowWhenReady();

    Delay m_delay;
    int m_shownMs;
    bool m_started = false;
    bool m_delayOver = false;
    bool m_valueCame = false;

    JUCE_DECLARE_NON_COPYABLE(AIMFaderReadOut)
};
