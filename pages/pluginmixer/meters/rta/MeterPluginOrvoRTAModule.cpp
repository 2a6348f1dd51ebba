/*
 * Turns two scale settings into a dB range, places the graph and the readout strip, and draws the
 * dB numbers and frequency texts around them. ProcessPayload stores a setting, ApplyScale gives
 * the graph its range, and UpdateDBLabels reads that range back to write the numbers. resized ends
 * in the same UpdateDBLabels once the columns are set, because the labels depend on both the range
 * and the column size. The frequency texts are built once in the graph's coordinates and moved
 * into place by paint.
 */
#include "MeterPluginOrvoRTAModule.h"

#include "MeterPluginOrvoGUIConstants.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"

#include <cmath>

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
// Valid settings are 0 to 11, giving tops from 0 to -110 dB and bottoms from -10 to -120 dB.
constexpr int kNumScaleSettings = 12;
// The bars the frequency labels stand under: 31.5 Hz, 63 Hz, ... 16 kHz.
constexpr int kLabelledBars[] = {2, 5, 8, 11, 14, 17, 20, 23, 26, 29};
// Half the difference between the 21 px label box and the 12 px bar, (21 - 12) / 2, which centres
// the box on its bar.
constexpr float kFrequencyLabelOffset = 4.5f;

/** A dB number to label with, truncated; NaN and huge values cannot be truncated, so they clamp first. */
int Truncate(float db) noexcept
{
    if (std::isnan(db))
        return 0;
    return (int)juce::jlimit(-1.0e6f, 1.0e6f, db);
}
} // namespace

// The member order matters: m_font is needed to build m_numbers, and m_graph must exist before
// m_readouts takes its two band values.
MeterPluginOrvoRTAModule::MeterPluginOrvoRTAModule(const VantorOrvo::PageContext& context,
                                                   const VantorOrvoVmPath& path, int slot)
    : m_comms(context.commsManager), m_path(path),
      m_font(context.styleManager.GetFont("latobold").withPointHeight(10.0f)), m_numbers(m_font),
      m_graph(context, m_path, slot),
      m_readouts(context, m_path, slot, m_graph.GetSelectedBand(), m_graph.GetBandUnderPointer())
{
    addAndMakeVisible(m_graph);
    addAndMakeVisible(m_readouts);

    m_topId = m_comms.RegisterForNotifications(this, m_path.Extend("RtaScaleTop.EnumValue"));
    m_bottomId = m_comms.RegisterForNotifications(this, m_path.Extend("RtaScaleBottom.EnumValue"));

    // Both settings are still 0, so the scale starts as 0 to -10 dB. No labels appear yet, as the
    // columns get their size in resized.
    ApplyScale();
}

MeterPluginOrvoRTAModule::~MeterPluginOrvoRTAModule()
{
    // Done while the members that ProcessPayload uses still exist.
    m_comms.UnregisterForNotifications(this);
}

float MeterPluginOrvoRTAModule::TopDb(int setting) noexcept
{
    return setting >= 0 && setting < kNumScaleSettings ? -10.0f * (float)setting : 0.0f;
}

// One step below TopDb for the same setting: setting 2 is a top of -20 dB but a bottom of -30 dB,
// so equal settings still span 10 dB.
float MeterPluginOrvoRTAModule::BottomDb(int setting) noexcept
{
    return setting >= 0 && setting < kNumScaleSettings ? -10.0f * (float)(setting + 1) : 0.0f;
}

void MeterPluginOrvoRTAModule::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_topId)
    {
        ZelProperty_MeterPluginRtaScaleTop message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_topSetting = (int)message.m_value();
    }
    else if (payload.m_targetId == m_bottomId)
    {
        ZelProperty_MeterPluginRtaScaleBottom message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_bottomSetting = (int)message.m_value();
    }
    else
    {
        return;
    }
    ApplyScale();
}

void MeterPluginOrvoRTAModule::ApplyScale()
{
    // Both ends from the stored settings, so the order they arrive in does not matter.
    m_graph.SetRange(BottomDb(m_bottomSetting), TopDb(m_topSetting));
    UpdateDBLabels();
}

int MeterPluginOrvoRTAModule::PlaceNumber(juce::GlyphArrangement& glyphs, int first, int number,
                                          juce::Rectangle<float> box, bool alignRight)
{
    // The labels show magnitudes: the scale reads downwards from 0 dB.
    using Signs = NumberGlyphs::Signs;
    const auto x = alignRight ? box.getRight() - m_numbers.GetWidth(number, Signs::none) : box.getX();
    // Glyphs are placed by their baseline, so the font's height is centred in the box first and
    // the ascent added after.
    const auto baseline = box.getY() + (box.getHeight() - m_font.getHeight()) / 2.0f + m_font.getAscent();
    return m_numbers.Write(glyphs, first, number, Signs::none, x, baseline);
}

