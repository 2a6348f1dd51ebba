#pragma once

#include "StudioBehaviour.h"

#include <map>
#include <set>
#include <vector>

namespace VantorOrvoCore
{

/** The value nodes of the client's sliders (faders, knobs, number texts): the position a
    client sends ("Value.ControlPosition", 0 to 10 on the wire), the real value
    ("Value.InputValue") and its text ("Value.DisplayString") follow each other by the node's
    law. A client's position is clamped; text the user typed is parsed by the law and answered
    with both the position and the text, and text that does not parse is refused (the stored
    text is sent back). The touch and reset-to-zero commands of a slider are understood.

    Configured from the studio data:
        { "kind": "sliders",
          "laws": { "width": { "type": "linear", "minimum": 0, "maximum": 200, "decimals": 0 },
                    "pan":   { "type": "pan" },
                    "level": { "type": "fader", "unity": 0.75, "floor": -60, "maximum": 10 },
                    "trim":  { "type": "linear", "minimum": -20, "maximum": 20, "decimals": 1,
                               "signed": true } },
          "sliders": [ { "law": "width", "paths": ["DataRoot.PluginMixer.ChannelStripSlot.1.Width"] } ] }

    A law may also have `steps` (positions snap to that many values), `off` ("minimum" or
    "maximum": that end reads "Off" and typing "off" goes there), `offText` (what that end reads
    instead, as "Auto"), `kilo` (thousands read and may be typed with a "k", as "2.5k") and
    `values` (a `linear` law's positions snap to these values, lowest first, evenly spaced).

    A slider may take another law while a leaf holds a value, as a plug-in's stepped knobs:
        { "law": "ratio", "paths": [...],
          "lawWhen": { "leaf": "DataRoot....PluginType.EnumValue", "equals": 90, "law": "ratioSteps" } }
    When that leaf changes, the slider's value is shown again by the law it now follows.

    Laws: `linear` from minimum to maximum; `pan` from L100 through C to R100 (real value -100 to
    100); `fader` in dB, "-inf" at position 0, `floor` dB just above it, 0 dB at `unity` and
    `maximum` dB at the top, linear in dB between.
*/
class SliderValues : public StudioBehaviour
{
public:
    explicit SliderValues(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

    struct Law
    {
        juce::String type{"linear"};
        double minimum = 0.0, maximum = 1.0;
        int decimals = 1;
        bool showSign = false;
        double unity = 0.75, floor = -60.0;
        int steps = 0;       // more than 1: positions snap to this many evenly spaced values
        juce::String offEnd; // "minimum" or "maximum": that end reads (and is typed as) "Off"
        juce::String offText{"Off"};
        std::vector<double> values; // more than 1: the only values, lowest first
        bool kilo = false;          // values of 1000 and above read as thousands with a "k"

        /** The proportion snapped to the law's steps, if it has any. */
        double Quantise(double proportion) const;

        double ValueAt(double proportion) const;
        double ProportionOf(double value) const;
        juce::String Text(double value) const;
        /** False when the text is not a value of this law. */
        bool Parse(const juce::String& text, double& value) const;
    };

private:
    enum class Leaf
    {
        Position,
        RealValue,
        Text,
        Other
    };

    struct Slider
    {
        juce::String law;
        juce::String conditionLeaf; // empty: the slider always follows `law`
        juce::var conditionValue;
        juce::String conditionalLaw;
    };

    const Law* LawOf(const StudioModel& studio, const juce::String& path, juce::String& node,
                     Leaf& leaf) const;
    const Law* LawOfNode(const StudioModel& studio, const juce::String& node) const;
    void Write(StudioModel& studio, const juce::String& path, const juce::var& value,
               juce::StringArray& changes);
    void ShowProportion(StudioModel& studio, const juce::String& node, const Law& law, double proportion,
                        bool includePosition, juce::StringArray& changes);

    std::map<juce::String, Law> m_laws;
    std::map<juce::String, Slider> m_sliderByNode;
    /** The leaves some slider's law follows, so that other changes need no search of the sliders. */
    std::set<juce::String> m_conditionLeaves;
    // What this behaviour wrote in the round before: its own writes coming back are not a
    // client's edit.
    std::set<juce::String> m_ownWrites;
};

} // namespace VantorOrvoCore
