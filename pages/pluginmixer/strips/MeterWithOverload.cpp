/*
 * Joins a film-strip level meter and an overload lamp in one component and switches the lamp from
 * the meter's change messages. The meter is built and sized first, because both the component's
 * size and the lamp's place are taken from it. Pictures hold two pixels per unit of layout, hence
 * the divisions by m_imageScale.
 */
#include "MeterWithOverload.h"

MeterWithOverload::MeterWithOverload(Group group, Type type, int slot, const ImageStackData& strip,
                                     int valueIndex, const juce::Image& overloadImage, CommsManager& comms)
    : m_group(group), m_type(type), m_slot(slot), m_strip(strip), m_valueIndex(valueIndex)
{
    setPaintingIsUnclipped(true);
    m_meter = std::make_unique<Vantor::ImageMeter>(group, (int)type, slot, strip.image, strip.numFrames,
                                                   m_imageScale, false, strip.isVertical, valueIndex,
                                                   juce::Image(), &comms);
    m_meter->m_valueMinimum = kMinimumDb;
    m_meter->m_valueMaximum = kMaximumDb;
    // Rounding down: a level lights a segment only once it has reached it.
    m_meter->m_roundingMode = 1;
    // A frame of 24 by 300 pixels gives a meter of 12 by 150.
    m_meter->setBounds(0, 0, m_meter->GetFrameWidth() / m_imageScale,
                       m_meter->GetFrameHeight() / m_imageScale);
    m_meter->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*m_meter);
    setSize(m_meter->getWidth(), m_meter->getHeight());

    m_lamp = std::make_unique<VantorImageComp>();
    m_lamp->setInterceptsMouseClicks(false, false);
    addChildComponent(*m_lamp);
    SetOverloadImage(overloadImage);

    m_meter->addChangeListener(this);
}

MeterWithOverload::~MeterWithOverload()
{
    // The listener goes while the meter still exists; the callback uses both the meter and the
    // lamp.
    m_meter->removeChangeListener(this);
    DeregisterChildren();
    m_lamp.reset();
    m_meter.reset();
}

void MeterWithOverload::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == m_meter.get())
        m_lamp->setVisible(m_showOverload && m_meter->IsOverloaded());
}

void MeterWithOverload::SetMeterImageStack(const ImageStackData& strip)
{
    m_strip = strip;
    m_meter->SetImageStack(strip.image, strip.numFrames, strip.isVertical, m_imageScale, {});
}

void MeterWithOverload::SetOverloadImage(const juce::Image& image)
{
    // Aligned to the meter's right edge: a picture 16 pixels wide gives a lamp 8 wide, starting 8
    // left of that edge. The meter must have its bounds by now.
    const auto width = image.getWidth() / m_imageScale, height = image.getHeight() / m_imageScale;
    m_lamp->SetImage(image);
    m_lamp->setBounds(m_meter->getWidth() - width, 0, width, height);
}

bool MeterWithOverload::Retarget(Group group, Type type, int slot)
{
    // The value index is not part of this key and stays as constructed. An unchanged key leaves
    // the meter's source alone.
    if (group == m_group && type == m_type && slot == m_slot)
        return false;
    m_group = group;
    m_type = type;
    m_slot = slot;
    m_meter->ChangeMeterDataSource(group, (int)type, slot);
    return true;
}

void MeterWithOverload::RepaintThrough(Vantor::RepaintScheduler* scheduler,
                                       Vantor::RepaintScheduler::Part* part)
{
    m_meter->RepaintThrough(scheduler, part);
}
