/*
 * Ties a JUCE slider to properties held behind the comms manager. Payloads arrive through the
 * bindings made in the constructor and set the slider's position or the values kept beside it; a
 * move by the user goes out through valueChanged(). m_isDragging keeps the two directions apart:
 * during a drag, received positions are stored in m_lastReceivedPosition, and the slider takes the
 * latest when the drag ends. Presses also send touch and reset commands, with m_touchCommandSent
 * and m_suppressDrag carrying their state from mouseDown() to mouseUp().
 */
#include "VantorSlider.h"

#include "CoreValueBounds.h"
#include "VantorViewport.h"
#include "VmLeafNames.h"

#include <cmath>

// Names both the property listened to and the end of the path that moves are sent to, so the two
// stay in step.
const juce::String kstrDefaultValuePropID{"ControlPosition"};

namespace
{
// The wire carries the normalised position multiplied by ten.
constexpr double kPositionScale = 10.0;
} // namespace

VantorSlider::VantorSlider(CommsManager* commsManager, const VantorOrvoVmPath& basePath,
                           juce::Slider::SliderStyle style, const juce::String& name, bool followValidity,
                           bool resetToZeroEnabled)
    // Made without a text box from the start: the framework's default one would be built and
    // thrown away again by every slider of a mixer's strips.
    : juce::Slider(style, juce::Slider::NoTextBox),
      VantorOrvoBaseWidget(commsManager, basePath, followValidity), m_resetToZeroEnabled(resetToZeroEnabled)
{
    setName(name);
    const auto valuePath = basePath.Extend(VantorOrvo::LeafNames::Value);

    AddBinding(
        valuePath, kstrDefaultValuePropID, [this](const TargetedPayload& p) { OnControlPositionChanged(p); },
        BindingTypeControlPosition);
    AddBinding(valuePath, "InputValue", [this](const TargetedPayload& p) { OnRealValueChanged(p); });
    AddBinding(valuePath, VantorOrvo::LeafNames::Minimum,
               [this](const TargetedPayload& p) { OnMinimumChanged(p); });
    AddBinding(valuePath, VantorOrvo::LeafNames::Maximum,
               [this](const TargetedPayload& p) { OnMaximumChanged(p); });
    AddBinding(valuePath, "DisplayString", [this](const TargetedPayload& p) { OnDisplayStringChanged(p); });
    AddBinding(valuePath, "DisplayStringUnits",
               [this](const TargetedPayload& p) { OnDisplayUnitsChanged(p); });

    m_controlPositionPath = valuePath.Extend(kstrDefaultValuePropID).GetPath();

    // A slider reads its input validity from the value node.
    ChangeRootVMForPropertyID(VantorOrvo::LeafNames::InputValid, valuePath.GetPath());
    // The renaming comes after the root change, which names the binding by InputValid.
    for (auto* binding : m_properties)
        if (binding->m_propertyName == VantorOrvo::LeafNames::InputValid)
            binding->m_propertyName = SharedLeafName("InputValidity");

    setSliderStyle(style);
    setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    setVelocityModeParameters(0.4, 0, 0.0, true, juce::ModifierKeys::ctrlAltCommandModifiers);
    // The slider itself works on the normalised position; an interval of 0 leaves it stepless.
    setRange(0.0, 1.0, 0.0);
    setValue(0.0, juce::dontSendNotification);
}

VantorSlider::~VantorSlider()
{
    // Ends notifications before the object goes, so the comms manager must still exist at this
    // point.
    m_commsManager->UnregisterForNotifications(this);
}

void VantorSlider::InvokeCommand(const juce::String& leaf)
{
    m_commsManager->CallInvokeCommandFor(m_basePath.Extend(leaf).GetPath());
}

// JUCE calls this for changes that notify. The handlers for received positions set the value
// without notification, so what comes in is not sent straight back. A position of 0.5 goes out as
// 5.0.
void VantorSlider::valueChanged()
{
    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Double>();
    message->set_m_value(getValue() * kPositionScale);
    m_commsManager->SendValueChangedMsg(m_controlPositionPath, std::move(message));
}

void VantorSlider::OnControlPositionChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Double message;
    if (!ParsePayloadBody(payload, message))
        return;

    // Stored even during a drag, for stoppedDragging(), but not applied then, or the control would
    // jump away from the mouse. A received 7.5 becomes 0.75.
    m_lastReceivedPosition = message.m_value() / kPositionScale;
    if (!m_isDragging)
        setValue(m_lastReceivedPosition, juce::dontSendNotification);
}

// Minimum and maximum are kept beside the slider and leave its own range of 0 to 1 alone.
void VantorSlider::OnMinimumChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Double message;
    if (ParsePayloadBody(payload, message))
        m_minimum = message.m_value();
}

