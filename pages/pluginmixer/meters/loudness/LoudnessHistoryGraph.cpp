// The curve is drawn as the closed shape above it: painting clips to that shape to show the
// bands' background colours above the curve and leaves their foreground colours below it.
// A block equal to the last one drawn is skipped, so an idle history costs one comparison.
#include "LoudnessHistoryGraph.h"

#include "LoudnessDisplayRange.h"

#include "LoudnessHistoryTimeReadouts.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"

#include <cmath>

namespace DededIdaOrvo
{
namespace Constants = MeterPluginOrvoGUIConstants;
using namespace Vantor::GraphData::History;
using namespace Vantor::ZelProperties;

namespace
{
constexpr int kLabelCount = 4;
constexpr float kLabelBoxWidth = 80.0f;

void AppendTwoDigits(juce::String& text, juce::int64 number)
{
    if (number < 10)
        text << '0';
    text << number;
}
} // namespace

LoudnessHistoryGraph::LoudnessHistoryGraph(const VantorOrvo::PageContext& context,
                                           const VantorOrvoVmPath& path, int slot,
                                           LoudnessHistoryTimeReadouts& timeReadouts,
                                           const juce::Value& target, const ScaleRange& scaleRange)
    : MeterPluginsOrvoDataListener(context.commsManager, path, MeterPluginDataType_Loud_ScrollableHistory,
                                   slot),
      m_timeReadouts(timeReadouts), m_scrollPath(path.Extend("ScrollLoudnessHistoryMilliseconds.Int64Value"))
{
    m_target.referTo(target);
    m_scaleRange.GetValue().referTo(scaleRange.GetValue());
    m_cache.reserve(kBlockLength);

    // Clearing an arrangement frees its glyphs, so a label is only laid out again when its text
    // or its place changed.
    for (int i = 0; i < kLabelCount; ++i)
        m_labels.add(std::make_unique<juce::GlyphArrangement>());
    m_workingText.preallocateBytes(64);

    m_operationId =
        m_comms.RegisterForNotifications(this, path.Extend("LoudnessMeasurementOperation.EnumValue"));
    m_timeReadouts.SetLabels(&m_labels);
    setOpaque(true);
    UpdateValueRange();
    m_target.addListener(this);
    m_scaleRange.GetValue().addListener(this);
}

LoudnessHistoryGraph::~LoudnessHistoryGraph()
{
    m_target.removeListener(this);
    m_scaleRange.GetValue().removeListener(this);
    m_timeReadouts.SetLabels(nullptr);
}

void LoudnessHistoryGraph::ProcessTargetedPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_operationId)
        return;
    ZelProperty_DededIdaLoudnessOperation message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message) || (int)message.m_value() == GetOperation())
        return;
    m_operation = (int)message.m_value();
    // The labels change their form with the operation: the next block is drawn even when its
    // values repeat (a paused measurement repeats them for ever).
    m_cache.clear();
}

void LoudnessHistoryGraph::UpdateValueRange()
{
    // Absolute levels: the history is never shown relative to the target.
    m_valueRange = LoudnessAbsoluteRange(m_target, m_scaleRange);
}

void LoudnessHistoryGraph::valueChanged(juce::Value& value)
{
    const bool isScaleRange = value.refersToSameSourceAs(m_scaleRange.GetValue());
    if (!isScaleRange && !value.refersToSameSourceAs(m_target))
        return;

    UpdateValueRange();
    m_cache.clear();
    if (isScaleRange)
        resized();
}

float LoudnessHistoryGraph::ValueToY(float value, float span) const
{
    // NaN is no level at all: it lies below the range, like silence.
    if (std::isnan(value))
        return m_height + 1.0f;
    const float y =
        juce::jlimit(0.0f, m_height, m_height - (value - m_valueRange.getStart()) * m_height / span);
    return y >= m_height ? m_height + 1.0f : y;
}

void LoudnessHistoryGraph::OnDataChange()
{
    const auto& values = GetFrontValues().m_currentValues;
    if (m_width == 0.0f || m_height == 0.0f || !isVisible() || (int)values.size() != kBlockLength)
        return;

    if (m_cache.size() == values.size() && std::equal(values.begin(), values.end(), m_cache.begin()))
        return;

    m_curve.clear();
    m_curveTop = m_height;
    m_curveBottom = 0.0f;
    m_nowLine.setX(-1000.0f);

    const auto timing = TimingData::Decode(values.data() + kStartPosition);
    const double duration = SecondsBetween(timing.start, timing.end);
    m_windowSpanMs = (juce::int64)(duration * 1000.0);
    if (duration > 0.0)
    {
        const auto& now = SameKind(timing.now, timing.start) ? timing.now : timing.start;
        m_nowLine = {(float)(m_width * SecondsBetween(timing.start, now) / duration) - 1.0f, 0.0f, 1.0f,
                     m_height};
    }

    // An empty value range has no scale to map onto: the bands alone are shown.
    const float span = m_valueRange.getLength();
    if (span > 0.0f)
    {
        m_curve.startNewSubPath(-1.0f, -1.0f);
        m_curve.lineTo(-1.0f, m_height + 1.0f);
        const float step = m_width / (float)kValueCount;
        for (int j = 0; j < kValueCount; ++j)
        {
            const float y = ValueToY(values[(size_t)j], span);
            m_curve.lineTo((float)j * step, y);
            m_curveTop = juce::jmin(m_curveTop, y);
            m_curveBottom = juce::jmax(m_curveBottom, y);
        }
        m_curve.lineTo(m_width + 1.0f, m_height + 1.0f);
        m_curve.lineTo(m_width + 1.0f, -1.0f);
        m_curve.closeSubPath();
    }
    else
    {
        m_curveTop = m_curveBottom = m_height;
    }

    UpdateLabels(timing, duration);
    m_cache.assign(values.begin(), values.end());
    ++m_blocksDrawn;
    repaint();
    m_timeReadouts.repaint();
}

