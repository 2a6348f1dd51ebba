// The selected meter plug-in of the stand-in core: its channel format driving its meter
// configurations, the cycle through its formats, and the simulated meters it sends.
#include "DefaultStudioData.h"
#include "MeterPluginBehaviour.h"
#include "MeterPluginSimulator.h"
#include "PropertyTypes.pb.h"
#include "StudioModel.h"

#include <gtest/gtest.h>

using namespace VantorOrvoCore;

namespace
{
const juce::String kNode = "DataRoot.PluginMixer.SelectedMeterPluginSlot.1";

class MeterPluginStudio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_studio.LoadFromJson(GetDefaultStudioData(), ReadDefaultStudioFile).wasOk());
        for (const auto& behaviour : m_studio.GetBehaviours())
            if (auto* found = dynamic_cast<MeterPluginBehaviour*>(behaviour.get()))
                m_behaviour = found;
        ASSERT_NE(m_behaviour, nullptr);
    }

    int Int(const juce::String& leaf) const
    {
        return static_cast<int>(m_studio.FindLeaf(kNode + "." + leaf)->value);
    }

    void Set(const juce::String& leaf, int value)
    {
        juce::StringArray changed;
        ASSERT_TRUE(m_studio.SetValue(kNode + "." + leaf, value, changed).wasOk());
    }

    StudioModel m_studio;
    MeterPluginBehaviour* m_behaviour = nullptr;
};
} // namespace

TEST_F(MeterPluginStudio, TheChannelFormatOfTheMultiFormatPluginDrivesItsConfigurations)
{
    Set("PluginType.EnumValue", 105);
    Set("ChannelFormat.EnumValue", 2);
    EXPECT_EQ(Int("ChannelFormat.OutputValid"), 1) << "the stereo plug-in has no channel format";
    EXPECT_EQ(Int("BarPeakConfiguration.NumEnabledValues"), 2);

    Set("PluginType.EnumValue", 139);
    EXPECT_EQ(Int("ChannelFormat.OutputValid"), 2);

    struct Case
    {
        int format, meterFormat, channels;
    };
    for (const auto c : {Case{10, 10, 6}, Case{0, 10, 6}, Case{23, 23, 12}, Case{7, 7, 5}, Case{1, 1, 1}})
    {
        Set("ChannelFormat.EnumValue", c.format);
        EXPECT_EQ(Int("BarPeakConfiguration.MeterChannelFormat"), c.meterFormat) << c.format;
        for (const auto* configuration :
             {"TextPeakConfiguration", "TextRmsConfiguration", "BarPeakConfiguration", "BarRmsConfiguration",
              "TextVuPpmConfiguration"})
            EXPECT_EQ(Int(juce::String(configuration) + ".NumEnabledValues"), c.channels) << configuration;
    }

    // The stereo plug-in on a mono track meters one channel, else two.
    Set("PluginType.EnumValue", 105);
    EXPECT_EQ(Int("ChannelFormat.OutputValid"), 1);
    EXPECT_EQ(Int("TextRmsConfiguration.NumEnabledValues"), 1);
    Set("ChannelFormat.EnumValue", 2);
    EXPECT_EQ(Int("TextRmsConfiguration.NumEnabledValues"), 2);
}

TEST_F(MeterPluginStudio, CyclingRunsStereoThenFivePointOneThenSevenPointOnePointFour)
{
    Set("PluginType.EnumValue", 105);
    m_behaviour->StartCycling(m_studio);
    juce::StringArray changed;
    m_studio.Tick(15000, changed);
    EXPECT_EQ(Int("PluginType.EnumValue"), 139);
    EXPECT_EQ(Int("BarPeakConfiguration.MeterChannelFormat"), 10);
    EXPECT_TRUE(changed.contains(kNode + ".ChannelFormat.OutputValid"));
    m_studio.Tick(30000, changed);
    EXPECT_EQ(Int("BarPeakConfiguration.MeterChannelFormat"), 23);
    EXPECT_EQ(Int("BarPeakConfiguration.NumEnabledValues"), 12);
    m_studio.Tick(45000, changed);
    EXPECT_EQ(Int("PluginType.EnumValue"), 105);
    EXPECT_EQ(Int("ChannelFormat.OutputValid"), 1);
}

TEST(MeterPluginSimulator, SendsEveryMeterAndALissajousFrameInChunks)
{
    MeterPluginSimulator::State state;
    state.meterGroup = 9;
    state.channelCount = 6;
    MeterPluginSimulator simulator([&] { return state; }, false);

    MeterPluginSimulator::Batches batches;
    simulator.Advance(0.04, batches);
    ASSERT_EQ(batches.size(), 8u) << "no Lissajous frame before its time";
    for (const auto& batch : batches)
    {
        EXPECT_EQ(batch->metergroup(), 9);
        EXPECT_EQ(batch->slotnumbers(0), 3);
    }
    EXPECT_EQ(batches[0]->meterdatatype(), Vantor::ZelProperties::MeterPluginDataType_BarPeak);
    EXPECT_EQ(batches[0]->currentmetervalues_size(), 6);
    for (const auto v : batches[0]->currentmetervalues())
        EXPECT_TRUE(v >= -30.0f && v <= 3.0f);

    batches.clear();
    simulator.Advance(0.05, batches);
    std::vector<int> offsets, sizes;
    for (const auto& batch : batches)
        if (batch->meterdatatype() == Vantor::ZelProperties::MeterPluginDataType_Lissajous)
        {
            offsets.push_back(batch->chunkoffset());
            sizes.push_back(batch->currentmetervalues_size());
            EXPECT_EQ(batch->maxvaluecount(), 17113);
            EXPECT_EQ(batch->chunksize(), batch->currentmetervalues_size());
        }
    EXPECT_EQ(offsets, (std::vector<int>{0, 4096, 8192, 12288, 16384}));
    EXPECT_EQ(sizes, (std::vector<int>{4096, 4096, 4096, 4096, 729}));

    const auto& frame = simulator.GetLissajousFrame();
    EXPECT_TRUE(std::any_of(frame.begin(), frame.end(), [](float v) { return v > 0.1f; }))
        << "the figure shows";
    EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](float v) { return v >= 0.0f && v <= 1.0f; }));
}

TEST(MeterPluginSimulator, StillMetersRepeatTheSameValues)
{
    MeterPluginSimulator simulator([] { return MeterPluginSimulator::State{}; }, true);
    MeterPluginSimulator::Batches first, second;
    simulator.Advance(0.04, first);
    simulator.Advance(0.04, second);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i]->SerializeAsString(), second[i]->SerializeAsString()) << i;
}
