#pragma once

#include "AIMGUIConstants.h"
#include "AIMSectionContext.h"
#include "ContentContainer.h"
#include "TooltipManager.h"
#include "VantorOrvoVmPath.h"

class CommsManager;

/** The top of an input strip: its level meter and input switches on the meter
    background. Never greyed: the level shows whatever the mix does. */
class AIMMeterSection : public VantorOrvo::ContentContainer
{
public:
    AIMMeterSection(const AIMSectionContext& context, const VantorOrvoVmPath& stripPath,
                    Vantor::TooltipManager& tooltipManager, AIMGUIConstants::AudioInterfaceType model,
                    AIMGUIConstants::StripType kind, int stripNumber);

    void paint(juce::Graphics& g) override;

private:
    CommsManager& m_commsManager;
    VantorOrvoVmPath m_stripPath;
    Vantor::TooltipManager& m_tooltipManager;
    AIMGUIConstants::AudioInterfaceType m_model;
    AIMGUIConstants::StripType m_kind;
    int m_stripNumber;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMMeterSection)
};
