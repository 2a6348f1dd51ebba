// Helpers that let the schema tests write wire bytes as hex text ("08 0B")
// and show serialised bodies the same way when an expectation fails.
#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <string>

namespace WireBytes
{
/** Bytes from hex pairs separated by spaces: "0A 02 01 02". */
inline std::string fromHex(const std::string& hex)
{
    std::string bytes;
    std::string pair;

    for (char c : hex)
    {
        if (c == ' ')
            continue;

        pair += c;

        if (pair.size() == 2)
        {
            bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
            pair.clear();
        }
    }

    return bytes;
}

/** Upper-case hex pairs separated by spaces; empty for no bytes. */
inline std::string toHex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string hex;

    for (char c : bytes)
    {
        if (!hex.empty())
            hex += ' ';

        const auto b = static_cast<unsigned char>(c);

        hex += digits[b >> 4];
        hex += digits[b & 0x0F];
    }

    return hex;
}

/** Serialises the way the targeted payload does: size first, then into a buffer of exactly that size. */
inline std::string serialise(const google::protobuf::MessageLite& message)
{
    std::string bytes(message.ByteSizeLong(), '\0');

    if (!bytes.empty())
        message.SerializeToArray(&bytes[0], static_cast<int>(bytes.size()));

    return bytes;
}

/** Parses as the receivers do, with ParseFromArray on pointer and byte count. */
inline bool parse(google::protobuf::MessageLite& message, const std::string& bytes)
{
    return message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

inline const google::protobuf::Descriptor* messageType(const std::string& name)
{
    return google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName("Vantor.ZelProperties." +
                                                                                     name);
}

/** A fresh instance of a generated message, looked up by its name in the schema's package. */
inline std::unique_ptr<google::protobuf::Message> newMessage(const std::string& name)
{
    const auto* type = messageType(name);

    if (type == nullptr)
        return nullptr;

    return std::unique_ptr<google::protobuf::Message>(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
}
} // namespace WireBytes