void LoudnessHistoryGraph::MakeLabelText(const Timestamp& time, juce::String& text) const
{
    text.clear();
    const int operation = GetOperation();
    const auto* relative = std::get_if<juce::RelativeTime>(&time);
    const auto* calendar = std::get_if<juce::Time>(&time);

    switch (operation)
    {
    case DededIdaLoudnessOperation_HostTimelineSync:
        if (relative != nullptr)
        {
            const double seconds = relative->inSeconds();
            if (seconds <= -1.0)
                text << Constants::TimeString_Minus;
            const double magnitude = std::abs(seconds);
            AppendTwoDigits(text, (juce::int64)(magnitude / 3600.0));
            text << Constants::TimeString_Colon;
            AppendTwoDigits(text, (juce::int64)(magnitude / 60.0) % 60);
            text << Constants::TimeString_Colon;
            AppendTwoDigits(text, (juce::int64)magnitude % 60);
        }
        break;
    case DededIdaLoudnessOperation_SystemClockSync:
        if (calendar != nullptr)
            text = calendar->toString(false, true, true, true);
        break;
    case DededIdaLoudnessOperation_AutoPause:
    case DededIdaLoudnessOperation_AutoPauseAndReset:
    case DededIdaLoudnessOperation_Continuous:
        if (relative != nullptr)
            text = relative->getDescription("0");
        else if (calendar != nullptr)
            text = calendar->toString(true, true, true, true);
        break;
    default:
        break;
    }
}

void LoudnessHistoryGraph::UpdateLabels(const TimingData& timing, double duration)
{
    const auto font = Constants::LoudnessTimeReadoutFont;
    for (int k = 0; k < kLabelCount; ++k)
    {
        const auto time = k == 0   ? timing.start
                          : k == 3 ? timing.end
                                   : Advance(timing.start, duration * (double)k / 3.0);
        MakeLabelText(time, m_workingText);
        auto& previous = m_labelTexts[k];
        if (!m_labelsNeedLayout && previous == m_workingText)
            continue;
        previous = m_workingText;

        auto& label = *m_labels[k];
        label.clear();
        const float x =
            juce::jmin(m_labelLimit, (float)k * m_labelStep) + m_labelOffset - kLabelBoxWidth / 2.0f;
        label.addFittedText(font, previous, x, 5.0f, kLabelBoxWidth, 10.0f,
                            k == 3 ? juce::Justification::centredRight : juce::Justification::centred, 1,
                            1.0f);
    }
    m_labelsNeedLayout = false;
}

void LoudnessHistoryGraph::SetLabelOffset(float offset)
{
    m_labelOffset = offset;
    m_labelLimit = (float)m_timeReadouts.getWidth() - kLabelBoxWidth - 0.5f;
    m_labelsNeedLayout = true;
}

void LoudnessHistoryGraph::mouseDown(const juce::MouseEvent& event)
{
    m_lastDragX = event.position.x;
}

void LoudnessHistoryGraph::mouseDrag(const juce::MouseEvent& event)
{
    if (!(m_width > 0.0f))
        return;
    const float x = event.position.x;
    const float d = m_lastDragX - x;
    if (std::abs(d) <= 1.0f)
        return;

    auto message = std::make_unique<ZelProperty_Int64>();
    // Multiplying first keeps shares such as 2.5 ms exact, so halves round to even as intended.
    message->set_m_value((juce::int64)std::nearbyint((double)d * (double)m_windowSpanMs / (double)m_width));
    m_comms.SendValueChangedMsg(m_scrollPath, std::move(message));
    m_lastDragX = x;
}

void LoudnessHistoryGraph::paint(juce::Graphics& g)
{
    {
        juce::Graphics::ScopedSaveState state(g);
        const bool hasCurve = !(m_curveTop == m_height && m_curveBottom == m_height);
        if (hasCurve)
        {
            for (const auto& band : m_bands)
                if (band.area.getBottom() > m_curveTop)
                {
                    g.setColour(band.foreground);
                    g.fillRect(band.area);
                }
            g.reduceClipRegion(m_curve);
        }
        for (const auto& band : m_bands)
        {
            if (!(m_curveBottom > band.area.getY()))
                break;
            g.setColour(band.background);
            g.fillRect(band.area);
        }
    }

    g.setColour(Constants::LoudnessHorizontalLinesColour);
    for (const auto& line : m_lines)
        g.drawLine(line, 1.0f);
    g.setColour(Constants::LoudnessNowLineColour);
    g.fillRect(m_nowLine);
}

void LoudnessHistoryGraph::resized()
{
    m_width = (float)getWidth();
    m_height = (float)getHeight();
    m_curveTop = m_curveBottom = m_height;
    m_nowLine = {-1000.0f, 0.0f, 1.0f, m_height};
    m_labelStep = m_width / 3.0f;
    m_labelLimit = (float)m_timeReadouts.getWidth() - kLabelBoxWidth - 0.5f;
    m_labelsNeedLayout = true;
    LoudnessModule::ConfigureHorizontalLinesAndBands(m_lines, m_bands, m_scaleRange, m_width, m_height);
}
} // namespace DededIdaOrvo
