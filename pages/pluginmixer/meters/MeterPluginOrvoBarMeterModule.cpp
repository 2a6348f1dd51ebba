/*
 * Lays out a peak bar and an RMS bar over each other, with overload strips above and scale labels
 * on both sides. The enabled-value count arrives as a payload and goes into a juce::Value, whose
 * change callback rebuilds both bars; until then the bar pointers may be null. The meter type goes
 * into another Value that the bars share, so they follow it by themselves while the module redoes
 * only its labels. The module's own meter data serves just the overload strips.
 */
#include "MeterPluginOrvoBarMeterModule.h"

#include "MeterPluginOrvoGUIConstants.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoStyleManager.h"

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

MeterPluginOrvoBarMeterModule::MeterPluginOrvoBarMeterModule(const VantorOrvo::PageContext& context,
                                                             const VantorOrvoVmPath& path, int slot)
    : MeterPluginsOrvoDataListener(context.commsManager, path, MeterPluginDataType_BarPeak, slot),
      m_labelFont(context.styleManager.GetFont("latobold").withPointHeight(10.0f))
{
    m_meterTypeId = m_comms.RegisterForNotifications(this, GetPath().Extend("DigitalMetersType.EnumValue"));
    m_enabledValuesId =
        m_comms.RegisterForNotifications(this, GetPath().Extend("BarPeakConfiguration.NumEnabledValues"));
    m_numberOfBars.addListener(this);
}

MeterPluginOrvoBarMeterModule::~MeterPluginOrvoBarMeterModule()
{
    // The listener goes first so that a change of the bar count can no longer start a rebuild
    // during destruction.
    m_numberOfBars.removeListener(this);
    DeregisterChildren();
    m_rmsBar.reset();
    m_peakBar.reset();
}

void MeterPluginOrvoBarMeterModule::ProcessTargetedPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_meterTypeId)
    {
        ZelProperty_MeterPluginDigitalMetersType message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_meterType = (int)message.m_value();
        // The module does not listen to m_meterType, so it has to update its labels here; the bars
        // hear of the change through the shared value.
        UpdateValueLabels();
    }
    else if (payload.m_targetId == m_enabledValuesId)
    {
        ZelProperty_Int32 message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // The layout has overload strips for one or two bars, so a count of 6 becomes 2 and a
        // negative one 0. Assigning an equal count sends no change message, which spares a
        // rebuild.
        m_numberOfBars = juce::jlimit(0, 2, (int)message.m_value());
    }
}

void MeterPluginOrvoBarMeterModule::valueChanged(juce::Value& value)
{
    if (value.refersToSameSourceAs(m_numberOfBars))
        RebuildBars();
}

void MeterPluginOrvoBarMeterModule::RebuildBars()
{
    const auto n = GetBarCount();
    // Sizes the flags for the new count and clears them, so the strips stay dark until the next
    // data comes in.
    m_overloadFlags.assign((size_t)n, false);

    // Each new bar registers for meter data before the one it replaces leaves.
    auto peak = std::make_unique<MeterPluginOrvoBarMeter>(
        m_comms, GetPath().Extend("BarPeakConfiguration"), m_meterType, GetMeterGroup(),
        MeterPluginDataType_BarPeak, GetSlot(), n, false, 0);
    std::swap(m_peakBar, peak);
    if (peak != nullptr)
        peak->DeregisterForNotifications();
    peak.reset();

    // The RMS bar is made with hideExtras set, so it paints no backgrounds or peak marker. It is
    // added after the peak bar and lies in front of it with the same bounds; with backgrounds it
    // would hide the peak level above its own.
    auto rms = std::make_unique<MeterPluginOrvoBarMeter>(m_comms, GetPath().Extend("BarRmsConfiguration"),
                                                         m_meterType, GetMeterGroup(),
                                                         MeterPluginDataType_BarRms, GetSlot(), n, true, 0);
    std::swap(m_rmsBar, rms);
    if (rms != nullptr)
        rms->DeregisterForNotifications();
    rms.reset();

    addAndMakeVisible(*m_peakBar);
    addAndMakeVisible(*m_rmsBar);
    // The module's size has not changed, so JUCE would not call this by itself, and the new bars
    // would stay without bounds.
    resized();
    m_peakBar->RegisterForNotifications();
    m_rmsBar->RegisterForNotifications();
    repaint(m_overloadStrip);
}

