/*
 * Swaps film strips at run time and keeps a second strip cut in step with the first.
 * StoreSecondStrip() records the second strip's frame size, SetFrameIndex() cuts the given frame
 * from it for one state before passing the call to the base class, and GetImage() picks one of the
 * two sets by m_secondStripFlag. The frame size has to be stored before a cut, since cutting
 * relies on it.
 */
#include "SwappableCommsImageButton.h"

#include "VantorOrvoCommsManager.h"

namespace VantorOrvo
{
void SwappableCommsImageButton::SwapImageAndReposition(const juce::Image& strip, int frameCount,
                                                       bool vertical, int sizeDivisor, int x, int y)
{
    SetImageStack(strip, frameCount, vertical, true);
    const auto divisor = juce::jmax(1, sizeDivisor);
    // Must follow the swap, as the frame size comes from the new strip. A frame 81 wide with
    // divisor 2 gives 40.
    setBounds(x, y, GetFrameWidth() / divisor, GetFrameHeight() / divisor);
}

SecondStripImageButton::SecondStripImageButton(CommsManager* commsManager, const juce::Image& strip,
                                               int frameCount, const VantorOrvoVmPath& path,
                                               bool invertDisplay, float hitAlphaThreshold,
                                               const juce::String& name, const juce::Image& secondStrip)
    : SwappableCommsImageButton(commsManager, strip, frameCount, path, invertDisplay, hitAlphaThreshold, 1.0f,
                                true, name, true)
{
    // Not possible earlier: the second strip's members do not exist while the base constructor
    // runs. This only stores the strip; its frames are cut in SetFrameIndex().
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
    m_secondFrameWidth = vertical ? strip.getWidth() : strip.getWidth() / frameCount;
    m_secondFrameHeight = vertical ? strip.getHeight() / frameCount : strip.getHeight();
}

void SecondStripImageButton::SetImageStack(const juce::Image& first, const juce::Image& second,
                                           int frameCount, bool vertical)
{
    // Stored first because the call below ends by cutting both strips and would otherwise use the
    // old second one.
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
            image = {};
        }
        else
        {
            const auto frame = m_secondVertical
                                   ? juce::Rectangle<int>(0, frameIndex * m_secondFrameHeight,
                                                          m_secondFrameWidth, m_secondFrameHeight)
                                   : juce::Rectangle<int>(frameIndex * m_secondFrameWidth, 0,
                                                          m_secondFrameWidth, m_secondFrameHeight);
            // An index past the end yields an empty image. A clipped image refers to the strip's
            // pixels rather than copying them.
            const auto clipped = frame.getIntersection(m_secondStrip.getBounds());
            image = clipped.isEmpty() ? juce::Image() : m_secondStrip.getClippedImage(clipped);
        }
    }
    VantorImageButton::SetFrameIndex(state, frameIndex, update);
}

const juce::Image& SecondStripImageButton::GetImage(ImageState state)
{
    // An out-of-range state is clamped to the nearest valid one rather than indexing outside the
    // array.
    if (m_secondStripFlag)
        return m_secondImages[(size_t)juce::jlimit(0, (int)NumImageStates - 1, (int)state)];
    return VantorImageButton::GetImage(state);
}
} // namespace VantorOrvo
