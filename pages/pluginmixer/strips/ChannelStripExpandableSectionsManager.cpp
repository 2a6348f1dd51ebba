/*
 * Turns boolean payloads into section states and passes them on. The constructor maps path hashes
 * to sections and registers the paths; ProcessPayload finds the id, stores the value and calls the
 * listeners if needed. GetVisible combines the stored flag with three availability flags, so what
 * listeners hear can differ from what was stored. Listeners are kept and called on later changes,
 * while a part given to SendUpdate is served once and not remembered.
 */
#include "ChannelStripExpandableSectionsManager.h"

#include "VantorOrvoBaseWidget.h"
#include "VantorTargetHash.h"

using Manager = ChannelStripExpandableSectionsManager;

juce::String Manager::ExpandedSettingOf(Section section)
{
    switch (section)
    {
    case Meters:
        return "MetersExpanded";
    case Input:
        return "InputExpanded";
    case Dynamics:
        return "DynamicsExpanded";
    case Filters:
        return "FiltersExpanded";
    case Eq:
        return "EQExpanded";
    case Sends:
        return "SendsExpanded";
    case Track:
        return "TrackExpanded";
    case Faders:
        return "FadersExpanded";
    case None:
    case TrackColour:
    default:
        return {};
    }
}

Manager::ChannelStripExpandableSectionsManager(const VantorOrvoVmPath& mixerPath, CommsManager& commsManager)
    : m_comms(commsManager), m_mixerPath(mixerPath)
{
    // Ids are taken before registering, so an answer from the comms manager's
    // cache during the registration already finds its row.
    auto subscribe = [this](const juce::String& path)
    {
        const auto id = VantorTargetHash(path);
        return std::make_pair(id, path);
    };

    juce::StringArray paths;
    for (int value = 0; value < kNumSections; ++value)
    {
        const auto section = (Section)value;
        const auto setting = ExpandedSettingOf(section);
        // None and TrackColour have no expanded setting, so no payload sets their expanded state
        // and it stays false.
        if (setting.isNotEmpty())
        {
            const auto [id, path] = subscribe(m_mixerPath.Extend(setting).Extend("BoolLedState"));
            m_expandedIds.emplace(id, section);
            paths.add(path);
        }
        if (section == TrackColour)
        {
            const auto [id, path] = subscribe(m_mixerPath.Extend("ShowTrackColours.BoolLedState"));
            m_visibleIds.emplace(id, section);
            paths.add(path);
        }
    }
    const juce::String vst3 = m_mixerPath.Extend("Vst3ExtensionsAvailable.BoolValue");
    const juce::String ptsl = m_mixerPath.Extend("ProToolsScriptingLanguageAvailable.BoolLedState");
    const juce::String logicOsc = m_mixerPath.Extend("LogicProOscBridgeAvailable.BoolLedState");
    m_vst3Id = VantorTargetHash(vst3);
    m_ptslId = VantorTargetHash(ptsl);
    m_logicOscId = VantorTargetHash(logicOsc);
    paths.addArray({vst3, ptsl, logicOsc});

    for (const auto& path : paths)
        m_comms.RegisterForNotifications(this, path);
}

Manager::~ChannelStripExpandableSectionsManager()
{
    m_comms.UnregisterForNotifications(this);
}

void Manager::ProcessPayload(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Boolean message;
    // A payload that does not parse as a boolean is dropped before any state is touched.
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    const auto value = message.m_value();
    const auto id = payload.m_targetId;

    if (id == m_vst3Id)
    {
        // The exchange stores the new value and returns the old one, so a repeated value notifies
        // nobody. Both sections are told because GetVisible reads this flag for each.
        if (std::exchange(m_vst3Available, value) != value)
        {
            NotifyAll(Sends);
            NotifyAll(TrackColour);
        }
    }
    else if (id == m_ptslId)
    {
        // Sends is left out because its visibility does not depend on this flag.
        if (std::exchange(m_ptslAvailable, value) != value)
            NotifyAll(TrackColour);
    }
    else if (id == m_logicOscId)
    {
        if (std::exchange(m_logicOscAvailable, value) != value)
        {
            NotifySectionExpanded(Sends);
            NotifySectionExpanded(TrackColour);
        }
    }
    else if (auto expanded = m_expandedIds.find(id); expanded != m_expandedIds.end())
    {
        const auto section = expanded->second;
        // Read before the store, so that the comparison sees the old state. A first message of
        // false equals the default and stays silent.
        const auto before = GetExpanded(section);
        m_expanded[section] = value;
        if (GetExpanded(section) != before)
            NotifySectionExpanded(section);
    }
    else if (auto visible = m_visibleIds.find(id); visible != m_visibleIds.end())
    {
        const auto section = visible->second;
        // The effective visibility is compared, not the stored flag. If no integration is
        // available, a change to TrackColour is stored without a notice, since GetVisible is false
        // before and after; the notice sent when an integration appears then carries it.
        const auto before = GetVisible(section);
        m_visible[section] = value;
        if (GetVisible(section) != before)
            NotifySectionExpanded(section);
    }
}

bool Manager::GetExpanded(Section section)
{
    // The lookup inserts false for a section not heard of yet, which is why this method is not
    // const.
    return m_expanded[section];
}

bool Manager::GetVisible(Section section) const
{
    // Any one of the three integrations is enough for TrackColour, whereas Sends needs one of two.
    // Without them a stored true has no effect.
    if (section == TrackColour && !(m_vst3Available || m_ptslAvailable || m_logicOscAvailable))
        return false;
    if (section == Sends && !(m_vst3Available || m_logicOscAvailable))
        return false;
    // A section with no stored flag counts as visible. Only TrackColour has a visibility path, so
    // the others rest on this default.
    const auto stored = m_visible.find(section);
    return stored == m_visible.end() || stored->second;
}

void Manager::NotifySectionExpanded(Section section)
{
    NotifyAll(section);
}

// A listener added during the loop is reached by it too, after RegisterListener has already given
// it the same state, so listeners must accept repeated values.
void Manager::NotifyAll(Section section)
{
    // The list is read afresh on every step: a listener may register another.
    for (size_t i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->OnSectionExpanded(section, GetExpanded(section), GetVisible(section));
}

// The listener is called ten times before this returns, so it must be ready to take states when it
// registers. The raw pointer is kept with no way to remove it, so the listener must stay alive for
// as long as notifications can come; registering twice means being told twice.
void Manager::RegisterListener(Listener* listener)
{
    m_listeners.push_back(listener);
    for (int value = 0; value < kNumSections; ++value)
        listener->OnSectionExpanded((Section)value, GetExpanded((Section)value), GetVisible((Section)value));
}

void Manager::SendUpdate(WantsUpdate* part)
{
    if (part == nullptr)
        return;
    for (int value = 0; value < kNumSections; ++value)
        part->UpdateExpandableSection((Section)value, GetExpanded((Section)value),
                                      GetVisible((Section)value));
}
