#pragma once

#include "PageContentContainer.h"
#include "PageOptionsPanel.h"
#include "VantorOrvoVmPath.h"

/** The content of a page whose own classes are not part of the client yet:
    it keeps the page's base path and shows the page's title. */
class PlaceholderPageContent : public PageContentContainer
{
public:
    PlaceholderPageContent(VantorOrvoVmPath pagePath, juce::String title);

    void paint(juce::Graphics& g) override;

    const VantorOrvoVmPath& GetPagePath() const noexcept { return m_pagePath; }
    const juce::String& GetTitle() const noexcept { return m_title; }

protected:
    VantorOrvoVmPath m_pagePath;
    juce::String m_title;
};

/** An options panel of a page whose own panel is not part of the client yet,
    on the page's options path with the page's title. */
class PlaceholderOptionsPanel : public PageOptionsPanel
{
public:
    using PageOptionsPanel::PageOptionsPanel;
};
