// The live meters' base: the plug-in kind moves it between the meter plug-in's group (5) and
// the professional one's (9), its values come only from the key it stands under, and it keeps
// its own copy of the path it was built on.
#include "MeterDataDistributor.h"
#include "MeterPluginTestHelpers.h"
#include "MeterPluginsOrvoDataListener.h"
#include "VantorTargetHash.h"

#include <gtest/gtest.h>

#include <optional>

using namespace MeterPluginTest;
using namespace Vantor::ZelProperties;

namespace
{
// Keeps a separate count for each callback, so a test can tell a new value, a change of meter
// group and an unrelated payload apart, and can also check that one event did not trigger another
// callback.
class CountingListener : public MeterPluginsOrvoDataListener
{
public:
    using MeterPluginsOrvoDataListener::MeterPluginsOrvoDataListener;
    void OnDataChange() override { ++m_data; }
    void OnMeterSourceChanged() override { ++m_sourceChanges; }
    void ProcessTargetedPayload(const TargetedPayload&) override { ++m_other; }

    int m_data = 0, m_sourceChanges = 0, m_other = 0;
};

// Sends a batch with one slot and one value, addressed by group, data type and slot. The listener
// must stand under exactly that combination to be called. The level itself does not matter, as the
// tests count calls only.
void Deliver(GuiMeterGroup group, int type, int slot)
{
    MeterValuesBatchData batch;
    batch.set_metergroup(group);
    batch.set_meterdatatype(type);
    batch.add_slotnumbers(slot);
    batch.add_currentmetervalues(-8.0f);
    batch.set_maxvaluecount(1);
    batch.set_chunksize(1);
    MeterPluginTest::DeliverDatagram(batch);
}
} // namespace

TEST(MeterPluginsOrvoDataListener, ThePluginKindChoosesTheMeterGroup)
{
    RecordingCommsManager comms;
    {
        CountingListener listener(comms, VantorOrvoVmPath(kPath), MeterPluginDataType_VuPpm, 3);
        EXPECT_EQ(listener.GetMeterGroup(), GMG_VantorMeterPlugin);
        const auto kind = Leaf("PluginType.EnumValue");

        struct Step
        {
            const char* what;
            std::string body;
            GuiMeterGroup group;
            int sourceChanges;
        };
        const auto kindBody = [](int value)
        {
            // Serialised by hand rather than through InjectEnum, because the step table also needs
            // bodies that no message would produce, such as two 0xff bytes.
            ZelProperty_AssignerRegularity message;
            message.set_m_value((AssignerRegularity)value);
            return message.SerializeAsString();
        };
        // The steps build on each other and the count runs from the start. 139 moves the group and
        // makes it 1, a repeated 139 leaves it at 1, and 105 brings it to 2. The empty body parses
        // as the default value 0, which moves the group back from 139 and makes it 4; 89 then
        // stays in the same group.
        for (const auto& s : {Step{"105 stays", kindBody(105), GMG_VantorMeterPlugin, 0},
                              Step{"139 moves", kindBody(139), GMG_VantorDededIdaPlugin, 1},
                              Step{"139 again", kindBody(139), GMG_VantorDededIdaPlugin, 1},
                              Step{"unparsable", std::string("\xff\xff", 2), GMG_VantorDededIdaPlugin, 1},
                              Step{"105 back", kindBody(105), GMG_VantorMeterPlugin, 2},
                              Step{"139", kindBody(139), GMG_VantorDededIdaPlugin, 3},
                              Step{"empty body is kind 0", {}, GMG_VantorMeterPlugin, 4},
                              Step{"89", kindBody(89), GMG_VantorMeterPlugin, 4}})
        {
            comms.InjectBody(kind, s.body);
            EXPECT_EQ(listener.GetMeterGroup(), s.group) << s.what;
            EXPECT_EQ(listener.m_sourceChanges, s.sourceChanges) << s.what;
            EXPECT_EQ(listener.GetMeterDataType(), MeterPluginDataType_VuPpm) << s.what;
            EXPECT_EQ(listener.GetSlot(), 3) << s.what;
        }
        EXPECT_EQ(listener.m_other, 0) << "the kind never reaches the subclass";

        // The last step left the listener in the first group, so this moves it once more before
        // any values are delivered.
        comms.InjectBody(kind, kindBody(139));
        Deliver(GMG_VantorMeterPlugin, MeterPluginDataType_VuPpm, 3);
        EXPECT_EQ(listener.m_data, 0) << "the old key is left";
        // Each of these two misses in one part of the key, the slot and then the data type, while
        // the group is right. The exact key follows and counts once.
        Deliver(GMG_VantorDededIdaPlugin, MeterPluginDataType_VuPpm, 4);
        Deliver(GMG_VantorDededIdaPlugin, MeterPluginDataType_TextVuPpm, 3);
        EXPECT_EQ(listener.m_data, 0);
        Deliver(GMG_VantorDededIdaPlugin, MeterPluginDataType_VuPpm, 3);
        EXPECT_EQ(listener.m_data, 1);

        // A leaf that the base does not handle itself must still get through to the subclass.
        const auto other = comms.RegisterForNotifications(&listener, Leaf("AnalogueMetersMode.EnumValue"));
        juce::ignoreUnused(other);
        comms.InjectInt(Leaf("AnalogueMetersMode.EnumValue"), 1);
        EXPECT_EQ(listener.m_other, 1);
    }
}

TEST(MeterPluginsOrvoDataListener, KeepsItsOwnPathWhenTheCallersPathIsGone)
{
    RecordingCommsManager comms;
    // The caller's path lives in storage that is reused for another path before any value
    // arrives: a listener still reading the caller's object would now stand under that one.
    std::optional<VantorOrvoVmPath> callers(std::in_place, kPath);
    CountingListener listener(comms, *callers, MeterPluginDataType_Correlation, 3);
    callers.reset();
    callers.emplace("DataRoot.Elsewhere.SelectedMeterPluginSlot.7");

    EXPECT_EQ(listener.GetPath().GetPath(), kPath);
    // A leaf a subclass adds later goes below the path it was built on.
    comms.RegisterForNotifications(&listener, listener.GetPath().Extend("Bypass.BoolLedState"));
    // The registration must be found under the original path and not under the one now stored in
    // the caller's object.
    EXPECT_EQ(comms.CountRegistrations(&listener, Leaf("Bypass.BoolLedState")), 1);
    EXPECT_EQ(comms.CountRegistrations(&listener, callers->Extend("Bypass.BoolLedState")), 0);

    ZelProperty_AssignerRegularity kind;
    kind.set_m_value((AssignerRegularity)139);
    // The foreign kind goes first, while the group is still the initial one. After the listener's
    // own 139 a wrong reaction to it could no longer be seen.
    comms.Inject(callers->Extend("PluginType.EnumValue"), kind);
    EXPECT_EQ(listener.GetMeterGroup(), GMG_VantorMeterPlugin) << "the other path's kind is not its own";
    comms.Inject(Leaf("PluginType.EnumValue"), kind);
    EXPECT_EQ(listener.GetMeterGroup(), GMG_VantorDededIdaPlugin);

    // Delivered under the group that the listener's own 139 just selected, so the move has to have
    // taken its value subscription along.
    Deliver(GMG_VantorDededIdaPlugin, MeterPluginDataType_Correlation, 3);
    EXPECT_EQ(listener.m_data, 1);
    comms.InjectBool(Leaf("Bypass.BoolLedState"), true);
    EXPECT_EQ(listener.m_other, 1);
}
