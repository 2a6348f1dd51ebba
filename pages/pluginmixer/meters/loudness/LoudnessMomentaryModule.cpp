/*
 * Shows the momentary loudness as a single bar coloured in two segments that meet at the target
 * line, with the short-term meter beside it. The bar refers its own values to the target, scale
 * range and display mode it is given, so a change to one of them arrives in valueChanged and sets
 * the display range again. New data passes through a check for finite numbers before the base
 * class takes it. The segments and scale lines are prepared in resized, and paint combines them
 * with the current level.
 */
#include "LoudnessMomentaryModule.h"

#include "LoudnessModule.h"

#include <cmath>

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace DededIdaOrvo
{
LoudnessMomentaryBarMeter::LoudnessMomentaryBarMeter(CommsManager& comms, const VantorOrvoVmPath& basePath,
                                                     int slot, juce::Value& target, juce::Value& scaleRange,
                                                     juce::Value& displayRelative)
    // One bar of the values as they come: no conversion, no smoothing, no peak.
    : VantorOrvo::ConfiguredBarMeter<MeterPluginDataType>(
          comms, basePath.Extend("LoudnessMomentaryConfiguration"), GMG_VantorDededIdaPlugin,
          MeterPluginDataType_Loud_Momentary, slot, 1, false, 0)
{
    // The values are joined to their shared sources before the listeners are added, because
    // referTo itself notifies listeners already present.
    m_target.referTo(target);
    m_scaleRange.GetValue().referTo(scaleRange);
    m_displayRelative.referTo(displayRelative);
    m_target.addListener(this);
    m_scaleRange.GetValue().addListener(this);
    m_displayRelative.addListener(this);
    m_segments.reserve(2);
    // Listeners report only later changes, so the first range has to be set here.
    UpdateDisplayRange();
}

LoudnessMomentaryBarMeter::~LoudnessMomentaryBarMeter()
{
    m_displayRelative.removeListener(this);
    m_scaleRange.GetValue().removeListener(this);
    m_target.removeListener(this);
}

void LoudnessMomentaryBarMeter::UpdateDisplayRange()
{
    SetDisplayRange(LoudnessDisplayRange(m_target, m_scaleRange, m_displayRelative));
}

void LoudnessMomentaryBarMeter::valueChanged(juce::Value&)
{
    UpdateDisplayRange();
}

void LoudnessMomentaryBarMeter::OnDataChange()
{
    // A value that is not a number would drop the bar to the floor; the bar stays instead.
    const auto& values = GetFrontValues();
    // Only the first value is tested since the meter has one bar. An empty set goes on to the base
    // class.
    if (!values.m_currentValues.empty() && !std::isfinite((float)values.m_currentValues.front()))
        return;
    ConfiguredBarMeter::OnDataChange();
}

void LoudnessMomentaryBarMeter::resized()
{
    VantorOrvoBarMeter::resized();
    m_width = (float)getWidth();
    m_height = (float)getHeight();
    const auto targetY = LoudnessModule::ConfigureHorizontalLines(m_lines, m_scaleRange, m_width, m_height);
    // Clearing keeps the room reserved in the constructor, so the refill allocates nothing. If the
    // range has no marks the target y is 0, the upper segment is empty and the lower one fills the
    // bar.
    m_segments.clear();
    m_segments.push_back({0.0f, targetY, Constants::UpperMomentaryLoudnessFgSegmentColour,
                          Constants::UpperLoudnessBgSegmentColour});
    m_segments.push_back({targetY, m_height, Constants::LowerMomentaryLoudnessFgSegmentColour,
                          Constants::LowerLoudnessBgSegmentColour});
}

void LoudnessMomentaryBarMeter::paint(juce::Graphics& g)
{
    const auto level = GetLevelRect(0);
    const auto x = level.getX();
    const auto width = level.getWidth();
    // This is the top of the lit part, so a louder signal gives a smaller value.
    const auto a = level.getY();
    // A segment is lit fully, partly or not at all. With the target at 58, a height of 175 and the
    // level at 100, the upper segment is all background, and the lower one is background from 58
    // to 100 and lit from there to 175.
    for (const auto& segment : m_segments)
    {
        const auto s0 = segment.from;
        const auto s1 = segment.to;
        if (a <= s0)
        {
            g.setColour(segment.foreground);
            g.fillRect(x, s0, width, s1 - s0);
        }
        else if (a < s1)
        {
            g.setColour(segment.background);
            g.fillRect(x, s0, width, a - s0);
            g.setColour(segment.foreground);
            g.fillRect(x, a, width, s1 - a);
        }
        else
        {
            g.setColour(segment.background);
            g.fillRect(x, s0, width, s1 - s0);
        }
    }

    g.setColour(Constants::LoudnessHorizontalLinesColour);
    for (const auto& line : m_lines)
        g.drawLine(line, 1.0f);
}

//==============================================================================
LoudnessMomentaryModule::LoudnessMomentaryModule(CommsManager& comms, const VantorOrvoVmPath& basePath,
                                                 int slot, juce::Value& target, juce::Value& scaleRange,
                                                 juce::Value& displayRelative)
    : m_basePath(basePath), m_bar(comms, m_basePath, slot, target, scaleRange, displayRelative),
      m_shortTerm(slot, target, scaleRange, displayRelative)
{
    // Opaque means this component promises to cover its whole area, which the fill in paint does.
    // Dropping that fill would leave stale pixels around the meters.
    setOpaque(true);
    addAndMakeVisible(m_bar);
    addAndMakeVisible(m_shortTerm);
}

LoudnessMomentaryModule::~LoudnessMomentaryModule() = default;

void LoudnessMomentaryModule::paint(juce::Graphics& g)
{
    g.fillAll(Constants::LoudnessBackgroundFill);
}

void LoudnessMomentaryModule::resized()
{
    // The bar has priority: a column 28 wide gives it 20 and the short-term meter 8, and at 20 or
    // less the short-term meter has no width.
    const auto bar = juce::jmin(getWidth(), kBarWidth);
    m_bar.setBounds(0, 0, bar, getHeight());
    m_bar.SetStaticPositions(bar, 0, 3);
    m_shortTerm.setBounds(bar, 0, getWidth() - bar, getHeight());
}
} // namespace DededIdaOrvo
