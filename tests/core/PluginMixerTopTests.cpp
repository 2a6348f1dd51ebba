// The stand-in core's leaves and meters for the top part of the plug-in mixer's
// strips: names, track numbers, meter configurations, routing values clamped to
// their ranges, the generic strip's switches, the collapsed plug-in lists and
// the strip meters of every kind with meters.
#include "DefaultStudioTest.h"

#include <set>

namespace
{
const juce::String kMixer = "DataRoot.PluginMixer";

juce::String Slot(int number)
{
    return kMixer + ".ChannelStripSlot." + juce::String(number);
}

int KindOf(int slot)
{
    const int kinds[] = {89, 104, 113, 120, 142, 151, 148, 105};
    return kinds[(slot - 1) % 8];
}

class PluginMixerTopTest : public DefaultStudioTest
{
protected:
    juce::var Sent(const juce::String& path, const juce::var& value)
    {
        juce::StringArray changed;
        EXPECT_TRUE(studio.SetValue(path, value, changed).wasOk()) << path;
        return Value(path);
    }
};
} // namespace

TEST_F(PluginMixerTopTest, EverySlotServesItsTopPartsLeaves)
{
    EXPECT_FALSE((bool)Value(kMixer + ".ShowChannelStripOutputMeters.BoolLedState"));
    EXPECT_TRUE((bool)Value(kMixer + ".PluginMixerShowPluginLists.BoolLedState"));
    EXPECT_FALSE((bool)Value(kMixer + ".PluginsAreCollapsed.BoolLedState"));

    for (int n = 1; n <= 24; ++n)
    {
        SCOPED_TRACE(n);
        const int kind = KindOf(n);
        const auto slot = Slot(n);
        EXPECT_EQ((int)Value(slot + ".HostTrackIndex.IntValue"), n);
        EXPECT_TRUE(Value(slot + ".PluginName.StringDisplay").toString().isNotEmpty());
        EXPECT_EQ((int)Value(slot + ".PluginName.OutputValid"), 2);
        const int channels = n == 1 ? 1 : 2;
        EXPECT_EQ((int)Value(slot + ".InputMeterConfiguration.NumEnabledValues"), channels);
        EXPECT_EQ((int)Value(slot + ".OutputMeterConfiguration.NumEnabledValues"), channels);
        // Every strip's routing views listen to both orders; only the kind's own is shown.
        EXPECT_EQ((int)Value(slot + ".Routing.EnumValue"), 0);
        EXPECT_EQ((int)Value(slot + ".DuvavevuRouting.EnumValue"), 0);
        EXPECT_EQ((int)Value(slot + ".EqSectionIn.OutputValid"), kind == 151 ? 2 : 1);
        for (int s = 1; s <= 6; ++s)
            EXPECT_EQ((int)Value(slot + ".MultiPurposeSwitch" + juce::String(s) + ".OutputValid"),
                      kind == 120 ? 2 : 1);

        const auto list = slot + ".CollapsedTrackPluginsList.";
        EXPECT_EQ((int)Value(list + "OutputValid"), 2);
        EXPECT_EQ((int)Value(list + "SelectedIndexValue"), -1);
        EXPECT_EQ((int)Value(list + "TrackPrimaryIndex.IntValue"), 0);
        const auto strings = Value(list + "DisplayStringsList");
        const int visible = Value(list + "VisibleIndexValue");
        ASSERT_TRUE(juce::isPositiveAndBelow(visible, strings.size()));
        EXPECT_EQ(strings[visible].toString(), Value(slot + ".PluginName.StringDisplay").toString());
    }
    EXPECT_EQ(Value(Slot(3) + ".CollapsedTrackPluginsList.DisplayStringsList").size(), 3);
    EXPECT_EQ((int)Value(Slot(2) + ".Routing.EnumValue"), 0);
    EXPECT_EQ((int)Value(Slot(6) + ".DuvavevuRouting.EnumValue"), 0);
    EXPECT_TRUE((bool)Value(Slot(6) + ".GateIn.BoolLedState"));
    EXPECT_EQ(Value(Slot(4) + ".MultiPurposeSwitch1.FunctionLegends")[0].toString(), "Drive");
    EXPECT_EQ(Value(Slot(4) + ".MultiPurposeSwitch6.FunctionLegends")[0].toString(), "Width+");
    EXPECT_EQ((int)Value(Slot(4) + ".MultiPurposeSwitch5.NumberOfSelectableItems"), 4);
}

TEST_F(PluginMixerTopTest, RoutingValuesAndListIndexesAreClampedToTheirRanges)
{
    struct Case
    {
        juce::String path;
        int sent, stored;
    };
    const Case cases[] = {
        {Slot(2) + ".Routing.EnumValue", 13, 13},
        {Slot(2) + ".Routing.EnumValue", 25, 19},
        {Slot(2) + ".Routing.EnumValue", -4, 0},
        {Slot(6) + ".DuvavevuRouting.EnumValue", 3, 3},
        {Slot(6) + ".DuvavevuRouting.EnumValue", 9, 5},
        {Slot(3) + ".CollapsedTrackPluginsList.SelectedIndexValue", 2, 2},
        {Slot(3) + ".CollapsedTrackPluginsList.SelectedIndexValue", 7, 2},
        {Slot(3) + ".CollapsedTrackPluginsList.TrackPrimaryIndex.IntValue", -1, -1},
        {Slot(1) + ".CollapsedTrackPluginsList.TrackPrimaryIndex.IntValue", 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ((int)Sent(c.path, c.sent), c.stored) << c.path << " " << c.sent;
}

TEST_F(PluginMixerTopTest, StripMetersMoveForEveryKindWithMeters)
{
    std::set<std::pair<int, int>> keys;
    for (const auto& source : studio.GetMeterSources())
    {
        if (source.meterDataType != 0 && source.meterDataType != 2)
            continue;
        if (source.minimum != -62.0f)
            continue;
        keys.insert({source.meterGroup, source.meterDataType});
        EXPECT_EQ(source.valuesPerSlot, 2);
        EXPECT_EQ(source.maximum, 3.0f);
        EXPECT_EQ(source.slots, (juce::Array<int>{1, 2, 3}));
    }
    std::set<std::pair<int, int>> expected;
    for (int group : {1, 4, 6, 7, 10, 11})
        for (int type : {0, 2})
            expected.insert({group, type});
    EXPECT_EQ(keys, expected);
}