void MeterPluginOrvoRTAModule::UpdateDBLabels()
{
    // Blanked ahead of the size check, so that columns without an area do not keep old numbers.
    m_numbers.BlankFrom(m_leftLabels, 0);
    m_numbers.BlankFrom(m_rightLabels, 0);
    m_labelsShown = false;

    if (m_leftColumn.getWidth() <= 0.0f || m_leftColumn.getHeight() <= 0.0f ||
        m_rightColumn.getWidth() <= 0.0f || m_rightColumn.getHeight() <= 0.0f)
        return;

    const auto& range = m_graph.GetRange();
    const auto top = range.end;
    const auto bottom = range.start;
    auto v = Truncate(top);
    // ApplyScale sets ends that are multiples of 10, so a tenth of the range is a whole number: 0
    // to -120 gives a step of 12 and the labels 0, 12, 24 up to 120.
    const auto step = Truncate((top - bottom) / 10.0f);
    // Eleven boxes and ten gaps fill the column. For a 182 px graph the column is 193 px, the gap
    // (193 - 121) / 10 = 7.2 and the label pitch 18.2, a tenth of the graph.
    const auto gap = (m_leftColumn.getHeight() - kLabelHeight * (float)kNumDbLabels) / 10.0f;
    auto y = m_leftColumn.getY();

    int left = 0, right = 0;
    for (int i = 0; i < kNumDbLabels; ++i)
    {
        m_labelY[(size_t)i] = y;
        m_labelNumbers[(size_t)i] = (int)std::abs((juce::int64)v);
        // left and right carry the next free glyph index from one number to the next, since
        // numbers differ in their digit count.
        left = PlaceNumber(m_leftLabels, left, v,
                           {m_leftColumn.getX(), y, m_leftColumn.getWidth(), kLabelHeight}, true);
        right = PlaceNumber(m_rightLabels, right, v,
                            {m_rightColumn.getX(), y, m_rightColumn.getWidth(), kLabelHeight}, false);
        v -= step;
        y += kLabelHeight + gap;
    }
    m_numbers.BlankFrom(m_leftLabels, left);
    m_numbers.BlankFrom(m_rightLabels, right);
    m_labelsShown = true;
    repaint();
}

juce::Array<int> MeterPluginOrvoRTAModule::GetDbLabelNumbers() const
{
    juce::Array<int> numbers;
    // m_labelNumbers keeps its old contents when the labels are blanked, so the flag decides.
    if (m_labelsShown)
        for (auto n : m_labelNumbers)
            numbers.add(n);
    return numbers;
}

void MeterPluginOrvoRTAModule::resized()
{
    const auto w = getWidth(), h = getHeight();
    if (w <= 0 || h <= 0)
        return;

    // Height is handed out in order: readouts, frequency strip, then graph. At h = 230 these get
    // 17, 13 and 182, and the graph starts at y0 = 35.
    const auto r = juce::jmin(h, kReadoutHeight);
    m_readouts.setBounds(6, 4, juce::jmax(w - 12, 0), r);

    const auto t = juce::jmin(h - r, kFrequencyStripHeight);
    const auto g = juce::jmin(h - r - t, MeterPluginOrvoRTAGraph::kHeight);
    const auto y0 = h - t - g;

    const auto l = juce::jmin(w, kDbColumnWidth);
    const auto rw = juce::jmin(w - l, kDbColumnWidth);
    const auto column = [](float x, float y, float width, float height)
    { return juce::Rectangle<float>(x, y, juce::jmax(width, 0.0f), juce::jmax(height, 0.0f)); };
    // Starting half a label above the graph centres the first label on its top edge and the last
    // one on its bottom edge.
    m_leftColumn = column(0.0f, (float)y0 - 5.5f, (float)l, (float)g + kLabelHeight);
    m_rightColumn = column((float)(w - rw), (float)y0 - 5.5f, (float)rw, (float)g + kLabelHeight);

    // The graph keeps its full size and, when room is short, sticks out equally on opposite sides.
    // At w = 480 its x is 21 + (480 - 42 - 432) / 2 = 24.
    m_graph.setBounds(l + (w - l - rw - MeterPluginOrvoRTAGraph::kWidth) / 2,
                      y0 - (MeterPluginOrvoRTAGraph::kHeight - g) / 2, MeterPluginOrvoRTAGraph::kWidth,
                      MeterPluginOrvoRTAGraph::kHeight);

    UpdateDBLabels();

    if (!m_frequencyLabelsBuilt)
    {
        for (const auto bar : kLabelledBars)
        {
            // A text wider than the 21-px box (such as "31.5" in this font) would be cut to an
            // ellipsis: its box grows about the same centre instead.
            const auto& text = Constants::RTA31BandFreqLabels[bar];
            const auto width =
                juce::jmax(kFrequencyLabelWidth, std::ceil(m_font.getStringWidthFloat(text)) + 1.0f);
            // Bar 2 starts at x = 28, so a 21 px box starts at 23.5 and a 25 px box at 21.5; both
            // are centred on 34, the middle of the bar.
            const auto x = m_graph.GetBackgroundRect(bar).getX() - kFrequencyLabelOffset -
                           (width - kFrequencyLabelWidth) / 2.0f;
            m_frequencyLabels.addFittedText(m_font, text, x, 0.0f, width, kLabelHeight,
                                            juce::Justification::centred, 1, 1.0f);
        }
        m_frequencyLabelsBuilt = true;
        repaint();
    }
}

void MeterPluginOrvoRTAModule::paint(juce::Graphics& g)
{
    g.setColour(Constants::GreyLabelColour);
    m_leftLabels.draw(g);
    m_rightLabels.draw(g);
    // The shift is taken from the graph's present position, so a resize needs no rebuilt texts.
    m_frequencyLabels.draw(
        g, juce::AffineTransform::translation((float)m_graph.getX(), (float)m_graph.getBottom()));
}
