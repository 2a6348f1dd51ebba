#include "ZelSwitchLedValue.h"
#include "VmLeafNames.h"

namespace VantorOrvo
{
ZelSwitchLedValue::ZelSwitchLedValue(const VantorOrvoVmPath& basePath)
    : ZelBoolPropertyAttachment(basePath.Extend(VantorOrvo::LeafNames::BoolLedState), false),
      m_onCommand(basePath.Extend(VantorOrvo::LeafNames::SendOn).GetPath()),
      m_offCommand(basePath.Extend(VantorOrvo::LeafNames::SendOff).GetPath())
{
    m_value.addListener(this);
}

ZelSwitchLedValue::ZelSwitchLedValue(CommsManager& commsManager, const VantorOrvoVmPath& basePath)
    : ZelBoolPropertyAttachment(commsManager, basePath.Extend(VantorOrvo::LeafNames::BoolLedState), false),
      m_onCommand(basePath.Extend(VantorOrvo::LeafNames::SendOn).GetPath()),
      m_offCommand(basePath.Extend(VantorOrvo::LeafNames::SendOff).GetPath())
{
    m_value.addListener(this);
}

ZelSwitchLedValue::~ZelSwitchLedValue()
{
    m_value.removeListener(this);
}

void ZelSwitchLedValue::valueChanged(juce::Value& value)
{
    if (!value.refersToSameSourceAs(m_value))
        return;

    // Only the core moves m_lastReceived: a value that came from it is not echoed,
    // and a local change is a request until the core answers.
    const bool requested = m_value.getValue();
    if (requested == m_lastReceived || m_commsManager == nullptr)
        return;

    m_commsManager->CallInvokeCommandFor(requested ? m_onCommand : m_offCommand);
}
} // namespace VantorOrvo
