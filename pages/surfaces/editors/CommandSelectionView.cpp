#include "CommandSelectionView.h"

#include "DeckCustomisableKey.h"
#include "LayerConfigConstants.h"

CommandSelectionView::CommandSelectionView() = default;

CommandSelectionView::~CommandSelectionView() = default;

void CommandSelectionView::paint(juce::Graphics& g)
{
    g.setColour(LayerConfigConstants::kDawCommandListBackground);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 5.0f);
    g.setColour(LayerConfigConstants::kSettingsDividingLineColour);
    g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(0.5f), 5.0f, 1.0f);
    g.setColour(juce::Colours::white.withAlpha(0.7f));
    g.setFont(19.0f);
    g.drawText(m_keyName, getLocalBounds().reduced(20), juce::Justification::centredTop, true);
}

void CommandSelectionView::ConfigureForKey(DeckCustomisableKey* key)
{
    if (key == nullptr)
        return;
    m_currentKey = key;
    m_keyName = key->GetNameLabel().getText();
    repaint();
}

DeckCustomisableKey* CommandSelectionView::GetCurrentKey() const noexcept
{
    return m_currentKey.getComponent();
}

void CommandSelectionView::SetPagePath(const VantorOrvoVmPath& pagePath)
{
    m_pagePath = pagePath;
}
