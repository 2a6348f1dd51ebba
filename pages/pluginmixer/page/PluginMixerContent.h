#pragma once

#include "PacketListener.h"
#include "PageContentContainer.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"
#include "ZelSwitchLedValue.h"

#include <memory>

namespace StripPicture
{
class Gathering;
}

class CentreSectionPanel;
class ChannelMixer;
class CommsManager;
class PluginMismatchPanel;
class PluginMixerZoomManager;
class TransportPanel;

namespace Content
{
/** Page 5: the plug-in mixer. The strip grid fills the strip area on the left, the
    centre column stands at the right edge, the transport panel is either a bar
    across the top or the column's header, and the mismatch banner runs across the
    top while it has something to say.

    The page owns the grid's growth: when the core reports more channel-strip
    slots it queues the new slots and builds one complete strip per tick of a
    10 ms timer, so the page stays responsive while a large project loads; a
    falling slot count only hides strips, which come back without being rebuilt
    when it rises again. It also scales the grid by the zoom in force and shows
    the DAW bridge's track-limit alert. */
class PluginMixer : public PageContentContainer,
                    public PacketListener,
                    private juce::Timer,
                    public juce::ComponentListener,
                    public juce::Value::Listener
{
public:
    /** No core can have more slots than this: a larger count is taken as this. */
    static constexpr int kMaxChannelStripSlots = 512;

    /** `zoom` holds the zoom percentages the page shares with its options panel;
        without one the page keeps its own, unsaved. */
    PluginMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context,
                std::shared_ptr<PluginMixerZoomManager> zoom = {});
    PluginMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context,
                std::unique_ptr<ChannelMixer> grid, std::shared_ptr<PluginMixerZoomManager> zoom = {});
    ~PluginMixer() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;
    bool keyStateChanged(bool isKeyDown) override;
    void componentVisibilityChanged(juce::Component& component) override;
    void visibilityChanged() override;
    void valueChanged(juce::Value& value) override;
    /** Also while the strips the page shows first, those in view of the slots the core
        reported, are still being built or their pictures made. */
    bool IsFillingIn() const noexcept override;
    /** Waits for the answers of everything but the strips out of view: those grow in place once
        the page is shown. */
    bool IsAwaitingAnswers(const CommsManager& comms) const override;
    /** Stops building strips: the page has been left. */
    void OnPageLeft() override;
    /** Takes the strips apart one at a time, the last built first. */
    bool TakeApartPiece() override;

    /** Scales the grid by the zoom of the mode in force, keeping the view centred
        and the selected strip in view. */
    void UpdateChannelMixerZoom();

    /** One tick of the strip-building timer: builds at most one queued strip. */
    void BuildNextStrip() { timerCallback(); }
    bool IsBuildingStrips() const { return isTimerRunning(); }
    int GetNumPendingStrips() const noexcept { return m_queuedSlotCount - m_nextPendingSlot; }

    ChannelMixer* GetChannelMixer() const noexcept { return m_channelMixer.get(); }
    PluginMixerZoomManager* GetZoomManager() const noexcept { return m_zoom.get(); }
    CentreSectionPanel& GetCentreSection() noexcept { return *m_centreSection; }
    TransportPanel* GetTransportPanel() const noexcept { return m_transportPanel.get(); }
    PluginMismatchPanel* GetMismatchPanel() const noexcept { return m_mismatchPanel.get(); }
    float GetZoomScale() const noexcept { return m_zoomScale; }
    bool IsTransportBarShown() const noexcept { return m_transportBarShown; }
    juce::Rectangle<int> GetStripArea() const noexcept { return m_stripArea; }
    juce::Rectangle<int> GetTransportShadowArea() const noexcept { return m_transportShadowArea; }
    bool IsTrackLimitAlertOpen() const noexcept { return m_trackLimitAlertOpen; }

private:
    /** Builds the page with what it makes gathered in `pictures`, and has them decoded before it
        is shown. */
    PluginMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context,
                std::shared_ptr<PluginMixerZoomManager> zoom, const StripPicture::Gathering& pictures);

    void timerCallback() override;
    /** Takes a slot count already held within [0, kMaxChannelStripSlots]. */
    void HandleSlotCount(int n);
    void FocusGrid();
    void ShowTrackLimitAlert();

    CommsManager& m_comms;
    VantorOrvo::PageContext m_context;
    VantorOrvoVmPath m_path;
    std::shared_ptr<PluginMixerZoomManager> m_zoom;
    juce::int64 m_numSlotsTargetId = 0;
    juce::int64 m_showBusCompPanelTargetId = 0;
    juce::int64 m_zoomPageTargetId = 0;
    juce::int64 m_showTransportBarTargetId = 0;
    std::unique_ptr<ChannelMixer> m_channelMixer;
    std::unique_ptr<CentreSectionPanel> m_centreSection;
    std::unique_ptr<TransportPanel> m_transportPanel;
    std::unique_ptr<PluginMismatchPanel> m_mismatchPanel;
    bool m_transportBarShown = false;
    bool m_busCompPanelShown = false;

    // The slots queued for building are the range [m_nextPendingSlot, m_queuedSlotCount):
    // the count only ever grows and the oldest is built first.
    int m_queuedSlotCount = 0;
    int m_nextPendingSlot = 0;
    int m_numSlots = 0;
    bool m_left = false;

    juce::Value m_defaultZoomPercent, m_overviewZoomPercent;
    float m_zoomScale = 1.0f;
    float m_inverseZoomScale = 1.0f;
    bool m_zoomedIn = false;
    juce::Rectangle<int> m_stripArea;
    juce::Rectangle<int> m_transportShadowArea;

    VantorOrvo::ZelSwitchLedValue m_trackLimitReached;
    bool m_trackLimitAlertOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginMixer)
};
} // namespace Content
