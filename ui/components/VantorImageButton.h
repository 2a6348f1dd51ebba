#pragma once

#include "DrawnSizeImages.h"
#include "WithClickBehaviour.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The image button of the whole interface. Its pictures are frames of one film
    strip; a frame configuration says which frame each button state shows, and the
    button picks the frame whenever its toggle or mouse state changes. Animated
    configurations play a three-frame animation after a press that ends shown off. */
class VantorImageButton : public juce::ImageButton,
                          public Vantor::WithClickBehaviour,
                          public juce::Timer,
                          public Vantor::DrawnSizeImages::DrawsStrips
{
public:
    enum ImageState : int
    {
        AnimationStep1 = 0,
        AnimationStep2 = 1,
        AnimationStep3 = 2,
        OffNormal = 3,
        OffOverFirst = 4,
        OffOver = 5,
        OffDown = 6,
        OnNormal = 7,
        OnOverFirst = 8,
        OnOver = 9,
        OnDown = 10,
        Disabled = 11,
        NumImageStates = 12
    };

    /** Which frame each state shows; the names say what kind of strip they suit. */
    enum FrameConfig : int
    {
        NoFrameConfig = 0,
        AnimatedToggle = 1,    // nine frames, 6-8 the release animation
        ToggleWithPressed = 2, // six frames: off, off-over, off-down, on, on-over, on-down
        Toggle = 3,            // four frames: off, off-over, on, on-over
        Hover = 4,             // two frames: normal, over
        OffOn = 5,             // two frames: off, on
        Momentary = 6,         // three frames: normal, over, pressed
        AnimatedMomentary = 7  // nine frames, 6-8 the release animation
    };

    VantorImageButton(const juce::Image& strip, int frameCount, bool invertToggle, float hitAlphaThreshold,
                      float activeOpacity, bool vertical, const juce::String& name);
    ~VantorImageButton() override;

    /** Replaces the strip; with `refresh`, cuts every state image again from it. */
    virtual void SetImageStack(const juce::Image& strip, int frameCount, bool vertical, bool refresh);
    /** Sets the state's image to one frame of the strip, or empties it for -1. */
    virtual void SetFrameIndex(ImageState state, int frameIndex, bool update);
    virtual const juce::Image& GetImage(ImageState state);

    void SetFrameConfig(FrameConfig config);
    /** Shows the frame of the current toggle and mouse state. */
    void UpdateImages();

    bool GetDisplayedToggleState() const override;
    void buttonStateChanged(juce::Button*) override;
    void timerCallback() override;

    bool hitTest(int x, int y) override;
    void enablementChanged() override;
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

    /** The frame of the strip that `picture` (one of the button's state pictures) shows, or -1
        when it shows none whole (a frame cut from an earlier strip, or cut short by the strip's
        edge). */
    int FrameShownBy(const juce::Image& picture) const;

    /** Draws an image button's picture into `area` as the looks do (faded to `opacity`, under
        `overlay`): a frame of a VantorImageButton's strip through the shared copy of that whole
        strip at its drawn size, the copy a strip part has made before its first paint; any other
        picture through a copy of its own. */
    static void DrawPicture(juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area,
                            juce::Colour overlay, float opacity, juce::ImageButton& button);

    /** The strip at the size the framework's button places its pictures (scaled to fit, keeping
        their proportions, as the looks draw them): a page built off screen has its buttons' copies
        made before its first paint. */
    void AddDrawnStrips(std::vector<Vantor::DrawnSizeImages::Wanted>& wanted,
                        double deviceScale) const override;

    int GetFrameWidth() const noexcept { return m_frameWidth; }
    int GetFrameHeight() const noexcept { return m_frameHeight; }
    int GetFrameCount() const noexcept { return m_frameCount; }
    FrameConfig GetFrameConfig() const noexcept { return m_frameConfig; }
    int GetLastImageState() const noexcept { return m_lastImageState; }

    /** A point inside it always hits, whatever the image's alpha. */
    juce::Rectangle<int> m_alwaysClickableArea;
    /** When not empty, a point outside it never hits. */
    juce::Rectangle<int> m_hitLimitArea;
    /** When set, the Disabled image replaces the painting while the button or an ancestor is disabled. */
    bool m_showDisabledImage = false;

protected:
    void ComputeFrameSize();

    juce::Image m_strip;
    bool m_vertical = true;
    int m_frameCount = 1;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    /** The image of a state, cut from the strip the first time the state needs it (most
        buttons only ever show a frame or two of their strip). */
    const juce::Image& StateImage(int state);
    /** Cuts what the states have not cut yet, before the strip is replaced. */
    void PinCutFrames();

    static constexpr int kPinnedFrame = -2; // an image cut from an earlier strip

    std::array<juce::Image, NumImageStates> m_stateImages;
    /** The frame of the strip each state shows, -1 for none, or kPinnedFrame. */
    std::array<int, NumImageStates> m_stateFrames;
    FrameConfig m_frameConfig = NoFrameConfig;
    bool m_animated = false;
    int m_lastImageState = OffNormal;
    bool m_wasActive = false;
    bool m_invertToggle = false;
    float m_hitAlphaThreshold = 0.0f;
    float m_activeOpacity = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorImageButton)
};
