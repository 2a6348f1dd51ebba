// Values from the core that would size something beyond reason are held within bounds before
// they do, and the run log gets one line naming the path, the value and what is used instead,
// once until a value of that path is taken as it stands again.

#include "ConnectivityTestHelpers.h"
#include "CoreValueBounds.h"
#include "RecordingCommsManager.h"
#include "VantorTargetHash.h"
#include "WidgetLibraryTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
namespace Bounds = VantorOrvo::CoreValueBounds;

// Exists only to be registered for a path. The handler is empty because the tests call the bounds
// functions directly instead of delivering payloads.
class Listener : public PacketListener
{
public:
    void ProcessPayload(const TargetedPayload&) override {}
};

struct CoreValueBoundsTest : ::testing::Test
{
    // A payload carries the hash of its path, while the expected log lines carry the path as text.
    // Registering the path makes its text known to the comms manager.
    CoreValueBoundsTest() { comms.RegisterForNotifications(&listener, path); }
    // The body of a destructor runs before the members are destroyed, so the listener is still
    // alive when it is taken out.
    ~CoreValueBoundsTest() override { comms.UnregisterForNotifications(&listener); }

    juce::StringArray Lines() const { return log.Matching("The core reported"); }

    // Must stay declared before payload, which is initialised from it.
    const juce::String path{"DataRoot.PluginMixer.Somewhere.Leaf"};
    const TargetedPayload payload{VantorTargetHash(path)};
    ConnectivityTest::CapturingLogger log;
    RecordingCommsManager comms;
    Listener listener;
};

juce::String Repeated(const juce::String& text, int times)
{
    return juce::String::repeatedString(text, times);
}
} // namespace

TEST_F(CoreValueBoundsTest, EachKindIsHeldWithinItsBoundAndTheLineNamesPathValueAndWhatIsUsed)
{
    using Apply = std::function<juce::String()>;
    struct Case
    {
        const char* what;
        Apply apply; // gives what was kept, as text
        juce::String kept;
        juce::String line; // empty: no line
    };
    // Each of these three helpers returns a deferred call, so that the value is judged inside the
    // loop below, after the line count has been taken. Values are captured by copy because the
    // arguments are gone by then.
    const auto limit = [this](int value)
    {
        return [this, value] {
            return juce::String(
                Bounds::Limit(value, 0, 512, payload, comms, "channel-strip slots", "the page"));
        };
    };
    // Reports the length of the kept text in characters, not bytes.
    const auto text = [this](const juce::String& value)
    {
        return [this, value]
        { return juce::String(Bounds::Text(value.toStdString(), payload, comms).length()); };
    };
    // Reports the number of items kept and the length of the first, so one string shows both
    // bounds: 300 items of "ab" with a maximum of 100 give "100 of 2".
    const auto strings = [this](const juce::StringArray& items, int maximum)
    {
        return [this, items, maximum]
        {
            const TargetedPayload withBody(
                VantorTargetHash(path),
                std::make_unique<Vantor::ZelProperties::ZelPropertyStringArray>(WidgetTest::Strings(items)));
            juce::StringArray parsed;
            EXPECT_TRUE(Bounds::ParseStrings(withBody, comms, parsed, maximum));
            return juce::String(parsed.size()) + " of " + juce::String(parsed[0].length());
        };
    };
    // One character of two bytes in UTF-8. It tells a limit in characters from one in bytes: 1000
    // of them are 2000 bytes and still pass whole, while 1001 are reported as 2002 bytes and cut
    // to 1000 characters.
    const auto accent = juce::String::fromUTF8("\xc3\xa9");
    juce::StringArray manyShort, oneLong{Repeated("x", 5000)};
    for (int i = 0; i < 300; ++i)
        manyShort.add("ab");

    const Case cases[] = {
        {"a count within its bound", limit(24), "24", {}},
        {"the type's highest", limit(std::numeric_limits<int>::max()), "512",
         "2147483647 channel-strip slots for " + path + "; the page uses 512"},
        {"negative", limit(-1), "0", "-1 channel-strip slots for " + path + "; the page uses 0"},
        {"the type's lowest", limit(std::numeric_limits<int>::min()), "0",
         "-2147483648 channel-strip slots for " + path + "; the page uses 0"},
        {"a short text", text("Vox"), "3", {}},
        {"a megabyte of text", text(Repeated("W", 1024 * 1024)), "1000",
         "a text of 1048576 bytes for " + path + "; the client lays out its first 1000 characters"},
        {"characters, not bytes, are counted", text(Repeated(accent, 1000)), "1000", {}},
        {"a character is never cut in two", text(Repeated(accent, 1001)), "1000",
         "a text of 2002 bytes for " + path},
        {"a list within its bound", strings({"a", "b"}, 10), "2 of 1", {}},
        {"a list too long", strings(manyShort, 100), "100 of 2",
         "300 items for " + path + "; the list keeps the first 100"},
        {"an item too long", strings(oneLong, 10), "1 of 1000",
         "a list with a text over 1000 characters for " + path},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A value taken as it stands first, so that each case is reported on its own.
        Bounds::Limit(0, 0, 1, payload, comms, "", "");
        // The log grows over the whole table, so a case is judged by the lines it adds, not by the
        // total.
        const auto before = Lines().size();
        EXPECT_EQ(c.apply(), c.kept);
        const auto lines = Lines();
        if (c.line.isEmpty())
        {
            EXPECT_EQ(lines.size(), before);
            continue;
        }
        // Stops the test on a mismatch, since lines[before] exists only if a line was added.
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_TRUE(lines[before].contains("| Warning | ")) << lines[before];
        // Looks for the text anywhere in the line, so a row may give just the beginning of the
        // message, as the one with 2002 bytes does.
        EXPECT_TRUE(lines[before].contains("The core reported " + c.line)) << lines[before];
    }
}

