#include "VantorOrvoBaseWidget.h"

#include "VantorTargetHash.h"
#include "VmLeafNames.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format.h>
#include <google/protobuf/wire_format_lite.h>

#include <cmath>
#include <utility>

namespace
{
/** What a number of a parsed message holds that is no value ("NaN", "inf", "-inf"), or empty:
    a level, a position or a meter value that is not a number cannot be shown or sent on. */
template <typename Number> juce::String NotFinite(Number number)
{
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number > 0 ? "inf" : "-inf";
    return {};
}

juce::String FirstNotFiniteNumber(const google::protobuf::Message& message)
{
    using google::protobuf::FieldDescriptor;
    const auto* descriptor = message.GetDescriptor();
    const auto* reflection = message.GetReflection();
    for (int f = 0; f < descriptor->field_count(); ++f)
    {
        const auto* field = descriptor->field(f);
        const auto isDouble = field->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE;
        if (!isDouble && field->cpp_type() != FieldDescriptor::CPPTYPE_FLOAT)
            continue;
        const auto count = field->is_repeated() ? reflection->FieldSize(message, field) : 1;
        for (int i = 0; i < count; ++i)
        {
            const auto found = field->is_repeated()
                                   ? (isDouble ? NotFinite(reflection->GetRepeatedDouble(message, field, i))
                                               : NotFinite(reflection->GetRepeatedFloat(message, field, i)))
                                   : (isDouble ? NotFinite(reflection->GetDouble(message, field))
                                               : NotFinite(reflection->GetFloat(message, field)));
            if (found.isNotEmpty())
                return found;
        }
    }
    return {};
}
} // namespace

bool VantorOrvoBaseWidget::ParseKnownFields(const TargetedPayload& payload,
                                            google::protobuf::Message& message)
{
    using google::protobuf::internal::WireFormat;
    using google::protobuf::internal::WireFormatLite;
    const auto* data = static_cast<const google::protobuf::uint8*>(payload.GetBodyData());
    const auto size = payload.GetBodySize();
    const auto* descriptor = message.GetDescriptor();

    // The known fields' bytes, gathered only once an unknown one turns up: a body as the core
    // sends it is parsed where it lies.
    std::string known;
    bool anyUnknown = false;
    google::protobuf::io::CodedInputStream input(data, size);
    for (;;)
    {
        const auto start = input.CurrentPosition();
        const auto tag = input.ReadTag();
        if (tag == 0)
            break;
        if (!WireFormatLite::SkipField(&input, tag))
            return false;

        const auto* field = descriptor->FindFieldByNumber(WireFormatLite::GetTagFieldNumber(tag));
        const auto wireType = WireFormatLite::GetTagWireType(tag);
        const auto isKnown =
            field != nullptr &&
            (wireType == WireFormat::WireTypeForFieldType(field->type()) ||
             (field->is_packable() && wireType == WireFormatLite::WIRETYPE_LENGTH_DELIMITED));
        // A field the message has, written as another type (a text where a number belongs):
        // the body is some other message, and its defaults are no value of this one.
        if (field != nullptr && !isKnown)
        {
            payload.NoteRefused("a body of another type");
            return false;
        }
        if (!isKnown && !anyUnknown)
        {
            anyUnknown = true;
            known.assign(reinterpret_cast<const char*>(data), (size_t)start);
        }
        else if (isKnown && anyUnknown)
            known.append(reinterpret_cast<const char*>(data) + start,
                         (size_t)(input.CurrentPosition() - start));
    }
    if (!input.ConsumedEntireMessage())
        return false;

    if (!(anyUnknown ? message.ParseFromString(known) : message.ParseFromArray(data, size)))
        return false;
    if (const auto notFinite = FirstNotFiniteNumber(message); notFinite.isNotEmpty())
    {
        payload.NoteRefused(notFinite);
        return false;
    }
    return true;
}

const juce::String& VantorOrvoBaseWidget::SharedLeafName(const juce::String& name)
{
    using namespace VantorOrvo::LeafNames;
    static const juce::String names[] = {
        InputValid,
        OutputValid,
        BoolLedState,
        Value,
        Minimum,
        Maximum,
        IntValue,
        EnumValue,
        ValidEnumValues,
        "ControlPosition",
        "InputValue",
        "InputValidity",
        "DisplayString",
        "DisplayStringUnits",
        "LabelDisplayText",
        ValidEnumEntryNames,
    };
    for (const auto& shared : names)
        if (shared == name)
            return shared;
    return name;
}

VantorOrvoBaseWidget::PropertyData::PropertyData(const VantorOrvoVmPath& basePath,
                                                 const juce::String& propertyName, PayloadHandler callback,
                                                 EBindingType bindingType)
    : m_basePath(basePath), m_propertyName(SharedLeafName(propertyName)), m_bindingType(bindingType),
      m_callback(std::move(callback))
{
}

VantorOrvoBaseWidget::VantorOrvoBaseWidget(CommsManager* commsManager, const VantorOrvoVmPath& basePath,
                                           bool followValidity)
    : m_basePath(basePath), m_commsManager(commsManager), m_followValidity(followValidity)
{
    if (m_followValidity)
    {
        AddBinding(VantorOrvo::LeafNames::InputValid,
                   [this](const TargetedPayload& payload) { OnInputValidityChanged(payload); });
        AddBinding(VantorOrvo::LeafNames::OutputValid,
                   [this](const TargetedPayload& payload) { OnOutputValidityChanged(payload); });
    }
}

