/*
 * Builds and lays out the two halves of the plug-in mixer settings, the tick boxes and the
 * hybrid-mode groups. Both constructors walk a table of texts and leaf names, extend the shared
 * global path by each leaf and store the controls in parallel vectors. Layout and painting then
 * rely on equal indices in those vectors, and painting reads positions that `resized` has set.
 */
#include "PluginMixerSettingsAreas.h"

#include "DeckSettingsRow.h"
#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

PluginMixerGlobalSettingsArea::PluginMixerGlobalSettingsArea(const VantorOrvoVmPath& globalPath,
                                                             const std::vector<Row>& rows,
                                                             const VantorOrvo::PageContext& context)
{
    m_titleLabel.setText("GLOBAL", juce::dontSendNotification);
    m_titleLabel.setJustificationType(juce::Justification::centred);
    m_titleLabel.setFont(
        context.styleManager.GetFont(VantorOrvo::FontNames::RobotoRegular).withPointHeight(12.0f));
    addAndMakeVisible(m_titleLabel);

    for (const auto& row : rows)
    {
        auto description = std::make_unique<juce::Label>(juce::String(), row.description);
        description->setJustificationType(juce::Justification::centredLeft);
        addAndMakeVisible(*description);
        auto tickbox = DeckSettingsRow::MakeTickBox(globalPath.Extend(row.leaf), context.commsManager);
        addAndMakeVisible(*tickbox);
        // Both vectors grow together, so index i is one row in each; `resized` loops over the tick
        // boxes and uses the same index for the descriptions.
        m_descriptions.push_back(std::move(description));
        m_tickboxes.push_back(std::move(tickbox));
    }
}

void PluginMixerGlobalSettingsArea::paint(juce::Graphics& g)
{
    g.setColour(LayerConfigConstants::kSettingsDividingLineColour);
    // A one pixel line at the title's right edge runs down the full height, past the title, which
    // is only one row high.
    g.fillRect(m_titleLabel.getRight(), 0, 1, getHeight());
}

void PluginMixerGlobalSettingsArea::resized()
{
    const int width = getWidth();
    // Each column is cut to the width that is left, so no width goes negative. At width 160 the
    // title takes 114, the tick box starts at 153 and gets 7, and the description starts at 160
    // with 0.
    m_titleLabel.setBounds(0, 0, juce::jmin(width, kTitleWidth), kRowHeight);
    const int tickboxX = juce::jmin(width, kTitleWidth + kTitleGap);
    const int tickboxWidth = juce::jmin(width - tickboxX, kTickboxWidth);
    const int descriptionX = tickboxX + tickboxWidth;
    for (size_t i = 0; i < m_tickboxes.size(); ++i)
    {
        const int y = kRowHeight * static_cast<int>(i);
        m_tickboxes[i]->setBounds(tickboxX, y, tickboxWidth, kRowHeight);
        m_descriptions[i]->setBounds(descriptionX, y, width - descriptionX, kRowHeight);
    }
}

PluginMixerHybridModeSettingsArea::PluginMixerHybridModeSettingsArea(const VantorOrvoVmPath& globalPath,
                                                                     const std::vector<Group>& groups,
                                                                     const VantorOrvo::PageContext& context)
{
    for (const auto& group : groups)
    {
        auto header = std::make_unique<LayerConfigSectionImageComponent>(group.title, context.styleManager);
        addAndMakeVisible(*header);
        auto row = std::make_unique<DeckFactoryHybridModeToggleRow>(globalPath.Extend(group.leaf),
                                                                    m_tooltipManager, context);
        addAndMakeVisible(*row);
        m_headers.push_back(std::move(header));
        m_rows.push_back(std::move(row));
    }
}

int PluginMixerHybridModeSettingsArea::GetRequiredHeight() const
{
    int height = 0;
    for (const auto& header : m_headers)
        height += header->getHeight();
    // Gaps lie only between groups: three headers add 2 * 38 = 76, and with no header `jmax` keeps
    // the gap count at 0 instead of -1.
    return height + kGroupGap * juce::jmax(0, static_cast<int>(m_headers.size()) - 1);
}

void PluginMixerHybridModeSettingsArea::paint(juce::Graphics& g)
{
    g.setColour(VarnixGUICommon::kSettingsLabelBackground);
    // The line starts at the header's right edge and is given the whole width, so it runs beyond
    // the component, where painting is clipped.
    for (const auto& header : m_headers)
        g.fillRect(header->getRight(), header->getY(), getWidth(), 2);
}

void PluginMixerHybridModeSettingsArea::resized()
{
    // Each band is as high as its header (taller for a two-line title), one gap apart.
    int top = 0;
    for (size_t i = 0; i < m_headers.size(); ++i)
    {
        auto& header = *m_headers[i];
        header.setTopLeftPosition(0, top);
        // The row sits 10 below its header's top and does not affect the band's height, so only
        // the header's height moves the next group down.
        m_rows[i]->setBounds(kRowX, top + kRowOffset, juce::jmax(0, getWidth() - kRowX), kRowHeight);
        top += header.getHeight() + kGroupGap;
    }
}
