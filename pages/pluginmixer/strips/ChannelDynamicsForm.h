#pragma once

#include "ChannelStripDynamicsMeter.h"
#include "ChannelStripSection.h"

#include <functional>
#include <vector>

/** What both forms of the dynamics section share: a table of views re-imaged by
    plug-in kind and the compressor and gate gain-reduction meters, made once the
    kind and the meter slot are both known, re-sourced on every change of kind,
    and (where the kind has an invalid-meter picture) following the validity of
    the slot's meter configurations. */
class ChannelDynamicsForm : public ChannelStripSection
{
public:
    void SetMeterSlot(int slot) override;

    ChannelStripDynamicsMeter* GetCompMeter() const noexcept { return m_compMeter.get(); }
    ChannelStripDynamicsMeter* GetGateMeter() const noexcept { return m_gateMeter.get(); }
    juce::int64 GetKey(size_t view) const { return m_keys.at(view); }
    Vantor::SwappableAndPositionableImageComponent* GetView(size_t view) const { return m_views.at(view); }

protected:
    struct MeterLayout
    {
        size_t compView, gateView, invalidView;
        std::array<int, 5> breakpoints;
        bool vertical;
    };

    /** `names` are the views' picture names in view order (an empty name: no picture). */
    ChannelDynamicsForm(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host,
                        const juce::StringArray& names, MeterLayout layout);
    ~ChannelDynamicsForm() override;

    /** Re-images every view; `rule` says when a bound control shows. */
    void UpdateViews();
    /** Moves both meters to the kind's group and sets whether they follow validity;
        makes them when the kind has meter pictures and a slot is already known. */
    void UpdateMeters();
    /** Called when a followed meter validity changes; nothing by default. */
    virtual void OnMeterValidityChanged() {}

    std::vector<juce::int64> m_keys;
    std::vector<Vantor::SwappableAndPositionableImageComponent*> m_views;
    std::unique_ptr<ChannelStripDynamicsMeter> m_compMeter;
    std::unique_ptr<ChannelStripDynamicsMeter> m_gateMeter;

private:
    void CreateMeters();
    void FollowMeterValidity();

    const MeterLayout m_layout;
};
