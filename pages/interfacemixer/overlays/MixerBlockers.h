#pragma once

#include "ContentContainer.h"
#include "VantorOrvoVmPath.h"

class CommsManager;

/** The overlays that block a mixer page while its interface runs in I/O mode: a
    veil over the strips and buses (the settings column stays usable). */
class BrisaMixerBlocker : public juce::Component
{
public:
    BrisaMixerBlocker(CommsManager& commsManager, const VantorOrvoVmPath& pagePath);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override {}

private:
    CommsManager& m_commsManager;
    VantorOrvoVmPath m_pagePath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BrisaMixerBlocker)
};

/** As above for the larger model, whose overlay also carries bound source selectors. */
class MistralMixerBlocker : public VantorOrvo::ContentContainer
{
public:
    MistralMixerBlocker(CommsManager& commsManager, const VantorOrvoVmPath& pagePath);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override {}

private:
    CommsManager& m_commsManager;
    VantorOrvoVmPath m_pagePath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MistralMixerBlocker)
};
