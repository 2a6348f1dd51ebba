#pragma once

#include "BusCompArt.h"

#include "BusCompPanel.h"
#include "BusCompPanelMinimised.h"
#include "ContentContainer.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

#include <memory>
#include <vector>

/** The right-hand column of the plug-in mixer page: the meter plug-in area on
    top and the full bus-compressor panel below it, or only the narrow panel
    when the column is narrower than the full panel. It keeps both panels'
    thumbnails equal in number to the core's "NumBusCompThumbnailSlots",
    rebuilding all of them whenever that count changes. The page gives it its
    bounds; it never sizes itself. */
class CentreSectionPanel : public VantorOrvo::ContentContainer, public PacketListener
{
public:
    /** The meter plug-in panel's height, and its height without its selector strip. */
    static constexpr int kMeterPanelHeight = 379;
    static constexpr int kMeterPanelReducedHeight = 299;
    /** More thumbnails than this are not shown; the core publishes at most eight. */
    static constexpr int kMaxThumbnails = 16;

    /** `pagePath` is the plug-in mixer page's path ("DataRoot.PluginMixer"). */
    CentreSectionPanel(const VantorOrvoVmPath& pagePath, const VantorOrvo::PageContext& context);
    ~CentreSectionPanel() override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    /** Puts a component into the meter plug-in area, replacing any earlier one. */
    void SetMeterPluginPanel(std::unique_ptr<juce::Component> panel);

    /** The thumbnail count in force. */
    int GetThumbnailCount() const noexcept { return m_appliedCount; }
    /** Where the meter plug-in area is now (empty in minimised mode). */
    juce::Rectangle<int> GetMeterPluginArea() const noexcept { return m_meterArea; }
    juce::Component* GetMeterPluginPanel() const noexcept { return m_meterPluginPanel.get(); }
    BusCompPanel& GetBusCompPanel() noexcept { return *m_busCompPanel; }
    BusCompPanelMinimised& GetBusCompPanelMinimised() noexcept { return *m_busCompPanelMinimised; }

private:
    void SetThumbnailCount(int count);

    CommsManager& m_comms;
    const VantorOrvoStyleManager& m_styles;
    VantorOrvoVmPath m_path;
    int m_appliedCount = 0;
    juce::int64 m_countId = 0;
    std::unique_ptr<juce::Component> m_meterPluginPanel;
    std::unique_ptr<BusCompPanel> m_busCompPanel;
    std::unique_ptr<BusCompPanelMinimised> m_busCompPanelMinimised;
    juce::Rectangle<int> m_meterArea;
    /** The thumbnails' pictures of either kind: the thumbnails come with the core's count, after
        the panel is made, and find them here decoded. */
    std::vector<BusCompArt::ThumbSet> m_thumbnailPictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CentreSectionPanel)
};
