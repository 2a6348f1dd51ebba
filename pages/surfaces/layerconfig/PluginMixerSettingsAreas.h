#pragma once

#include "CommsDrawableButton.h"
#include "ContentContainer.h"
#include "DeckFactoryHybridModeToggleRow.h"
#include "LayerConfigSectionImageComponent.h"
#include "PageContext.h"
#include "TooltipManager.h"
#include "VantorOrvoVmPath.h"

#include <memory>
#include <vector>

class CommsManager;

/** The "GLOBAL" area of a plug-in mixer layer's settings: one tick box per switch of the
    surface's plug-in mixer settings, each with its description. */
class PluginMixerGlobalSettingsArea : public VantorOrvo::ContentContainer
{
public:
    struct Row
    {
        const char* description;
        const char* leaf;
    };

    static constexpr int kTitleWidth = 114;
    static constexpr int kTitleGap = 39;
    static constexpr int kTickboxWidth = 38;
    static constexpr int kRowHeight = 38;

    /** Rows bound below `globalPath` ("...PluginMixerGlobalSettings"). */
    PluginMixerGlobalSettingsArea(const VantorOrvoVmPath& globalPath, const std::vector<Row>& rows,
                                  const VantorOrvo::PageContext& context);

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& GetTitleLabel() noexcept { return m_titleLabel; }
    juce::Label& GetDescription(int row) { return *m_descriptions[static_cast<size_t>(row)]; }
    VantorOrvo::CommsDrawableButton& GetTickbox(int row) { return *m_tickboxes[static_cast<size_t>(row)]; }
    int GetNumRows() const noexcept { return static_cast<int>(m_tickboxes.size()); }

private:
    juce::Label m_titleLabel;
    std::vector<std::unique_ptr<juce::Label>> m_descriptions;
    std::vector<std::unique_ptr<VantorOrvo::CommsDrawableButton>> m_tickboxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginMixerGlobalSettingsArea)
};

/** The hybrid-mode area of a plug-in mixer layer's settings: per group of keys, a header and a
    row choosing between the keys' factory functions and the linked DAW's. */
class PluginMixerHybridModeSettingsArea : public VantorOrvo::ContentContainer
{
public:
    struct Group
    {
        const char* title;
        const char* leaf;
    };

    static constexpr int kGroupGap = 38;
    static constexpr int kRowX = 220;
    static constexpr int kRowOffset = 10;
    static constexpr int kRowHeight = 38;

    PluginMixerHybridModeSettingsArea(const VantorOrvoVmPath& globalPath, const std::vector<Group>& groups,
                                      const VantorOrvo::PageContext& context);

    /** The height of the groups' bands and the gaps between them. */
    int GetRequiredHeight() const;

    void paint(juce::Graphics& g) override;
    void resized() override;

    LayerConfigSectionImageComponent& GetHeader(int group) { return *m_headers[static_cast<size_t>(group)]; }
    DeckFactoryHybridModeToggleRow& GetRow(int group) { return *m_rows[static_cast<size_t>(group)]; }

private:
    Vantor::TooltipManager m_tooltipManager;
    std::vector<std::unique_ptr<LayerConfigSectionImageComponent>> m_headers;
    std::vector<std::unique_ptr<DeckFactoryHybridModeToggleRow>> m_rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginMixerHybridModeSettingsArea)
};
