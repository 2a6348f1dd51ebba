#pragma once

#include "MeterDataChangeListener.h"
#include "MeterRange.h"
#include "PendingMeterUpdates.h"
#include "VantorOrvoVmPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

class CommsManager;

/** One bar per channel for consecutive values of one meter slot: a background,
    a level bar split in two colours at a threshold, an optional peak marker, a
    3-pixel overload strip and a faint overload tint. Linear values are
    converted to dB when asked, clamped to the display range, optionally
    smoothed, and repainted asynchronously only when something visible moved:
    one update at a time is queued, and it repaints the channels that moved. */
class VantorOrvoBarMeter : public juce::Component,
                           public MeterDataChangeListener,
                           private PendingMeterUpdates::Client
{
public:
    enum Orientation
    {
        Vertical = 0,
        Horizontal = 1
    };

    /** Attack and release of the level and the peak, applied once per value set. */
    struct Ballistics
    {
        explicit Ballistics(int channels);
        void UpdateCoefficients();
        static float Coefficient(float timeMs, int ratePerSecond);

        int m_channelCount;
        float m_levelAttackMs = 0.0f;
        float m_levelReleaseMs = 1250.0f;
        float m_peakAttackMs = 0.0f;
        float m_peakReleaseMs = 1250.0f;
        int m_updateRate = 50;
        float m_levelAttack = 1.0f;
        float m_levelRelease = 1.0f;
        float m_peakAttack = 1.0f;
        float m_peakRelease = 1.0f;
        std::vector<float> m_smoothedLevel;
        std::vector<float> m_smoothedPeak;
    };

    VantorOrvoBarMeter(Vantor::ZelProperties::GuiMeterGroup group, int meterDataType, int slot,
                       int channelCount, int orientation, bool normalDirection, bool showPeak,
                       bool fixedPeakColour, int overloadMode, int firstValueIndex, bool valuesInDb,
                       bool smoothing, bool unused = false);
    ~VantorOrvoBarMeter() override;

    void SetStaticPositions(int thickness, int gap, int peakThickness);
    void SetDisplayRangeAndColours(float minimum, float maximum, juce::Colour level, juce::Colour upperLevel,
                                   juce::Colour third, juce::Colour peak, float upperThreshold,
                                   float secondThreshold, juce::Colour overload, juce::Colour background);
    float GetProportion(float value) const;

    /** Maps the next values linearly from `range`'s start to its end, dropping any
        piecewise mapping the meter held. The bars keep what they show until then. */
    void SetDisplayRange(juce::Range<float> range);

    void OnDataChange() override;
    void OnMeterSourceChanged() override;

    /** False while the bar is disabled or it or a parent is hidden: values it
        cannot show cost nothing. On first finding itself out of view it
        empties, as on hiding itself, so it comes back from the bottom. */
    bool WantsValues() override;
    void visibilityChanged() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Empties the bars and the smoothing, as on hiding and a source change. */
    void ResetToMin();

    Vantor::MeterRange m_valueRange;
    int m_maxValueCount = -1;

    // What was drawn last; read by tests and by the owner's labels.
    int GetChannelCount() const noexcept { return m_channelCount; }
    float GetLevelProportion(int channel) const { return m_levelProportions[(size_t)channel]; }
    float GetPeakProportion(int channel) const { return m_peakProportions[(size_t)channel]; }
    bool IsOverloadStripShown(int channel) const { return m_overloadStripShown[(size_t)channel]; }
    bool IsTintShown(int channel) const { return m_tintShown[(size_t)channel]; }
    juce::Rectangle<float> GetBackgroundRect(int channel) const { return m_backgroundRects[(size_t)channel]; }
    juce::Rectangle<float> GetLevelRect(int channel) const { return m_levelRects[(size_t)channel]; }
    juce::Rectangle<float> GetPeakRect(int channel) const { return m_peakRects[(size_t)channel]; }
    const Ballistics& GetBallistics() const noexcept { return m_ballistics; }

    /** Counts the repaints the meter asked for, so a steady signal can be shown to cost nothing. */
    int GetRepaintRequestCount() const noexcept { return m_repaintRequests; }

private:
    void RunPendingUpdate() override;
    void UpdateDynamicPositions();
    void RepaintChannels();
    float ToDisplayValue(float raw) const;

    std::vector<juce::Rectangle<float>> m_backgroundRects;
    std::vector<juce::Rectangle<float>> m_levelRects;
    std::vector<juce::Rectangle<float>> m_peakRects;
    int m_channelCount;
    bool m_normalDirection;
    bool m_showPeak;
    bool m_fixedPeakColour;
    int m_overloadMode;
    int m_firstValueIndex;
    int m_orientation;
    float m_upperLevelThreshold = 0.0f;
    bool m_valuesInDb;
    bool m_smoothing;
    juce::Colour m_levelColour{0xff008000};
    juce::Colour m_upperLevelColour{0xffffff00};
    juce::Colour m_thirdColour{0xffff0000};
    juce::Colour m_overloadColour{0xffff0000};
    juce::Colour m_peakColour{0xffff0000};
    juce::Colour m_backgroundColour{0x00000000};
    std::vector<bool> m_overloadStripShown;
    std::vector<bool> m_tintShown;
    std::vector<float> m_levelProportions;
    std::vector<float> m_peakProportions;
    std::vector<bool> m_channelChanged; // since the last repaint
    Ballistics m_ballistics;
    int m_repaintRequests = 0;
    bool m_empty = true; // nothing shown or smoothed since the last reset

    JUCE_DECLARE_WEAK_REFERENCEABLE(VantorOrvoBarMeter)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorOrvoBarMeter)
};

