/*
 * Shows one frame of a film strip at a reduced size, and adds a variant whose visibility and
 * enablement follow the core. Image, frame count and orientation together determine the frame
 * size, which is cached and then used by both paint and AddDrawnStrips, so it has to be recomputed
 * when one of them changes. In the core-bound variant, LED and output validity changes both lead
 * to UpdateVisibility, while input validity only affects enablement.
 */
#include "VantorImageComp.h"

#include "DrawnSizeImages.h"
#include "VantorOrvoCommsManager.h"
#include "VmLeafNames.h"

#include <cstdlib>

VantorImageComp::VantorImageComp(int frameCount) : m_frameCount(frameCount) {}

void VantorImageComp::ComputeFrameSize()
{
    const auto newImage = getImage();
    // No strip, or no frames: empty frames rather than a division by zero.
    if (!newImage.isValid() || m_frameCount < 1)
    {
        m_frameWidth = m_frameHeight = 0;
        return;
    }
    // Frames are stacked along one axis only: a vertical strip of 64 by 320 pixels with 5 frames
    // gives frames of 64 by 64.
    m_frameWidth = m_stripVertical ? newImage.getWidth() : newImage.getWidth() / m_frameCount;
    m_frameHeight = m_stripVertical ? newImage.getHeight() / m_frameCount : newImage.getHeight();
}

void VantorImageComp::SetImage(const juce::Image& newImage)
{
    if (newImage != getImage())
    {
        setImage(newImage);
        repaint();
    }
    // Runs even for an unchanged image, because SwapImageAndReposition may have changed the frame
    // count or orientation.
    ComputeFrameSize();
}

void VantorImageComp::SwapImageAndReposition(const juce::Image& newImage, int frameCount, bool vertical, int,
                                             int x, int y)
{
    setTopLeftPosition(x, y);
    // Count and orientation must be in place before SetImage, which derives the frame size from
    // them.
    m_frameCount = frameCount;
    m_stripVertical = vertical;
    SetImage(newImage);
}

bool VantorImageComp::hitTest(int x, int y)
{
    // A zero width or height turns the rectangle off. The right and bottom edges are exclusive:
    // m_hitX 10 with m_hitWidth 20 accepts x from 10 to 29.
    if (m_hitWidth > 0 && m_hitHeight > 0 &&
        (x < m_hitX || y < m_hitY || x >= m_hitX + m_hitWidth || y >= m_hitY + m_hitHeight))
        return false;
    return juce::Component::hitTest(x, y);
}

void VantorImageComp::AddDrawnStrips(std::vector<Vantor::DrawnSizeImages::Wanted>& wanted,
                                     double deviceScale) const
{
    const auto divisor = juce::jmax(1, m_sizeDivisor);
    // Uses the same area and placement as paint, so the size requested is the size drawn.
    if (getImage().isValid() && m_frameCount >= 1)
        wanted.push_back(Vantor::DrawnSizeImages::InArea(
            getImage(), m_frameCount, m_stripVertical,
            {0.0f, 0.0f, (float)(m_frameWidth / divisor), (float)(m_frameHeight / divisor)},
            juce::RectanglePlacement::stretchToFit, deviceScale));
}

void VantorImageComp::paint(juce::Graphics& g)
{
    const auto newImage = getImage();
    if (!newImage.isValid() || m_frameCount < 1 || m_frameWidth <= 0 || m_frameHeight <= 0)
        return;

    // Drawn from the strip's shared copy at the size it reaches the device, not resampled.
    const auto divisor = juce::jmax(1, m_sizeDivisor);
    // The remainder and abs keep the index between 0 and m_frameCount - 1: with 4 frames, 5 shows
    // frame 1, and so does -1.
    Vantor::DrawnSizeImages::DrawFrame(
        g, newImage, m_frameCount, m_stripVertical, std::abs(m_currentFrame % m_frameCount),
        {0.0f, 0.0f, (float)(m_frameWidth / divisor), (float)(m_frameHeight / divisor)},
        juce::RectanglePlacement::stretchToFit);
}

//==============================================================================
VantorCommsImageComp::VantorCommsImageComp(const juce::Image& newImage, int frameCount,
                                           const VantorOrvoVmPath& path, bool followLedState,
                                           CommsManager* commsManager)
    : VantorImageComp(frameCount), VantorOrvo::WithBoolLedStateComms(
                                       VantorOrvoCommsManagerInstance::Resolve(commsManager), path, true),
      m_followLedState(followLedState)
{
    SetImage(newImage);
    if (!m_followLedState)
        RemoveBasePropertyName(VantorOrvo::LeafNames::BoolLedState);
}

VantorCommsImageComp::~VantorCommsImageComp()
{
    // Done while the object is still whole, so the manager is not left notifying a destroyed
    // widget.
    m_commsManager->UnregisterForNotifications(this);
}

void VantorCommsImageComp::UpdateVisibility()
{
    // A condition that is not followed counts as met, so with both switched off the component
    // stays visible.
    const auto ledOk = m_followLedState ? m_ledState : true;
    const auto validOk = m_followValidity ? IsOutputValid() : true;
    setVisible(ledOk && validOk);
}

void VantorCommsImageComp::InputValidityChangedInternal()
{
    setEnabled(IsInputValid());
}

void VantorCommsImageComp::OutputValidityChangedInternal()
{
    UpdateVisibility();
}

// Ignores the argument and reads m_ledState through UpdateVisibility, so the base must have stored
// the new state before this call.
void VantorCommsImageComp::OnLedStateChanged(bool)
{
    UpdateVisibility();
}
