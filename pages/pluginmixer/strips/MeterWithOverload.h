#pragma once

#include "ChannelStripResources.h"
#include "ContentContainer.h"
#include "ImageMeter.h"
#include "VantorImageComp.h"

#include <memory>

class CommsManager;

/** A channel strip's level meter: a film-strip meter over -62 ... 0 dB fed by
    meter datagrams, with an overload lamp in its top right corner that lights
    while the meter reports an overload. Its owner shows, hides and re-targets it. */
class MeterWithOverload : public VantorOrvo::ContentContainer, public juce::ChangeListener
{
public:
    using Group = Vantor::ZelProperties::GuiMeterGroup;
    using Type = Vantor::ZelProperties::ChannelStripMeterType;

    static constexpr float kMinimumDb = -62.0f;
    static constexpr float kMaximumDb = 0.0f;

    MeterWithOverload(Group group, Type type, int slot, const ImageStackData& strip, int valueIndex,
                      const juce::Image& overloadImage, CommsManager& comms);
    ~MeterWithOverload() override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    /** A new film strip for the meter (a new plug-in kind); the bounds stay. */
    void SetMeterImageStack(const ImageStackData& strip);
    /** A new lamp picture; the lamp keeps its place. */
    void SetOverloadImage(const juce::Image& image);
    /** Listens under a new key when it differs from the current one; true when it moved. */
    bool Retarget(Group group, Type type, int slot);
    /** Hands the meter's repaints to the part's scheduler (see ImageMeter::RepaintThrough). */
    void RepaintThrough(Vantor::RepaintScheduler* scheduler, Vantor::RepaintScheduler::Part* part);

    Group GetGroup() const noexcept { return m_group; }
    Type GetType() const noexcept { return m_type; }
    int GetSlot() const noexcept { return m_slot; }
    int GetValueIndex() const noexcept { return m_valueIndex; }
    Vantor::ImageMeter& GetMeter() noexcept { return *m_meter; }
    VantorImageComp& GetLamp() noexcept { return *m_lamp; }

private:
    Group m_group;
    Type m_type;
    int m_slot;
    ImageStackData m_strip;
    int m_valueIndex;
    const bool m_showOverload = true;
    const int m_imageScale = 2;
    std::unique_ptr<Vantor::ImageMeter> m_meter;
    std::unique_ptr<VantorImageComp> m_lamp;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterWithOverload)
};