/** Up to two single-channel bar meters side by side with a column of scale labels
    beside the first; the owner says which meter slots are active. A left press
    clears the core's overloads and peak holds below the base path. */
class VantorOrvoBarMeterWithLabels : public juce::Component
{
public:
    /** `commsManager` null means the process-wide one. */
    VantorOrvoBarMeterWithLabels(Vantor::ZelProperties::GuiMeterGroup group, int meterDataType,
                                 const VantorOrvoVmPath& basePath, int orientation, const juce::Font& font,
                                 int labelCount, int labelWidth, int labelHeight, int gap, int meterWidth,
                                 float displayMinimum, float displayMaximum, bool normalDirection,
                                 bool showPeak, bool fixedPeakColour, int overloadMode,
                                 CommsManager* commsManager = nullptr);
    ~VantorOrvoBarMeterWithLabels() override;

    void SetActiveSlotIds(const juce::Array<int>& slotIds);
    void SetMetersVisibility(bool visible);

    void mouseDown(const juce::MouseEvent& e) override;
    void enablementChanged() override;
    void resized() override;

    VantorOrvoBarMeter* GetMeter(int index) const noexcept { return m_meters[index]; }
    int GetNumMeters() const noexcept { return m_meters.size(); }
    juce::Label* GetLabel(int index) const noexcept { return m_labels[index]; }
    int GetNumLabels() const noexcept { return m_labels.size(); }

    std::array<juce::Colour, 6> m_colours{juce::Colour(0xff008000), juce::Colour(0xffffff00),
                                          juce::Colour(0xffff0000), juce::Colour(0xffff0000),
                                          juce::Colour(0x00000000), juce::Colour(0x00000000)};

private:
    juce::OwnedArray<VantorOrvoBarMeter> m_meters;
    juce::OwnedArray<juce::Label> m_labels;
    Vantor::ZelProperties::GuiMeterGroup m_meterGroup;
    int m_meterDataType;
    juce::String m_clearOverloadsCommand;
    juce::String m_clearPeakHoldsCommand;
    int m_orientation;
    int m_labelCount;
    int m_labelMeterIndex = 0;
    int m_labelWidth;
    int m_labelHeight;
    int m_gap;
    int m_meterWidth;
    float m_displayMinimum;
    float m_displayMaximum;
    bool m_normalDirection;
    bool m_showPeak;
    bool m_fixedPeakColour;
    int m_overloadMode;
    std::vector<float> m_labelValues;
    int m_labelThinningHeight = 200;
    int m_maxMeters = 2;
    CommsManager* m_comms;
};
