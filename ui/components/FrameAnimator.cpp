#include "FrameAnimator.h"

#include <cmath>

namespace Vantor
{
FrameAnimator::FrameAnimator(juce::Component& driver, double durationMs)
    : clock([] { return juce::Time::getMillisecondCounterHiRes(); }), m_driver(driver),
      m_durationMs(durationMs)
{
}

FrameAnimator::~FrameAnimator()
{
    StopDriving();
}

void FrameAnimator::Start()
{
    StopDriving();
    m_startMs = clock();
    m_running = true;

    if (onStart)
        onStart();
    if (onStep)
        onStep(0.0);

    if (!m_running)
        return;

    // A component on screen is stepped with its display; one without a window
    // (not yet shown, or painted off screen) still has to reach its end state.
    if (m_driver.getPeer() != nullptr)
        m_vblank = std::make_unique<juce::VBlankAttachment>(&m_driver, [this] { Step(); });
    else
        startTimerHz(60);
}

void FrameAnimator::Stop()
{
    StopDriving();
    m_running = false;
}

void FrameAnimator::Step()
{
    if (!m_running)
        return;

    const auto elapsed = clock() - m_startMs;
    const auto progress = m_durationMs <= 0.0 ? 1.0 : juce::jlimit(0.0, 1.0, elapsed / m_durationMs);

    if (onStep)
        onStep(progress);

    if (progress >= 1.0 && m_running)
    {
        StopDriving();
        m_running = false;
        if (onComplete)
            onComplete();
    }
}

void FrameAnimator::StopDriving()
{
    stopTimer();
    m_vblank.reset();
}

float EaseInOut(float t)
{
    t = juce::jlimit(0.0f, 1.0f, t);
    constexpr double x1 = 0.42, y1 = 0.0, x2 = 0.58, y2 = 1.0;

    const auto bezier = [](double s, double p1, double p2)
    {
        const auto u = 1.0 - s;
        return 3.0 * u * u * s * p1 + 3.0 * u * s * s * p2 + s * s * s;
    };

    // Solve x(s) = t for the curve parameter by bisection: x is monotonic here.
    double lo = 0.0, hi = 1.0, s = t;
    for (int i = 0; i < 40; ++i)
    {
        s = (lo + hi) * 0.5;
        if (bezier(s, x1, x2) < t)
            lo = s;
        else
            hi = s;
    }
    return (float)bezier(s, y1, y2);
}
} // namespace Vantor
