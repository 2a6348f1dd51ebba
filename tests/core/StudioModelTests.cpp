/*
 * Loads studios from JSON text into a StudioModel and checks what clients can then observe: leaf
 * values, encoded bodies, lists of changed paths, and page commands handed back to the caller. The
 * fixture tests share one small rule set. Each starts from a newly loaded model, drives it through
 * SetValue, SetValueFromBody or InvokeCommand, and reads the result back through FindLeaf. The
 * later tests build their own models to cover faulty data, includes, the built-in studio and paths
 * whose ids collide. Within a test the steps build on each other, so their order matters wherever
 * a value is changed more than once.
 */
#include "DefaultStudioData.h"
#include "PropertyCodec.h"
#include "PropertyTypes.pb.h"
#include "StudioModel.h"
#include "VantorTargetHash.h"

#include <gtest/gtest.h>

#include <map>

using VantorOrvoCore::PropertyCodec;
using VantorOrvoCore::StudioModel;

namespace
{
// A small studio with one of each rule, so each test shows its rule on a few leaves.
const char* const kRulesStudio = R"({
  "studio": "rules",
  "features": ["A", "B", "A"],
  "nodes": [
    { "path": "DataRoot.Mute", "leaves": { "BoolLedState": ["ZelProperty_Boolean", false] } },
    { "path": "DataRoot.Hold", "press": "hold", "leaves": { "BoolLedState": ["ZelProperty_Boolean", false] } },
    { "path": "DataRoot.Go", "press": "trigger", "leaves": { "BoolLedState": ["ZelProperty_Boolean", false] } },
    { "path": "DataRoot.Mode.A", "leaves": { "BoolLedState": ["ZelProperty_Boolean", true] } },
    { "path": "DataRoot.Mode.B", "leaves": { "BoolLedState": ["ZelProperty_Boolean", false] } },
    { "path": "DataRoot.Mode.C", "leaves": { "BoolLedState": ["ZelProperty_Boolean", false] } },
    { "path": "DataRoot.Gain", "leaves": {
        "Value": ["ZelProperty_Double", 12.5],
        "StringDisplay": ["ZelProperty_String", "1.25 dB"] } },
    { "path": "DataRoot.Updater", "leaves": {
        "UpdaterState": ["ZelProperty_UpdaterState", "Checking"],
        "Progress": ["ZelProperty_Int32", 0] } }
  ],
  "lists": [
    { "path": "DataRoot.Devices", "order": "DataRoot.Order",
      "items": [ { "Name": ["ZelProperty_String", "Fixed {n}"], "Update": ["ZelProperty_Boolean", true] } ],
      "template": { "Name": ["ZelProperty_String", "Added {n}"], "Update": ["ZelProperty_Boolean", true] } },
    { "path": "DataRoot.Others", "items": [ { "Name": ["ZelProperty_String", "Other"] } ] }
  ],
  "counters": [
    { "path": "DataRoot.NumDevices", "lists": ["DataRoot.Devices"] },
    { "path": "DataRoot.NumAll", "lists": ["DataRoot.Devices", "DataRoot.Others"] },
    { "path": "DataRoot.NumUpdating", "lists": ["DataRoot.Devices", "DataRoot.Others"], "where": { "Update": true } }
  ],
  "exclusive": [ ["DataRoot.Mode.A", "DataRoot.Mode.B", "DataRoot.Mode.C"] ],
  "commands": {
    "DataRoot.Add.SendPressRelease": [ { "append": "DataRoot.Devices" } ],
    "DataRoot.Remove.SendPressRelease": [ { "removeAdded": "DataRoot.Devices" } ],
    "DataRoot.Devices[*].DoUpdate": [ { "set": { "Update": false } } ],
    "DataRoot.Go.SendPressRelease": [ { "set": { "DataRoot.Updater.Progress": 42 } },
                                      { "clientCommand": "GoToHome" } ],
    "DataRoot.Updater.Next": [ { "increment": "DataRoot.Updater.Progress", "by": 60, "maximum": 100 } ]
  },
  "meters": [ { "group": 3, "dataType": 1, "slots": [1, 2], "valuesPerSlot": 4 } ]
})";

// GoogleTest builds a new fixture object for each test, so no change made to m_studio in one test
// reaches another.
class StudioModelTest : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a half-loaded
    // model.
    void SetUp() override { ASSERT_TRUE(m_studio.LoadFromJson(kRulesStudio).wasOk()); }

    // Gives a void var when the leaf does not exist. A void var casts to 0 or false, so an
    // expectation of 0 or false does not by itself prove that the leaf is there; use FindLeaf for
    // that.
    juce::var Value(const juce::String& path) const
    {
        const auto* leaf = m_studio.FindLeaf(path);
        return leaf == nullptr ? juce::var() : leaf->value;
    }

    // Takes the path of the node, not of the leaf, and adds the leaf name itself.
    bool Led(const juce::String& node) const { return static_cast<bool>(Value(node + ".BoolLedState")); }

    StudioModel m_studio;
};

