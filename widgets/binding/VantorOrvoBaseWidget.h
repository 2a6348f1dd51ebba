#pragma once

#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "PacketListener.h"
#include "PropertyTypes.pb.h"
#include "TargetedPayload.h"
#include "VantorOrvoVmPath.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

/** The base of every bound control: a list of property bindings below a base
    view-model path, their subscription through the comms manager, the dispatch of
    value-changed payloads to the bindings' handlers, and the input and output
    validity of the base node.

    The base widget is not a component: concrete controls combine it with a JUCE
    component, and containers (VantorOrvo::ContentContainer) register and
    deregister them. */
class VantorOrvoBaseWidget : public PacketListener, public juce::ReferenceCountedObject
{
public:
    /** Carried by each binding and never read by this library; the slider's
        position binding is the only one that is not a plain value. */
    enum EBindingType : int
    {
        BindingTypeValue = 0,
        BindingTypeControlPosition = 1
    };

    using PayloadHandler = std::function<void(const TargetedPayload&)>;

    /** One binding: a leaf below a base path and the handler of its payloads. */
    struct PropertyData
    {
        PropertyData(const VantorOrvoVmPath& basePath, const juce::String& propertyName,
                     PayloadHandler callback, EBindingType bindingType);

        juce::String m_fullPath; // empty until the first registration, then kept until the binding moves
        VantorOrvoVmPath m_basePath;
        juce::String m_propertyName;
        juce::int64 m_targetId = 0; // 0 until the first registration
        EBindingType m_bindingType = BindingTypeValue;
        PayloadHandler m_callback;
    };

    VantorOrvoBaseWidget(CommsManager* commsManager, const VantorOrvoVmPath& basePath, bool followValidity);

    /** One text for each of the leaf names most bindings use, shared by every
        binding of it (a mixer page makes tens of thousands); any other name is
        given back as it is. */
    static const juce::String& SharedLeafName(const juce::String& name);
    ~VantorOrvoBaseWidget() override;

    void ProcessPayload(const TargetedPayload& payload) override;

    /** Subscribes every binding; there is no guard against registering twice. */
    virtual void RegisterForNotifications();
    /** Removes every registration and returns the followed validities to 0. */
    virtual void DeregisterForNotifications();
    virtual void OnRegisteredForNotifications() {}
    virtual void OnInputValidityChanged(const TargetedPayload& payload);
    virtual void OnOutputValidityChanged(const TargetedPayload& payload);
    virtual void InputValidityChangedInternal() = 0;
    virtual void OutputValidityChangedInternal() = 0;

    /** Adds a binding on the widget's own base path. It takes effect at the next registration. */
    void AddBinding(const juce::String& propertyName, PayloadHandler handler,
                    EBindingType bindingType = BindingTypeValue);
    /** Adds a binding on another base path. It takes effect at the next registration. */
    void AddBinding(const VantorOrvoVmPath& basePath, const juce::String& propertyName,
                    PayloadHandler handler, EBindingType bindingType = BindingTypeValue);

    /** Moves every binding of the leaf to a new base path, re-subscribing when registered. */
    void ChangeRootVMForPropertyID(const juce::String& propertyName, const juce::String& newBasePath);
    /** Drops the first binding of the leaf, if any, without telling the core. */
    void RemoveBasePropertyName(const juce::String& propertyName);

    int GetInputValidity() const noexcept { return m_inputValidity; }
    int GetOutputValidity() const noexcept { return m_outputValidity; }

    /** The input validity is "valid": most controls are enabled only then. */
    bool IsInputValid() const noexcept;
    /** The input validity is "invalid" (not merely unknown yet). */
    bool IsInputInvalid() const noexcept;
    /** The output validity is "valid": most controls are shown only then. */
    bool IsOutputValid() const noexcept;
    /** The output validity is "invalid" (not merely unknown yet). */
    bool IsOutputInvalid() const noexcept;
    bool IsRegistered() const noexcept { return m_isRegistered; }
    bool FollowsValidity() const noexcept { return m_followValidity; }
    const VantorOrvoVmPath& GetBasePath() const noexcept { return m_basePath; }
    CommsManager* GetCommsManager() const noexcept { return m_commsManager; }
    const juce::OwnedArray<PropertyData>& GetBindings() const noexcept { return m_properties; }

    /** The acceptance rule of every binding handler: a value is taken when the body
        parses as the message, or when the body is empty (the message's defaults).
        Returns false for a non-empty body that does not parse, that writes a field of the
        message as another type, or whose number is NaN or infinite: the handler then keeps
        the last good value, and the comms manager logs the body once. Fields the message
        does not know are passed over, not kept. */
    template <typename Message> static bool ParsePayloadBody(const TargetedPayload& payload, Message& message)
    {
        if (payload.GetBodySize() == 0)
        {
            message.Clear();
            return true;
        }
        return ParseKnownFields(payload, message);
    }

    /** Parses a non-empty body into `message`, leaving out the fields it does not know. The
        framework's parser keeps each of those, an allocation apiece: a body as long as a frame
        allows, of a quarter of a million of them, would hold the message thread for a while at
        every listener of the path. */
    static bool ParseKnownFields(const TargetedPayload& payload, google::protobuf::Message& message);

    /** Parses a string array body into `strings`, replacing them; a body that
        does not parse leaves them as they were. The list (at most `maximum`
        items) and its texts are bounded as `VantorOrvo::CoreValueBounds::ParseStrings`
        bounds them. */
    static bool ParseStringArrayBody(const TargetedPayload& payload, juce::StringArray& strings,
                                     CommsManager& comms,
                                     int maximum = VantorOrvo::CoreValueBounds::kMaxListItems)
    {
        return VantorOrvo::CoreValueBounds::ParseStrings(payload, comms, strings, maximum);
    }

    /** Parses an enumeration array body (ArrayMessage) into `values`, replacing
        them, at most `VantorOrvo::CoreValueBounds::kMaxEnumerators` of them; a body
        that does not parse leaves them as they were. */
    template <typename ArrayMessage, typename E>
    static bool ParseEnumArrayBody(const TargetedPayload& payload, juce::Array<E>& values,
                                   CommsManager& comms)
    {
        ArrayMessage message;
        if (!ParsePayloadBody(payload, message))
            return false;
        const auto count = VantorOrvo::CoreValueBounds::ListSize(
            message.m_value_size(), payload, comms, "the list", VantorOrvo::CoreValueBounds::kMaxEnumerators);
        values.clearQuick();
        values.ensureStorageAllocated(count);
        for (int i = 0; i < count; ++i)
            values.add((E)message.m_value(i));
        return true;
    }

protected:
    juce::OwnedArray<PropertyData> m_properties;
    // The bindings' target ids in the same order, side by side: a value reaching a page of
    // thousands of widgets finds its handler without visiting every binding of each.
    std::vector<juce::int64> m_targetIds;
    int m_inputValidity = 0;
    int m_outputValidity = 0;
    VantorOrvoVmPath m_basePath;
    CommsManager* m_commsManager = nullptr;
    bool m_isRegistered = false;
    bool m_followValidity = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorOrvoBaseWidget)
};
