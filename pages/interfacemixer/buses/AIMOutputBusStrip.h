#pragma once

#include "AIMGUIConstants.h"
#include "ContentContainer.h"
#include "TooltipManager.h"
#include "VantorOrvoVmPath.h"

class CommsManager;

/** One output or aux-master bus of a mixer page, a column 100 wide at the right
    of the strip area (the page decides when it shows). */
class AIMOutputBusStrip : public VantorOrvo::ContentContainer
{
public:
    AIMOutputBusStrip(CommsManager& commsManager, const VantorOrvoVmPath& busPath,
                      const VantorOrvoVmPath& pagePath, Vantor::TooltipManager& tooltipManager,
                      AIMGUIConstants::AudioInterfaceType model, AIMGUIConstants::OutputBusType bus);

    void paint(juce::Graphics& g) override;

    AIMGUIConstants::OutputBusType GetBusType() const noexcept { return m_bus; }
    const VantorOrvoVmPath& GetBusPath() const noexcept { return m_busPath; }

private:
    CommsManager& m_commsManager;
    VantorOrvoVmPath m_busPath;
    VantorOrvoVmPath m_pagePath;
    Vantor::TooltipManager& m_tooltipManager;
    AIMGUIConstants::AudioInterfaceType m_model;
    AIMGUIConstants::OutputBusType m_bus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMOutputBusStrip)
};
