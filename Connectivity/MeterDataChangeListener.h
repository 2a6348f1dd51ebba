#pragma once

#include "MeterDataValues.h"

#include "PropertyTypes.pb.h"

#include <atomic>

/** Receives the meter values of one key (meter group, meter data type, slot)
    from the `MeterDataDistributor`, into a double buffer.

    Registered from the end of construction to the start of destruction.
    Everything runs on the message thread. A widget reads the latest values by
    taking `m_lock`, reading `m_frontIndex`, releasing the lock and reading
    that buffer (see `GetFrontValues`), normally inside `OnDataChange`.
*/
class MeterDataChangeListener
{
public:
    MeterDataChangeListener(Vantor::ZelProperties::GuiMeterGroup group, juce::int32 meterDataType,
                            juce::int32 slot);
    virtual ~MeterDataChangeListener();

    /** Called after each delivery, on the delivering thread. */
    virtual void OnDataChange() = 0;

    /** Called after `ChangeMeterDataSource` has moved the listener. */
    virtual void OnMeterSourceChanged() {}

    /** Asked once per delivery, before anything is copied: false while the
        listener would show nothing of new values (a meter out of view, say).
        The distributor then hands it nothing, and a slot no listener wants is
        not even taken out of its datagram. */
    virtual bool WantsValues() { return true; }

    /** Copies `values` into the back buffer and makes it the front one. */
    void NewValues(const MeterDataValues& values);

    /** Whether a set of values of its key has reached this listener since it was made or moved to
        the key, and it still shows them. */
    bool HasTakenValues() const noexcept { return m_tookValues.load(); }

    /** Moves the listener to a new key (also to its own, which puts it last). */
    void ChangeMeterDataSource(Vantor::ZelProperties::GuiMeterGroup group, juce::int32 meterDataType,
                               juce::int32 slot);

    /** The buffer holding the latest values. Inside this listener's own
        delivery (from `OnDataChange`) the front index was just set on the
        calling thread and is read without taking the lock again. */
    const MeterDataValues& GetFrontValues() const;

    Vantor::ZelProperties::GuiMeterGroup GetMeterGroup() const noexcept { return m_meterGroup; }
    juce::int32 GetMeterDataType() const noexcept { return m_meterDataType; }
    juce::int32 GetSlot() const noexcept { return m_slot; }

protected:
    /** Declares that this listener reads only the entries [first, first +
        count) of each array of its values: a delivery then copies that window
        alone (the arrays keep their received lengths; entries outside the
        window are unspecified). A negative first entry reads everything, as
        by default. */
    void SetValueWindow(int first, int count) noexcept;

    /** What the listener showed of its values is gone (a meter dropped to its floor): it counts
        as having taken none until the next values reach it. */
    void ForgetTakenValues() noexcept { m_tookValues.store(false); }

public:
    juce::CriticalSection m_lock;
    std::atomic<bool> m_goingAway{false};
    int m_frontIndex = 0;
    MeterDataValues m_buffers[2];
    Vantor::ZelProperties::GuiMeterGroup m_meterGroup;
    juce::int32 m_meterDataType;
    juce::int32 m_slot;

private:
    // The thread running this listener's `OnDataChange` from a delivery, or
    // none.
    std::atomic<juce::Thread::ThreadID> m_deliveringThread{nullptr};
    std::atomic<bool> m_tookValues{false};
    int m_windowFirst = -1;
    int m_windowCount = 0;

    JUCE_DECLARE_NON_COPYABLE(MeterDataChangeListener)
};
