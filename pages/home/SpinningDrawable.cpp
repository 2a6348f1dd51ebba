/*
 * Draws a spinner whose angle is computed from the clock rather than counted per frame, so a
 * dropped frame causes no drift. While visible, a display-refresh attachment calls
 * UpdateForTime(); hiding the component drops the attachment.
 */
#include "SpinningDrawable.h"

#include <BinaryData.h>

SpinningDrawable::SpinningDrawable(Vantor::HighResolutionClock& clock)
    : m_clock(clock),
      m_drawable(juce::Drawable::createFromImageData(BinaryData::spinner_svg, BinaryData::spinner_svgSize))
{
    if (m_drawable != nullptr)
        addAndMakeVisible(*m_drawable);
    setInterceptsMouseClicks(false, false);
}

SpinningDrawable::~SpinningDrawable() = default;

// Keeps just the fraction of a turn, so the angle stays within one turn however long the clock has
// run: 2.5 seconds is 3.75 turns, which gives 0.75 of a turn, or 270 degrees.
double SpinningDrawable::AngleAt(double seconds)
{
    const auto turns = seconds * kRevolutionsPerSecond;
    return (turns - std::floor(turns)) * juce::MathConstants<double>::twoPi;
}

void SpinningDrawable::visibilityChanged()
{
    if (isVisible())
    {
        if (m_refreshAttachment == nullptr)
            m_refreshAttachment = std::make_unique<juce::VBlankAttachment>(
                this, [this] { UpdateForTime(m_clock.GetSeconds()); });
        UpdateForTime(m_clock.GetSeconds());
    }
    else
        m_refreshAttachment.reset();
}

void SpinningDrawable::resized()
{
    UpdateForTime(m_clock.GetSeconds());
}

void SpinningDrawable::UpdateForTime(double seconds)
{
    if (m_drawable == nullptr)
        return;
    const auto bounds = m_drawable->getDrawableBounds();
    if (bounds.isEmpty())
        return;

    const auto centre = bounds.getCentre();
    // Rotates about the drawing's own centre first and scales afterwards; empty bounds have
    // returned above, as the scale divides by them.
    m_drawable->setTransform(
        juce::AffineTransform::rotation(static_cast<float>(AngleAt(seconds)), centre.x, centre.y)
            .scaled(static_cast<float>(getWidth()) / bounds.getWidth(),
                    static_cast<float>(getHeight()) / bounds.getHeight()));
}
