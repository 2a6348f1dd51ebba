/*
 * Draws a row of level bars from incoming meter values and turns mouse actions into band selection
 * requests. OnDataChange converts levels, using the range given by SetRange, into rectangles
 * standing on the bottom edge, and paint only reads those rectangles. A click does not change the
 * selection here: SendSelection posts the band, and m_selectedBand changes when
 * ProcessTargetedPayload receives a value for that path. Bands are numbered from 1, with 0 meaning
 * none, while the rectangle arrays count from 0.
 */
#include "MeterPluginOrvoRTAGraph.h"

#include "MeterPluginOrvoGUIConstants.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"

#include <cmath>

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
// Smaller moves than this are not worth a repaint.
constexpr float kMoveThreshold = 0.0001f;

struct BarColours
{
    juce::Colour background, peak, current;
};

const BarColours kNormal{Constants::RTA_BAR_BgColour, Constants::RTA_BAR_PeakFill,
                         Constants::RTA_BAR_CurrentFill};
const BarColours kSelected{Constants::RTA_BAR_SelectedBgColour, Constants::RTA_BAR_SelectedPeakFill,
                           Constants::RTA_BAR_SelectedCurrentFill};
const BarColours kPointer{Constants::RTA_BAR_MouseoverBgColour, Constants::RTA_BAR_MouseoverPeakFill,
                          Constants::RTA_BAR_MouseoverCurrentFill};
} // namespace

MeterPluginOrvoRTAGraph::MeterPluginOrvoRTAGraph(const VantorOrvo::PageContext& context,
                                                 const VantorOrvoVmPath& path, int slot)
    : MeterPluginsOrvoDataListener(context.commsManager, path, MeterPluginDataType_Rta31Band, slot),
      m_selectedBandPath(path.Extend("RtaSelectedBand.EnumValue")),
      m_peakHoldPath(path.Extend("RtaPeakHold.EnumValue"))
{
    // JUCE sets no clip region for this component, so paint has to stay inside the bounds by
    // itself.
    setPaintingIsUnclipped(true);
    // Nothing behind an opaque component is drawn, so paint must cover the full area: 31 bars with
    // 30 gaps take 30 * 14 + 12 = 432 px, which is kWidth.
    setOpaque(true);

    m_selectedBandId = m_comms.RegisterForNotifications(this, m_selectedBandPath);
    m_peakHoldId = m_comms.RegisterForNotifications(this, m_peakHoldPath);
    m_bandUnderPointer.addListener(this);

    // m_height is still 0 here, so the bars start empty; only their x positions and widths are
    // final, and resized brings in the height.
    for (int i = 0; i < kNumBands; ++i)
    {
        const auto x = (float)(kBarPitch * i);
        m_background[(size_t)i] = {x, 0.0f, (float)kBarWidth, m_height};
        m_peak[(size_t)i] = m_current[(size_t)i] = {x, m_height, (float)kBarWidth, 0.0f};
    }
}

MeterPluginOrvoRTAGraph::~MeterPluginOrvoRTAGraph()
{
    m_bandUnderPointer.removeListener(this);
}

// Rectangles already placed stay as they are; the next OnDataChange measures its levels against
// the new ends.
void MeterPluginOrvoRTAGraph::SetRange(float bottom, float top) noexcept
{
    m_range.start = bottom;
    m_range.end = top;
}

float MeterPluginOrvoRTAGraph::GetNormalisedPositionForValue(float level) const
{
    // Also false for a NaN end: no range, no bar, and no division by its zero width.
    if (!(m_range.end > m_range.start))
        return 0.0f;
    // NaN fails every comparison, so it lands on the bottom with the levels below it.
    if (!(level > m_range.start))
        return 0.0f;
    if (level >= m_range.end)
        return 1.0f;
    // Only levels strictly inside the range get here: from -120 to 0, a level of -30 gives 90 /
    // 120 = 0.75.
    return juce::jlimit(0.0f, 1.0f, m_range.convertTo0to1(level));
}

