/*
 * Links one enumeration node to as many as three callbacks. The constructor registers a leaf for
 * each callback that is set and keeps the returned target id. ProcessPayload compares a payload's
 * target with those ids, parses the body as the matching type, stores the result and calls back.
 * SendNewValueToCore goes the other way and leaves the stored value alone, so that changes only
 * when a payload arrives.
 */
#pragma once

#include "PacketListener.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoVmPath.h"
#include "VmLeafNames.h"

#include <functional>

namespace Vantor
{
/** Subscribes the leaves of an enumeration node for as long as it lives and
    hands the parsed value, valid values and entry names to callbacks. Only the
    leaves whose callback is set are subscribed. */
template <typename E, typename ValueMessage, typename ArrayMessage>
class CoreEnumAdapter : public PacketListener
{
public:
    using ValidValuesCallback = std::function<void(const juce::Array<E>&)>;
    using ValueCallback = std::function<void(E)>;
    using NamesCallback = std::function<void(const juce::StringArray&)>;

    /** `commsManager` null means the process-wide one. */
    CoreEnumAdapter(const VantorOrvoVmPath& path, ValidValuesCallback onValidValues, ValueCallback onValue,
                    NamesCallback onNames, CommsManager* commsManager = nullptr)
        : m_path(path), m_onValidValues(std::move(onValidValues)), m_onValue(std::move(onValue)),
          m_onNames(std::move(onNames)), m_comms(VantorOrvoCommsManagerInstance::Resolve(commsManager))
    {
        // A callback that is not set leaves its flag false, so the matching getter keeps its
        // initial result: an empty array, or (E)-1 for the value.
        if (m_onValidValues)
        {
            m_validValuesTarget = RegisterForNotifications(m_validValuesLeaf);
            m_validValuesRegistered = true;
        }
        if (m_onNames)
        {
            m_namesTarget = RegisterForNotifications(m_namesLeaf);
            m_namesRegistered = true;
        }
        if (m_onValue)
        {
            m_valueTarget = RegisterForNotifications(m_valueLeaf);
            m_valueRegistered = true;
        }
    }

    // No leaf is named, so one call covers every registration of this listener. It goes through a
    // plain pointer, so the manager must outlive the adapter.
    ~CoreEnumAdapter() override { m_comms->UnregisterForNotifications(this); }

    juce::int64 RegisterForNotifications(const juce::String& leaf)
    {
        return m_comms->RegisterForNotifications(this, m_path.Extend(leaf).GetPath());
    }

    void ProcessPayload(const TargetedPayload& payload) override
    {
        const auto target = payload.m_targetId;
        // The flag is tested along with the id because an unregistered target stays 0, which by
        // itself would match a payload with target 0.
        if (m_valueRegistered && target == m_valueTarget)
        {
            ValueMessage message;
            if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message) && m_onValue)
            {
                // Stored before the callback runs, so GetLastValue called from inside it already
                // gives the new value. The cast checks no range: a number outside the enumerators
                // of E is handed on as it is.
                m_lastValue = (E)message.m_value();
                m_onValue(m_lastValue);
            }
        }
        else if (m_validValuesRegistered && target == m_validValuesTarget)
        {
            // The callback gets a reference to the member array, which later payloads write to
            // again, so it must copy what it wants to keep. The names below work the same way.
            if (VantorOrvoBaseWidget::ParseEnumArrayBody<ArrayMessage>(payload, m_lastValidValues,
                                                                       *m_comms) &&
                m_onValidValues)
                m_onValidValues(m_lastValidValues);
        }
        else if (m_namesRegistered && target == m_namesTarget)
        {
            if (VantorOrvoBaseWidget::ParseStringArrayBody(payload, m_lastNames, *m_comms,
                                                           VantorOrvo::CoreValueBounds::kMaxEnumerators) &&
                m_onNames)
                m_onNames(m_lastNames);
        }
    }

    // Writes to the leaf the value is read from, as an Int32 whatever ValueMessage is. It works
    // without a value callback too, as it needs only the path.
    void SendNewValueToCore(E value)
    {
        auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
        message->set_m_value((int)value);
        m_comms->SendValueChangedMsg(m_path.Extend(m_valueLeaf).GetPath(), std::move(message));
    }

    E GetLastValue() const noexcept { return m_lastValue; }
    const juce::Array<E>& GetLastValidValues() const noexcept { return m_lastValidValues; }
    const juce::StringArray& GetLastNames() const noexcept { return m_lastNames; }

private:
    VantorOrvoVmPath m_path;
    ValidValuesCallback m_onValidValues;
    ValueCallback m_onValue;
    NamesCallback m_onNames;
    const juce::String m_valueLeaf{VantorOrvo::LeafNames::EnumValue};
    const juce::String m_validValuesLeaf{VantorOrvo::LeafNames::ValidEnumValues};
    const juce::String m_namesLeaf{VantorOrvo::LeafNames::ValidEnumEntryNames};
    juce::int64 m_valueTarget = 0;
    bool m_valueRegistered = false;
    juce::int64 m_validValuesTarget = 0;
    bool m_validValuesRegistered = false;
    juce::int64 m_namesTarget = 0;
    bool m_namesRegistered = false;
    juce::Array<E> m_lastValidValues;
    juce::StringArray m_lastNames;
    E m_lastValue = (E)-1;
    CommsManager* m_comms;
};
} // namespace Vantor
