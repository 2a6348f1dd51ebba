#pragma once

#include "ContentContainer.h"
#include "DeckSettingsLookAndFeel.h"
#include "LayerConfigConstants.h"
#include "LayerConfigViewport.h"
#include "LayerSettingsContentBase.h"
#include "LayerSettingsContents.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

#include <memory>

class CommsManager;
class DeckUserBankArea;

/** The lower half of a layer configuration page: the settings of the selected
    layer. It builds one settings content of each kind for its surface up
    front and shows the one that the page's "SelectedLayerOption" selects in a
    vertically scrolling viewport; only the shown content is registered. While
    the MIDI CC content shows, a page selector of the MIDI CC user banks sits
    above the viewport. */
class LayerConfigPanel : public VantorOrvo::ContentContainer, public PacketListener
{
public:
    /** Left of the viewport and above it. */
    static constexpr int kMargin = 38;
    /** Above and below the page selector, and its height. */
    static constexpr int kSelectorGap = 19;
    static constexpr int kSelectorHeight = 38;
    /** Where the page selector starts, right of the left margin. */
    static constexpr int kSelectorIndent = 190;

    /** Builds the surface's contents with `makers` (tests give their own). */
    LayerConfigPanel(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pagePath,
                     juce::String deviceCountPath, LayerConfigConstants::EDeckTileType tileType,
                     const LayerSettingsContents::Makers& makers = {});
    ~LayerConfigPanel() override;

    /** A callback that scrolls a row whose top is at the given y (content
        coordinates) into view: a row above the visible area, or within `border`
        of either edge, is brought `border` inside it (`topBorder` inside when it
        lies at or above the top edge), as far as the content allows. */
    LayerSettingsContentBase::AutoScrollCallback CreateAutoScrollCallback(int topBorder, int border);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    /** The page has been left: no content hands the shared key editor its keys any more. */
    void ReleaseKeyEditor();

    ELayerSettingsContentType GetContentType() const noexcept { return m_contentType; }
    LayerConfigViewport& GetViewport() noexcept { return m_viewport; }
    /** The content and the holder of a kind; null for `NoContent` and for a
        kind the surface has no content of. */
    LayerSettingsContentBase* GetContent(ELayerSettingsContentType type) const noexcept;
    VantorOrvo::ContentContainer* GetHolder(ELayerSettingsContentType type) noexcept;
    DeckUserBankArea* GetPageSelector() const noexcept { return m_pageSelector.get(); }

private:
    void ShowContent(ELayerSettingsContentType type);
    void FitContentAndHolder(ELayerSettingsContentType type, int holderWidth);

    CommsManager& m_comms;
    VantorOrvo::PageContext m_context; // lent on to the page selector, made when shown
    DeckSettingsLookAndFeel m_look;
    VantorOrvoVmPath m_pagePath;
    LayerConfigViewport m_viewport;
    VantorOrvo::ContentContainer m_dawHolder;
    VantorOrvo::ContentContainer m_pluginMixerHolder;
    VantorOrvo::ContentContainer m_midiCcHolder;
    std::unique_ptr<LayerSettingsContentBase> m_dawContent;
    std::unique_ptr<LayerSettingsContentBase> m_pluginMixerContent;
    std::unique_ptr<LayerSettingsContentBase> m_midiCcContent;
    std::unique_ptr<DeckUserBankArea> m_pageSelector;
    juce::int64 m_selectedOptionId = 0;
    ELayerSettingsContentType m_contentType = NoContent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LayerConfigPanel)
};