int MeterPluginOrvoRTAGraph::BandAt(float x, int width) noexcept
{
    // Dividing by width + 1 keeps x == width in the last band: 432 / 433 * 31 is 30.9, so band 31,
    // where dividing by 432 would give 32. The gap to the right of a bar counts as that bar: x =
    // 13 gives band 1, x = 14 gives band 2.
    return (int)(x / (float)(width + 1) * (float)kNumBands) + 1;
}

bool MeterPluginOrvoRTAGraph::Place(juce::Rectangle<float>& rect, float height, float total)
{
    // Has to be compared before the rectangle is overwritten. The new height is stored even when
    // the move is too small to report.
    const auto moved = std::abs(height - rect.getHeight()) > kMoveThreshold;
    rect.setY(total - height);
    rect.setHeight(height);
    return moved;
}

void MeterPluginOrvoRTAGraph::OnDataChange()
{
    const auto& values = GetFrontValues();
    // The value lists may be longer or shorter than the 31 bars: extra values are ignored, and a
    // bar without a value keeps its last rectangle.
    const auto currentCount = juce::jmin((int)values.m_currentValues.size(), kNumBands);
    const auto peakCount = juce::jmin((int)values.m_peakValues.size(), kNumBands);

    auto changed = false;
    for (int i = 0; i < currentCount; ++i)
    {
        const auto p = GetNormalisedPositionForValue(values.m_currentValues[(size_t)i]) * m_height;
        // Place stands to the left of the || so that it runs for every value; the other way round,
        // the first moved bar would keep the later ones from being updated.
        changed = Place(m_current[(size_t)i], p, m_height) || changed;
        // Without peak hold a peak rides on its level, so no peak from before hold went
        // off can stand above a level that has fallen since.
        if (!m_peakHold)
            m_peak[(size_t)i] = m_current[(size_t)i];
    }

    if (m_peakHold)
        for (int i = 0; i < peakCount; ++i)
        {
            const auto p = GetNormalisedPositionForValue(values.m_peakValues[(size_t)i]) * m_height;
            changed = Place(m_peak[(size_t)i], p, m_height) || changed;
        }

    if (changed)
        repaint();
}

void MeterPluginOrvoRTAGraph::ProcessTargetedPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_selectedBandId)
    {
        ZelProperty_MeterPluginRtaSelectedBand message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_selectedBand = (int)message.m_value();
        // paint prefers the pointer's colours to the selection's, so the pointer band is cleared
        // to let a new selection show. A deselection leaves it alone.
        if (SelectedBand() != 0)
            SetBandUnderPointer(0);
        // The graph listens to m_bandUnderPointer but not to m_selectedBand, so a new selection
        // needs its own repaint.
        repaint();
    }
    else if (payload.m_targetId == m_peakHoldId)
    {
        ZelProperty_MeterPluginRtaPeakHold message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_peakHold = message.m_value() != MeterPluginRtaPeakHold_PeakHold_Off;
        // Held peaks are dropped with the hold: each collapses onto its level at once.
        if (!m_peakHold)
            m_peak = m_current;
        repaint();
    }
}

void MeterPluginOrvoRTAGraph::valueChanged(juce::Value& value)
{
    if (value.refersToSameSourceAs(m_bandUnderPointer))
        repaint();
}

void MeterPluginOrvoRTAGraph::SetBandUnderPointer(int band)
{
    m_bandUnderPointer = band;
}

// Only sends the request and leaves m_selectedBand untouched; band 0 asks for no selection.
void MeterPluginOrvoRTAGraph::SendSelection(int band)
{
    auto message = std::make_unique<ZelProperty_Int32>();
    message->set_m_value(band);
    m_comms.SendValueChangedMsg(m_selectedBandPath.GetPath(), std::move(message));
}

void MeterPluginOrvoRTAGraph::mouseEnter(const juce::MouseEvent& e)
{
    SetBandUnderPointer(BandAt(e.position.x, getWidth()));
}

