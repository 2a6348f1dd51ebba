/*
 * Keeps a listener registered under its key while it lives and takes deliveries into two buffers.
 * A delivery fills the buffer that is not in front, flips the front index under m_lock, then calls
 * OnDataChange with the lock released. Changing the key removes the listener under the old one and
 * adds it again under the new one.
 */
#include "MeterDataChangeListener.h"
#include "MeterDataDistributor.h"

MeterDataChangeListener::MeterDataChangeListener(Vantor::ZelProperties::GuiMeterGroup group,
                                                 juce::int32 meterDataType, juce::int32 slot)
    : m_meterGroup(group), m_meterDataType(meterDataType), m_slot(slot)
{
    MeterDataDistributor::getInstance()->AddMeterDataChangeListener(this, m_meterGroup, m_meterDataType,
                                                                    m_slot);
}

MeterDataChangeListener::~MeterDataChangeListener()
{
    // Set before the lock is taken, so a delivery waiting for m_lock sees it on its second check
    // and copies nothing.
    m_goingAway = true;
    const juce::ScopedLock sl(m_lock);

    if (auto* distributor = MeterDataDistributor::getInstanceWithoutCreating())
        distributor->RemoveMeterDataChangeListener(this, m_meterGroup, m_meterDataType, m_slot);
}

void MeterDataChangeListener::NewValues(const MeterDataValues& values)
{
    if (m_goingAway.load())
        return;

    {
        const juce::ScopedLock sl(m_lock);

        if (m_goingAway.load())
            return;

        // With front index 0 the copy goes to buffer 1, and the index then becomes 1.
        const auto backIndex = 1 - m_frontIndex;
        if (m_windowFirst < 0)
            m_buffers[backIndex].CopyFrom(values);
        else
            m_buffers[backIndex].CopyWindowFrom(values, m_windowFirst, m_windowCount);

        m_frontIndex = backIndex;
    }
    m_tookValues.store(true);

    // The previous id is put back afterwards, so a delivery nested inside OnDataChange leaves the
    // outer one still marked as delivering.
    const auto previous =
        m_deliveringThread.exchange(juce::Thread::getCurrentThreadId(), std::memory_order_relaxed);
    OnDataChange();
    m_deliveringThread.store(previous, std::memory_order_relaxed);
}

void MeterDataChangeListener::SetValueWindow(int first, int count) noexcept
{
    m_windowFirst = first;
    m_windowCount = count;
}

void MeterDataChangeListener::ChangeMeterDataSource(Vantor::ZelProperties::GuiMeterGroup group,
                                                    juce::int32 meterDataType, juce::int32 slot)
{
    auto* distributor = MeterDataDistributor::getInstance();
    // Removal needs the old key, so it comes before the fields change.
    distributor->RemoveMeterDataChangeListener(this, m_meterGroup, m_meterDataType, m_slot);

    // Values of another key are none of the new one's.
    if (group != m_meterGroup || meterDataType != m_meterDataType || slot != m_slot)
        ForgetTakenValues();
    m_meterGroup = group;
    m_meterDataType = meterDataType;
    m_slot = slot;

    distributor->AddMeterDataChangeListener(this, m_meterGroup, m_meterDataType, m_slot);
    OnMeterSourceChanged();
}

const MeterDataValues& MeterDataChangeListener::GetFrontValues() const
{
    if (m_deliveringThread.load(std::memory_order_relaxed) == juce::Thread::getCurrentThreadId())
        return m_buffers[m_frontIndex];

    int index = 0;

    {
        const juce::ScopedLock sl(m_lock);
        index = m_frontIndex;
    }

    return m_buffers[index];
}
