#pragma once

#include "LayerSettingsContentBase.h"
#include "PageContext.h"
#include "PluginMixerSettingsAreas.h"

#include <memory>

class CommsManager;

/** The settings of a layer that targets the plug-in mixer: a "PLUG-IN MIXER" header, the global
    tick boxes and the hybrid-mode rows of the surface's key groups. Everything is bound below
    the page's "PluginMixerGlobalSettings", so every such layer of the surface shares it. */
class PluginMixerSettingsContent : public LayerSettingsContentBase
{
public:
    static constexpr int kGlobalAreaTop = 19;
    static constexpr int kAreaGap = 38;

    ~PluginMixerSettingsContent() override;

    int GetContentHeight() const override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    LayerConfigSectionImageComponent& GetHeader() noexcept { return m_header; }
    PluginMixerGlobalSettingsArea& GetGlobalArea() noexcept { return *m_globalArea; }
    PluginMixerHybridModeSettingsArea& GetHybridModeArea() noexcept { return *m_hybridModeArea; }

protected:
    PluginMixerSettingsContent(const VantorOrvoVmPath& pagePath,
                               const std::vector<PluginMixerGlobalSettingsArea::Row>& rows,
                               const std::vector<PluginMixerHybridModeSettingsArea::Group>& groups,
                               const VantorOrvo::PageContext& context);

private:
    int GetTopBandHeight() const;

    LayerConfigSectionImageComponent m_header;
    std::unique_ptr<PluginMixerGlobalSettingsArea> m_globalArea;
    std::unique_ptr<PluginMixerHybridModeSettingsArea> m_hybridModeArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginMixerSettingsContent)
};

/** The plug-in mixer settings of the 8-fader surface. */
class TalonPluginMixerSettingsContent : public PluginMixerSettingsContent
{
public:
    explicit TalonPluginMixerSettingsContent(const VantorOrvoVmPath& pagePath,
                                             const VantorOrvo::PageContext& context);
};

/** The plug-in mixer settings of the single-fader surface. */
class SpirePluginMixerSettingsContent : public PluginMixerSettingsContent
{
public:
    explicit SpirePluginMixerSettingsContent(const VantorOrvoVmPath& pagePath,
                                             const VantorOrvo::PageContext& context);
};
