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
    ComputeFrameSize();
}

void VantorImageComp::SwapImageAndReposition(const juce::Image& newImage, int frameCount, bool vertical, int,
                                             int x, int y)
{
    setTopLeftPosition(x, y);
    m_frameCount = frameCount;
    m_stripVertical = vertical;
    SetImage(newImage);
}

bool VantorImageComp::hitTest(int x, int y)
{
    if (m_hitWidth > 0 && m_hitHeight > 0 &&
        (x < m_hitX || y < m_hitY || x >= m_hitX + m_hitWidth || y >= m_hitY + m_hitHeight))
        return false;
    return juce::Component::hitTest(x, y);
}

void VantorImageComp::paint(juce::Graphics& g)
{
    const auto newImage = getImage();
    if (!newImage.isValid() || m_frameCount < 1 || m_frameWidth <= 0 || m_frameHeight <= 0)
        return;

    const auto f = std::abs(m_currentFrame % m_frameCount);
    const auto divisor = juce::jmax(1, m_sizeDivisor);
    const auto sx = m_stripVertical ? 0 : f * m_frameWidth;
    const auto sy = m_stripVertical ? f * m_frameHeight : 0;

    // The strip scaled once to its drawn size, when its frames divide exactly: the frame
    // is then copied, not resampled, whenever the page is drawn at its own scale.
    if (divisor > 1 && m_frameWidth % divisor == 0 && m_frameHeight % divisor == 0)
    {
        if (m_drawnFrom != newImage.getPixelData() || m_drawnDivisor != divisor)
        {
            m_drawnStrip = Vantor::DrawnSizeImages::Get(newImage, divisor);
            m_drawnFrom = newImage.getPixelData();
            m_drawnDivisor = divisor;
        }
        if (m_drawnStrip.isValid())
        {
            const auto w = m_frameWidth / divisor, h = m_frameHeight / divisor;
            g.drawImage(m_drawnStrip, 0, 0, w, h, sx / divisor, sy / divisor, w, h);
            return;
        }
    }
    g.drawImage(newImage, 0, 0, m_frameWidth / divisor, m_frameHeight / divisor, sx, sy, m_frameWidth,
                m_frameHeight);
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
    m_commsManager->UnregisterForNotifications(this);
}

void VantorCommsImageComp::UpdateVisibility()
{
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

void VantorCommsImageComp::OnLedStateChanged(bool)
{
    UpdateVisibility();
}