void VantorSlider::OnMaximumChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Double message;
    if (ParsePayloadBody(payload, message))
        m_maximum = message.m_value();
}

// Returns true when the stored value was replaced, false for an unreadable payload or an equal
// value. NaN equals nothing, itself included, so it counts as a change every time.
bool VantorSlider::OnRealValueChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Double message;
    if (!ParsePayloadBody(payload, message))
        return false;

    const auto value = message.m_value();
    const auto current = (double)m_realValue.getValue();
    if (!std::isnan(value) && value == current)
        return false;

    m_realValue = value;
    return true;
}

bool VantorSlider::OnDisplayStringChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_String message;
    if (!ParsePayloadBody(payload, message))
        return false;

    const auto text = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, *m_commsManager);
    if (text == m_displayString.toString())
        return false;

    m_displayString = text;
    return true;
}

bool VantorSlider::OnDisplayUnitsChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_String message;
    if (!ParsePayloadBody(payload, message))
        return false;

    // The transform comes before the comparison because m_displayUnits holds transformed text.
    auto text = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, *m_commsManager);
    if (m_coreUnitsTransform)
        text = m_coreUnitsTransform(text);
    if (text == m_displayUnits.toString())
        return false;

    m_displayUnits = text;
    return true;
}

// Takes effect with the next units payload; the units already stored are not converted.
void VantorSlider::SetCoreUnitsTransformFunction(std::function<juce::String(const juce::String&)> transform)
{
    m_coreUnitsTransform = std::move(transform);
}

void VantorSlider::InputValidityChangedInternal()
{
    setEnabled(IsInputValid());
}

void VantorSlider::OutputValidityChangedInternal()
{
    // Without the flag, visibility is left to the owner.
    if (m_hideWhenOutputInvalid)
        setVisible(IsOutputValid());
}

juce::String VantorSlider::getTextFromValue(double value)
{
    return juce::String(value, 1);
}

void VantorSlider::mouseDown(const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown())
        return;

    if (!isEnabled())
    {
        juce::Slider::mouseDown(e);
        return;
    }

    // The flag limits this to one SendTouchOn per press and tells mouseUp() that an end is due.
    if (!m_touchCommandSent)
    {
        m_touchCommandSent = true;
        InvokeCommand("SendTouchOn");
    }

    // A reset blocks dragging for the rest of the press, so that a small movement of the mouse
    // does not overwrite the value just reset. With Alt and Shift both held, and reset to zero
    // enabled, both commands go out.
    if (e.mods.isAltDown())
    {
        InvokeCommand("ResetToDefaultValue");
        m_suppressDrag = true;
    }

    if (m_resetToZeroEnabled && e.mods.isShiftDown())
    {
        InvokeCommand("ResetToZero");
        m_suppressDrag = true;
    }

    juce::Slider::mouseDown(e);
}

void VantorSlider::mouseDrag(const juce::MouseEvent& e)
{
    if (m_suppressDrag || !isEnabled())
        return;
    juce::Slider::mouseDrag(e);
}

// Clears both press flags even if the slider was disabled during the press; in that case no
// SendTouchOff is sent. It goes out before the base ends the drag and so before stoppedDragging().
void VantorSlider::mouseUp(const juce::MouseEvent& e)
{
    m_suppressDrag = false;
    if (m_touchCommandSent)
    {
        if (isEnabled())
            InvokeCommand("SendTouchOff");
        m_touchCommandSent = false;
    }
    juce::Slider::mouseUp(e);
}

void VantorSlider::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Inside a strip viewport that scrolls by wheel, only a wheel with the
    // modifier moves the slider; a plain wheel is dropped.
    if ((m_wheelModifierFlags & 0xf) != 0 && (bool)m_scrollEnabledValue.getValue())
    {
        if ((e.mods.getRawFlags() & m_wheelModifierFlags) != 0)
            juce::Slider::mouseWheelMove(e, wheel);
        return;
    }
    juce::Slider::mouseWheelMove(e, wheel);
}

void VantorSlider::parentHierarchyChanged()
{
    juce::Slider::parentHierarchyChanged();
    // The wheel follows the nearest strip viewport: while it scrolls by wheel a
    // plain wheel is the viewport's. Outside one, a value of our own stays false.
    if (auto* viewport = findParentComponentOfClass<Vantor::Viewport>())
        m_scrollEnabledValue.referTo(viewport->m_mouseWheelEnabled);
    else
        m_scrollEnabledValue.referTo(juce::Value(false));
}

void VantorSlider::startedDragging()
{
    m_isDragging = true;
}

// The last received position has the final word: if the user drags to 0.9 but the last one
// received is 0.75, the slider settles at 0.75, without sending anything.
void VantorSlider::stoppedDragging()
{
    setValue(m_lastReceivedPosition, juce::dontSendNotification);
    m_isDragging = false;
}
