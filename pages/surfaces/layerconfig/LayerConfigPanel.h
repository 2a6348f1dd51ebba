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
    above the viewport.

    On screen, the content of a newly selected kind (with its page selector) is
    registered out of sight and takes the shown one's place in one go once the
    core has answered what it subscribed (at most `kAnswerWaitMs` later), so
    that the layer is seen whole, never filling in. Off screen (its page being
    built) it takes the place at once: the page view's wait covers it. */
class LayerConfigPanel : public VantorOrvo::ContentContainer, public PacketListener, private juce::Timer
{
public:
    /** Left of the viewport and above it. */
    static constexpr int kMargin = 38;
    /** Above and below the page selector, and its height. */
    static constexpr int kSelectorGap = 19;
    static constexpr int kSelectorHeight = 38;
    /** Where the page selector starts, right of the left margin. */
    static constexpr int kSelectorIndent = 190;
    /** How long a content prepared out of sight waits for the core's first answers. */
    static constexpr int kAnswerWaitMs = 150;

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

    /** The walk, the page selector first. */
    void RegisterChildren() const override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    /** The page has been left: no content hands the shared key editor its keys any more. */
    void ReleaseKeyEditor();
    /** The page has been left: a content still prepared out of sight is dropped. */
    void DropPreparedContent();
    /** Whether a content is being prepared out of sight, and of which kind. */
    bool IsPreparingContent() const noexcept { return m_preparing; }
    ELayerSettingsContentType GetPreparedType() const noexcept { return m_preparedType; }

    ELayerSettingsContentType GetContentType() const noexcept { return m_contentType; }
    /** Whether the core has answered the layer's option: until then the panel has not asked for
        the settings it shows. */
    bool HasHadItsOption() const noexcept { return m_hadOption; }
    LayerConfigViewport& GetViewport() noexcept { return m_viewport; }
    /** The content and the holder of a kind; null for `NoContent` and for a
        kind the surface has no content of. */
    LayerSettingsContentBase* GetContent(ELayerSettingsContentType type) const noexcept;
    VantorOrvo::ContentContainer* GetHolder(ELayerSettingsContentType type) noexcept;
    DeckUserBankArea* GetPageSelector() const noexcept { return m_pageSelector.get(); }

private:
    void timerCallback() override;
    /** Shows `type` in place of the shown content at once, as the page is laid out. */
    void SwitchContent(ELayerSettingsContentType type);
    /** Registers `type` out of sight, to be shown once the core has answered it. */
    void PrepareContent(ELayerSettingsContentType type);
    /** The prepared content takes the shown one's place. */
    void ShowPreparedContent();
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
    bool m_hadOption = false;
    // The kind chosen while on screen, registered out of sight until the core has answered it,
    // with the page selector it brings.
    bool m_preparing = false;
    ELayerSettingsContentType m_preparedType = NoContent;
    std::unique_ptr<DeckUserBankArea> m_preparedSelector;
    juce::uint32 m_preparedSinceMs = 0;
    bool m_preparedReadyOnce = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LayerConfigPanel)
};
