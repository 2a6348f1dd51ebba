#include "AIMSettingsPanel.h"

AIMSettingsPanel::AIMSettingsPanel(CommsManager& commsManager, const VantorOrvoVmPath& pagePath,
                                   Vantor::TooltipManager& tooltipManager,
                                   AIMGUIConstants::AudioInterfaceType model)
    : m_commsManager(commsManager), m_pagePath(pagePath), m_tooltipManager(tooltipManager), m_model(model)
{
    m_settingsButton.setClickingTogglesState(true);
}

void AIMSettingsPanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff101010));
}
