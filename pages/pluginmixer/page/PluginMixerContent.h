#pragma once

#include "PacketListener.h"
#include "PageContentContainer.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

#include <deque>
#include <memory>

class ChannelMixer;
class CommsManager;
class PluginMixerZoomManager;

namespace Content
{
/** Page 5: the plug-in mixer. The strip grid fills the strip area on the left and the
    centre column stands at the right edge. The page owns the grid's growth: when the
    core reports more channel-strip slots it queues the new slots and builds one
    complete strip per tick of a 10 ms timer, so the page stays responsive while a
    large project loads; a falling slot count only hides strips, which come back
    without being rebuilt when it rises again. */
class PluginMixer : public PageContentContainer, public PacketListener, private juce::Timer
{
public:
    /** `zoom` holds the zoom percentages the page shares with its options panel. */
    PluginMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context,
                std::shared_ptr<PluginMixerZoomManager> zoom = {});
    PluginMixer(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context,
                std::unique_ptr<ChannelMixer> grid, std::shared_ptr<PluginMixerZoomManager> zoom = {});
    ~PluginMixer() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;

    /** One tick of the strip-building timer: builds at most one queued strip. */
    void BuildNextStrip() { timerCallback(); }
    bool IsBuildingStrips() const { return isTimerRunning(); }
    int GetNumPendingStrips() const noexcept { return (int)m_pendingSlots.size(); }

    ChannelMixer* GetChannelMixer() const noexcept { return m_channelMixer.get(); }
    PluginMixerZoomManager* GetZoomManager() const noexcept { return m_zoom.get(); }
    juce::Component& GetCentreSection() noexcept { return m_centreSection; }

private:
    /** Where the centre section will stand: its background for now. */
    class CentreColumn : public juce::Component
    {
    public:
        void paint(juce::Graphics& g) override;
    };

    void timerCallback() override;
    void HandleSlotCount(int numSlots);
    void FocusGrid();

    CommsManager& m_comms;
    VantorOrvoVmPath m_path;
    std::shared_ptr<PluginMixerZoomManager> m_zoom;
    juce::int64 m_numSlotsTargetId = 0;
    juce::int64 m_showBusCompPanelTargetId = 0;
    std::unique_ptr<ChannelMixer> m_channelMixer;
    CentreColumn m_centreSection;
    bool m_busCompPanelShown = false;
    int m_queuedSlotCount = 0;
    int m_numSlots = 0;
    std::deque<int> m_pendingSlots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginMixer)
};
} // namespace Content
