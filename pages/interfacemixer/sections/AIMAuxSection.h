#pragma once

#include "AIMGreyableSection.h"
#include "AIMSectionContext.h"
#include "TooltipManager.h"
#include "VantorOrvoVmPath.h"

class CommsManager;

/** The send of an input strip to one headphone bus (HP A, HP B): its title over
    the send's controls. */
class AIMAuxSection : public AIMGreyableSection
{
public:
    AIMAuxSection(const AIMSectionContext& context, const VantorOrvoVmPath& stripPath,
                  const juce::String& leaf, Vantor::TooltipManager& tooltipManager,
                  const juce::String& title);

    /** Attaches the section's help and value popovers, once the strip has a size. */
    virtual void AddTooltips();

    void paint(juce::Graphics& g) override;

    const VantorOrvoVmPath& GetSendPath() const noexcept { return m_sendPath; }
    const juce::String& GetTitle() const noexcept { return m_title; }

protected:
    CommsManager& m_commsManager;
    VantorOrvoVmPath m_sendPath;
    Vantor::TooltipManager& m_tooltipManager;
    juce::String m_title;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMAuxSection)
};
