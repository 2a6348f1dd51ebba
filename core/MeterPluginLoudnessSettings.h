#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{
/** The loudness settings of the professional meter plug-in, below the selected node and every
    instance: they are shown (`OutputValid` 2) only for the professional kind (139). The history
    window takes a time span as text ("auto", or a number with sec, min, hr or dy, in either
    case, with or without a space), held to the configured limits and answered in one written
    form ("10 min"); text that is no time span is refused. The relative-display switch and the
    terminology and mode buttons step through their display strings on a press; the
    terminology also renames the readouts' units. A step of the history scroller moves the
    history window by its span. The readouts dim while the measurement is paused, and the
    integrated readout's alert sits the target variance below the target. Saving the history
    is noted in the log.

    Configured from the studio data: { "kind": "meterPluginLoudnessSettings", "node": "<selected>",
    "instances": "<instances>", "numInstances": n, "minimumWindowSeconds": 10,
    "maximumWindowSeconds": 604800, "autoWindowSeconds": 60 } */
class MeterPluginLoudnessSettings : public StudioBehaviour
{
public:
    explicit MeterPluginLoudnessSettings(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

    /** A time span typed for the history window: false when it is none; else its length in
        seconds held to the limits (0 for "auto") and its written form. */
    static bool ParseTimeSpan(const juce::String& text, double minimumSeconds, double maximumSeconds,
                              double& seconds, juce::String& written);

private:
    juce::String NodeOf(const juce::String& path, juce::String& relative) const;
    void DeriveValidity(StudioModel& studio, const juce::String& node, juce::StringArray& changes) const;
    void DeriveDimming(StudioModel& studio, const juce::String& node, juce::StringArray& changes) const;
    void DeriveAlert(StudioModel& studio, const juce::String& node, juce::StringArray& changes) const;
    void Scroll(StudioModel& studio, const juce::String& node, int step, juce::StringArray& changes) const;

    juce::StringArray m_nodes;
    double m_minimumWindowSeconds = 10.0;
    double m_maximumWindowSeconds = 604800.0;
    double m_autoWindowSeconds = 60.0;
};
} // namespace VantorOrvoCore