// Turns a message into the bytes a client would send. MemoryBlock copies the data, so the result
// stays valid after the local string is gone.
juce::MemoryBlock Body(const google::protobuf::Message& message)
{
    const auto bytes = message.SerializeAsString();
    return juce::MemoryBlock(bytes.data(), bytes.size());
}
} // namespace

TEST_F(StudioModelTest, FindsPathsByTheClientsTargetId)
{
    EXPECT_EQ(m_studio.FindPath(VantorTargetHash("DataRoot.Gain.Value")), "DataRoot.Gain.Value");
    // Items of a list are found under their indexed paths just like plain nodes.
    EXPECT_EQ(m_studio.FindPath(VantorTargetHash("DataRoot.Devices[0].Name")), "DataRoot.Devices[0].Name");
    // An id that belongs to no path gives an empty string, not an error.
    EXPECT_EQ(m_studio.FindPath(VantorTargetHash("DataRoot.Nowhere")), "");
    // Pins the hash itself: the lines above would still pass if the function changed for both
    // sides at once. It starts with 68 for "D", then 68 * 101 + 97 = 6965 for "Da", and so on to
    // the final "t".
    EXPECT_EQ(StudioModel::TargetIdOf("DataRoot"), 7394717200081298LL);
}

TEST_F(StudioModelTest, KeepsFeaturesOnceAndReadsMeters)
{
    // The data lists A, B, A: the repeat is dropped and the first occurrence sets the order.
    EXPECT_EQ(m_studio.GetFeatures(), juce::StringArray({"A", "B"}));
    // Must be fatal, because front() on an empty container is undefined.
    ASSERT_EQ(m_studio.GetMeterSources().size(), 1u);
    const auto& meter = m_studio.GetMeterSources().front();
    EXPECT_EQ(meter.meterGroup, 3);
    EXPECT_EQ(meter.meterDataType, 1);
    EXPECT_EQ(meter.slots, juce::Array<int>({1, 2}));
    EXPECT_EQ(meter.valuesPerSlot, 4);
}

// Each row puts one switch into a known state, sends one command, and checks both the new state
// and whether the leaf was reported as changed.
TEST_F(StudioModelTest, SwitchCommandsFollowTheNodesPressBehaviour)
{
    struct Case
    {
        const char* node;
        const char* command;
        bool before;
        bool after;
    };
    // Mute has no "press" entry and flips on a whole press and release. Hold is on only between
    // press and release, so SendPressRelease ends at false, where it began. Go is a trigger, whose
    // state a press leaves off, yet an explicit SendOn still sets it. SendPrePress alone changes
    // nothing on Mute.
    const Case cases[] = {
        {"DataRoot.Mute", "SendPrePress", false, false},
        {"DataRoot.Mute", "SendPressRelease", false, true},
        {"DataRoot.Mute", "SendPressRelease", true, false},
        {"DataRoot.Mute", "SendPressOnly", false, true},
        {"DataRoot.Mute", "SendRelease", true, false},
        {"DataRoot.Mute", "SendOn", false, true},
        {"DataRoot.Mute", "SendOn", true, true},
        {"DataRoot.Mute", "SendOff", true, false},
        {"DataRoot.Hold", "SendPressRelease", false, false},
        {"DataRoot.Hold", "SendPressOnly", false, true},
        {"DataRoot.Hold", "SendRelease", true, false},
        {"DataRoot.Go", "SendPressOnly", false, false},
        {"DataRoot.Go", "SendOn", false, true},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.node) + "." + c.command + " from " + (c.before ? "on" : "off"));
        // Takes the path reported by the preparing SetValue, so that it stays apart from the
        // outcome of the command being tested.
        juce::StringArray ignored;
        // The rows share one model, so each sets its own starting state and does not depend on
        // what the row before left behind.
        ASSERT_TRUE(m_studio.SetValue(juce::String(c.node) + ".BoolLedState", c.before, ignored).wasOk());

        const auto outcome = m_studio.InvokeCommand(juce::String(c.node) + "." + c.command);
        EXPECT_TRUE(outcome.recognised);
        EXPECT_EQ(Led(c.node), c.after);
        // A command reports the leaf only if its value really moved. SendOn on a switch that is
        // already on is recognised but lists nothing.
        EXPECT_EQ(outcome.changedPaths.contains(juce::String(c.node) + ".BoolLedState"), c.before != c.after);
    }
}

