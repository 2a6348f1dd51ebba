#pragma once

#include "VantorOrvoBaseWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The leaf of the slider's normalised position below its value path. */
extern const juce::String kstrDefaultValuePropID;

/** The continuous control: a slider over a normalised position 0..1 bound to a
    parameter of the core. It sends the position (x 10 on the wire) for every
    change the user makes, touch and reset commands for presses, and shows what
    the core sends, holding still while the user drags so that echoes never
    fight the drag. The core sends back the real value, its text, its units and
    its range, which owners show. */
class VantorSlider : public juce::Slider, public VantorOrvoBaseWidget
{
public:
    VantorSlider(CommsManager* commsManager, const VantorOrvoVmPath& basePath,
                 juce::Slider::SliderStyle style, const juce::String& componentName, bool followValidity,
                 bool resetToZeroEnabled);
    ~VantorSlider() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void parentHierarchyChanged() override;
    void startedDragging() override;
    void stoppedDragging() override;
    void valueChanged() override;
    juce::String getTextFromValue(double value) override;

    virtual bool OnRealValueChanged(const TargetedPayload& payload);
    virtual bool OnDisplayStringChanged(const TargetedPayload& payload);
    virtual bool OnDisplayUnitsChanged(const TargetedPayload& payload);
    void InputValidityChangedInternal() override;
    void OutputValidityChangedInternal() override;

    void OnControlPositionChanged(const TargetedPayload& payload);
    void OnMinimumChanged(const TargetedPayload& payload);
    void OnMaximumChanged(const TargetedPayload& payload);

    /** Converts the core's units text before it is shown; applies to later units payloads. */
    void SetCoreUnitsTransformFunction(std::function<juce::String(const juce::String&)> transform);

    juce::Value m_realValue;
    juce::Value m_displayString;
    juce::Value m_displayUnits;
    juce::Value m_scrollEnabledValue{false};
    int m_wheelModifierFlags = juce::ModifierKeys::ctrlModifier;
    bool m_isDragging = false;
    bool m_touchCommandSent = false;
    juce::String m_controlPositionPath;
    double m_lastReceivedPosition = 0.0;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    bool m_resetToZeroEnabled;
    bool m_suppressDrag = false;
    bool m_hideWhenOutputInvalid = true;
    std::function<juce::String(const juce::String&)> m_coreUnitsTransform;

protected:
    void InvokeCommand(const juce::String& leaf);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorSlider)
};
