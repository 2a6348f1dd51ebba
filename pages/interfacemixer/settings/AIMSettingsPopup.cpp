/*
 * Holds the comms manager by reference and keeps its own copies of path and model.
 */
#include "AIMSettingsPopup.h"

AIMSettingsPopup::AIMSettingsPopup(CommsManager& commsManager, const VantorOrvoVmPath& pagePath,
                                   AIMGUIConstants::AudioInterfaceType model)
    : m_commsManager(commsManager), m_pagePath(pagePath), m_model(model)
{
}