// The press of a trigger runs the two rules stored under its command: one sets a leaf elsewhere,
// the other names a command for the client's page.
TEST_F(StudioModelTest, TriggerRunsItsRulesAndCanAskForAPageCommand)
{
    const auto outcome = m_studio.InvokeCommand("DataRoot.Go.SendPressRelease");
    EXPECT_TRUE(outcome.recognised);
    EXPECT_FALSE(Led("DataRoot.Go"));
    EXPECT_EQ(static_cast<int>(Value("DataRoot.Updater.Progress")), 42);
    // An exact comparison: the trigger's own BoolLedState stayed false, so it must not be listed
    // beside the leaf the rule set.
    EXPECT_EQ(outcome.changedPaths, juce::StringArray({"DataRoot.Updater.Progress"}));
    // The model does not carry out the page command; it returns the name for the caller to pass
    // on.
    EXPECT_EQ(outcome.clientCommands, juce::StringArray({"GoToHome"}));
}

// The rule adds 60 with a maximum of 100: 0 becomes 60, then 60 + 60 = 120 is cut to 100 instead
// of being refused.
TEST_F(StudioModelTest, IncrementStopsAtItsLimit)
{
    m_studio.InvokeCommand("DataRoot.Updater.Next");
    EXPECT_EQ(static_cast<int>(Value("DataRoot.Updater.Progress")), 60);
    m_studio.InvokeCommand("DataRoot.Updater.Next");
    EXPECT_EQ(static_cast<int>(Value("DataRoot.Updater.Progress")), 100);
}

TEST_F(StudioModelTest, UnknownCommandIsNotRecognisedAndChangesNothing)
{
    const auto outcome = m_studio.InvokeCommand("DataRoot.Nowhere.SendPressRelease");
    EXPECT_FALSE(outcome.recognised);
    EXPECT_TRUE(outcome.changedPaths.isEmpty());
    // A node that exists is not enough: Gain has leaves, but neither a rule nor a built-in meaning
    // for this command.
    EXPECT_FALSE(m_studio.InvokeCommand("DataRoot.Gain.StartSomething").recognised);
}

// The reset acts on the node, not on one leaf, so the number and its display text go back together
// and cannot disagree.
TEST_F(StudioModelTest, ResetToDefaultValueRestoresTheNodesLeaves)
{
    juce::StringArray changed;
    // Both leaves must leave their defaults first, otherwise the reset would have nothing to
    // change and the count of two below would not hold.
    ASSERT_TRUE(m_studio.SetValue("DataRoot.Gain.Value", -3.0, changed).wasOk());
    ASSERT_TRUE(m_studio.SetValue("DataRoot.Gain.StringDisplay", "-0.3 dB", changed).wasOk());

    const auto outcome = m_studio.InvokeCommand("DataRoot.Gain.ResetToDefaultValue");
    EXPECT_TRUE(outcome.recognised);
    EXPECT_DOUBLE_EQ(static_cast<double>(Value("DataRoot.Gain.Value")), 12.5);
    EXPECT_EQ(Value("DataRoot.Gain.StringDisplay").toString(), "1.25 dB");
    EXPECT_EQ(outcome.changedPaths.size(), 2);
}

// At most one switch of the group is on. The rule has to hold for a command and for a value set
// directly, and the switches it turns off must be reported too, or clients would go on showing
// them lit.
TEST_F(StudioModelTest, ExclusiveSelectionTurnsTheOthersOff)
{
    auto outcome = m_studio.InvokeCommand("DataRoot.Mode.B.SendPressRelease");
    EXPECT_FALSE(Led("DataRoot.Mode.A"));
    EXPECT_TRUE(Led("DataRoot.Mode.B"));
    EXPECT_FALSE(Led("DataRoot.Mode.C"));
    EXPECT_TRUE(outcome.changedPaths.contains("DataRoot.Mode.A.BoolLedState"));
    // C was off already, so the rule did not change it and it is not reported.
    EXPECT_FALSE(outcome.changedPaths.contains("DataRoot.Mode.C.BoolLedState"));

    // A value from a client obeys the same rule.
    juce::StringArray changed;
    ASSERT_TRUE(m_studio.SetValue("DataRoot.Mode.C.BoolLedState", true, changed).wasOk());
    EXPECT_FALSE(Led("DataRoot.Mode.B"));
    EXPECT_TRUE(changed.contains("DataRoot.Mode.B.BoolLedState"));

    // Turning the selected one off leaves the others alone.
    m_studio.InvokeCommand("DataRoot.Mode.C.SendOff");
    // The group may have no switch on at all: nothing steps in for the one turned off.
    EXPECT_FALSE(Led("DataRoot.Mode.A"));
    EXPECT_FALSE(Led("DataRoot.Mode.B"));
}

