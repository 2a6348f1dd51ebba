#pragma once

#include "PageContentContainer.h"
#include "PageContext.h"
#include "PageOptionsPanel.h"
#include "ProfileSaveLoad.h"
#include "VantorOrvoVmPath.h"

#include <memory>
#include <vector>

/** The content of a page whose own classes are not part of the client yet:
    it keeps the page's base path and shows the page's title. */
class PlaceholderPageContent : public PageContentContainer
{
public:
    /** The title is drawn in a font of the context's style manager. */
    PlaceholderPageContent(VantorOrvoVmPath pagePath, juce::String title,
                           const VantorOrvo::PageContext& context);

    void paint(juce::Graphics& g) override;

    const VantorOrvoVmPath& GetPagePath() const noexcept { return m_pagePath; }
    const juce::String& GetTitle() const noexcept { return m_title; }

protected:
    VantorOrvoVmPath m_pagePath;
    juce::String m_title;
    juce::Font m_titleFont;
};

/** An options panel of a page whose own panel is not part of the client yet,
    on the page's options path with the page's title. It can already carry the
    page's profile sections, stacked in a column. */
class PlaceholderOptionsPanel : public PageOptionsPanel
{
public:
    /** A panel whose controls reach the core, the dialogs and the boxes through `context`. */
    PlaceholderOptionsPanel(VantorOrvoVmPath path, juce::String title,
                            const VantorOrvo::PageContext& context);

    /** Adds a profile section on the leaf. With a question, APPLY DEFAULTS asks
        it first (YES resets, NO does nothing); without one it resets at once. */
    ProfileSaveLoad& AddProfile(const juce::String& leaf, const juce::String& title,
                                const juce::String& question = {});

    void OnSectionRequiredHeightChange() override;

    const std::vector<std::unique_ptr<ProfileSaveLoad>>& GetProfiles() const noexcept { return m_profiles; }

private:
    Vantor::FileDialogs* m_fileDialogs = nullptr;
    Vantor::MessageBoxes* m_messageBoxes = nullptr;
    std::vector<std::unique_ptr<ProfileSaveLoad>> m_profiles;
};
