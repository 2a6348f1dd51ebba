/*
 * Draws a fader as a single knob cap and decides which presses may move it. paint() turns the
 * slider's value into the cap's height and moves m_capHitArea along with it; mouseDown() tests the
 * press against that area and mouseDrag() obeys the outcome until mouseUp(). Separately,
 * m_hitTestArea decides which points belong to the fader at all.
 */
#include "VantorFader.h"

#include "DrawnSizeImages.h"

VantorFader::VantorFader(CommsManager* commsManager, const VantorOrvoVmPath& basePath,
                         juce::Slider::SliderStyle style, bool resetToZeroEnabled)
    : VantorSlider(commsManager, basePath, style, {}, true, resetToZeroEnabled)
{
    setRepaintsOnMouseActivity(false);
    // Replaces the base's stepless range; a step of 0.001 goes out as 0.01 once the base has
    // multiplied by ten.
    setRange(0.0, 1.0, 0.001);
    setValue(0.0, juce::dontSendNotification);
    setSliderSnapsToMousePosition(false);
    setColour(juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
}

VantorFader::~VantorFader() = default;

void VantorFader::SetKnobCapImage(const juce::Image& image)
{
    m_knobCapImage = image;
    m_knobCapImageWidth = image.isValid() ? image.getWidth() : 0;
    m_knobCapImageHeight = image.isValid() ? image.getHeight() : 0;
    // Whole-number halves: an image of 54 by 128 is drawn at 27 by 64.
    m_knobCapDrawWidth = m_knobCapImageWidth / 2;
    m_knobCapDrawHeight = m_knobCapImageHeight / 2;

    if (m_knobCapImageHeight >= 2 && getWidth() > 0 && getHeight() > 0)
        UpdateHitTestArea();
    repaint();
}

// While y lies within the fader, the y terms cancel, leaving getHeight() less the drawn cap height
// plus the hit area's height. With y 7, both heights 64 and a fader 300 high, the area starts at 7
// and is 300 high.
void VantorFader::UpdateHitTestArea()
{
    const auto y = m_capHitArea.getY();
    const auto height =
        juce::jmax(0, y - m_knobCapDrawHeight + m_capHitArea.getHeight() + juce::jmax(0, getHeight() - y));
    m_hitTestArea = {0, y, getWidth(), height};
}

void VantorFader::mouseDown(const juce::MouseEvent& e)
{
    // An empty cap area lets a drag start anywhere. The base gets the press either way, so touch
    // and reset commands also work beside the cap.
    if (e.eventComponent == this)
        m_dragStartedOnCap = m_capHitArea.isEmpty() || m_capHitArea.contains(e.getPosition());
    VantorSlider::mouseDown(e);
}

void VantorFader::mouseDrag(const juce::MouseEvent& e)
{
    if (!m_dragStartedOnCap)
        return;
    VantorSlider::mouseDrag(e);
}

void VantorFader::mouseUp(const juce::MouseEvent& e)
{
    m_dragStartedOnCap = false;
    VantorSlider::mouseUp(e);
}

// The callback runs for a disabled fader too; the slider's own double-click handling does not.
void VantorFader::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (m_onDoubleClick)
        m_onDoubleClick();
    if (isEnabled())
        juce::Slider::mouseDoubleClick(e);
}

bool VantorFader::hitTest(int x, int y)
{
    // An empty area, as before the first layout, sets no limit.
    if (!m_hitTestArea.isEmpty() && !m_hitTestArea.contains(x, y))
        return false;
    return juce::Component::hitTest(x, y);
}

void VantorFader::paint(juce::Graphics& g)
{
    if (!m_knobCapImage.isValid())
        return;

    const auto range = getRange();
    const auto span = range.getLength();
    const auto proportion = span > 0.0 ? (getValue() - range.getStart()) / span : 0.0;
    // The top position is 1: with height 300 and a cap of 64, value 1 gives y 0, 0.5 gives 118 and
    // 0 gives 236. A range without length puts the cap at the bottom.
    const auto y = juce::roundToIntAccurate((1.0 - proportion) * (double)(getHeight() - m_knobCapDrawHeight));

    // The cap is stored at a multiple of its drawn size: drawn from the shared copy at the size it
    // reaches the device, at either zoom of the page, rather than resampled on every paint.
    Vantor::DrawnSizeImages::DrawFrame(
        g, m_knobCapImage, 1, true, 0,
        juce::Rectangle<int>(0, y, m_knobCapDrawWidth, m_knobCapDrawHeight).toFloat(),
        juce::RectanglePlacement::stretchToFit);
    m_capHitArea.setY(y);
}

// Repeats the image, frame count, size and placement that paint() passes; change them together.
void VantorFader::AddDrawnStrips(std::vector<Vantor::DrawnSizeImages::Wanted>& wanted,
                                 double deviceScale) const
{
    // The cap's height on the track does not change its drawn size.
    if (m_knobCapImage.isValid())
        wanted.push_back(Vantor::DrawnSizeImages::InArea(
            m_knobCapImage, 1, true,
            juce::Rectangle<int>(0, 0, m_knobCapDrawWidth, m_knobCapDrawHeight).toFloat(),
            juce::RectanglePlacement::stretchToFit, deviceScale));
}

void VantorFader::resized()
{
    juce::Slider::resized();
    if (m_knobCapDrawHeight > 0 && getWidth() > 0 && getHeight() > 0)
        UpdateHitTestArea();
}
