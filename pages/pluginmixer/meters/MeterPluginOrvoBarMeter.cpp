/*
 * Draws level bars as stacked colour segments, or as a thin line at the level for a peak bar on a
 * K-system scale. A juce::Value shared with the owner carries the meter type; when it changes, the
 * bar takes the new display range and works out its segments again. Segments are stored in pixels,
 * so a resize recomputes them too. Painting only compares the level's top edge with those stored
 * edges, which must therefore match the current range and height.
 */
#include "MeterPluginOrvoBarMeter.h"

#include "MeterPluginOrvoGUIConstants.h"

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

MeterPluginOrvoBarMeter::MeterPluginOrvoBarMeter(CommsManager& commsManager,
                                                 const VantorOrvoVmPath& configurationPath,
                                                 juce::Value& meterType, GuiMeterGroup group,
                                                 MeterPluginDataType dataType, int slot, int barCount,
                                                 bool hideExtras, int firstValueIndex)
    : ConfiguredBarMeter(commsManager, configurationPath, group, dataType, slot, barCount, !hideExtras,
                         firstValueIndex),
      m_drawPeak(!hideExtras), m_drawBackgrounds(!hideExtras)
{
    // referTo shares the owner's value source instead of copying the number, so one assignment by
    // the owner reaches each bar that refers to it. Adding a listener does not report the current
    // value, hence the direct call below.
    m_meterType.referTo(meterType);
    m_meterType.addListener(this);
    OnMeterTypeChanged();
}

MeterPluginOrvoBarMeter::~MeterPluginOrvoBarMeter()
{
    m_meterType.removeListener(this);
}

int MeterPluginOrvoBarMeter::MeterType() const
{
    return (int)m_meterType.getValue();
}

void MeterPluginOrvoBarMeter::valueChanged(juce::Value& value)
{
    // JUCE passes listeners a temporary Value, so the test compares the source and not the
    // object's address.
    if (value.refersToSameSourceAs(m_meterType))
        OnMeterTypeChanged();
}

void MeterPluginOrvoBarMeter::OnMeterTypeChanged()
{
    const auto type = MeterType();
    // The range must be set before the segments are computed, because their edges are placed on
    // this scale.
    m_valueRange = Constants::DisplayRangeForMeterType(type);
    UpdateColouredSegments();

    // Only a peak bar switches to the K-system look; an RMS bar keeps lit segments.
    if (GetMeterDataType() == MeterPluginDataType_BarPeak)
    {
        const auto segmented = !Constants::IsKSystemMeterType(type);
        if (segmented != m_segmentedLook)
        {
            m_segmentedLook = segmented;
            repaint();
        }
    }
}

void MeterPluginOrvoBarMeter::UpdateColouredSegments()
{
    const auto h = (float)getHeight();
    // Turns a level into a distance from the top: at height 200, a proportion of 0.75 gives y =
    // 50.
    const auto y = [this, h](float dB) { return (1.0f - GetProportion(dB)) * h; };
    const auto average = GetMeterDataType() == MeterPluginDataType_BarRms;
    const auto green = average ? Constants::AverageBarMeterColour_Green : Constants::PeakBarMeterColour_Green;
    const auto yellow =
        average ? Constants::AverageBarMeterColour_Yellow : Constants::PeakBarMeterColour_Yellow;
    const auto red = average ? Constants::AverageBarMeterColour_Red : Constants::PeakBarMeterColour_Red;

    // Segments are stored from the bottom up and share their edges, so they cover the full height
    // without gaps. K-system scales change colour at 0 and 4; the others change once, at -5, and
    // have no red.
    m_segments.clear();
    if (Constants::IsKSystemMeterType(MeterType()))
    {
        m_segments.push_back({y(0.0f), h, green, Constants::BarMeterBgColour_Green});
        m_segments.push_back({y(4.0f), y(0.0f), yellow, Constants::BarMeterBgColour_Yellow});
        m_segments.push_back({0.0f, y(4.0f), red, Constants::BarMeterBgColour_Red});
    }
    else
    {
        m_segments.push_back({y(-5.0f), h, green, Constants::BarMeterBgColour_Green});
        m_segments.push_back({0.0f, y(-5.0f), yellow, Constants::BarMeterBgColour_Yellow});
    }
    repaint();
}

void MeterPluginOrvoBarMeter::resized()
{
    // The base class lays out the bars first; the segment edges depend on the height and go stale
    // with each resize.
    VantorOrvoBarMeter::resized();
    UpdateColouredSegments();
}

void MeterPluginOrvoBarMeter::paint(juce::Graphics& g)
{
    const auto h = (float)getHeight();
    for (int i = 0; i < GetChannelCount(); ++i)
    {
        const auto level = GetLevelRect(i);
        const auto x = level.getX();
        const auto w = level.getWidth();
        const auto top = level.getY();

        if (m_segmentedLook)
        {
            // Each segment is fully lit, split at the level, or fully unlit. With yellow at 0 to
            // 50 and green at 50 to 200, a level top of 120 leaves yellow unlit and splits green:
            // background from 50 to 120, lit from 120 to 200. A top of 30 splits yellow instead
            // and lights the whole of green.
            for (auto s = m_segments.rbegin(); s != m_segments.rend(); ++s)
            {
                if (s->from >= top)
                {
                    g.setColour(s->foreground);
                    g.fillRect(juce::Rectangle<float>(x, s->from, w, s->to - s->from));
                }
                else if (top < s->to)
                {
                    if (m_drawBackgrounds)
                    {
                        g.setColour(s->background);
                        g.fillRect(juce::Rectangle<float>(x, s->from, w, top - s->from));
                    }
                    g.setColour(s->foreground);
                    g.fillRect(juce::Rectangle<float>(x, top, w, s->to - top));
                }
                else if (m_drawBackgrounds)
                {
                    g.setColour(s->background);
                    g.fillRect(juce::Rectangle<float>(x, s->from, w, s->to - s->from));
                }
            }
        }
        else
        {
            if (m_drawBackgrounds)
                for (auto s = m_segments.rbegin(); s != m_segments.rend(); ++s)
                {
                    g.setColour(s->background);
                    g.fillRect(juce::Rectangle<float>(x, s->from, w, s->to - s->from));
                }
            // The line is 2 pixels high and starts at the level's top edge, drawn after the
            // backgrounds so that they do not cover it.
            g.setColour(Constants::KSysCurrentSegmentColour);
            g.fillRect(juce::Rectangle<float>(x, top, w, 2.0f));
        }

        if (m_drawPeak)
        {
            const auto peak = GetPeakRect(i);
            // A marker that reaches the component's bottom edge is left out, so a bar with its
            // peak at the foot of the scale shows none.
            if (peak.getBottom() < h)
            {
                g.setColour(Constants::PeakSegmentColour);
                g.fillRect(peak);
            }
        }
    }
}
