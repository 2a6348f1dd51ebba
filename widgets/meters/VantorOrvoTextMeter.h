#pragma once

#include "MeterDataChangeListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A label that shows one meter value (or a combination of a slot's values) as
    a number with fixed decimals, coloured for overloads and optional colour
    thresholds. Everything it shows goes through the label's text and text
    colour, so the owner chooses font, justification and look. */
class VantorOrvoTextMeter : public juce::Label, public MeterDataChangeListener
{
public:
    enum EMultiValCombo
    {
        Minimum = 0,
        Maximum = 1
    };

    struct ColourThreshold
    {
        juce::Value m_threshold;
        juce::Colour m_colour;
    };

    VantorOrvoTextMeter(Vantor::ZelProperties::GuiMeterGroup group, int meterDataType, int slot,
                        int valueIndex, bool usePeaks);
    ~VantorOrvoTextMeter() override = default;

    void SetTextForOutOfRangeValues(const juce::String& text);
    void SetSpecialTextForInvalidDisplayValue(const juce::String& text);

    /** Adds a colour threshold; threshold 0 colours every value not above threshold 1. */
    void AddColourThreshold(double threshold, juce::Colour colour);

    void OnDataChange() override;

    /** The number as the meter writes it: fixed decimals, or rounded half away
        from zero for 0 decimals, without the sign of a negative zero. */
    static juce::String FormatValue(float value, int decimalPlaces);

    float m_lowerLimit = -999.0f;
    float m_upperLimit = 999.0f;
    int m_combinationMode = Maximum;
    int m_valueIndex;
    bool m_usePeaks;
    int m_decimalPlaces = 1;
    int m_maxValueCount = -1;
    std::vector<std::unique_ptr<ColourThreshold>> m_colourThresholds;
    juce::Colour m_overloadColour{0xffff0000};
    juce::Colour m_normalColour{0xffffffff};
    bool m_showOverloads = false;
    bool m_useInfiniteHoldOverloads = false;
    juce::Value m_overloaded{false};
    juce::Value m_thresholdIndex{-1};
    juce::Value m_useColourThresholds{false};
    /** False while the measurement has no source: the number then takes the normal
        colour and no threshold index, whatever its value or overloads. */
    juce::Value m_hasSource{juce::var(true)};
    juce::String m_outOfRangeText;
    bool m_testLowerEnd = true;
    float m_fixedLowerLimit = -999.0f;
    float m_fixedUpperLimit = 999.0f;
    juce::String m_invalidText;

private:
    void ShowInvalid();

    // The number the label last showed and what it was formatted from: a repeated value is not
    // formatted again, so steady meters build no strings.
    juce::String m_shownNumber;
    float m_shownValue = 0.0f;
    int m_shownDecimalPlaces = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorOrvoTextMeter)
};
