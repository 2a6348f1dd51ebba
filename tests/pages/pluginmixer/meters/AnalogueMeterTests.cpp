// The analogue needle module: its title from the dual format, its faces and scale from mode,
// bypass and peak hold, and its overload lamp.
#include "MeterPluginOrvoAnalogueMeter.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "MeterPluginTestHelpers.h"

#include <gtest/gtest.h>

using namespace MeterPluginTest;
using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
// Builds the seven blank images the meter's constructor takes, as its tests look at visibility,
// colours, angles and frame numbers but never at pixels. The order counts because the images have
// no names: indices 0 to 5 share one size, and index 6 is the narrow, tall one.
std::array<juce::Image, 7> Images()
{
    std::array<juce::Image, 7> images;
    for (size_t i = 0; i < 6; ++i)
        images[i] = juce::Image(juce::Image::ARGB, 392, 228, true);
    images[6] = juce::Image(juce::Image::ARGB, 38, 352, true);
    return images;
}

class AnalogueMeter : public ::testing::Test
{
protected:
    // Each meter is tied to this fixture's `m_context`, so the test must let go of it before the
    // fixture ends; a local `unique_ptr` does so.
    std::unique_ptr<MeterPluginOrvoAnalogueMeter> Make(bool dual, int valueIndex,
                                                       const juce::String& leaf = {})
    {
        auto meter = std::make_unique<MeterPluginOrvoAnalogueMeter>(m_context, kPath, Images(), leaf, 3, dual,
                                                                    valueIndex);
        meter->setBounds(0, 0, 196, 222);
        return meter;
    }

    // Takes effect before it returns: the tests read the result on the next line without pumping
    // messages.
    void DualFormat(int format)
    {
        InjectEnum<ZelProperty_MeterPluginAnalogueMetersDualFormat>(
            m_comms, Leaf("AnalogueMetersDualFormat.EnumValue"), format);
    }

    RecordingCommsManager m_comms;
    VantorOrvo::PageContext m_context = TestPageContext::Make(m_comms);
};
} // namespace

TEST_F(AnalogueMeter, TheTitleFollowsDualFormatAndValueIndex)
{
    struct Case
    {
        bool dual;
        int index, format;
        const char* title;
    };
    // Format 0 gives L and R, 1 gives M and S, and 2 gives MONO. The last two rows show that
    // `dual` wins over the format: index 1 with format 1 would be S, yet a meter that isn't dual
    // stays MONO.
    for (const auto c :
         {Case{true, 0, 0, "L"}, Case{true, 1, 0, "R"}, Case{true, 0, 1, "M"}, Case{true, 1, 1, "S"},
          Case{true, 0, 2, "MONO"}, Case{false, 0, 0, "MONO"}, Case{false, 1, 1, "MONO"}})
    {
        auto meter = Make(c.dual, c.index);
        DualFormat(c.format);
        EXPECT_EQ(meter->GetTitle(), c.title) << c.dual << " " << c.index << " " << c.format;
    }
}

TEST_F(AnalogueMeter, ModeBypassAndPeakHoldChooseFacesScaleAndNeedles)
{
    using M = MeterPluginOrvoAnalogueMeter;
    auto meter = Make(true, 0, "AnalogueCustomMeterLeft");
    ASSERT_NE(meter->GetDropDown(), nullptr);
    // Nothing has been injected yet, so these are the starting states: VU, not bypassed.
    EXPECT_TRUE(meter->IsFaceVisible(M::VuFace));
    EXPECT_TRUE(meter->IsFaceVisible(M::VuActive));
    EXPECT_FALSE(meter->IsFaceVisible(M::PpmFace));
    EXPECT_FALSE(meter->GetPeakNeedle().isVisible()) << "peak hold off";
    EXPECT_EQ(meter->GetNeedle().GetNeedleColour(), Constants::VuNeedleColour);
    EXPECT_NEAR(meter->GetNeedle().AngleForValue(0.0f), 0.385f, 1e-4f);
    EXPECT_EQ(meter->GetCurrentReadout().m_outOfRangeText, "-inf");

    m_comms.InjectBool(Leaf("Bypass.BoolLedState"), true);
    EXPECT_TRUE(meter->IsFaceVisible(M::VuBypassed));
    EXPECT_FALSE(meter->IsFaceVisible(M::VuActive));

    // Bypass isn't injected again. It carries over the change of mode, so the PPM face comes up
    // with its bypassed layer, and the same needle now reads another scale.
    InjectEnum<ZelProperty_MeterPluginAnalogueMetersMode>(m_comms, Leaf("AnalogueMetersMode.EnumValue"), 1);
    EXPECT_TRUE(meter->IsFaceVisible(M::PpmFace));
    EXPECT_TRUE(meter->IsFaceVisible(M::PpmBypassed));
    EXPECT_FALSE(meter->IsFaceVisible(M::VuFace));
    EXPECT_EQ(meter->GetPeakNeedle().GetNeedleColour(), Constants::PpmPeakNeedleColour);
    EXPECT_NEAR(meter->GetNeedle().AngleForValue(7.5f), 0.77f, 1e-4f);
    EXPECT_EQ(meter->GetMaxReadout().m_outOfRangeText, "0.0");
    EXPECT_EQ(meter->GetMaxReadout().m_upperLimit, 30.0f);

    InjectEnum<ZelProperty_MeterPluginAnalogueMetersPeakHold>(m_comms,
                                                              Leaf("AnalogueMetersPeakHold.EnumValue"), 2);
    EXPECT_TRUE(meter->GetPeakNeedle().isVisible());
}

TEST_F(AnalogueMeter, TheLampRepaintsOnlyWhenTheOverloadChanges)
{
    auto meter = Make(true, 1);
    // With value index 1 the meter reads the second entry of each list, here an overload, which
    // moves the lamp to frame 10.
    meter->NewValues(Values({-3.0f, 1.0f}, {}, {false, true}, {false, true}));
    EXPECT_EQ(meter->GetLamp().m_currentFrame, 10);
    EXPECT_EQ(meter->GetLampRepaintCount(), 1);
    // The level rises from 1.0 to 1.5 but the flag stays true, so the count stays at 1.
    meter->NewValues(Values({-3.0f, 1.5f}, {}, {false, true}, {false, true}));
    EXPECT_EQ(meter->GetLampRepaintCount(), 1);
    // The third list alone turns the lamp off; the fourth still holds true at this index.
    meter->NewValues(Values({-3.0f, -1.0f}, {}, {false, false}, {false, true}));
    EXPECT_EQ(meter->GetLamp().m_currentFrame, 1);
    meter->NewValues(Values({-3.0f}));
    EXPECT_EQ(meter->GetLampRepaintCount(), 2) << "a value index beyond the flags is no overload";
}