// Follows one list through two additions, a reordering and three removals. Counters and the order
// leaf are derived from the list, so every step has to bring them along.
TEST_F(StudioModelTest, CountsAndOrderFollowTheList)
{
    EXPECT_EQ(static_cast<int>(Value("DataRoot.NumDevices")), 1);
    // A counter may add up several lists: one device and one other item make 2.
    EXPECT_EQ(static_cast<int>(Value("DataRoot.NumAll")), 2);
    EXPECT_EQ(static_cast<int>(Value("DataRoot.NumUpdating")), 1) << "the other item has no such leaf";
    // The {n} in a name counts from one while the index counts from zero, so item 0 is number 1.
    EXPECT_EQ(Value("DataRoot.Devices[0].Name").toString(), "Fixed 1");

    auto outcome = m_studio.InvokeCommand("DataRoot.Add.SendPressRelease");
    ASSERT_TRUE(outcome.recognised);
    m_studio.InvokeCommand("DataRoot.Add.SendPressRelease");
    // Items from the template carry on the numbering of the fixed ones: index 1 gives "Added 2".
    EXPECT_EQ(Value("DataRoot.Devices[1].Name").toString(), "Added 2");
    EXPECT_EQ(Value("DataRoot.Devices[2].Name").toString(), "Added 3");
    EXPECT_EQ(static_cast<int>(Value("DataRoot.NumDevices")), 3);
    // Three devices and the one untouched other item make 4.
    EXPECT_EQ(static_cast<int>(Value("DataRoot.NumAll")), 4);
    // The fixed device and both added ones have Update set to true, so the "where" condition
    // matches all three.
    EXPECT_EQ(static_cast<int>(Value("DataRoot.NumUpdating")), 3);
    // The order leaf holds item numbers counted from one, not indexes, and a new item goes to the
    // end.
    EXPECT_EQ(Value("DataRoot.Order"), juce::var(juce::Array<juce::var>{1, 2, 3}));
    // This is the outcome of the first addition: the derived leaves are reported by the same
    // command that caused them to change.
    EXPECT_TRUE(outcome.changedPaths.contains("DataRoot.NumDevices"));
    EXPECT_TRUE(outcome.changedPaths.contains("DataRoot.Order"));

    // A client's reordering is kept, and removing the last added item takes its number out of it.
    juce::StringArray changed;
    ASSERT_TRUE(m_studio.SetValue("DataRoot.Order", juce::Array<juce::var>{3, 1, 2}, changed).wasOk());
    m_studio.InvokeCommand("DataRoot.Remove.SendPressRelease");
    EXPECT_EQ(m_studio.FindLeaf("DataRoot.Devices[2].Name"), nullptr);
    // The id lookup has to forget the removed item as well, or a client's id would still lead to a
    // leaf that is gone.
    EXPECT_EQ(m_studio.FindPath(VantorTargetHash("DataRoot.Devices[2].Name")), "");
    // Device 3 is taken out of 3, 1, 2 and the rest keep their places, which leaves 1, 2.
    EXPECT_EQ(Value("DataRoot.Order"), juce::var(juce::Array<juce::var>{1, 2}));
    EXPECT_EQ(static_cast<int>(Value("DataRoot.NumDevices")), 2);

    // The devices the studio started with cannot be removed.
    m_studio.InvokeCommand("DataRoot.Remove.SendPressRelease");
    // The call before this one took the last added device, so now only the fixed one is left and
    // the command changes nothing.
    outcome = m_studio.InvokeCommand("DataRoot.Remove.SendPressRelease");
    EXPECT_TRUE(outcome.changedPaths.isEmpty());
    EXPECT_EQ(static_cast<int>(Value("DataRoot.NumDevices")), 1);
    EXPECT_NE(m_studio.FindLeaf("DataRoot.Devices[0].Name"), nullptr);
}

// The rule is stored once under Devices[*], and its leaf name "Update" is relative to the item in
// the command's path. Both devices start with true, so only the addressed one may turn false.
TEST_F(StudioModelTest, ItemCommandRulesApplyToTheItemTheyWereSentFor)
{
    m_studio.InvokeCommand("DataRoot.Add.SendPressRelease");
    const auto outcome = m_studio.InvokeCommand("DataRoot.Devices[1].DoUpdate");
    EXPECT_TRUE(outcome.recognised);
    EXPECT_TRUE(static_cast<bool>(Value("DataRoot.Devices[0].Update")));
    EXPECT_FALSE(static_cast<bool>(Value("DataRoot.Devices[1].Update")));
    // Every index becomes a star, whatever its number of digits and however deep it sits, which is
    // the form the data file uses for item rules.
    EXPECT_EQ(StudioModel::GeneralisePath("A.B[12].C[3].D"), "A.B[*].C[*].D");
}