TEST_F(CoreValueBoundsTest, AListIsTakenOrRefusedAsTheSchemasOwnParserTakesIt)
{
    const auto list = WidgetTest::Strings({"Vox", "Bass"}).SerializeAsString();
    Vantor::ZelProperties::ZelProperty_Int32 number;
    number.set_m_value(7);
    const auto unknownField = std::string("\x10\x07", 2); // field 2, which the list does not have
    // The flag does not say that a body parses. It says whether the schema's own parser is to
    // decide; false demands a refusal even where that parser would accept. Bodies with a zero byte
    // need the explicit length, as a plain literal would end there.
    const std::pair<std::string, bool> bodies[] = {
        {{}, true},
        {list, true},
        {unknownField + list, true}, // a field the list does not know, skipped
        // The list's own field written as a number: another message, though the schema's parser
        // would skip the field and take what follows.
        {number.SerializeAsString() + list, false},
        {list.substr(0, list.size() - 1), true}, // cut short
        {"\xff\xff", true},
        {std::string("\x0a\x02\xc3\x28", 4), true}, // not UTF-8
        {std::string("\x00", 1), true},             // no field has number 0
    };
    for (const auto& [body, asTheSchemaTakesIt] : bodies)
    {
        // Shown in hex because the bodies are not all printable text.
        SCOPED_TRACE(juce::String::toHexString(body.data(), (int)body.size()));
        Vantor::ZelProperties::ZelPropertyStringArray message;
        // For the list cut short the flag is true, but ParseFromString fails, so a refusal is
        // expected. For the number followed by a list, the flag alone brings about the refusal.
        const auto expected = message.ParseFromString(body) && asTheSchemaTakesIt;

        // Goes through the packet form so that ParseStrings gets the raw bytes, malformed ones
        // included, which a payload built from a typed message could not carry.
        TargetedPayload withBody(VantorTargetHash(path));
        juce::MemoryOutputStream packet; // the target id, then the body
        packet.writeInt64(withBody.m_targetId);
        packet.write(body.data(), body.size());
        withBody.ReadFromBytes(packet.getData(), packet.getDataSize(), 0);

        // The old entry shows that a successful parse replaces the contents: for the empty body
        // the result must have 0 items, not 1.
        juce::StringArray parsed{"before"};
        EXPECT_EQ(Bounds::ParseStrings(withBody, comms, parsed), expected);
        if (!expected)
            continue;
        // Equal sizes are a precondition of the loop, which uses the index of one list to read the
        // other.
        ASSERT_EQ(parsed.size(), message.m_value_size());
        for (int i = 0; i < parsed.size(); ++i)
            EXPECT_EQ(parsed[i].toStdString(), message.m_value(i));
    }
}

TEST_F(CoreValueBoundsTest, APathIsReportedOnceUntilOneOfItsValuesIsTakenAsItStands)
{
    const auto hostile = [this] { Bounds::Limit(1000000000, 0, 16, payload, comms, "", "the panel"); };
    hostile();
    hostile();
    EXPECT_EQ(Lines().size(), 1);

    // 4 lies within 0 to 16 and is taken unchanged, which makes the path reportable again. The
    // next value out of bounds therefore adds the second line.
    Bounds::Limit(4, 0, 16, payload, comms, "", "the panel");
    hostile();
    EXPECT_EQ(Lines().size(), 2);
}

// Each path here is new and sends one bad value, so the rule of one report per path holds nothing
// back. The limit of 10 lines for 100 paths has to come from a cap across paths.
TEST_F(CoreValueBoundsTest, AFloodOfPathsOutOfBoundsWritesABoundedNumberOfLines)
{
    // The comms manager is given raw pointers. Holding the listeners through unique_ptr keeps
    // their addresses fixed while the vector grows.
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < 100; ++i)
    {
        const auto leaf = path + juce::String(i);
        listeners.push_back(std::make_unique<Listener>());
        comms.RegisterForNotifications(listeners.back().get(), leaf);
        Bounds::Limit(-1, 0, 16, TargetedPayload(VantorTargetHash(leaf)), comms, "", "the panel");
    }
    EXPECT_GE(Lines().size(), 1);
    EXPECT_LE(Lines().size(), 10);
    // Has to happen before the vector goes out of scope and deletes the listeners.
    for (auto& each : listeners)
        comms.UnregisterForNotifications(each.get());
}
