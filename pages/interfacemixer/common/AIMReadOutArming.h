#pragma once

#include "VantorOrvoLabel.h"

#include <juce_events/juce_events.h>

/** Switches a fader read-out's auto-hide on a moment after its strip first shows,
    so that the values the core sends while the page builds never flash up. The
    strip owns it: a strip that goes before the moment leaves no call pending. */
class AIMReadOutArming : private juce::Timer
{
public:
    AIMReadOutArming(VantorOrvoLabel& readOut, int hideDelayMs)
        : m_readOut(&readOut), m_hideDelayMs(hideDelayMs)
    {
    }
    ~AIMReadOutArming() override { stopTimer(); }

    /** Arms the read-out `delayMs` from the first call; later calls change nothing. */
    void Start(int delayMs)
    {
        if (!m_started)
            startTimer(delayMs);
        m_started = true;
    }

private:
    void timerCallback() override
    {
        stopTimer();
        if (m_readOut == nullptr)
            return;
        m_readOut->m_hideDelayMs = m_hideDelayMs;
        m_readOut->m_hideAfterDelay = true;
    }

    juce::Component::SafePointer<VantorOrvoLabel> m_readOut;
    int m_hideDelayMs;
    bool m_started = false;

    JUCE_DECLARE_NON_COPYABLE(AIMReadOutArming)
};
