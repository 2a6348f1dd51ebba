#pragma once

#include "CommsImageButton.h"
#include "VantorImageButtonWithLabelLookAndFeel.h"

/** A bound film-strip button that shows, beside its image, the entry of the
    path's "FunctionLegends" that best fits five characters. */
class VantorButtonWithLegend : public VantorOrvo::CommsImageButton
{
public:
    /** `commsManager` null means the process-wide one. */
    VantorButtonWithLegend(const juce::Image& strip, int frameCount,
                           VantorImageButton::FrameConfig frameConfig, const VantorOrvoVmPath& path,
                           const juce::Font& font, juce::Rectangle<int> imageArea,
                           juce::Rectangle<int> labelArea, juce::Rectangle<int> clickableArea, bool upperCase,
                           CommsManager* commsManager = nullptr);
    ~VantorButtonWithLegend() override;

    void OnFunctionLegendsChanged(const TargetedPayload& payload);

    /** The longest legend that fits the maximum length, else the shortest;
        among equal lengths the earlier. */
    static juce::String ChooseLegend(const juce::StringArray& legends, int maximumLength);

    VantorImageButtonWithLabelLookAndFeel m_lookAndFeel;
    bool m_upperCase;
    int m_maximumLegendLength = 5;
    juce::StringArray m_functionLegends;
};