// A client may send an enumeration leaf as an integer message or as the enumeration's own message;
// the leaf ends up with the plain number either way.
TEST_F(StudioModelTest, EnumerationValueIsTakenFromEitherMessageForm)
{
    Vantor::ZelProperties::ZelProperty_Int32 asInt;
    // The bodies carry 4 and 2, both different from the loaded value 1, so the final 2 can only
    // come from the second body.
    asInt.set_m_value(4);
    Vantor::ZelProperties::ZelProperty_UpdaterState asEnum;
    asEnum.set_m_value(Vantor::ZelProperties::UpdaterState(2));

    for (const auto& body : {Body(asInt), Body(asEnum)})
    {
        // A new list for each body keeps the exact comparison below to this one call.
        juce::StringArray changed;
        ASSERT_TRUE(
            m_studio
                .SetValueFromBody("DataRoot.Updater.UpdaterState", body.getData(), body.getSize(), changed)
                .wasOk());
        EXPECT_EQ(changed, juce::StringArray({"DataRoot.Updater.UpdaterState"}));
    }
    EXPECT_EQ(static_cast<int>(Value("DataRoot.Updater.UpdaterState")), 2);

    // Enumerator names in the data file become their numbers.
    StudioModel studio;
    // Needs a second model, because the leaf in m_studio has already been overwritten by the
    // bodies above.
    ASSERT_TRUE(studio.LoadFromJson(kRulesStudio).wasOk());
    // The data file says "Checking", which is stored as 1.
    EXPECT_EQ(static_cast<int>(studio.FindLeaf("DataRoot.Updater.UpdaterState")->value), 1);
}

// SetValue lists the path even though 12.5 is what the leaf already holds. This differs from
// InvokeCommand, which lists only leaves whose value moved.
TEST_F(StudioModelTest, ClientValueIsEchoedEvenWhenUnchanged)
{
    juce::StringArray changed;
    ASSERT_TRUE(m_studio.SetValue("DataRoot.Gain.Value", 12.5, changed).wasOk());
    EXPECT_EQ(changed, juce::StringArray({"DataRoot.Gain.Value"}));

    juce::MemoryBlock body;
    ASSERT_TRUE(m_studio.EncodeLeaf("DataRoot.Gain.Value", body).wasOk());
    juce::var decoded;
    // Reads the body back through the codec, so the check is on the value a client would see and
    // not on particular bytes.
    ASSERT_TRUE(PropertyCodec::Decode("ZelProperty_Double", body.getData(), body.getSize(), decoded).wasOk());
    EXPECT_DOUBLE_EQ(static_cast<double>(decoded), 12.5);
}

TEST_F(StudioModelTest, MalformedBodyIsRefusedAndTheValueKept)
{
    // The body ends before its field is complete, so parsing fails, and it has to fail before the
    // leaf is touched.
    const juce::uint8 truncated[] = {0x0A, 0x05, 'a'};
    juce::StringArray changed;
    EXPECT_TRUE(
        m_studio.SetValueFromBody("DataRoot.Gain.StringDisplay", truncated, sizeof(truncated), changed)
            .failed());
    // A refused value must not be reported, or clients would be told of a change that did not
    // happen.
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(Value("DataRoot.Gain.StringDisplay").toString(), "1.25 dB");

    // An empty body is the message's default.
    ASSERT_TRUE(m_studio.SetValueFromBody("DataRoot.Gain.StringDisplay", nullptr, 0, changed).wasOk());
    EXPECT_EQ(Value("DataRoot.Gain.StringDisplay").toString(), "");
}

// Without a declared message type the model cannot decode the body, so it keeps the bytes and
// gives the same ones back when the leaf is encoded.
TEST_F(StudioModelTest, ValueOnAnUndeclaredPathIsKeptAsSent)
{
    const juce::uint8 bytes[] = {0x08, 0x07};
    juce::StringArray changed;
    ASSERT_TRUE(m_studio.SetValueFromBody("DataRoot.New.Leaf", bytes, sizeof(bytes), changed).wasOk());
    EXPECT_EQ(changed, juce::StringArray({"DataRoot.New.Leaf"}));
    // The first value also makes the path known to the id lookup, as if it had been declared.
    EXPECT_EQ(m_studio.FindPath(VantorTargetHash("DataRoot.New.Leaf")), "DataRoot.New.Leaf");

    juce::MemoryBlock body;
    ASSERT_TRUE(m_studio.EncodeLeaf("DataRoot.New.Leaf", body).wasOk());
    EXPECT_EQ(body, juce::MemoryBlock(bytes, sizeof(bytes)));
}

