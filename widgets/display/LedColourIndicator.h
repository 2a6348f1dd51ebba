#pragma once

#include "VantorOrvoBaseWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace VantorOrvo
{
/** A round colour swatch, a radial glow in the screen colour of the LED colour
    property of a path. */
class LedColourIndicator : public juce::Component, public VantorOrvoBaseWidget
{
public:
    using LedColourType = Vantor::ZelProperties::LedColourType;

    /** `commsManager` null means the process-wide one. */
    LedColourIndicator(const VantorOrvoVmPath& path, const juce::String& colourLeaf,
                       LedColourType initialColour = Vantor::ZelProperties::Orange,
                       bool followValidity = true, CommsManager* commsManager = nullptr);
    ~LedColourIndicator() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void InputValidityChangedInternal() override {}
    void OutputValidityChangedInternal() override;

    void OnLedColourChanged(const TargetedPayload& payload);
    void UpdateColour();

    const juce::ColourGradient& GetGradient() const noexcept { return m_gradient; }
    juce::Colour GetCurrentColour() const noexcept { return m_currentColour; }

    juce::Value m_ledColour;
    std::function<juce::Colour(LedColourType, juce::Colour)> m_colourTransform;

private:
    void UpdateGradientFill();

    juce::Colour m_currentColour{0x00000000};
    juce::ColourGradient m_gradient;
};
} // namespace VantorOrvo

/** A label showing one entry of a path's "FunctionLegends", optionally
    compacted to a width and upper-cased. */
class VantorCommsFunctionLegendLabel : public juce::Label, public VantorOrvoBaseWidget
{
public:
    /** `commsManager` null means the process-wide one. */
    VantorCommsFunctionLegendLabel(const VantorOrvoVmPath& path, int legendIndex = 0, bool upperCase = false,
                                   bool compact = false, CommsManager* commsManager = nullptr);
    ~VantorCommsFunctionLegendLabel() override;

    void InputValidityChangedInternal() override;
    void OutputValidityChangedInternal() override;
    void OnFunctionLegendsChanged(const TargetedPayload& payload);
    void UpdateText();

    int m_legendIndex;
    juce::StringArray m_legends;
    bool m_upperCase;
    bool m_compact;
    juce::Font m_compactionFont;
    float m_maximumWidth = 0.0f;
    int m_textUpdates = 0;
};
