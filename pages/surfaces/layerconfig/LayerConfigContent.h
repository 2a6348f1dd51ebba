#pragma once

#include "FrameHold.h"

#include "LayerConfigConstants.h"
#include "PacketListener.h"
#include "PageContentContainer.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"
#include "VantorPopupManager.h"

#include <memory>

class ActionConfirmationPopup;
class LayerConfigPanel;
class LayerConfigTabComponent;
class LayerConfigTabsContainer;
class PortConfigMessagePopup;

/** The page of one fader surface's layers: the strip of three layer tabs and,
    below it, the settings panel of the selected layer; a centred message
    instead while the core reports no connected unit of the surface. The page
    owns the two popups its tabs open (port configuration and revert
    confirmation) and places them over the whole content zone.

    The page follows only the device count; which layer is selected is the
    core's, and the tabs and the panel follow it themselves. While another
    layer comes, asked for by a click on its tab or selected by the core, the
    page keeps its picture until the tabs and the layer's settings are whole, so
    that both change in one frame. The settings panel is built on the message
    after the page's, after its first frame. */
class LayerConfigContent : public PageContentContainer,
                           public PacketListener,
                           public VantorPopupManager,
                           private juce::Timer
{
public:
    /** How long a layer asked for by a click may take to come whole, from the click, before the
        page shows whatever it has. */
    static constexpr int kLayerWaitMs = 300;
    /** How long a layer the core selects by itself (from the surface, or another client) may take
        to come whole, from the first tab that changes: the core's answers, as for a page. */
    static constexpr int kCoreLayerWaitMs = 150;

    static constexpr int kTabStripWidth = 791;
    static constexpr int kTabStripTop = 38;
    static constexpr int kTabStripHeight = 144;

    /** The page on `pagePath` ("DataRoot.TalonPage" or "DataRoot.SpirePage")
        whose unit count is the full path `deviceCountPath`. */
    LayerConfigContent(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pagePath,
                       juce::String deviceCountPath, LayerConfigConstants::EDeckTileType tileType);
    ~LayerConfigContent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void ProcessPayload(const TargetedPayload& payload) override;
    /** The answers of the key areas and MIDI CC sections the page keeps hidden (units not
        connected, groups closed) may come after the page is shown: they change nothing it
        shows, and what shows or hides an area is an answer the page waits for. */
    bool IsAwaitingAnswers(const CommsManager& comms) const override;
    /** The settings of the layer are asked for once its option is answered. */
    bool HasMoreToAsk() const override;

    /** Lets go of the shared key editor at once: the page that follows takes it over. */
    void OnPageLeft() override;

    /** Closes the port configuration and the revert confirmation popups. */
    void ClosePopups();

    LayerConfigConstants::EDeckTileType GetTileType() const noexcept { return m_tileType; }
    const VantorOrvoVmPath& GetPagePath() const noexcept { return m_pagePath; }
    const VantorOrvo::PageContext& GetContext() const noexcept { return m_context; }

    VantorPopupWithContent* GetPortConfigPopup() const noexcept { return m_portConfigPopup.get(); }
    VantorPopupWithContent* GetRevertConfirmationPopup() const noexcept { return m_revertPopup.get(); }
    LayerConfigTabsContainer& GetTabs() const noexcept { return *m_tabs; }
    /** The settings panel; null until it is built, on the message after the page's. */
    LayerConfigPanel* GetPanel() const noexcept { return m_panel.get(); }
    juce::Label& GetNoDeviceLabel() noexcept { return m_noDeviceLabel; }

    /** "NO <surface> CONNECTED" for the page's surface. */
    static juce::String NoDeviceMessageFor(LayerConfigConstants::EDeckTileType tileType);

    /** Whether the page keeps its picture on screen while a layer asked for comes. */
    bool IsHoldingForLayer() const noexcept { return m_layerAsked >= 0; }

    /** Whether `listener` is a component inside one of this page's key areas or MIDI CC sections
        that is hidden. */
    bool IsInHiddenUnitArea(const PacketListener& listener) const;

private:
    void ReleaseKeyEditor();
    /** Another layer comes (`layer`, asked for by a click, or `kWhicheverLayer`, the one the core
        selects): the page's picture stays as it is until the layer is selected and its settings
        are whole, at most `waitMs`, then changes in one frame. */
    void HoldForLayer(int layer, int waitMs);
    /** The tab of the layer held for: the one asked for, or the one the core has selected. */
    const LayerConfigTabComponent* GetTabHeldFor() const;
    void ReleaseLayerHold();
    void timerCallback() override;
    void LayOutPanel();

    VantorOrvo::PageContext m_context;
    VantorOrvoVmPath m_pagePath;
    LayerConfigConstants::EDeckTileType m_tileType;
    std::unique_ptr<VantorPopupWithContent> m_portConfigPopup;
    std::unique_ptr<VantorPopupWithContent> m_revertPopup;
    std::unique_ptr<LayerConfigTabsContainer> m_tabs;
    std::unique_ptr<LayerConfigPanel> m_panel;
    juce::Label m_noDeviceLabel;
    juce::int64 m_deviceCountId = 0;
    bool m_keyEditorReleased = false;
    // What holds the page's picture while a layer comes: the cached image of the page's parent
    // (the content zone, with the options panel) or of the page; owned by that component.
    Vantor::FrameHold* m_frameHold = nullptr;
    // Held for the layer the core selects, whichever it is (the tabs are 0 to 2).
    static constexpr int kWhicheverLayer = 3;
    int m_layerAsked = -1;
    int m_layerWaitMs = kLayerWaitMs;
    juce::uint32 m_layerAskedMs = 0;
    bool m_layerReadyOnce = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LayerConfigContent)
};