// Every row holds one fault and a word the error must contain, usually the offending name, so that
// the author of a data file can find the place.
TEST(StudioModelLoading, RejectsFaultyDataWithAReason)
{
    struct Case
    {
        const char* json;
        const char* reasonContains;
    };
    // The programme rows use a meter range of -62 to 3. A level of -18 with a swing of 50 leaves
    // it in either direction, at 32 or -68; a transient level of 9 lies above the maximum; a
    // transient time of 0 is refused as well. The surfaceLayers row with pages names a leaf that
    // its page lacks, so behaviours are checked against the loaded nodes too.
    const Case cases[] = {
        {"{ not json", "JSON"},
        {"[1, 2]", "object"},
        {R"({"nodes": [{"path": "DataRoot.X", "leaves": {"V": ["ZelProperty_Nothing", 1]}}]})",
         "ZelProperty_Nothing"},
        {R"({"nodes": [{"path": "DataRoot.X", "leaves": {"V": ["ZelProperty_UpdaterState", "Sideways"]}}]})",
         "Sideways"},
        {R"({"nodes": [{"path": "DataRoot.X", "leaves": {"V": 3}}]})", "DataRoot.X.V"},
        {R"({"nodes": [{"path": "DataRoot.X", "press": "sometimes", "leaves": {}}]})", "press"},
        {R"({"exclusive": [["DataRoot.NoSwitch"]]})", "DataRoot.NoSwitch"},
        {R"({"counters": [{"path": "DataRoot.N", "lists": ["DataRoot.Missing"]}]})", "DataRoot.Missing"},
        {R"({"meters": [{"group": 3, "slots": []}]})", "meter"},
        {R"({"meters": [{"group": 1, "slots": [1], "minimum": -62, "maximum": 3,
             "programme": {"level": -18, "swing": 50}}]})",
         "programme"},
        {R"({"meters": [{"group": 1, "slots": [1], "minimum": -62, "maximum": 3,
             "programme": {"level": -18, "swing": 6, "transientLevel": 9}}]})",
         "programme"},
        {R"({"meters": [{"group": 1, "slots": [1], "minimum": -62, "maximum": 3,
             "programme": {"level": -18, "swing": 6, "transientSeconds": 0}}]})",
         "programme"},
        {R"({"behaviours": [{"kind": "juggling"}]})", "juggling"},
        {R"({"behaviours": [{"kind": "surfaceLayers", "pages": ["DataRoot.P"], "dawRows": ["DataRoot.R"],
             "targetNames": ["None", "DAW", "Mixer"]}]})",
         "DataRoot.P.SelectedLayerOption"},
        {R"({"behaviours": [{"kind": "surfaceLayers", "validity": [{"validFor": "nowhere"}]}]})", "nowhere"},
        {R"({"behaviours": [{"kind": "valueLimits"}]})", "below"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.json);
        // A new model for each row, so nothing left by an earlier failed load can influence this
        // one.
        StudioModel studio;
        const auto result = studio.LoadFromJson(c.json);
        ASSERT_TRUE(result.failed());
        // Only the key word is compared, which leaves the rest of the message free to be reworded.
        EXPECT_TRUE(result.getErrorMessage().contains(c.reasonContains)) << result.getErrorMessage();
    }
}

// The two files include each other and the root includes both, so loading has to remember which
// names it has read, or it would never end.
TEST(StudioModelLoading, IncludedFilesAddTheirPropertiesAndRulesOnceEach)
{
    const std::map<juce::String, juce::String> files = {
        {"a.json",
         R"({"include": ["b.json"], "nodes": [{"path": "DataRoot.A", "leaves": {"V": ["ZelProperty_Int32", 1]}}],
                     "commands": {"DataRoot.A.Go": [{"set": {"DataRoot.A.V": 2}}]}})"},
        {"b.json",
         R"({"include": ["a.json"], "nodes": [{"path": "DataRoot.B", "leaves": {"V": ["ZelProperty_Int32", 3]}}],
                     "commands": {"DataRoot.A.Go": [{"set": {"DataRoot.B.V": 4}}]}})"},
    };
    // Stands in for reading from disk: it fills the text for a name or returns a failure. It
    // refers to the map by reference, so the map must outlive it.
    const auto resolver = [&files](const juce::String& name, juce::String& text)
    {
        const auto found = files.find(name);
        if (found == files.end())
            return juce::Result::fail("no " + name);
        text = found->second;
        return juce::Result::ok();
    };

    StudioModel studio;
    const auto result = studio.LoadFromJson(R"({"include": ["a.json", "b.json"]})", resolver);
    ASSERT_TRUE(result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ(studio.GetNumLeaves(), 2) << "each file once, though both include each other";

    // Both files define this same command, and their rule lists are joined, not replaced: A.V goes
    // from 1 to 2 and B.V from 3 to 4.
    studio.InvokeCommand("DataRoot.A.Go");
    EXPECT_EQ(static_cast<int>(studio.FindLeaf("DataRoot.A.V")->value), 2);
    EXPECT_EQ(static_cast<int>(studio.FindLeaf("DataRoot.B.V")->value), 4) << "rules of both files apply";

    // The failure of the resolver has to make the whole load fail, with the missing name in the
    // message.
    const auto missing = studio.LoadFromJson(R"({"include": ["c.json"]})", resolver);
    ASSERT_TRUE(missing.failed());
    EXPECT_TRUE(missing.getErrorMessage().contains("c.json"));
}

