#pragma once

#include "VantorDropDownListBase.h"

/** Two fixed items for a switch: the selection follows "BoolLedState" and a pick
    sends "SendOn" or "SendOff". */
class VantorBoolDropDown : public VantorDropDownListBase
{
public:
    VantorBoolDropDown(const VantorOrvoVmPath& path, const juce::String& offText, const juce::String& onText,
                       bool followValidity, const juce::String& subPathLeaf = {},
                       CommsManager* commsManager = nullptr);
    ~VantorBoolDropDown() override;

    void OnBoolLedStateChanged(const TargetedPayload& payload);

    juce::String m_offText;
    juce::String m_onText;
    int m_offItemId = 1;
    int m_onItemId = 2;

private:
    void OnPick();
};
