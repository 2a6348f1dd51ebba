#pragma once

#include "AIMGUIConstants.h"
#include "ContentContainer.h"
#include "VantorOrvoVmPath.h"

class CommsManager;

/** The content of the device settings popup of a mixer page. */
class AIMSettingsPopup : public VantorOrvo::ContentContainer
{
public:
    AIMSettingsPopup(CommsManager& commsManager, const VantorOrvoVmPath& pagePath,
                     AIMGUIConstants::AudioInterfaceType model);

private:
    CommsManager& m_commsManager;
    VantorOrvoVmPath m_pagePath;
    AIMGUIConstants::AudioInterfaceType m_model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMSettingsPopup)
};
