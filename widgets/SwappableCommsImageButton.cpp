/*
 * Image buttons cut from film strips, two of which hold a second strip that a message from the
 * core can bring into view. A status or switch message is parsed, turned into m_secondStripFlag
 * and followed by UpdateImages; GetImage reads the flag to choose between the base class's frames
 * and m_secondImages. SetFrameIndex cuts the second frames with the size StoreSecondStrip worked
 * out, so the strip must be stored before its frames are cut.
 */
#include "SwappableCommsImageButton.h"

#include "VantorOrvoCommsManager.h"

namespace
{
// Used inside the base-class initialisers, so that null is already replaced when the base class
// receives the pointer.
CommsManager* CommsOrDefault(CommsManager* commsManager)
{
    return commsManager != nullptr ? commsManager : &VantorOrvoCommsManagerInstance::Get();
}
} // namespace

namespace VantorOrvo
{
// The strip is set first because the bounds come from the frame size it gives: a 60 x 40 frame
// with a divisor of 2 makes a 30 x 20 button. On a button with two strips this replaces the first;
// the second keeps its stored size and frame count.
void SwappableCommsImageButton::SwapImageAndReposition(const juce::Image& strip, int frameCount,
                                                       bool vertical, int sizeDivisor, int x, int y)
{
    SetImageStack(strip, frameCount, vertical, true);
    // A divisor of zero or less counts as 1, which keeps the full frame size and avoids a division
    // by zero.
    const auto divisor = juce::jmax(1, sizeDivisor);
    setBounds(x, y, GetFrameWidth() / divisor, GetFrameHeight() / divisor);
}

SecondStripImageButton::SecondStripImageButton(CommsManager* commsManager, const juce::Image& strip,
                                               int frameCount, const VantorOrvoVmPath& path,
                                               bool invertDisplay, float hitAlphaThreshold,
                                               const juce::String& name, const juce::Image& secondStrip)
    : SwappableCommsImageButton(commsManager, strip, frameCount, path, invertDisplay, hitAlphaThreshold, 1.0f,
                                true, name, true)
{
    StoreSecondStrip(secondStrip, frameCount, true);
}

void SecondStripImageButton::StoreSecondStrip(const juce::Image& strip, int frameCount, bool vertical)
{
    m_secondStrip = strip;
    m_secondVertical = vertical;
    m_secondFrameCount = frameCount;
    // No strip, or no frames: empty frames rather than a division by zero.
    if (!strip.isValid() || frameCount < 1)
    {
        m_secondFrameWidth = m_secondFrameHeight = 0;
        return;
    }
    // A vertical 40 x 120 strip of 3 frames gives 40 x 40 frames; pixels left over by the division
    // belong to no frame.
    m_secondFrameWidth = vertical ? strip.getWidth() : strip.getWidth() / frameCount;
    m_secondFrameHeight = vertical ? strip.getHeight() / frameCount : strip.getHeight();
}

void SecondStripImageButton::SetImageStack(const juce::Image& first, const juce::Image& second,
                                           int frameCount, bool vertical)
{
    // Stored before the first strip, because the call below cuts the frames again and must find
    // the new second strip in place.
    StoreSecondStrip(second, frameCount, vertical);
    SetImageStack(first, frameCount, vertical, true);
}

void SecondStripImageButton::SetImageStack(const juce::Image& strip, int frameCount, bool vertical,
                                           bool apply)
{
    VantorImageButton::SetImageStack(strip, frameCount, vertical, apply);
    // Both strips are cut again, whatever the apply flag.
    SetFrameConfig(GetFrameConfig());
}

void SecondStripImageButton::SetFrameIndex(ImageState state, int frameIndex, bool update)
{
    if (state >= 0 && state < NumImageStates)
    {
        auto& image = m_secondImages[(size_t)state];
        if (frameIndex < 0 || m_secondFrameWidth <= 0 || m_secondFrameHeight <= 0)
        {
            // Clears what an earlier strip or index left for this state.
            image = {};
        }
        else
        {
            const auto frame = m_secondVertical
                                   ? juce::Rectangle<int>(0, frameIndex * m_secondFrameHeight,
                                                          m_secondFrameWidth, m_secondFrameHeight)
                                   : juce::Rectangle<int>(frameIndex * m_secondFrameWidth, 0,
                                                          m_secondFrameWidth, m_secondFrameHeight);
            // With 40-pixel frames in a 120-pixel strip, index 2 starts at 80 and fits; index 3
            // starts at 120, misses the strip and gives an empty image.
            const auto clipped = frame.getIntersection(m_secondStrip.getBounds());
            image = clipped.isEmpty() ? juce::Image() : m_secondStrip.getClippedImage(clipped);
        }
    }
    VantorImageButton::SetFrameIndex(state, frameIndex, update);
}

const juce::Image& SecondStripImageButton::GetImage(ImageState state)
{
    // The state is clamped because it indexes the array directly. An empty second image is
    // returned as it is, with no fall-back to the first strip.
    if (m_secondStripFlag)
        return m_secondImages[(size_t)juce::jlimit(0, (int)NumImageStates - 1, (int)state)];
    return VantorImageButton::GetImage(state);
}
} // namespace VantorOrvo

//==============================================================================
VantorDimmableButton::VantorDimmableButton(const juce::Image& strip, int frameCount,
                                           const VantorOrvoVmPath& path, const juce::Image& dimmedStrip,
                                           CommsManager* commsManager)
    : SecondStripImageButton(CommsOrDefault(commsManager), strip, frameCount, path, false, 0.5f, {},
                             dimmedStrip)
{
    RemoveBasePropertyName("BoolLedState");
    AddBinding("Status", [this](const TargetedPayload& p) { OnLedStatusChanged(p); });
}

void VantorDimmableButton::OnLedStatusChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_LedStatus message;
    if (!ParsePayloadBody(payload, message))
        return;

    // On shows the first strip toggled on, Dim the second strip toggled off, and Off the first
    // strip toggled off.
    bool on = false, dimmed = false;
    switch (message.m_value())
    {
    case Vantor::ZelProperties::Off:
        break;
    case Vantor::ZelProperties::On:
        on = true;
        break;
    case Vantor::ZelProperties::Dim:
        dimmed = true;
        break;
    default:
        return; // not set, flashing and pulsing change nothing
    }

    setToggleState(on, juce::sendNotification);
    m_secondStripFlag = dimmed;
    // Going from Off to Dim leaves the toggle state false, so the change of strip needs a refresh
    // of its own.
    UpdateImages();
}

VantorStackSwapButton::VantorStackSwapButton(const juce::Image& strip, int frameCount,
                                             const VantorOrvoVmPath& path, const juce::Image& secondStrip,
                                             const VantorOrvoVmPath& swapPath, bool invertDisplay,
                                             float hitAlphaThreshold, float, bool, const juce::String& name,
                                             CommsManager* commsManager)
    : SecondStripImageButton(CommsOrDefault(commsManager), strip, frameCount, path, invertDisplay,
                             hitAlphaThreshold, name, secondStrip)
{
    // This "BoolLedState" sits under swapPath and chooses the strip; its handler leaves the toggle
    // state alone.
    AddBinding(swapPath, "BoolLedState", [this](const TargetedPayload& p) { OnSwapBoolLedStateChanged(p); });
}

void VantorStackSwapButton::OnSwapBoolLedStateChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Boolean message;
    if (!ParsePayloadBody(payload, message))
        return;
    if (message.m_value() == m_secondStripFlag)
        return;
    m_secondStripFlag = message.m_value();
    UpdateImages();
}
