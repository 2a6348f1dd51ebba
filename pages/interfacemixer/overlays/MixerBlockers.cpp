#include "MixerBlockers.h"

#include "AIMGUIConstants.h"

BrisaMixerBlocker::BrisaMixerBlocker(CommsManager& commsManager, const VantorOrvoVmPath& pagePath)
    : m_commsManager(commsManager), m_pagePath(pagePath)
{
}

void BrisaMixerBlocker::paint(juce::Graphics& g)
{
    g.fillAll(AIMGUIConstants::kIOModeColour);
}

MistralMixerBlocker::MistralMixerBlocker(CommsManager& commsManager, const VantorOrvoVmPath& pagePath)
    : m_commsManager(commsManager), m_pagePath(pagePath)
{
}

void MistralMixerBlocker::paint(juce::Graphics& g)
{
    g.fillAll(AIMGUIConstants::kIOModeColour);
}
