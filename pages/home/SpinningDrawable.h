#pragma once

#include "HighResolutionClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The turning activity indicator of the home page: a ring with a bright
    quarter that turns clockwise one and a half times a second while shown,
    its phase given by the clock so that it turns smoothly at any frame rate. */
class SpinningDrawable : public juce::Component
{
public:
    static constexpr double kRevolutionsPerSecond = 1.5;

    /** The clock must outlive the spinner. */
    explicit SpinningDrawable(Vantor::HighResolutionClock& clock = Vantor::HighResolutionClock::System());
    ~SpinningDrawable() override;

    /** Follows the display's refreshes only while visible. */
    void visibilityChanged() override;
    void resized() override;

    /** Turns the indicator to its phase at `seconds` and scales it to fill the spinner. */
    void UpdateForTime(double seconds);

    /** The angle (radians, clockwise) of the indicator at `seconds`. */
    static double AngleAt(double seconds);

    bool FollowsRefreshes() const noexcept { return m_refreshAttachment != nullptr; }
    juce::Drawable* GetDrawable() const noexcept { return m_drawable.get(); }

private:
    Vantor::HighResolutionClock& m_clock;
    std::unique_ptr<juce::Drawable> m_drawable;
    std::unique_ptr<juce::VBlankAttachment> m_refreshAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SpinningDrawable)
};
