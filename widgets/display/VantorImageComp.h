#pragma once

#include "DrawnSizeImages.h"
#include "SwappableAndPositionableImageComponent.h"
#include "WithBoolLedStateComms.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Shows one frame of a film strip, scaled down by a fixed divisor, with an
    optional hit rectangle. */
class VantorImageComp : public juce::ImageComponent,
                        public Vantor::SwappableAndPositionableImageComponent,
                        public Vantor::DrawnSizeImages::DrawsStrips
{
public:
    explicit VantorImageComp(int frameCount = 1);

    /** Takes the image (repainting when it differs) and recomputes the frame size. */
    void SetImage(const juce::Image& image);

    void SwapImageAndReposition(const juce::Image& image, int frameCount, bool vertical, int sizeDivisor,
                                int x, int y) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;
    void AddDrawnStrips(std::vector<Vantor::DrawnSizeImages::Wanted>& wanted,
                        double deviceScale) const override;

    int m_sizeDivisor = 2;
    int m_frameCount;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_currentFrame = 0;
    bool m_stripVertical = true;
    int m_hitX = 0, m_hitY = 0, m_hitWidth = 0, m_hitHeight = 0;

private:
    void ComputeFrameSize();
};

/** The image component shown while a switch's LED is on (optionally) and its
    output is valid, and enabled while its input is valid. */
class VantorCommsImageComp : public VantorImageComp, public VantorOrvo::WithBoolLedStateComms
{
public:
    VantorCommsImageComp(const juce::Image& image, int frameCount, const VantorOrvoVmPath& path,
                         bool followLedState, CommsManager* commsManager = nullptr);
    ~VantorCommsImageComp() override;

    void InputValidityChangedInternal() override;
    void OutputValidityChangedInternal() override;
    void OnLedStateChanged(bool ledState) override;

    bool m_followLedState;

private:
    void UpdateVisibility();
};
