#include "AIMOutputBusStrip.h"

AIMOutputBusStrip::AIMOutputBusStrip(CommsManager& commsManager, const VantorOrvoVmPath& busPath,
                                     const VantorOrvoVmPath& pagePath, Vantor::TooltipManager& tooltipManager,
                                     AIMGUIConstants::AudioInterfaceType model,
                                     AIMGUIConstants::OutputBusType bus)
    : m_commsManager(commsManager), m_busPath(busPath), m_pagePath(pagePath),
      m_tooltipManager(tooltipManager), m_model(model), m_bus(bus)
{
}

void AIMOutputBusStrip::paint(juce::Graphics& g)
{
    g.fillAll(AIMGUIConstants::kcMeterSectionForegroundColour);
}
