#pragma once

#include "ChannelStripSection.h"
#include "ImageMeter.h"

#include <vector>

/** What both forms of the input section share: a table of views re-imaged by
    plug-in kind and the saturation meter, made once the kind and the meter slot
    are both known and then only moved to the kind's meter group and range. */
class ChannelInputForm : public ChannelStripSection
{
public:
    void SetMeterSlot(int slot) override;
    void UpdateImages() override;

    Vantor::ImageMeter* GetMeter() const noexcept { return m_meter.get(); }
    juce::int64 GetKey(size_t view) const { return m_keys.at(view); }
    Vantor::SwappableAndPositionableImageComponent* GetView(size_t view) const { return m_views.at(view); }

protected:
    /** `names` are the views' picture names in view order; `meterView` is the
        meter's place among them. */
    ChannelInputForm(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host,
                     const juce::StringArray& names, size_t meterView);
    ~ChannelInputForm() override;

    /** Makes the meter when the kind has a meter strip; false when it has none. */
    bool CreateMeter();
    void MoveMeterToKind();

    std::vector<juce::int64> m_keys;
    std::vector<Vantor::SwappableAndPositionableImageComponent*> m_views;
    const size_t m_meterView;
    std::unique_ptr<Vantor::ImageMeter> m_meter;
};
