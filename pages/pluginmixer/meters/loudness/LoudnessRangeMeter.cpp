/*
 * Joins two positions with one vertical line: each limit component reports where its level lies
 * through a shared juce::Value, and valueChanged rebuilds the line from both whenever either one
 * moves. Painting strokes the path kept from the last rebuild.
 */
#include "LoudnessRangeMeter.h"

using namespace Vantor::ZelProperties;

namespace DededIdaOrvo
{
LoudnessRangeMeter::LoudnessRangeMeter(int slot, juce::Value& target, juce::Value& scaleRange,
                                       juce::Value& displayRelative)
    : m_highLimit(MeterPluginDataType_Loud_RangeHigh, slot, target, scaleRange, displayRelative,
                  m_highPosition),
      m_lowLimit(MeterPluginDataType_Loud_RangeLow, slot, target, scaleRange, displayRelative, m_lowPosition)
{
    for (auto* limit : {&m_highLimit, &m_lowLimit})
    {
        limit->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*limit);
    }
    // Path::clear keeps this storage, so the rebuild on each change needs no new allocation.
    m_bracket.preallocateSpace(16);
    m_highPosition.addListener(this);
    m_lowPosition.addListener(this);
}

LoudnessRangeMeter::~LoudnessRangeMeter()
{
    m_lowPosition.removeListener(this);
    m_highPosition.removeListener(this);
}

void LoudnessRangeMeter::valueChanged(juce::Value&)
{
    const auto high = (float)(double)m_highPosition.getValue();
    const auto low = (float)(double)m_lowPosition.getValue();
    m_bracket.clear();
    // y grows downwards, so the inset shortens the line at both ends: high at 20 and low at 60
    // give a line from 21 to 59.
    m_bracket.startNewSubPath(m_bracketX, high + m_bracketInset);
    m_bracket.lineTo(m_bracketX, low - m_bracketInset);
    repaint();
}

void LoudnessRangeMeter::paint(juce::Graphics& g)
{
    g.setColour(MeterPluginOrvoGUIConstants::LraBracketColour);
    g.strokePath(m_bracket,
                 juce::PathStrokeType(2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void LoudnessRangeMeter::resized()
{
    // The limits draw nothing; they need the height for their positions.
    m_highLimit.setBounds(getLocalBounds());
    m_lowLimit.setBounds(getLocalBounds());
    m_width = getWidth();
    m_height = getHeight();
}
} // namespace DededIdaOrvo
