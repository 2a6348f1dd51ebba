#include "CoreValueBounds.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

namespace VantorOrvo::CoreValueBounds
{
namespace
{
/** The bytes of the first `count` characters of a UTF-8 text (all of it when it has fewer). */
size_t BytesOfFirstCharacters(const std::string& utf8, int count)
{
    if (utf8.size() <= (size_t)count)
        return utf8.size();
    int characters = 0;
    for (size_t i = 0; i < utf8.size(); ++i)
        if (((unsigned char)utf8[i] & 0xC0) != 0x80 && characters++ == count)
            return i;
    return utf8.size();
}

juce::String FromUtf8(const std::string& utf8, size_t bytes)
{
    return juce::String::fromUTF8(utf8.data(), (int)bytes);
}
} // namespace

int Limit(int value, int lowest, int highest, const TargetedPayload& payload, CommsManager& comms,
          const char* what, const char* user)
{
    const auto used = juce::jlimit(lowest, juce::jmax(lowest, highest), value);
    if (used == value)
    {
        comms.NoteValueWithinBounds(payload.m_targetId);
        return used;
    }

    auto reported = juce::String(value);
    if (*what != 0)
        reported << " " << what;
    comms.ReportValueOutOfBounds(payload.m_targetId, reported,
                                 juce::String(user) + " uses " + juce::String(used));
    return used;
}

juce::String Text(const std::string& utf8, const TargetedPayload& payload, CommsManager& comms)
{
    const auto bytes = BytesOfFirstCharacters(utf8, kMaxTextLength);
    if (bytes == utf8.size())
        comms.NoteValueWithinBounds(payload.m_targetId);
    else
        comms.ReportValueOutOfBounds(
            payload.m_targetId, "a text of " + juce::String((juce::int64)utf8.size()) + " bytes",
            "the client lays out its first " + juce::String(kMaxTextLength) + " characters");
    return FromUtf8(utf8, bytes);
}

int ListSize(int size, const TargetedPayload& payload, CommsManager& comms, const char* user, int maximum)
{
    if (size <= maximum)
    {
        comms.NoteValueWithinBounds(payload.m_targetId);
        return size;
    }
    comms.ReportValueOutOfBounds(payload.m_targetId, juce::String(size) + " items",
                                 juce::String(user) + " keeps the first " + juce::String(maximum));
    return maximum;
}

bool ParseStrings(const TargetedPayload& payload, CommsManager& comms, juce::StringArray& strings,
                  int maximum)
{
    // Read an item at a time rather than into a message: a list as long as a frame allows (a
    // quarter of a million short names) then costs no allocation per item past those kept.
    // Every item is still checked as the schema's own parser checks it, so that a body is taken
    // or refused as before.
    using google::protobuf::internal::WireFormatLite;
    google::protobuf::io::CodedInputStream input(
        static_cast<const google::protobuf::uint8*>(payload.GetBodyData()), payload.GetBodySize());
    const auto itemTag = WireFormatLite::MakeTag(1, WireFormatLite::WIRETYPE_LENGTH_DELIMITED);

    juce::StringArray kept;
    std::string item;
    int count = 0;
    bool cut = false;
    for (auto tag = input.ReadTag(); tag != 0; tag = input.ReadTag())
    {
        if (tag != itemTag)
        {
            if (WireFormatLite::GetTagFieldNumber(tag) == 1)
            {
                // The list's own field as some other type: another message, not an empty list.
                payload.NoteRefused("a body of another type");
                return false;
            }
            if (!WireFormatLite::SkipField(&input, tag))
                return false;
            continue;
        }
        if (!WireFormatLite::ReadString(&input, &item) ||
            !WireFormatLite::VerifyUtf8String(item.data(), (int)item.size(), WireFormatLite::PARSE,
                                              "Vantor.ZelProperties.ZelPropertyStringArray.m_value"))
            return false;
        if (count++ >= maximum)
            continue;
        const auto bytes = BytesOfFirstCharacters(item, kMaxTextLength);
        cut = cut || bytes != item.size();
        kept.add(FromUtf8(item, bytes));
    }
    if (!input.ConsumedEntireMessage())
        return false;

    if (count > maximum)
        comms.ReportValueOutOfBounds(payload.m_targetId, juce::String(count) + " items",
                                     "the list keeps the first " + juce::String(maximum));
    else if (cut)
        comms.ReportValueOutOfBounds(
            payload.m_targetId, "a list with a text over " + juce::String(kMaxTextLength) + " characters",
            "the client lays out the first " + juce::String(kMaxTextLength) + " characters of each");
    else
        comms.NoteValueWithinBounds(payload.m_targetId);
    strings.swapWith(kept);
    return true;
}
} // namespace VantorOrvo::CoreValueBounds