void MeterPluginOrvoRTAGraph::mouseMove(const juce::MouseEvent& e)
{
    const auto band = BandAt(e.position.x, getWidth());
    // After a selecting click the clicked band waits for the core's echo: the pointer
    // band comes back only once the pointer has left it.
    if (m_selectionClick)
    {
        // The move that clears the flag returns as well. With band 8 selected, moves inside 8 are
        // ignored, the first one in 9 clears the flag and the next one makes 9 the pointer band.
        if (band != SelectedBand())
            m_selectionClick = false;
        return;
    }
    SetBandUnderPointer(band);
}

void MeterPluginOrvoRTAGraph::mouseExit(const juce::MouseEvent&)
{
    SetBandUnderPointer(0);
    m_selectionClick = false;
}

void MeterPluginOrvoRTAGraph::mouseDown(const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown())
        return;
    const auto band = BandAt(e.position.x, getWidth());
    if (band == SelectedBand())
    {
        // Selecting had cleared the pointer band; setting it again keeps the bar highlighted under
        // the pointer once the selection is gone.
        SetBandUnderPointer(band);
        SendSelection(0);
        return;
    }
    m_selectionClick = true;
    SendSelection(band);
}

void MeterPluginOrvoRTAGraph::paint(juce::Graphics& g)
{
    const auto pointer = (int)m_bandUnderPointer.getValue();
    const auto selected = SelectedBand();
    for (int i = 0; i < kNumBands; ++i)
    {
        const auto band = i + 1;
        const auto& colours = band == pointer ? kPointer : (band == selected ? kSelected : kNormal);
        const auto& current = m_current[(size_t)i];
        const auto& peak = m_peak[(size_t)i];
        const auto x = current.getX();

        if (current.getHeight() > 0.0f)
        {
            g.setColour(colours.current);
            g.fillRect(current);
        }
        // The parts stack without overlapping. At a height of 182, a level 91 px high and a peak
        // 136.5 px high put the peak fill from y 45.5 to 91 and the background from 0 to 45.5. A
        // peak no higher than its level is not drawn.
        if (current.getY() > peak.getY())
        {
            g.setColour(colours.peak);
            g.fillRect(
                juce::Rectangle<float>(x, peak.getY(), (float)kBarWidth, current.getY() - peak.getY()));
            if (peak.getY() > 0.0f)
            {
                g.setColour(colours.background);
                g.fillRect(juce::Rectangle<float>(x, 0.0f, (float)kBarWidth, peak.getY()));
            }
        }
        else if (current.getY() > 0.0f)
        {
            g.setColour(colours.background);
            g.fillRect(juce::Rectangle<float>(x, 0.0f, (float)kBarWidth, current.getY()));
        }

        if (i < kNumBands - 1)
        {
            g.setColour(Constants::kcMeterBackgroundFillColour);
            g.fillRect(
                juce::Rectangle<float>(x + (float)kBarWidth, 0.0f, (float)(kBarPitch - kBarWidth), m_height));
        }
    }
}

void MeterPluginOrvoRTAGraph::resized()
{
    const auto height = (float)getHeight();
    // Rescales the bars so that they fit before new data arrives: going from 182 to 91 px gives
    // 0.5, and a 100 px bar becomes 50 px. From height 0 there is nothing to scale, so the bars
    // stay empty until the next data.
    const auto ratio = m_height > 0.0f ? height / m_height : 0.0f;
    m_height = height;
    for (int i = 0; i < kNumBands; ++i)
    {
        m_background[(size_t)i] = {(float)(kBarPitch * i), 0.0f, (float)kBarWidth, height};
        for (auto* rect : {&m_peak[(size_t)i], &m_current[(size_t)i]})
        {
            const auto scaled = rect->getHeight() * ratio;
            *rect = {(float)(kBarPitch * i), height - scaled, (float)kBarWidth, scaled};
        }
    }
}