// Guards the built-in data against losing or retyping a leaf. A path that is missing or has
// another message type fails here with its name.
TEST(DefaultStudio, HoldsEveryDeviceAndThePathsOfTheShellAndHomePage)
{
    StudioModel studio;
    const auto result =
        studio.LoadFromJson(VantorOrvoCore::GetDefaultStudioData(), VantorOrvoCore::ReadDefaultStudioFile);
    ASSERT_TRUE(result.wasOk()) << result.getErrorMessage();

    struct Expected
    {
        const char* path;
        const char* messageType;
    };
    const Expected expected[] = {
        {"DataRoot.HomePage.NumTalonDevices", "ZelProperty_Int32"},
        {"DataRoot.HomePage.NumSpireDevices", "ZelProperty_Int32"},
        {"DataRoot.HomePage.IsBrisaConnected", "ZelProperty_Boolean"},
        {"DataRoot.HomePage.IsMistralConnected", "ZelProperty_Boolean"},
        {"DataRoot.HomePage.VersionUpdater.UpdaterState", "ZelProperty_UpdaterState"},
        {"DataRoot.HomePage.VersionUpdater.ProgressPercentage", "ZelProperty_Int32"},
        {"DataRoot.HomePage.VersionUpdater.CurrentVersion", "ZelProperty_String"},
        {"DataRoot.HomePage.IsTileFirmwareUpdateRequired", "ZelProperty_Boolean"},
        {"DataRoot.HomePage.NumDevices", "ZelProperty_Int32"},
        {"DataRoot.HomePage.NumUnorderedDevices", "ZelProperty_Int32"},
        {"DataRoot.HomePage.TileOrder", "ZelPropertyIntArray"},
        {"DataRoot.HomePage.InstallUSBAudioDriver.OutputValid", "ZelProperty_OutputValidity"},
        {"DataRoot.HomePage.FirmwareUpdater.IsUpdating", "ZelProperty_Boolean"},
        {"DataRoot.HomePage.FirmwareUpdater.UpdateProgress", "ZelProperty_Int32"},
        {"DataRoot.HomePage.FirmwareUpdater.UpdatingSerialNumber", "ZelProperty_String"},
        {"DataRoot.HomePage.CalibrationPopup.CalibrationActive.BoolLedState", "ZelProperty_Boolean"},
        {"DataRoot.HomePage.CalibrationPopup.SelectedMarkingIndex.IntValue", "ZelProperty_Int32"},
        {"DataRoot.HomePage.AddNewVirtualTalon.OutputValid", "ZelProperty_OutputValidity"},
        {"DataRoot.HomePage.RemoveVirtualTalon.InputValid", "ZelProperty_InputValidity"},
        {"DataRoot.HomePage.ExportReport.DumpInfoToLogFile", "ZelProperty_Int32"},
        {"DataRoot.HomePage.SystemLogInformation", "ZelProperty_String"},
        {"DataRoot.HomePage.PluginsOutOfDate", "ZelProperty_Boolean"},
        {"DataRoot.HomePage.CoreOutOfDate", "ZelProperty_Boolean"},
        {"DataRoot.PluginMixer.PluginTypesMismatchedError.StringDisplay", "ZelProperty_String"},
        {"DataRoot.HomePage.AboutPopup.DefaultLicenceZipSaveLocation", "ZelProperty_String"},
        {"DataRoot.PluginMixer.ShowPageOptions.BoolLedState", "ZelProperty_Boolean"},
        {"DataRoot.BrisaPage.ShowPageOptions.BoolLedState", "ZelProperty_Boolean"},
        {"DataRoot.MistralPage.ShowPageOptions.BoolLedState", "ZelProperty_Boolean"},
        {"DataRoot.TalonPage.ShowPageOptions.BoolLedState", "ZelProperty_Boolean"},
        {"DataRoot.SpirePage.ShowPageOptions.BoolLedState", "ZelProperty_Boolean"},
    };
    for (const auto& e : expected)
    {
        const auto* leaf = studio.FindLeaf(e.path);
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(leaf, nullptr) << e.path;
        EXPECT_EQ(leaf->messageType, e.messageType) << e.path;
    }

    // One 8-fader surface and the four other devices, each card with its own tile type.
    EXPECT_EQ(static_cast<int>(studio.FindLeaf("DataRoot.HomePage.NumTalonDevices")->value), 1);
    EXPECT_EQ(static_cast<int>(studio.FindLeaf("DataRoot.HomePage.NumDevices")->value), 5);
    // The position in this array is the index in UnorderedDevices, so reordering those cards in
    // the data means reordering these numbers.
    const int tileTypes[] = {23, 18, 22, 29};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<int>(
                      studio.FindLeaf("DataRoot.HomePage.UnorderedDevices[" + juce::String(i) + "].TileType")
                          ->value),
                  tileTypes[i]);
    EXPECT_EQ(static_cast<int>(studio.FindLeaf("DataRoot.HomePage.TalonDevices[0].TileType")->value), 17);

    // The virtual surface commands of the home page's options work on it.
    studio.InvokeCommand("DataRoot.HomePage.AddNewVirtualTalon.SendPressRelease");
    EXPECT_EQ(static_cast<int>(studio.FindLeaf("DataRoot.HomePage.NumTalonDevices")->value), 2);
    // The added card sits at index 1, and its name counts from one.
    EXPECT_EQ(studio.FindLeaf("DataRoot.HomePage.TalonDevices[1].DeviceName")->value.toString(),
              "Virtual Talon 2");
    studio.InvokeCommand("DataRoot.HomePage.RemoveVirtualTalon.SendPressRelease");
    // One addition and one removal cancel out, which brings the total back to 5.
    EXPECT_EQ(static_cast<int>(studio.FindLeaf("DataRoot.HomePage.NumDevices")->value), 5);
    EXPECT_FALSE(studio.GetMeterSources().empty());
}

