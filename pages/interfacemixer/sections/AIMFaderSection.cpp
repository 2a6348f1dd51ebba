#include "AIMFaderSection.h"

AIMFaderSection::AIMFaderSection(CommsManager& commsManager, const VantorOrvoVmPath& stripPath,
                                 Vantor::TooltipManager& tooltipManager, AIMGUIConstants::StripType kind,
                                 AIMGUIConstants::AudioInterfaceType model, int stripNumber)
    : m_commsManager(commsManager), m_stripPath(stripPath), m_tooltipManager(tooltipManager), m_kind(kind),
      m_model(model), m_stripNumber(stripNumber)
{
    m_controls.addAndMakeVisible(m_fader);
    addAndMakeVisible(m_controls);
}

void AIMFaderSection::resized()
{
    m_controls.setBounds(getLocalBounds());
    m_fader.setBounds(m_controls.getLocalBounds());
}
