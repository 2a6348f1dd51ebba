/*
 * Shows one of two strips according to a separate switch: besides what the base button binds to
 * its own path, it listens to "BoolLedState" below swapPath and keeps that value as the
 * second-strip flag. The toggle state is not touched by this handler.
 */
#include "VantorStackSwapButton.h"

#include "VantorOrvoCommsManager.h"
#include "VmLeafNames.h"

VantorStackSwapButton::VantorStackSwapButton(const juce::Image& strip, int frameCount,
                                             const VantorOrvoVmPath& path, const juce::Image& secondStrip,
                                             const VantorOrvoVmPath& swapPath, bool invertDisplay,
                                             float hitAlphaThreshold, float, bool, const juce::String& name,
                                             CommsManager* commsManager)
    : SecondStripImageButton(VantorOrvoCommsManagerInstance::Resolve(commsManager), strip, frameCount, path,
                             invertDisplay, hitAlphaThreshold, name, secondStrip)
{
    AddBinding(swapPath, VantorOrvo::LeafNames::BoolLedState,
               [this](const TargetedPayload& p) { OnSwapBoolLedStateChanged(p); });
}

void VantorStackSwapButton::OnSwapBoolLedStateChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Boolean message;
    if (!ParsePayloadBody(payload, message))
        return;
    // A repeated value needs no new picture. A changed one is stored before UpdateImages runs, so
    // that the refresh finds the new flag.
    if (message.m_value() == m_secondStripFlag)
        return;
    m_secondStripFlag = message.m_value();
    UpdateImages();
}
