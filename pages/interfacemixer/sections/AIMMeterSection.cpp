#include "AIMMeterSection.h"

AIMMeterSection::AIMMeterSection(const AIMSectionContext& context, const VantorOrvoVmPath& stripPath,
                                 Vantor::TooltipManager& tooltipManager,
                                 AIMGUIConstants::AudioInterfaceType model, AIMGUIConstants::StripType kind,
                                 int stripNumber)
    : m_commsManager(context.commsManager), m_stripPath(stripPath), m_tooltipManager(tooltipManager),
      m_model(model), m_kind(kind), m_stripNumber(stripNumber)
{
}

void AIMMeterSection::paint(juce::Graphics& g)
{
    g.fillAll(AIMGUIConstants::kcMeterSectionForegroundColour);
}