// An id alone does not identify a path, so a lookup that trusts it would return the value of
// whichever leaf shares the id. The names must be compared as well.
TEST(StudioModelLookup, LeavesWhosePathsShareAnIdAreFoundEachWithItsOwnValueAndMissingPathsAreNot)
{
    // The path id is h * 101 + code point: "A" and U+00C6 end at 65 * 101 + 198, as "Ba" does.
    const auto shared = juce::String(juce::CharPointer_UTF8("DataRoot.A\xc3\x86"));
    // Checks the premise of the test: both endings come to 6763, as 65 * 101 + 198 and as 66 * 101
    // + 97. If the hash changes, this stops the test before it passes without a collision.
    ASSERT_EQ(VantorTargetHash(shared), VantorTargetHash("DataRoot.Ba"));
    StudioModel studio;
    ASSERT_TRUE(studio
                    .LoadFromJson(R"({"nodes": [{"path": "DataRoot", "leaves": {
                        "A\u00c6": ["ZelProperty_Int32", 1], "Ba": ["ZelProperty_Int32", 2], "C": ["ZelProperty_Int32", 3]}}]})")
                    .wasOk());
    for (const auto& [path, value] :
         std::map<juce::String, int>{{shared, 1}, {"DataRoot.Ba", 2}, {"DataRoot.C", 3}})
    {
        SCOPED_TRACE(path);
        const auto* leaf = studio.FindLeaf(path);
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(static_cast<int>(leaf->value), value);
    }
    EXPECT_EQ(studio.FindLeaf("DataRoot.D"), nullptr);
    // Its id is just one above the shared one, so a search that stops at the nearest id would
    // wrongly return a leaf.
    EXPECT_EQ(studio.FindLeaf("DataRoot.Bb"), nullptr);

    // The same lookups in a model where no ids collide, so the ordinary case is covered beside the
    // special one.
    StudioModel plain;
    ASSERT_TRUE(
        plain.LoadFromJson(R"({"nodes": [{"path": "DataRoot", "leaves": {"C": ["ZelProperty_Int32", 3]}}]})")
            .wasOk());
    EXPECT_EQ(plain.FindLeaf("DataRoot.D"), nullptr);
    EXPECT_NE(plain.FindLeaf("DataRoot.C"), nullptr);
}

// Every way of changing a leaf has to show in the next encoded body, even if the leaf has been
// encoded before.
TEST_F(StudioModelTest, ALeafSentOnceIsSentWithItsNewValueAfterAnyChange)
{
    const auto sent = [this](const juce::String& path)
    {
        juce::MemoryBlock body;
        // EXPECT and not ASSERT, because GoogleTest's fatal checks cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(m_studio.EncodeLeaf(path, body).wasOk());
        juce::var decoded;
        EXPECT_TRUE(PropertyCodec::Decode(m_studio.FindLeaf(path)->messageType, body.getData(),
                                          body.getSize(), decoded)
                        .wasOk());
        return decoded;
    };
    // Both leaves are encoded once before any change; bytes kept from this first time would show
    // up below as the old values.
    EXPECT_EQ(sent("DataRoot.Gain.Value"), juce::var(12.5));
    EXPECT_EQ(sent("DataRoot.Mode.B.BoolLedState"), juce::var(false));

    juce::StringArray changed;
    // By a client's value, by an exclusive group's rule, and by a command's rule.
    ASSERT_TRUE(m_studio.SetValue("DataRoot.Gain.Value", 3.0, changed).wasOk());
    ASSERT_TRUE(m_studio.SetValue("DataRoot.Mode.B.BoolLedState", true, changed).wasOk());
    EXPECT_EQ(sent("DataRoot.Gain.Value"), juce::var(3.0));
    EXPECT_EQ(sent("DataRoot.Mode.B.BoolLedState"), juce::var(true));
    // No value was set on A directly: it started as true and was turned off by the group when B
    // went on.
    EXPECT_EQ(sent("DataRoot.Mode.A.BoolLedState"), juce::var(false));

    EXPECT_EQ(static_cast<int>(sent("DataRoot.Updater.Progress")), 0);
    m_studio.InvokeCommand("DataRoot.Go.SendPressRelease");
    EXPECT_EQ(static_cast<int>(sent("DataRoot.Updater.Progress")), 42);
}
