/*
 * Draws one channel's column: two text readouts, an overload strip, two bars on the same spot and
 * a name. The readouts and bars are listeners with their own data types, while the column itself
 * listens to the peak bar data just for the held overload flag. OnDataChange compares that flag
 * with the last one and queues an update, RunPendingUpdate repaints the strip, and paint picks its
 * colour. When the meter source changes, the column passes its new group on to all four.
 */
#include "MultiFormatChannel.h"

#include "MeterPluginOrvoGUIConstants.h"
#include "VantorOrvoStyleManager.h"

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace DededIdaOrvo
{
// The members take their group from GetMeterGroup, which works because the listener base class is
// constructed before them.
MultiFormatChannel::MultiFormatChannel(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path,
                                       int slot, int channelIndex, const juce::String& name,
                                       juce::Value& meterType)
    : MeterPluginsOrvoDataListener(context.commsManager, path, MeterPluginDataType_BarPeak, slot),
      m_readoutFont(context.styleManager.GetFont("latobold").withPointHeight(11.0f)),
      m_nameFont(context.styleManager.GetFont("latobold").withPointHeight(12.0f)),
      m_peakReadout(context.commsManager, GetMeterGroup(), MeterPluginDataType_TextPeak, slot, channelIndex,
                    false, path.Extend("TextPeakConfiguration")),
      m_rmsReadout(context.commsManager, GetMeterGroup(), MeterPluginDataType_TextRms, slot, channelIndex,
                   false, path.Extend("TextRmsConfiguration")),
      m_peakBar(context.commsManager, path.Extend("BarPeakConfiguration"), meterType, GetMeterGroup(),
                MeterPluginDataType_BarPeak, slot, 1, false, channelIndex),
      m_rmsBar(context.commsManager, path.Extend("BarRmsConfiguration"), meterType, GetMeterGroup(),
               MeterPluginDataType_BarRms, slot, 1, true, channelIndex),
      m_name({}, name), m_channelIndex(channelIndex)
{
    SetupAndAddTextMeter(m_peakReadout, Constants::PeakBarMeterColour_Green);
    SetupAndAddTextMeter(m_rmsReadout, Constants::AverageBarMeterColour_Green);
    addAndMakeVisible(m_peakBar);
    // Added after the peak bar and given the same bounds, so it is drawn on top.
    addAndMakeVisible(m_rmsBar);

    m_name.setJustificationType(juce::Justification::centred);
    m_name.setBorderSize({});
    m_name.setFont(m_nameFont);
    m_name.setColour(juce::Label::textColourId, Constants::GreyLabelColour);
    m_name.setColour(juce::Label::backgroundColourId, Constants::kcMeterBackgroundFillColour);
    m_name.setLookAndFeel(&m_labelLook);
    m_name.setOpaque(true);
    addAndMakeVisible(m_name);
}

MultiFormatChannel::~MultiFormatChannel()
{
    DeregisterChildren();
    // The label and both readouts use this object's own look-and-feel and must let go of it before
    // it is destroyed.
    m_name.setLookAndFeel(nullptr);
    m_peakReadout.setLookAndFeel(nullptr);
    m_rmsReadout.setLookAndFeel(nullptr);
}

void MultiFormatChannel::SetupAndAddTextMeter(Readout& readout, juce::Colour colour)
{
    readout.setJustificationType(juce::Justification::centred);
    readout.setBorderSize({});
    readout.setFont(m_readoutFont);
    readout.setColour(juce::Label::textColourId, colour);
    readout.setColour(juce::Label::backgroundColourId, Constants::kcMeterBackgroundFillColour);
    readout.setLookAndFeel(&m_labelLook);
    readout.setOpaque(true);
    addAndMakeVisible(readout);
    // The same colour goes in as label text colour and as normal colour; the two have to agree.
    readout.m_normalColour = colour;
    readout.m_lowerLimit = -120.0f;
    readout.m_upperLimit = 120.0f;
    readout.SetTextForOutOfRangeValues(Constants::MinusInfString);
    readout.SetSpecialTextForInvalidDisplayValue(Constants::InvalidValueString);
    readout.m_overloadColour = Constants::OverloadColour;
    readout.m_showOverloads = true;
    readout.m_useInfiniteHoldOverloads = false;
}

void MultiFormatChannel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // Readouts and name are always 26 wide and centred. In a column of 24 this gives -1, so they
    // stick out by one on each side.
    const auto c = (w - 26) / 2;
    auto body = juce::jmax(0, h - 14);
    auto y = 0;
    // Hands out height from the top down and gives less, down to 0, once the body is used up. With
    // a height of 300 the body is 286: peak readout at 0, RMS at 15, strip at 31, bars from 41
    // with height 245, name at 287.
    const auto take = [&](int amount)
    {
        const auto taken = juce::jmin(amount, juce::jmax(0, body - y));
        const auto top = y;
        y += taken;
        return std::pair<int, int>(top, taken);
    };

    auto [peakTop, peakSlot] = take(13);
    // The readout keeps its height of 13 and is centred on a slot that came out smaller: a slot of
    // 10 at the top puts it at y -1.
    m_peakReadout.setBounds(c, peakTop - (13 - peakSlot) / 2, 26, 13);
    take(2);
    auto [rmsTop, rmsSlot] = take(13);
    m_rmsReadout.setBounds(c, rmsTop - (13 - rmsSlot) / 2, 26, 13);
    take(2);
    take(1);
    auto [overloadTop, overloadHeight] = take(6);
    m_overloadRect = juce::Rectangle<int>(2, overloadTop, juce::jmax(w - 4, 0), overloadHeight).toFloat();
    m_overloadArea = m_overloadRect.getSmallestIntegerContainer();
    take(4);
    const auto barsTop = y;
    const auto barsHeight = juce::jmax(0, body - y);
    for (auto* bar : {&m_peakBar, &m_rmsBar})
    {
        bar->SetStaticPositions(juce::jmax(w - 4, 0), 0, 1);
        bar->setBounds(2, barsTop, juce::jmax(w - 4, 0), barsHeight);
    }
    const auto d = juce::jmin(h, 13);
    m_name.setBounds(c, h - d - (13 - d) / 2, 26, 13);
}

void MultiFormatChannel::OnDataChange()
{
    const auto& values = GetFrontValues();
    const auto& held = values.m_overloadInfHoldValues;
    const auto index = (size_t)m_channelIndex;
    // Data with fewer held values than this column's index counts as no overload: channel 5 with
    // two values gives false.
    const bool flag = m_channelIndex >= 0 && index < held.size() && held[index];
    if (flag != m_overloaded)
    {
        m_overloaded = flag;
        // Queued just when the flag flips, so a steady stream of equal data causes no repaints of
        // the strip.
        QueuePendingUpdate();
    }
}

void MultiFormatChannel::RunPendingUpdate()
{
    repaint(m_overloadArea);
}

void MultiFormatChannel::OnMeterSourceChanged()
{
    const auto group = GetMeterGroup();
    // Each listener keeps its own data type and slot; the group is the one thing replaced.
    for (MeterDataChangeListener* listener : std::initializer_list<MeterDataChangeListener*>{
             &m_peakReadout, &m_rmsReadout, &m_peakBar, &m_rmsBar})
        listener->ChangeMeterDataSource(group, listener->GetMeterDataType(), listener->GetSlot());
}

void MultiFormatChannel::paint(juce::Graphics& g)
{
    g.setColour(m_overloaded ? Constants::OverloadColour : Constants::BarMeterBgColour_Red);
    g.fillRect(m_overloadRect);
}
} // namespace DededIdaOrvo
