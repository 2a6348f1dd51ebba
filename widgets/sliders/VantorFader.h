#pragma once

#include "DrawnSizeImages.h"
#include "VantorSlider.h"

/** The vertical fader: a bound slider that draws only its knob cap (an image
    made at twice the screen resolution, drawn at half size) at the height of its
    position, and starts a drag only when the press lands on the cap. The track
    and scale belong to the owning section. */
class VantorFader : public VantorSlider, public Vantor::DrawnSizeImages::DrawsStrips
{
public:
    VantorFader(CommsManager* commsManager, const VantorOrvoVmPath& basePath, juce::Slider::SliderStyle style,
                bool resetToZeroEnabled);
    ~VantorFader() override;

    void SetKnobCapImage(const juce::Image& image);

    /** Recomputes the area outside which presses go through to what lies below;
        owners call it after changing `m_capHitArea`. */
    void UpdateHitTestArea();

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void AddDrawnStrips(std::vector<Vantor::DrawnSizeImages::Wanted>& wanted,
                        double deviceScale) const override;

    juce::Image m_knobCapImage;
    int m_knobCapImageWidth = 0;
    int m_knobCapImageHeight = 0;
    int m_knobCapDrawWidth = 0;
    int m_knobCapDrawHeight = 0;
    bool m_dragStartedOnCap = false;
    juce::Rectangle<int> m_capHitArea{11, 7, 27, 64};
    juce::Rectangle<int> m_hitTestArea;
    std::function<void()> m_onDoubleClick;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorFader)
};
