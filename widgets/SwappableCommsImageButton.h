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

/** The cut button of a channel strip: its state is the LED status "Status" (off,
    on or dim) instead of "BoolLedState"; dim shows the dimmed strip. */
class VantorDimmableButton : public VantorOrvo::SecondStripImageButton
{
public:
    /** `commsManager` null means the process-wide one. */
    VantorDimmableButton(const juce::Image& strip, int frameCount, const VantorOrvoVmPath& path,
                         const juce::Image& dimmedStrip, CommsManager* commsManager = nullptr);

    void OnLedStateChanged(bool) override {}
    void OnLedStatusChanged(const TargetedPayload& payload);
};

/** A bound image button whose second strip replaces the first while the
    "BoolLedState" of a second switch path is on (the solo button while solo-safe
    is on). */
class VantorStackSwapButton : public VantorOrvo::SecondStripImageButton
{
public:
    /** `commsManager` null means the process-wide one. */
    VantorStackSwapButton(const juce::Image& strip, int frameCount, const VantorOrvoVmPath& path,
                          const juce::Image& secondStrip, const VantorOrvoVmPath& swapPath,
                          bool invertDisplay, float hitAlphaThreshold, float overOpacity = 1.0f,
                          bool vertical = true, const juce::String& name = {},
                          CommsManager* commsManager = nullptr);

    void OnSwapBoolLedStateChanged(const TargetedPayload& payload);
};
