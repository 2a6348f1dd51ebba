#pragma once

#include "LayerConfigConstants.h"
#include "LayerConfigSectionImageComponent.h"
#include "LayerSettingsContentBase.h"
#include "MidiCcSection.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

#include <array>
#include <memory>

class CommsManager;

/** The settings of a layer in MIDI CC mode: six groups of controls (faders, V-pots, V-pot
    switches, soft keys, foot switches and the program change keys), each a shaded header at the
    left and one section per unit of the surface, with the rows' column captions drawn above.
    The content is built for the surface's most units and shows as many as the core reports
    connected, changing its height with that number. */
class MidiCcSettingsContent : public LayerSettingsContentBase, public PacketListener
{
public:
    static constexpr int kGroups = 6;
    static constexpr int kGroupGap = 2;
    static constexpr int kCaptionHeight = 38;
    static constexpr int kRowHeight = MidiCcSection::kRowHeight;

    /** `pagePath` is the layer's path P, `deviceCountPath` the full path of the surface's number
        of connected units. */
    MidiCcSettingsContent(const VantorOrvoVmPath& pagePath, const juce::String& deviceCountPath,
                          LayerConfigConstants::EDeckTileType tileType,
                          const VantorOrvo::PageContext& context);
    ~MidiCcSettingsContent() override;

    /** The number of units the content is built for: 4 on the 8-fader surface, 1 on the other. */
    static int UnitsFor(LayerConfigConstants::EDeckTileType tileType) noexcept;

    /** The container walk, the sections of units not connected last. */
    void RegisterChildren() const override;

    int GetContentHeight() const override;
    void SetAutoScrollToYCallback(AutoScrollCallback callback) override;
    void ProcessPayload(const TargetedPayload& payload) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    /** The number of units shown: the core's device count, within 0 and the units built. */
    int GetShownUnits() const noexcept { return m_deviceCount; }
    LayerConfigSectionImageComponent& GetHeader(int group) const
    {
        return *m_headers[static_cast<size_t>(group)];
    }
    const juce::OwnedArray<MidiCcSection>& GetSections(int group) const
    {
        return m_sections[static_cast<size_t>(group)];
    }

private:
    /** The first row of the group's first section, whose columns the captions name. */
    DeckConfigRowBase* GetFirstRow(int group) const;
    int GetRowCount(int group) const;

    CommsManager& m_commsManager;
    std::array<std::unique_ptr<LayerConfigSectionImageComponent>, kGroups> m_headers;
    std::array<juce::OwnedArray<MidiCcSection>, kGroups> m_sections;
    int m_units;
    int m_deviceCount = 0;
    juce::int64 m_deviceCountId = 0;
    juce::Font m_captionFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiCcSettingsContent)
};
