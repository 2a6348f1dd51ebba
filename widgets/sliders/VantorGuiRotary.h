#pragma once

#include "DrawnSizeImages.h"
#include "SwappableAndPositionableImageComponent.h"
#include "VantorSlider.h"

/** The rotary control: a bound slider that draws one frame of a film strip
    (frames stacked vertically, frame 0 at the top) chosen from its position, and
    that can limit its clickable area to a rectangle and to the opaque pixels of
    the frame. */
class VantorGuiRotary : public VantorSlider,
                        public Vantor::SwappableAndPositionableImageComponent,
                        public Vantor::DrawnSizeImages::DrawsStrips
{
public:
    VantorGuiRotary(CommsManager* commsManager, const VantorOrvoVmPath& basePath,
                    juce::Slider::SliderStyle style, const juce::Image& strip, int frameCount,
                    const juce::String& componentName, bool followValidity, bool resetToZeroEnabled);
    ~VantorGuiRotary() override;

    void SetRotaryImage(const juce::Image& strip, int frameCount);
    void SwapImageAndReposition(const juce::Image& image, int frameCount, bool vertical, int sizeDivisor,
                                int x, int y) override;
    void UpdateImageToPaint();

    /** The frame the current position selects. */
    int FrameForCurrentValue();

    bool hitTest(int x, int y) override;
    void enablementChanged() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void AddDrawnStrips(std::vector<Vantor::DrawnSizeImages::Wanted>& wanted,
                        double deviceScale) const override;

    juce::Image m_stripImage;
    int m_numFrames;
    int m_currentFrame = 0;
    float m_opacity = 1.0f;
    int m_frameHeight = 0;
    juce::Image m_frameImage;
    juce::Rectangle<float> m_drawArea;
    float m_hitAlphaThreshold = 0.0f;
    juce::Rectangle<int> m_alwaysHitArea;
    juce::Rectangle<int> m_hitLimitArea;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorGuiRotary)
};
