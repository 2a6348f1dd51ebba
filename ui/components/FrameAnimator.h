#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Vantor
{
/** Runs a progress from 0 to 1 over a fixed duration, stepped once per display
    refresh of the component it is attached to (or at 60 Hz while that component
    has no window yet), for the fades and slides of the interface.

    The clock is replaceable so that tests can step an animation to exact times. */
class FrameAnimator : private juce::Timer
{
public:
    FrameAnimator(juce::Component& driver, double durationMs);
    ~FrameAnimator() override;

    /** Called when a run starts, for every step with the linear progress (0..1),
        and once the progress has reached 1. */
    std::function<void()> onStart;
    std::function<void(double progress)> onStep;
    std::function<void()> onComplete;

    /** Milliseconds of a monotonic clock; the high-resolution counter by default. */
    std::function<double()> clock;

    /** Starts a run from its beginning, abandoning a run in progress. */
    void Start();

    /** Stops a run without completing it. */
    void Stop();

    bool IsRunning() const noexcept { return m_running; }

    /** Advances the run to the clock's current time; completes it when the
        duration has passed. */
    void Step();

    double GetDurationMs() const noexcept { return m_durationMs; }

private:
    void timerCallback() override { Step(); }
    void StopDriving();

    juce::Component& m_driver;
    double m_durationMs;
    double m_startMs = 0.0;
    bool m_running = false;
    std::unique_ptr<juce::VBlankAttachment> m_vblank;
};

/** The ease-in-out curve: the cubic Bezier through (0, 0), (0.42, 0), (0.58, 1), (1, 1). */
float EaseInOut(float t);
} // namespace Vantor
