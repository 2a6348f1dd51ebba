#pragma once

#include "AIMGUIConstants.h"
#include "AIMGreyableSection.h"
#include "TooltipManager.h"
#include "VantorOrvoVmPath.h"

class CommsManager;

/** The bottom of an input strip: the fader with its buttons. Greyed, its controls
    are disabled; the strip hands its value read-out to the fader as a mouse
    listener so a double click on the fader edits the value. */
class AIMFaderSection : public AIMGreyableSection
{
public:
    AIMFaderSection(CommsManager& commsManager, const VantorOrvoVmPath& stripPath,
                    Vantor::TooltipManager& tooltipManager, AIMGUIConstants::StripType kind,
                    AIMGUIConstants::AudioInterfaceType model, int stripNumber);

    /** The fader: the component whose mouse events the value read-out follows. */
    juce::Component& GetFader() noexcept { return m_fader; }

    void resized() override;

protected:
    juce::Component& GetGreyedControls() override { return m_controls; }

private:
    CommsManager& m_commsManager;
    VantorOrvoVmPath m_stripPath;
    Vantor::TooltipManager& m_tooltipManager;
    AIMGUIConstants::StripType m_kind;
    AIMGUIConstants::AudioInterfaceType m_model;
    int m_stripNumber;
    VantorOrvo::ContentContainer m_controls;
    juce::Component m_fader;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMFaderSection)
};
