/*
 * Provides a page that paints only its title and an options panel with a column of profile
 * sections. AddProfile creates, registers and lays out a section; later height changes come back
 * through the base's valueChanged to the same rebuild. The column follows the order of m_profiles,
 * whose indices the reset callbacks also use.
 */
#include "PagePlaceholders.h"

#include "VantorOrvoCommsManager.h"

#include "FontNames.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

PlaceholderPageContent::PlaceholderPageContent(VantorOrvoVmPath pagePath, juce::String title,
                                               const VantorOrvo::PageContext& context)
    : m_pagePath(std::move(pagePath)), m_title(std::move(title)),
      m_titleFont(context.styleManager.GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(18.0f))
{
}

void PlaceholderPageContent::paint(juce::Graphics& g)
{
    g.setColour(VarnixGUICommon::kDefaultTextColour);
    g.setFont(m_titleFont);
    g.drawText(m_title, getLocalBounds().reduced(24), juce::Justification::centredTop, true);
}

PlaceholderOptionsPanel::PlaceholderOptionsPanel(VantorOrvoVmPath path, juce::String title,
                                                 const VantorOrvo::PageContext& context)
    : PageOptionsPanel(std::move(path), std::move(title), context), m_fileDialogs(context.fileDialogs),
      m_messageBoxes(context.messageBoxes)
{
}

ProfileSaveLoad& PlaceholderOptionsPanel::AddProfile(const juce::String& leaf, const juce::String& title,
                                                     const juce::String& question)
{
    std::function<void()> askFirst;
    // Taken before the push, this is the new section's own index; the section does not exist yet
    // for the callback to hold.
    const auto index = m_profiles.size();
    if (question.isNotEmpty())
        askFirst = [this, index, title, question]
        {
            // A message box stands in for the page's own confirmation popup. The
            // answer may come after the panel is gone.
            m_messageBoxes->ShowOkCancel(
                {Vantor::MessageBoxes::Icon::Question, title, question, this}, "YES", "NO",
                [panel = juce::Component::SafePointer<PlaceholderOptionsPanel>(this), index](bool yes)
                {
                    if (yes && panel != nullptr && index < panel->m_profiles.size())
                        panel->m_profiles[index]->ResetDefaultsAction();
                });
        };

    m_profiles.push_back(AddProfileSection(std::move(askFirst), leaf, title, m_fileDialogs, m_messageBoxes));
    auto& section = *m_profiles.back();
    RegisterForSectionHeightChanges(section);
    // Registering calls nothing by itself, so the first layout is started here.
    OnSectionRequiredHeightChange();
    return section;
}

void PlaceholderOptionsPanel::OnSectionRequiredHeightChange()
{
    m_flexBox.items.clear();
    for (const auto& profile : m_profiles)
    {
        // Gaps go between sections only; with the 4 px bottom margin two sections lie 20 px apart.
        if (!m_flexBox.items.isEmpty())
            m_flexBox.items.add(juce::FlexItem().withHeight(16.0f).withFlex(0.0f, 2.0f));
        m_flexBox.items.add(juce::FlexItem(*profile)
                                .withHeight(static_cast<float>(profile->GetRequiredHeight()))
                                .withMargin({0.0f, 8.0f, 4.0f, 8.0f})
                                .withFlex(0.0f, 1.0f));
    }
    // The panel's size is unchanged, so JUCE would not call resized by itself. Two sections of
    // height 84 give a content height of 192.
    resized();
}
