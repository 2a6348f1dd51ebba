/*
 * Drives a two-strip button from a three-way LED status. A payload on "Status" is parsed and
 * turned into a toggle state and a second-strip flag, then the pictures are refreshed. A payload
 * that does not parse, or carries another status, leaves everything as it was.
 */
#include "VantorDimmableButton.h"

#include "VantorOrvoCommsManager.h"
#include "VmLeafNames.h"

VantorDimmableButton::VantorDimmableButton(const juce::Image& strip, int frameCount,
                                           const VantorOrvoVmPath& path, const juce::Image& dimmedStrip,
                                           CommsManager* commsManager)
    : SecondStripImageButton(VantorOrvoCommsManagerInstance::Resolve(commsManager), strip, frameCount, path,
                             false, 0.5f, {}, dimmedStrip)
{
    RemoveBasePropertyName(VantorOrvo::LeafNames::BoolLedState);
    AddBinding("Status", [this](const TargetedPayload& p) { OnLedStatusChanged(p); });
}

void VantorDimmableButton::OnLedStatusChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_LedStatus message;
    if (!ParsePayloadBody(payload, message))
        return;

    // Off gives false and false, On gives true and false, Dim gives false and true, so the two are
    // never true together.
    bool on = false, dimmed = false;
    switch (static_cast<int>(message.m_value()))
    {
    case Vantor::ZelProperties::Off:
        break;
    case Vantor::ZelProperties::On:
        on = true;
        break;
    case Vantor::ZelProperties::Dim:
        dimmed = true;
        break;
    default:
        return; // not set, flashing and pulsing change nothing
    }

    // From Off to Dim the toggle state stays false, so the flag and the explicit UpdateImages are
    // needed to show the change.
    setToggleState(on, juce::sendNotification);
    m_secondStripFlag = dimmed;
    UpdateImages();
}