void MeterPluginOrvoBarMeterModule::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    auto area = getLocalBounds();
    area.removeFromLeft(23);
    area.removeFromRight(23);
    area.removeFromBottom(5);
    m_meterArea = area;

    const auto n = GetBarCount();
    // Two bars of 34 with a gap of 12 make the total of 80; a single bar is 48 wide. In a module
    // 200 wide and 205 high, the meter area is 154 by 200 at x = 23, so a pair starts at x = 60. A
    // count of 0 uses the pair's measures but gets no overload strips.
    const auto barWidth = n == 1 ? 48 : 34;
    const auto gap = n == 1 ? 0 : 12;
    const auto barsWidth = n == 1 ? 48 : 80;
    m_barsArea = {m_meterArea.getX() + (m_meterArea.getWidth() - barsWidth) / 2, m_meterArea.getY(),
                  barsWidth, m_meterArea.getHeight()};

    m_overloadRects.clear();
    auto bars = m_barsArea;
    // Takes 6 pixels for the overload strip and later 4 for the space below it. In the same
    // example the bars then run from y = 10 to y = 200.
    m_overloadStrip = bars.removeFromTop(6);
    const auto strip = m_overloadStrip.toFloat();
    if (n == 1)
        m_overloadRects.push_back(strip);
    else if (n == 2)
    {
        m_overloadRects.push_back(strip.withWidth(34.0f));
        m_overloadRects.push_back(strip.withTrimmedLeft(strip.getWidth() - 34.0f));
    }
    bars.removeFromTop(4);
    m_barsArea = bars;

    for (auto* bar : {m_peakBar.get(), m_rmsBar.get()})
        if (bar != nullptr)
        {
            bar->SetStaticPositions(barWidth, gap, 1);
            bar->setBounds(m_barsArea);
        }

    const juce::Rectangle<float> left(0.0f, 0.0f, 23.0f, (float)juce::jmax(0, h - 5));
    const juce::Rectangle<float> right((float)(w - 23), 0.0f, 23.0f, (float)juce::jmax(0, h - 5));
    // Label positions depend on the module's size and not on the bar count, so a rebuild at the
    // same size keeps the existing labels.
    if (left != m_leftLabelArea || right != m_rightLabelArea)
    {
        m_leftLabelArea = left;
        m_rightLabelArea = right;
        UpdateValueLabels();
    }
}

void MeterPluginOrvoBarMeterModule::UpdateValueLabels()
{
    // A meter type can arrive before the first layout. Nothing is lost by returning, as resized
    // calls this again once the label columns get their size.
    if (m_barsArea.isEmpty())
        return;

    const auto type = (int)m_meterType.getValue();
    const auto& range = Constants::DisplayRangeForMeterType(type);
    m_leftLabels.clear();
    m_rightLabels.clear();
    m_leftLabelTexts.clearQuick();

    for (const auto v : Constants::LabelValuesForMeterType(type))
    {
        const auto text = Constants::ScaleLabelText(v);
        const auto p = Constants::ProportionOnScale(range, v);
        // Proportion 0 lies at the bottom of the bars. With bars from y = 10 to 200, a proportion
        // of 0.5 gives y = 105, and the text box of height 12 starts at 99 so that it is centred
        // on that level.
        const auto y = (float)m_barsArea.getBottom() - p * (float)m_barsArea.getHeight();
        m_leftLabels.addFittedText(m_labelFont, text, m_leftLabelArea.getX(), y - 6.0f,
                                   m_leftLabelArea.getWidth(), 12.0f, juce::Justification::centredRight, 1);
        m_rightLabels.addFittedText(m_labelFont, text, m_rightLabelArea.getX(), y - 6.0f,
                                    m_rightLabelArea.getWidth(), 12.0f, juce::Justification::centredLeft, 1);
        m_leftLabelTexts.add(text);
    }
    repaint();
}

juce::StringArray MeterPluginOrvoBarMeterModule::GetLeftLabelTexts() const
{
    return m_leftLabelTexts;
}

void MeterPluginOrvoBarMeterModule::OnDataChange()
{
    const auto& values = GetFrontValues();
    // Takes either the held or the momentary overloads. The loop below treats a flag beyond the
    // received list as off, so a short list cannot leave an old overload lit.
    const auto& received = m_useHeldOverloads ? values.m_overloadInfHoldValues : values.m_overloadValues;
    auto changed = false;
    for (size_t i = 0; i < m_overloadFlags.size(); ++i)
    {
        const bool flag = i < received.size() && received[i];
        changed = changed || flag != m_overloadFlags[i];
        m_overloadFlags[i] = flag;
    }
    // One update is queued however many flags changed, and RunPendingUpdate then repaints the
    // strip alone, not the labels.
    if (changed)
        QueuePendingUpdate();
}

void MeterPluginOrvoBarMeterModule::RunPendingUpdate()
{
    ++m_overloadRepaints;
    repaint(m_overloadStrip);
}

void MeterPluginOrvoBarMeterModule::OnMeterSourceChanged()
{
    // Moves the bars to the module's new group but keeps their own data types, which differ
    // between peak and RMS. The null test covers the time before the first rebuild.
    for (auto* bar : {m_peakBar.get(), m_rmsBar.get()})
        if (bar != nullptr)
            bar->ChangeMeterDataSource(GetMeterGroup(), bar->GetMeterDataType(), bar->GetSlot());
}

void MeterPluginOrvoBarMeterModule::paint(juce::Graphics& g)
{
    for (size_t i = 0; i < m_overloadRects.size(); ++i)
    {
        // The rectangles and flags are refilled at different moments, so the index is checked
        // against the flags too; a strip without a flag is drawn unlit.
        const bool lit = i < m_overloadFlags.size() && m_overloadFlags[i];
        g.setColour(lit ? Constants::OverloadColour : Constants::BarMeterBgColour_Red);
        g.fillRect(m_overloadRects[i]);
    }
    // The stored glyphs have no colour of their own and are drawn in the one set here.
    g.setColour(Constants::GreyLabelColour);
    m_leftLabels.draw(g);
    m_rightLabels.draw(g);
}
