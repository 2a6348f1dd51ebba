/*
 * Converts between juce::var values and the serialized bytes of protobuf messages looked up by
 * name at run time, so no message type needs conversion code of its own. Encode finds the
 * descriptor, makes an empty message, fills it through reflection by way of SetMessage, SetField
 * and PutValue, and serializes it; Decode parses the bytes and walks the message back through
 * MessageToVar, FieldToVar and SingleToVar. Both directions recurse for nested messages and treat
 * a message with a single field as that field's bare value. The functions share no mutable state,
 * and failures on either path come back as a juce::Result.
 */
#include "PropertyCodec.h"

#include "PropertyTypes.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>
#include <utility>

namespace VantorOrvoCore
{

namespace
{
using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Ends in a dot because the message name is appended directly: "ZelProperty_Boolean" is looked up
// as "Vantor.ZelProperties.ZelProperty_Boolean".
constexpr const char* kPackage = "Vantor.ZelProperties.";

const Descriptor* FindMessage(const juce::String& name)
{
    // Going through a generated class's own descriptor keeps the schema's object file linked in,
    // so its descriptors are registered even when nothing else names a message class directly.
    const auto* pool = Vantor::ZelProperties::ZelProperty_Boolean::descriptor()->file()->pool();
    // Null when the schema has no such message; callers must check before passing the descriptor
    // on.
    return pool->FindMessageTypeByName(kPackage + name.toStdString());
}

// Needs a non-null descriptor from the generated pool, which is where FindMessage looks; the
// generated factory has prototypes only for those.
std::unique_ptr<Message> NewMessage(const Descriptor* descriptor)
{
    const auto* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor);
    // The prototype belongs to the factory and stays untouched; New() makes a separate empty
    // message that the caller owns.
    return std::unique_ptr<Message>(prototype->New());
}

// Accepts an enumerator by name or by number and writes `number` only on success. Decoding gives
// the number back, so a value encoded by name returns as an integer.
juce::Result EnumNumber(const FieldDescriptor* field, const juce::var& value, int& number)
{
    if (value.isString())
    {
        const auto* enumValue = field->enum_type()->FindValueByName(value.toString().toStdString());
        if (enumValue == nullptr)
            return juce::Result::fail("\"" + value.toString() + "\" is not a value of " +
                                      juce::String(field->enum_type()->name()));
        number = enumValue->number();
        return juce::Result::ok();
    }
    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
    {
        // The number is passed on without a lookup among the enumerators; a bool gives 0 or 1, and
        // a double loses its fraction, so 2.7 becomes 2.
        number = static_cast<int>(value);
        return juce::Result::ok();
    }
    return juce::Result::fail("field " + juce::String(field->name()) +
                              " needs a number or an enumerator name");
}

// Declared ahead because PutValue and SetMessage call each other for nested messages.
juce::Result SetMessage(Message& message, const juce::var& value);

// Puts one value into a field: a single field is set, a repeated one gets it appended.
juce::Result PutValue(Message& message, const FieldDescriptor* field, const juce::var& value)
{
    const auto* reflection = message.GetReflection();
    const bool add = field->is_repeated();
    // The scalar cases convert by cast and so never fail: for an integer field the text "12"
    // becomes 12 and "abc" becomes 0. Only enums and nested messages can report a failure here, so
    // a caller that cares about the kind of a scalar must check it beforehand.
    switch (field->cpp_type())
    {
    case FieldDescriptor::CPPTYPE_BOOL:
    {
        const auto v = static_cast<bool>(value);
        add ? reflection->AddBool(&message, field, v) : reflection->SetBool(&message, field, v);
        break;
    }
    case FieldDescriptor::CPPTYPE_INT32:
    {
        const auto v = static_cast<int>(value);
        add ? reflection->AddInt32(&message, field, v) : reflection->SetInt32(&message, field, v);
        break;
    }
    case FieldDescriptor::CPPTYPE_INT64:
    {
        const auto v = static_cast<juce::int64>(value);
        add ? reflection->AddInt64(&message, field, v) : reflection->SetInt64(&message, field, v);
        break;
    }
    case FieldDescriptor::CPPTYPE_UINT32:
    {
        // Goes through int64 because juce::var has no unsigned type: 3000000000 fits there but not
        // in an int.
        const auto v = static_cast<uint32_t>(static_cast<juce::int64>(value));
        add ? reflection->AddUInt32(&message, field, v) : reflection->SetUInt32(&message, field, v);
        break;
    }
    case FieldDescriptor::CPPTYPE_UINT64:
    {
        // The upper half of the range travels as negative numbers: -1 becomes 18446744073709551615
        // here, and SingleToVar turns that back into -1.
        const auto v = static_cast<uint64_t>(static_cast<juce::int64>(value));
        add ? reflection->AddUInt64(&message, field, v) : reflection->SetUInt64(&message, field, v);
        break;
    }
    case FieldDescriptor::CPPTYPE_FLOAT:
    {
        const auto v = static_cast<float>(value);
        add ? reflection->AddFloat(&message, field, v) : reflection->SetFloat(&message, field, v);
        break;
    }
    case FieldDescriptor::CPPTYPE_DOUBLE:
    {
        const auto v = static_cast<double>(value);
        add ? reflection->AddDouble(&message, field, v) : reflection->SetDouble(&message, field, v);
        break;
    }
    case FieldDescriptor::CPPTYPE_STRING:
    {
        auto v = value.toString().toStdString();
        add ? reflection->AddString(&message, field, std::move(v))
            : reflection->SetString(&message, field, std::move(v));
        break;
    }
    case FieldDescriptor::CPPTYPE_ENUM:
    {
        int number = 0;
        auto result = EnumNumber(field, value, number);
        if (result.failed())
            return result;
        add ? reflection->AddEnumValue(&message, field, number)
            : reflection->SetEnumValue(&message, field, number);
        break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
        // Either call yields a message owned by the parent, which is then filled in place; for a
        // repeated field it is a new element at the end.
        return SetMessage(add ? *reflection->AddMessage(&message, field)
                              : *reflection->MutableMessage(&message, field),
                          value);
    }
    return juce::Result::ok();
}

juce::Result SetField(Message& message, const FieldDescriptor* field, const juce::var& value)
{
    if (!field->is_repeated())
        return PutValue(message, field, value);

    // A lone value is not taken as a list of one. An empty list is accepted and adds no elements.
    if (!value.isArray())
        return juce::Result::fail("field " + juce::String(field->name()) + " needs a list");

    for (const auto& element : *value.getArray())
    {
        auto result = PutValue(message, field, element);
        if (result.failed())
            return result;
    }
    return juce::Result::ok();
}

juce::Result SetMessage(Message& message, const juce::var& value)
{
    const auto* descriptor = message.GetDescriptor();
    // A one-field message takes the bare value, so true stands for a message holding one bool, and
    // an array for one holding a repeated field. An object is still read as fields by name, even
    // here.
    if (descriptor->field_count() == 1 && !value.getDynamicObject())
        return SetField(message, descriptor->field(0), value);

    auto* object = value.getDynamicObject();
    if (object == nullptr)
        return juce::Result::fail(juce::String(descriptor->name()) + " needs an object of its fields");

    // Fields the object does not name stay unset, while a name the message lacks is an error
    // rather than being skipped. A failure part way leaves the earlier fields set, which does no
    // harm in Encode because it drops the whole message.
    for (const auto& property : object->getProperties())
    {
        const auto* field = descriptor->FindFieldByName(property.name.toString().toStdString());
        if (field == nullptr)
            return juce::Result::fail(juce::String(descriptor->name()) + " has no field " +
                                      property.name.toString());
        auto result = SetField(message, field, property.value);
        if (result.failed())
            return result;
    }
    return juce::Result::ok();
}

juce::var MessageToVar(const Message& message);

// `index` counts only for a repeated field; FieldToVar passes 0 for a single one.
juce::var SingleToVar(const Message& message, const FieldDescriptor* field, int index)
{
    const auto* reflection = message.GetReflection();
    const bool repeated = field->is_repeated();
    switch (field->cpp_type())
    {
    case FieldDescriptor::CPPTYPE_BOOL:
        return static_cast<bool>(repeated ? reflection->GetRepeatedBool(message, field, index)
                                          : reflection->GetBool(message, field));
    case FieldDescriptor::CPPTYPE_INT32:
        return static_cast<int>(repeated ? reflection->GetRepeatedInt32(message, field, index)
                                         : reflection->GetInt32(message, field));
    case FieldDescriptor::CPPTYPE_INT64:
        return static_cast<juce::int64>(repeated ? reflection->GetRepeatedInt64(message, field, index)
                                                 : reflection->GetInt64(message, field));
    case FieldDescriptor::CPPTYPE_UINT32:
        // Widened to int64 so that values above 2147483647 stay positive.
        return static_cast<juce::int64>(repeated ? reflection->GetRepeatedUInt32(message, field, index)
                                                 : reflection->GetUInt32(message, field));
    case FieldDescriptor::CPPTYPE_UINT64:
        return static_cast<juce::int64>(repeated ? reflection->GetRepeatedUInt64(message, field, index)
                                                 : reflection->GetUInt64(message, field));
    case FieldDescriptor::CPPTYPE_FLOAT:
        return static_cast<double>(repeated ? reflection->GetRepeatedFloat(message, field, index)
                                            : reflection->GetFloat(message, field));
    case FieldDescriptor::CPPTYPE_DOUBLE:
        return repeated ? reflection->GetRepeatedDouble(message, field, index)
                        : reflection->GetDouble(message, field);
    case FieldDescriptor::CPPTYPE_STRING:
        // The text is copied into the juce::String within this statement, while the string that
        // c_str() points into still exists.
        return juce::String::fromUTF8(repeated ? reflection->GetRepeatedString(message, field, index).c_str()
                                               : reflection->GetString(message, field).c_str());
    case FieldDescriptor::CPPTYPE_ENUM:
        return static_cast<int>(repeated ? reflection->GetRepeatedEnumValue(message, field, index)
                                         : reflection->GetEnumValue(message, field));
    case FieldDescriptor::CPPTYPE_MESSAGE:
        return MessageToVar(repeated ? reflection->GetRepeatedMessage(message, field, index)
                                     : reflection->GetMessage(message, field));
    }
    return {};
}

juce::var FieldToVar(const Message& message, const FieldDescriptor* field)
{
    if (!field->is_repeated())
        return SingleToVar(message, field, 0);

    // A repeated field without elements becomes an empty list, not a void value, so its kind stays
    // visible to the reader.
    juce::Array<juce::var> list;
    const int count = message.GetReflection()->FieldSize(message, field);
    for (int i = 0; i < count; ++i)
        list.add(SingleToVar(message, field, i));
    return list;
}

juce::var MessageToVar(const Message& message)
{
    const auto* descriptor = message.GetDescriptor();
    // Mirrors the shortcut in SetMessage: the field's value is returned without an object around
    // it. Changing one side alone would break the agreement between encoded and decoded values.
    if (descriptor->field_count() == 1)
        return FieldToVar(message, descriptor->field(0));

    auto object = std::make_unique<juce::DynamicObject>();
    // Goes through the descriptor rather than the fields present, so unset fields appear too, with
    // their default values.
    for (int i = 0; i < descriptor->field_count(); ++i)
    {
        const auto* field = descriptor->field(i);
        object->setProperty(juce::String(field->name()), FieldToVar(message, field));
    }
    // The var takes over the object by reference count, so the unique_ptr must let go of it.
    return object.release();
}
} // namespace

bool PropertyCodec::IsKnownMessage(const juce::String& messageName)
{
    return FindMessage(messageName) != nullptr;
}

// On failure `body` keeps its former contents, since it is replaced only after the whole value has
// been accepted. This also lets a caller use it purely as a check, as ProfileFiles::Read does.
juce::Result PropertyCodec::Encode(const juce::String& messageName, const juce::var& value,
                                   juce::MemoryBlock& body)
{
    const auto* descriptor = FindMessage(messageName);
    if (descriptor == nullptr)
        return juce::Result::fail("unknown message " + messageName);

    auto message = NewMessage(descriptor);
    // A void value gives the message with no field set. This holds only at the top level; a void
    // inside a list or object goes through PutValue like any other value.
    if (!value.isVoid())
    {
        auto result = SetMessage(*message, value);
        if (result.failed())
            return result;
    }

    const auto bytes = message->SerializeAsString();
    body.replaceAll(bytes.data(), bytes.size());
    return juce::Result::ok();
}

juce::Result PropertyCodec::Decode(const juce::String& messageName, const void* data, size_t size,
                                   juce::var& value)
{
    const auto* descriptor = FindMessage(messageName);
    if (descriptor == nullptr)
        return juce::Result::fail("unknown message " + messageName);

    auto message = NewMessage(descriptor);
    // An empty body is valid and means that no field is set, so parsing is skipped and `data` is
    // not touched. `value` is assigned only after parsing succeeds.
    if (size > 0 && !message->ParseFromArray(data, static_cast<int>(size)))
        return juce::Result::fail("body does not parse as " + messageName);

    value = MessageToVar(*message);
    return juce::Result::ok();
}

} // namespace VantorOrvoCore
