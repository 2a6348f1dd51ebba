#include "AIMAuxSection.h"

#include "AIMGUIConstants.h"

AIMAuxSection::AIMAuxSection(const AIMSectionContext& context, const VantorOrvoVmPath& stripPath,
                             const juce::String& leaf, Vantor::TooltipManager& tooltipManager,
                             const juce::String& title)
    : m_commsManager(context.commsManager), m_sendPath(stripPath.Extend(leaf)),
      m_tooltipManager(tooltipManager), m_title(title)
{
}

void AIMAuxSection::AddTooltips() {}

void AIMAuxSection::paint(juce::Graphics& g)
{
    g.setColour(AIMGUIConstants::kcStripLabelTextColour);
    g.setFont(juce::Font(11.0f, juce::Font::bold));
    g.drawText(m_title, getLocalBounds().withHeight(juce::jmin(getHeight(), 20)),
               juce::Justification::centred, false);
}
