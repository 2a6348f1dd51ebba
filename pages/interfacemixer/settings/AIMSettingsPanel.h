#pragma once

#include "AIMGUIConstants.h"
#include "ContentContainer.h"
#include "TooltipManager.h"
#include "VantorOrvoVmPath.h"

class CommsManager;

/** The settings column at the right edge of a mixer page: monitor controls, the
    device drop-downs, the view toggles, solo clear and the button that opens the
    device settings popup. */
class AIMSettingsPanel : public VantorOrvo::ContentContainer
{
public:
    AIMSettingsPanel(CommsManager& commsManager, const VantorOrvoVmPath& pagePath,
                     Vantor::TooltipManager& tooltipManager, AIMGUIConstants::AudioInterfaceType model);

    void paint(juce::Graphics& g) override;

    /** The settings button: its toggle state opens and closes the device settings popup. */
    juce::Button& GetSettingsButton() noexcept { return m_settingsButton; }
    /** SOLO CLEAR: the page disables it in I/O mode. */
    juce::Button& GetSoloClearButton() noexcept { return m_soloClearButton; }

private:
    CommsManager& m_commsManager;
    VantorOrvoVmPath m_pagePath;
    Vantor::TooltipManager& m_tooltipManager;
    AIMGUIConstants::AudioInterfaceType m_model;
    juce::TextButton m_settingsButton{"SETTINGS"};
    juce::TextButton m_soloClearButton{"SOLO CLEAR"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMSettingsPanel)
};
