#include "AIMMeterSection.h"

AIMMeterSection::AIMMeterSection(CommsManager& commsManager, const VantorOrvoVmPath& stripPath,
                                 Vantor::TooltipManager& tooltipManager,
                                 AIMGUIConstants::AudioInterfaceType model, AIMGUIConstants::StripType kind,
                                 int stripNumber)
    : m_commsManager(commsManager), m_stripPath(stripPath), m_tooltipManager(tooltipManager), m_model(model),
      m_kind(kind), m_stripNumber(stripNumber)
{
}

void AIMMeterSection::paint(juce::Graphics& g)
{
    g.fillAll(AIMGUIConstants::kcMeterSectionForegroundColour);
}
