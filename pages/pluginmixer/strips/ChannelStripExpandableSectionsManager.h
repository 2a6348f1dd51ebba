#pragma once

#include "CommsManager.h"
#include "PacketListener.h"
#include "VantorOrvoVmPath.h"

#include <map>
#include <vector>

/** The one object per strip grid that follows the mixer-wide expanded and
    visible state of every strip section, decides which sections show at all
    (some exist only with certain DAW integrations) and tells the grid, the row
    sidebars and any strip part that asks. It never sends anything: the core's
    answer to an expand button is what changes the strips. */
class ChannelStripExpandableSectionsManager : public PacketListener
{
public:
    enum Section : int
    {
        None = 0,
        Meters = 1,
        Input = 2,
        Dynamics = 3,
        Filters = 4,
        Eq = 5,
        Sends = 6,
        TrackColour = 7,
        Track = 8,
        Faders = 9
    };
    static constexpr int kNumSections = 10;

    /** Hears every change of a section's state (the grid and the row sidebars). */
    class Listener
    {
    public:
        virtual void OnSectionExpanded(Section section, bool expanded, bool visible) = 0;
        virtual ~Listener() = default;
    };

    /** Takes every section's state when asked (the strip parts and their placeholders). */
    class WantsUpdate
    {
    public:
        virtual void UpdateExpandableSection(Section section, bool expanded, bool visible) = 0;
        virtual ~WantsUpdate() = default;
    };

    ChannelStripExpandableSectionsManager(const VantorOrvoVmPath& mixerPath, CommsManager& commsManager);
    ~ChannelStripExpandableSectionsManager() override;

    void ProcessPayload(const TargetedPayload& payload) override;

    bool GetExpanded(Section section);
    bool GetVisible(Section section) const;

    /** Appends the listener and brings it in step: sections 0 to 9 in order. */
    void RegisterListener(Listener* listener);
    /** Hands the part every section's state, 0 to 9; nothing for null. */
    void SendUpdate(WantsUpdate* part);

    /** The leaf below the mixer path that holds the section's expanded state, or empty. */
    static juce::String ExpandedSettingOf(Section section);

private:
    void NotifySectionExpanded(Section section);
    void NotifyAll(Section section);

    CommsManager& m_comms;
    VantorOrvoVmPath m_mixerPath;
    std::map<juce::int64, Section> m_expandedIds;
    std::map<Section, bool> m_expanded;
    std::map<juce::int64, Section> m_visibleIds;
    std::map<Section, bool> m_visible;
    bool m_vst3Available = false, m_ptslAvailable = false, m_logicOscAvailable = false;
    juce::int64 m_vst3Id = 0, m_ptslId = 0, m_logicOscId = 0;
    std::vector<Listener*> m_listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelStripExpandableSectionsManager)
};
