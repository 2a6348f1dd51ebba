/*
 * Stacks a header, the tick box area and the hybrid-mode area into one content whose height
 * follows from its rows and groups. The base class does the building, layout and painting; the
 * Talon and Spire classes supply only their tables of texts and leaf names. `GetContentHeight` and
 * `resized` share `GetTopBandHeight`, so the reported height and the actual layout stay in step.
 */
#include "PluginMixerSettingsContent.h"

#include "VarnixGUICommon.h"

namespace
{
const juce::String kGlobalSettings = "PluginMixerGlobalSettings";
} // namespace

PluginMixerSettingsContent::PluginMixerSettingsContent(
    const VantorOrvoVmPath& pagePath, const std::vector<PluginMixerGlobalSettingsArea::Row>& rows,
    const std::vector<PluginMixerHybridModeSettingsArea::Group>& groups,
    const VantorOrvo::PageContext& context)
    : m_header("PLUG-IN MIXER", context.styleManager)
{
    addAndMakeVisible(m_header);
    // Both areas get the same extended path, so a leaf name in either table is looked up directly
    // below it.
    const auto globalPath = pagePath.Extend(kGlobalSettings);
    m_globalArea = std::make_unique<PluginMixerGlobalSettingsArea>(globalPath, rows, context);
    addAndMakeVisible(*m_globalArea);
    m_hybridModeArea = std::make_unique<PluginMixerHybridModeSettingsArea>(globalPath, groups, context);
    addAndMakeVisible(*m_hybridModeArea);
}

PluginMixerSettingsContent::~PluginMixerSettingsContent()
{
    // Runs in the destructor's body because the members that own the areas are destroyed only
    // after it; here the children still exist and can be deregistered.
    DeregisterChildren();
}

int PluginMixerSettingsContent::GetTopBandHeight() const
{
    // The five Talon rows give 19 + 38 * 5 = 209, the two Spire rows 19 + 38 * 2 = 95.
    return kGlobalAreaTop + PluginMixerGlobalSettingsArea::kRowHeight * m_globalArea->GetNumRows();
}

int PluginMixerSettingsContent::GetContentHeight() const
{
    // Does not depend on the current bounds, so the height can be asked for before the content is
    // laid out. For Talon the hybrid-mode area starts at 209 + 38 = 247 and its own height is
    // added to that.
    return GetTopBandHeight() + kAreaGap + m_hybridModeArea->GetRequiredHeight();
}

void PluginMixerSettingsContent::paint(juce::Graphics& g)
{
    g.setColour(VarnixGUICommon::kSettingsLabelBackground);
    g.fillRect(m_header.getRight(), m_header.getY(), getWidth(), 2);
}

void PluginMixerSettingsContent::resized()
{
    const int width = getWidth();
    m_header.setTopLeftPosition(0, 0);
    // The global area starts where the header column ends; the limit keeps `width - left` from
    // going negative in a narrow content.
    const int left = juce::jmin(width, LayerConfigSectionImageComponent::kWidth);
    m_globalArea->setBounds(left, kGlobalAreaTop, width - left,
                            PluginMixerGlobalSettingsArea::kRowHeight * m_globalArea->GetNumRows());
    m_hybridModeArea->setBounds(0, GetTopBandHeight() + kAreaGap, width,
                                m_hybridModeArea->GetRequiredHeight());
}

// The order of the entries is the order on screen, and also the index that `GetTickbox`,
// `GetHeader` and the other getters take. Adding a row makes the content 38 higher without further
// changes, but each leaf must name a property below the global settings path.
TalonPluginMixerSettingsContent::TalonPluginMixerSettingsContent(const VantorOrvoVmPath& pagePath,
                                                                 const VantorOrvo::PageContext& context)
    : PluginMixerSettingsContent(
          pagePath,
          {{"Auto scroll Plug-in Mixer when banking Talon", "AutoScrollPluginMixer"},
           {"Selected parameter follows Vireo/Plug-in Mixer", "SelectedParameterFollowsPlugin"},
           {"Fader banking follows Vireo/Plug-in Mixer Channel Strip selection",
            "FaderBankingFollowsPluginChannelStrip"},
           {"Fader banking follows Vireo/Plug-in Mixer Bus Compressor selection",
            "FaderBankingFollowsPluginBusCompressor"},
           {"Fader touch-sense selects channel", "FaderTouchSelectsTrack"}},
          {{"CURSOR KEYS", "TalonPluginMixerUseDawCursorKeys"},
           {"QUICK KEYS", "TalonPluginMixerUseDawQuickKeys"},
           {"SOFT KEYS", "TalonPluginMixerUseDawSoftKeys"}},
          context)
{
}

// Has the same structure as the Talon table with other leaves. The line break in the first group
// title makes a two-line header, and the groups below move down by its greater height.
SpirePluginMixerSettingsContent::SpirePluginMixerSettingsContent(const VantorOrvoVmPath& pagePath,
                                                                 const VantorOrvo::PageContext& context)
    : PluginMixerSettingsContent(
          pagePath,
          {{"Spire follows selected Plug-in Mixer Channel Strip instance",
            "SpireFollowsSelectedPluginMixerChannel"},
           {"Automatically page Soft Keys to follow last moved Channel Strip plug-in parameter",
            "SpireAutoPageToPluginMixerParameter"}},
          {{"SECONDARY\nTRANSPORT", "SpirePluginMixerShouldUseDawSecondaryTransportKeys"},
           {"CURSOR KEYS", "SpirePluginMixerShouldUseDawCursorKeys"},
           {"SOFT KEYS", "SpirePluginMixerShouldUseDawSoftKeys"},
           {"SCRUB SHUTTLE", "SpirePluginMixerShouldUseDawScrubShuttle"}},
          context)
{
}
