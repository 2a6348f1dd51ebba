#pragma once

#include "CommsImageButton.h"
#include "SwappableAndPositionableImageComponent.h"

#include <array>

namespace VantorOrvo
{
/** A bound image button whose owner can replace its film strip and move it
    when the layout of its channel strip changes. */
class SwappableCommsImageButton : public CommsImageButton,
                                  public Vantor::SwappableAndPositionableImageComponent
{
public:
    using CommsImageButton::CommsImageButton;

    void SwapImageAndReposition(const juce::Image& strip, int frameCount, bool vertical, int sizeDivisor,
                                int x, int y) override;
};

/** A swappable bound image button with a second film strip cut into the same
    frames; a flag chooses which strip is shown. The dimmable and stack-swap
    buttons decide when. */
class SecondStripImageButton : public SwappableCommsImageButton
{
public:
    SecondStripImageButton(CommsManager* commsManager, const juce::Image& strip, int frameCount,
                           const VantorOrvoVmPath& path, bool invertDisplay, float hitAlphaThreshold,
                           const juce::String& name, const juce::Image& secondStrip);

    /** Takes both strips and cuts both again with the current frame configuration. */
    void SetImageStack(const juce::Image& first, const juce::Image& second, int frameCount, bool vertical);

    using VantorImageButton::SetImageStack;
    void SetImageStack(const juce::Image& strip, int frameCount, bool vertical, bool apply) override;
    void SetFrameIndex(ImageState state, int frameIndex, bool update) override;
    const juce::Image& GetImage(ImageState state) override;

    bool IsSecondStripShown() const noexcept { return m_secondStripFlag; }

protected:
    void StoreSecondStrip(const juce::Image& strip, int frameCount, bool vertical);

    bool m_secondStripFlag = false;
    juce::Image m_secondStrip;
    bool m_secondVertical = true;
    int m_secondFrameCount = 1;
    int m_secondFrameWidth = 0;
    int m_secondFrameHeight = 0;
    std::array<juce::Image, NumImageStates> m_secondImages;
};
} // namespace VantorOrvo
