/*
 * Lets the user step a value of the core up or down and shows a legend between the two buttons. A
 * click sends a relative step and changes nothing locally. Legends arrive through the binding made
 * in the constructor, and both a new list and a new size lead to UpdateLegendLabelText(), because
 * the choice of legend depends on the label's width.
 */
#include "IncDecScroller.h"

#include "FontNames.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"

#include <cmath>

namespace VantorOrvo
{
// The initialisers of the buttons read the colour members, so those must stay declared before the
// buttons in the class.
IncDecScroller::IncDecScroller(const VantorOrvoVmPath& basePath, CommsManager* commsManager)
    : VantorOrvoBaseWidget(VantorOrvoCommsManagerInstance::Resolve(commsManager), basePath, true),
      m_scrollValuePath(basePath.Extend("ScrollValue").GetPath()),
      m_decrementButton("Decrement", m_normalColour, m_overColour, m_downColour),
      m_incrementButton("Increment", m_normalColour, m_overColour, m_downColour)
{
    // Without a border the label's whole width is there for text, which the comparison in
    // UpdateLegendLabelText() counts on.
    m_legendLabel.setBorderSize({});
    m_legendLabel.setColour(juce::Label::textColourId, m_legendTextColour);
    m_legendLabel.setColour(juce::Label::backgroundColourId, juce::Colour(0x00000000));
    m_legendLabel.setJustificationType(juce::Justification::centred);
    m_legendLabel.setFont(VantorOrvoStyleManager::GetInstance()
                              .GetFont(VantorOrvo::FontNames::LatoBold)
                              .withPointHeight(12.0f));
    addAndMakeVisible(m_legendLabel);

    AddBinding("FunctionLegends", [this](const TargetedPayload& p) { HandleFunctionLegendsChanged(p); });
    InitialiseButtons();
}

IncDecScroller::~IncDecScroller()
{
    m_commsManager->UnregisterForNotifications(this);
}

void IncDecScroller::InitialiseButtons()
{
    const auto s = m_triangleSize;
    const auto height = s * 0.8660254f;
    for (auto* button : {&m_decrementButton, &m_incrementButton})
    {
        juce::Path triangle;
        // The triangle starts out pointing up; a quarter turn anticlockwise makes it point left
        // for the decrement button, a clockwise one right for the increment button.
        triangle.addTriangle(s / 2.0f, 0.0f, 0.0f, height, s, height);
        const auto centre = triangle.getBounds().getCentre();
        const auto angle = button == &m_decrementButton ? -juce::MathConstants<float>::halfPi
                                                        : juce::MathConstants<float>::halfPi;
        triangle.applyTransform(juce::AffineTransform::rotation(angle, centre.x, centre.y));
        // No drop shadow: the framework keeps 2 px more clear for one on every side, which in
        // a 14 px button leaves the triangle 2 px wide.
        button->setShape(triangle, false, true, false);
        // The 4 px on the left and right leave 6 px of a 14 px wide button for the triangle.
        button->setBorderSize(juce::BorderSize<int>(2, 4, 2, 4));
        button->setClickingTogglesState(false);
        const auto step = button == &m_decrementButton ? -1 : 1;
        button->onClick = [this, step] { SendStep(step); };
        addAndMakeVisible(*button);
    }
}

void IncDecScroller::SendStep(int step)
{
    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
    message->set_m_value(step);
    m_commsManager->SendValueChangedMsg(m_scrollValuePath, std::move(message));
}

void IncDecScroller::resized()
{
    const auto w = getWidth(), h = getHeight();
    // The left button takes its width first, the right one gets what is left, and the legend the
    // rest. At width 60 that is 14, 14 and 32; at width 20 it is 14, 6 and 0, so no width turns
    // negative.
    const auto b = juce::jmin(w, m_buttonWidth);
    m_decrementButton.setBounds(0, 0, b, h);
    const auto c = juce::jmin(w - b, m_buttonWidth);
    m_incrementButton.setBounds(w - c, 0, c, h);
    m_legendLabel.setBounds(b, 0, w - b - c, h);
    UpdateLegendLabelText();
}

void IncDecScroller::InputValidityChangedInternal()
{
    setEnabled(IsInputValid());
}

void IncDecScroller::HandleFunctionLegendsChanged(const TargetedPayload& payload)
{
    if (ParseStringArrayBody(payload, m_legends, *m_commsManager, VantorOrvo::CoreValueBounds::kMaxLegends))
        UpdateLegendLabelText();
}

void IncDecScroller::UpdateLegendLabelText()
{
    const auto font = m_legendLabel.getFont();
    // Takes the last legend in the list that fits, so the list has to run from short to long for
    // this to be the longest one. If none fits, the label keeps its current text.
    for (int i = m_legends.size() - 1; i >= 0; --i)
    {
        // Rounded up, so that a text 31.2 px wide is not put into a label of 31 px.
        const auto width = (int)std::ceil(font.getStringWidthFloat(m_legends[i]));
        if (m_legendLabel.getWidth() >= width)
        {
            m_legendLabel.setText(m_legends[i], juce::sendNotification);
            return;
        }
    }
}
} // namespace VantorOrvo
