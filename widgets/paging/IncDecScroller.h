#pragma once

#include "ShapeButton.h"
#include "VantorOrvoBaseWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace VantorOrvo
{
/** A strip of a left and a right triangle button around a legend: each click
    sends a relative step (-1 or +1) to the core; the legend shows the longest
    of the core's legend texts that fits. */
class IncDecScroller : public juce::Component, public VantorOrvoBaseWidget
{
public:
    /** `commsManager` null means the process-wide one. */
    explicit IncDecScroller(const VantorOrvoVmPath& basePath, CommsManager* commsManager = nullptr);
    ~IncDecScroller() override;

    void resized() override;
    void InputValidityChangedInternal() override;
    void OutputValidityChangedInternal() override {}

    void HandleFunctionLegendsChanged(const TargetedPayload& payload);
    void UpdateLegendLabelText();

    juce::String m_scrollValuePath;
    juce::Colour m_normalColour{0xb2ffffff};
    juce::Colour m_overColour{0xffffffff};
    juce::Colour m_downColour{0xccffffff};
    VantorOrvo::ShapeButton m_decrementButton;
    VantorOrvo::ShapeButton m_incrementButton;
    juce::StringArray m_legends;
    juce::Label m_legendLabel;
    juce::Colour m_legendTextColour{0xffedf6ff};
    int m_buttonWidth = 14;
    float m_triangleSize = 6.0f;

private:
    void InitialiseButtons();
    void SendStep(int step);
};
} // namespace VantorOrvo
