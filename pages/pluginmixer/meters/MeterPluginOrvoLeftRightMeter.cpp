/*
 * Shows one signed value as two image strips, the left one for negative values and the right one
 * for the rest. OnDataChange turns the newest value into a frame number for each strip and queues
 * an update only when a frame differs. RunPendingUpdate later hands the stored frames to the
 * strips and repaints them, so it draws the latest frames even if several changes came before it.
 */
#include "MeterPluginOrvoLeftRightMeter.h"

#include "MeterPluginOrvoGUIConstants.h"
#include "VantorOrvoStyleManager.h"

#include <cmath>

namespace Constants = MeterPluginOrvoGUIConstants;

MeterPluginOrvoLeftRightMeter::MeterPluginOrvoLeftRightMeter(
    const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path,
    Vantor::ZelProperties::MeterPluginDataType dataType, int slot, const juce::Image& leftImage,
    const juce::Image& rightImage, const juce::String& leftText, const juce::String& rightText,
    juce::Range<float> valueRange)
    : MeterPluginsOrvoDataListener(context.commsManager, path, dataType, slot), m_leftLabel({}, leftText),
      m_rightLabel({}, rightText), m_valueRange(valueRange)
{
    for (auto* strip : {&m_leftStrip, &m_rightStrip})
    {
        strip->m_sizeDivisor = 2;
        strip->m_stripVertical = true;
    }
    m_leftStrip.SetImage(leftImage);
    m_rightStrip.SetImage(rightImage);

    const auto font = context.styleManager.GetFont("latobold").withPointHeight(12.0f);
    AddLabel(m_leftLabel, font);
    AddLabel(m_rightLabel, font);
    addAndMakeVisible(m_leftStrip);
    addAndMakeVisible(m_rightStrip);
}

MeterPluginOrvoLeftRightMeter::~MeterPluginOrvoLeftRightMeter() = default;

void MeterPluginOrvoLeftRightMeter::AddLabel(juce::Label& label, const juce::Font& font)
{
    label.setFont(font);
    label.setBorderSize({});
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::Label::textColourId, Constants::GreyLabelColour);
    addAndMakeVisible(label);
}

void MeterPluginOrvoLeftRightMeter::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The left label is served first and the right one gets what remains: a width of 30 gives 18
    // and 12. The strips have a fixed width of 89, so they meet exactly at 18 + 89 + 89 + 18 =
    // 214.
    const auto a = juce::jmin(w, 18);
    const auto r = juce::jmin(w - a, 18);
    m_leftLabel.setBounds(0, 0, a, h);
    m_rightLabel.setBounds(w - r, 0, r, h);
    m_leftStrip.setBounds(a, 0, 89, 12);
    m_rightStrip.setBounds(w - r - 89, 0, 89, 12);
}

int MeterPluginOrvoLeftRightMeter::FrameForValue(float value, float fullScale)
{
    // A NaN, or a full scale of zero (which would divide by zero), rests at frame 0.
    if (std::isnan(value) || !(std::abs(fullScale) > 0.0f))
        return 0;
    // The sign is dropped here, as the caller picks the side. Clamping keeps a value beyond full
    // scale on the last frame, kFrameCount - 1.
    const auto p = juce::jlimit(0.0f, 1.0f, std::abs(value) / std::abs(fullScale));
    return (int)std::floor((float)(kFrameCount - 1) * p);
}

void MeterPluginOrvoLeftRightMeter::OnDataChange()
{
    const auto& values = GetFrontValues();
    // Only the first current value is used; with no values the meter returns to rest as if it had
    // read 0.
    const auto v = values.m_currentValues.empty() ? 0.0f : values.m_currentValues.front();

    // NaN never equals itself, so a repeated NaN is caught here rather than repainting each time.
    if (v == m_lastValue || (std::isnan(v) && std::isnan(m_lastValue)))
        return;
    m_lastValue = v;

    // Full scale is the end of the range for both sides; its start plays no part here.
    const auto f = FrameForValue(v, m_valueRange.getEnd());
    const auto left = v < 0.0f ? f : 0;
    const auto right = v < 0.0f ? 0 : f;
    // Rounding down maps many nearby values to one frame, and those changes need no repaint.
    if (left == m_leftFrame && right == m_rightFrame)
        return;
    m_leftFrame = left;
    m_rightFrame = right;
    QueuePendingUpdate();
}

void MeterPluginOrvoLeftRightMeter::RunPendingUpdate()
{
    ++m_repaints;
    // A frame the loaded strip doesn't have falls back to frame 0, since the frame was worked out
    // from kFrameCount and not from the image.
    m_leftStrip.m_currentFrame = m_leftFrame < m_leftStrip.m_frameCount ? m_leftFrame : 0;
    m_rightStrip.m_currentFrame = m_rightFrame < m_rightStrip.m_frameCount ? m_rightFrame : 0;
    m_leftStrip.repaint();
    m_rightStrip.repaint();
}
