#include "PagePlaceholders.h"

#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"
#include "FontNames.h"

PlaceholderPageContent::PlaceholderPageContent(VantorOrvoVmPath pagePath, juce::String title)
    : m_pagePath(std::move(pagePath)), m_title(std::move(title))
{
}

void PlaceholderPageContent::paint(juce::Graphics& g)
{
    g.setColour(VarnixGUICommon::kDefaultTextColour);
    g.setFont(VantorOrvoStyleManager::GetInstance().GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(18.0f));
    g.drawText(m_title, getLocalBounds().reduced(24), juce::Justification::centredTop, true);
}
