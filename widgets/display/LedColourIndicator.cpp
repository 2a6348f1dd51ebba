/*
 * Holds two display widgets that follow a property of the core: a round glow in an LED colour and
 * a label with a function legend. In the first, a message sets the stored value, UpdateColour
 * turns it into a screen colour, and a changed colour rebuilds the gradient that paint uses. In
 * the second, a changed list of legends leads to UpdateText, which picks, shortens and upper-cases
 * one entry. Both end their subscriptions in their destructors.
 */
#include "LedColourIndicator.h"

#include "LedColourMapper.h"
#include "StringCompactor.h"
#include "VantorOrvoCommsManager.h"

namespace VantorOrvo
{
LedColourIndicator::LedColourIndicator(const VantorOrvoVmPath& path, const juce::String& colourLeaf,
                                       LedColourType initialColour, bool followValidity,
                                       CommsManager* commsManager)
    : VantorOrvoBaseWidget(VantorOrvoCommsManagerInstance::Resolve(commsManager), path, followValidity),
      m_ledColour((int)initialColour)
{
    // Clicks pass through to whatever lies beneath the indicator.
    setInterceptsMouseClicks(false, false);
    AddBinding(colourLeaf, [this](const TargetedPayload& p) { OnLedColourChanged(p); });
    // Sets the colour before any message arrives. The component has no size yet, so the gradient
    // itself is first built by resized().
    UpdateColour();
}

LedColourIndicator::~LedColourIndicator()
{
    m_commsManager->UnregisterForNotifications(this);
}

void LedColourIndicator::OnLedColourChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_LedColourType message;
    if (!ParsePayloadBody(payload, message))
        return;
    m_ledColour = (int)message.m_value();
    UpdateColour();
}

void LedColourIndicator::UpdateColour()
{
    const auto type = (LedColourType)(int)m_ledColour.getValue();
    auto colour = Vantor::LedColourMapper::GetJuceColourFromLedColour(type);
    // The optional transform gets both the LED value and its mapped colour. One assigned later
    // takes effect at the next UpdateColour.
    if (m_colourTransform)
        colour = m_colourTransform(type, colour);
    if (colour != m_currentColour)
    {
        m_currentColour = colour;
        UpdateGradientFill();
    }
}

void LedColourIndicator::UpdateGradientFill()
{
    // The glow is the largest circle that fits, centred. Bounds of 30 x 20 give d 20 and dx 5, so
    // the centre is (15, 10) and the rim point (25, 10).
    const auto d = juce::jmin(getWidth(), getHeight());
    if (d <= 0)
        return;

    const auto dx = (getWidth() - d) / 2;
    const auto dy = (getHeight() - d) / 2;
    m_gradient = juce::ColourGradient(m_currentColour, (float)(dx + d / 2), (float)(dy + d / 2),
                                      m_currentColour.withAlpha((juce::uint8)0), (float)(dx + d),
                                      (float)(dy + d / 2), true);
    // Keeps the full colour out to half the radius; the fade to transparent happens in the outer
    // half.
    m_gradient.addColour(0.5, m_currentColour);
    repaint();
}

void LedColourIndicator::resized()
{
    UpdateGradientFill();
}

void LedColourIndicator::paint(juce::Graphics& g)
{
    g.setGradientFill(m_gradient);
    // Beyond the gradient's radius the fill is fully transparent, so the glow stays round even in
    // bounds that are not square.
    g.fillEllipse(getLocalBounds().toFloat());
}

void LedColourIndicator::OutputValidityChangedInternal()
{
    setVisible(IsOutputValid());
}
} // namespace VantorOrvo

//==============================================================================
VantorCommsFunctionLegendLabel::VantorCommsFunctionLegendLabel(const VantorOrvoVmPath& path, int legendIndex,
                                                               bool upperCase, bool compact,
                                                               CommsManager* commsManager)
    : juce::Label({}, {}),
      VantorOrvoBaseWidget(VantorOrvoCommsManagerInstance::Resolve(commsManager), path, true),
      m_legendIndex(legendIndex), m_upperCase(upperCase), m_compact(compact), m_compactionFont(getFont())
{
    setBorderSize({});
    setJustificationType(juce::Justification::centred);
    AddBinding("FunctionLegends", [this](const TargetedPayload& p) { OnFunctionLegendsChanged(p); });
}

VantorCommsFunctionLegendLabel::~VantorCommsFunctionLegendLabel()
{
    m_commsManager->UnregisterForNotifications(this);
}

void VantorCommsFunctionLegendLabel::InputValidityChangedInternal()
{
    setEnabled(IsInputValid());
}

void VantorCommsFunctionLegendLabel::OutputValidityChangedInternal()
{
    setVisible(IsOutputValid());
}

void VantorCommsFunctionLegendLabel::OnFunctionLegendsChanged(const TargetedPayload& payload)
{
    juce::StringArray legends;
    if (!ParseStringArrayBody(payload, legends, *m_commsManager, VantorOrvo::CoreValueBounds::kMaxLegends))
        return;
    // An unchanged list needs no new text, which spares the compaction and the label update.
    if (legends == m_legends)
        return;

    m_legends = legends;
    UpdateText();
}

void VantorCommsFunctionLegendLabel::UpdateText()
{
    ++m_textUpdates;
    juce::String text;
    const auto n = m_legends.size();
    // The index is clamped into the list: -1 picks entry 0, and 5 with three legends picks entry
    // 2. An empty list gives an empty text.
    if (n > 0)
        text = m_legends[m_legendIndex < 0 ? 0 : juce::jmin(m_legendIndex, n - 1)];

    // m_maximumWidth starts at 0, so m_compact has no effect until a width is set and UpdateText
    // runs again.
    if (m_compact && m_maximumWidth > 0.0f)
        text = Vantor::StringCompactor::Compact(text, m_compactionFont, m_maximumWidth, m_upperCase);
    if (m_upperCase)
        text = text.toUpperCase();

    // Listeners of the label are told when the text changes.
    setText(text, juce::sendNotification);
}