// The comms manager holds a plain pointer to a registered widget, so the concrete
// control (or its container) unregisters it before this runs; the base only frees
// its bindings.
VantorOrvoBaseWidget::~VantorOrvoBaseWidget() = default;

void VantorOrvoBaseWidget::AddBinding(const juce::String& propertyName, PayloadHandler handler,
                                      EBindingType bindingType)
{
    AddBinding(m_basePath, propertyName, std::move(handler), bindingType);
}

void VantorOrvoBaseWidget::AddBinding(const VantorOrvoVmPath& basePath, const juce::String& propertyName,
                                      PayloadHandler handler, EBindingType bindingType)
{
    jassert(handler != nullptr);
    m_properties.add(new PropertyData(basePath, propertyName, std::move(handler), bindingType));

    // The ids are made at the first registration, in one piece; from then on they keep step.
    if (!m_targetIds.empty())
        m_targetIds.push_back(0);
}

void VantorOrvoBaseWidget::RegisterForNotifications()
{
    if (m_targetIds.size() < (size_t)m_properties.size())
        m_targetIds.resize((size_t)m_properties.size());

    // The length is read again on every pass: registering may run code that adds bindings.
    for (int i = 0; i < m_properties.size(); ++i)
    {
        auto* binding = m_properties.getUnchecked(i);

        // Found once: registering again (after a page switch, say) reuses it.
        if (binding->m_fullPath.isEmpty())
            binding->m_fullPath = m_commsManager->FullPathOf(binding->m_basePath, binding->m_propertyName);

        binding->m_targetId = m_commsManager->RegisterForNotifications(this, binding->m_fullPath);
        m_targetIds[(size_t)i] = binding->m_targetId;
    }

    if (!m_properties.isEmpty())
        m_isRegistered = true;
}

void VantorOrvoBaseWidget::DeregisterForNotifications()
{
    m_commsManager->UnregisterForNotifications(this);
    m_isRegistered = false;

    if (!m_followValidity)
        return;

    // Back to the look for "no information yet", as after a loss of the connection.
    const auto previousInput = std::exchange(m_inputValidity, 0);
    if (previousInput != 0)
        InputValidityChangedInternal();

    const auto previousOutput = std::exchange(m_outputValidity, 0);
    if (previousOutput != 0)
        OutputValidityChangedInternal();
}

void VantorOrvoBaseWidget::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_type != PayloadValueChanged)
        return;

    const auto targetId = payload.m_targetId;

    // Handlers may add or remove bindings, so the length is read again after each one.
    for (size_t i = 0; i < m_targetIds.size() && (int)i < m_properties.size(); ++i)
        if (m_targetIds[i] == targetId)
            m_properties.getUnchecked((int)i)->m_callback(payload);
}

void VantorOrvoBaseWidget::OnInputValidityChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_InputValidity message;
    if (!ParsePayloadBody(payload, message))
        return;

    const auto value = static_cast<int>(message.m_value());
    if (std::exchange(m_inputValidity, value) != value)
        InputValidityChangedInternal();
}

void VantorOrvoBaseWidget::OnOutputValidityChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_OutputValidity message;
    if (!ParsePayloadBody(payload, message))
        return;

    const auto value = static_cast<int>(message.m_value());
    if (std::exchange(m_outputValidity, value) != value)
        OutputValidityChangedInternal();
}

void VantorOrvoBaseWidget::ChangeRootVMForPropertyID(const juce::String& propertyName,
                                                     const juce::String& newBasePath)
{
    for (auto* binding : m_properties)
    {
        if (binding->m_propertyName == propertyName)
        {
            binding->m_basePath = VantorOrvoVmPath(newBasePath);
            binding->m_fullPath.clear(); // built again for the new base at the next registration
        }
    }

    if (!m_isRegistered)
        return;

    // A plain re-subscription: the validities are kept and the widget stays registered.
    m_commsManager->UnregisterForNotifications(this);
    RegisterForNotifications();
}

void VantorOrvoBaseWidget::RemoveBasePropertyName(const juce::String& propertyName)
{
    for (int i = 0; i < m_properties.size(); ++i)
    {
        auto* binding = m_properties.getUnchecked(i);
        if (binding->m_propertyName != propertyName)
            continue;

        m_commsManager->UnRegisterSpecificPropertyForNotifications(this, binding->m_fullPath);
        m_properties.remove(i);
        if ((size_t)i < m_targetIds.size())
            m_targetIds.erase(m_targetIds.begin() + i);
        return;
    }
}

bool VantorOrvoBaseWidget::IsInputValid() const noexcept
{
    return m_inputValidity == Vantor::ZelProperties::InputValid;
}

bool VantorOrvoBaseWidget::IsInputInvalid() const noexcept
{
    return m_inputValidity == Vantor::ZelProperties::InputInvalid;
}

bool VantorOrvoBaseWidget::IsOutputValid() const noexcept
{
    return m_outputValidity == Vantor::ZelProperties::OutputValid;
}

bool VantorOrvoBaseWidget::IsOutputInvalid() const noexcept
{
    return m_outputValidity == Vantor::ZelProperties::OutputInvalid;
}
