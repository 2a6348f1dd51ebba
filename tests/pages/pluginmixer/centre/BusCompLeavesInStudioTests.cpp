// Every path the centre column and its bus compressors subscribe is one the stand-in
// core's studio declares, and the core pages, selects and bypasses its compressors as
// the column expects.

#include "CentreSectionPanel.h"
#include "DefaultStudioData.h"
#include "PluginMixerBusComps.h"
#include "RecordingCommsManager.h"
#include "StripTestHelpers.h"
#include "StudioModel.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kPage{"DataRoot.PluginMixer"};

// Slots are numbered from 1 within the current page, so the same slot names another compressor
// once the page changes.
juce::String Thumb(int slot)
{
    return kPage + ".BusCompThumbnailSlot." + juce::String(slot);
}

// Loads the default studio afresh for each test, so selections, bypasses and pages set in one test
// do not reach the next.
struct BusCompStudio : ::testing::Test
{
    void SetUp() override
    {
        const auto loaded = studio.LoadFromJson(VantorOrvoCore::GetDefaultStudioData(),
                                                &VantorOrvoCore::ReadDefaultStudioFile);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a studio
        // that did not load.
        ASSERT_TRUE(loaded.wasOk()) << loaded.getErrorMessage();
    }

    // A missing leaf fails the test here and yields an empty var. That var converts to 0, false or
    // an empty string, so a caller expecting one of those still passes its own check, but the
    // failure is already recorded.
    juce::var Value(const juce::String& path) const
    {
        const auto* leaf = studio.FindLeaf(path);
        EXPECT_NE(leaf, nullptr) << path;
        return leaf != nullptr ? leaf->value : juce::var();
    }

    // Checks only that the command is known; callers read the leaves afterwards to see its effect.
    void Invoke(const juce::String& command)
    {
        const auto outcome = studio.InvokeCommand(command);
        EXPECT_TRUE(outcome.recognised) << command;
    }

    VantorOrvoCore::StudioModel studio;
};

TEST_F(BusCompStudio, EveryPathTheColumnSubscribesIsDeclared)
{
    StripTest::LoadStripFonts();
    RecordingCommsManager comms;
    {
        CentreSectionPanel centre(VantorOrvoVmPath(kPage), TestPageContext::Make(comms));
        // The column is told of eight slots before the registration walk. The studio and the comms
        // manager are not connected: only the paths are compared.
        comms.InjectInt(kPage + ".NumBusCompThumbnailSlots", 8);
        centre.RegisterChildren();
        for (const auto& path : comms.Subscribed())
            EXPECT_NE(studio.FindLeaf(path), nullptr) << path;
        centre.DeregisterChildren();
    }
}

TEST_F(BusCompStudio, PagesSelectAndBypassTheCompressors)
{
    // Twelve compressors make two pages, eight on the first and four on the second.
    EXPECT_EQ((int)Value(kPage + ".NumBusCompThumbnailSlots"), 8);
    EXPECT_EQ((int)Value(kPage + ".BusCompPage.MaxVal"), 2);
    EXPECT_EQ(Value(Thumb(1) + ".HostTrackName.StringDisplay").toString(), "Drum Bus");
    EXPECT_TRUE((bool)Value(Thumb(1) + ".IsSelected.BoolLedState"));
    EXPECT_EQ((int)Value(Thumb(2) + ".PluginType.EnumValue"), 121);

    // Selecting is exclusive and brings the compressor into the full slot.
    Invoke(Thumb(2) + ".IsSelected.SendPressRelease");
    EXPECT_FALSE((bool)Value(Thumb(1) + ".IsSelected.BoolLedState"));
    EXPECT_TRUE((bool)Value(Thumb(2) + ".IsSelected.BoolLedState"));
    EXPECT_EQ(Value(kPage + ".BusCompSlot.1.HostTrackName.StringDisplay").toString(), "Vox Bus");
    EXPECT_EQ((int)Value(kPage + ".BusCompSlot.1.PluginType.EnumValue"), 121);

    // Bypass switches the thumbnail and the full slot alike and hides the meter.
    Invoke(kPage + ".BusCompSlot.1.CompBypass.SendPressRelease");
    EXPECT_TRUE((bool)Value(Thumb(2) + ".CompBypass.BoolLedState"));
    EXPECT_TRUE((bool)Value(kPage + ".BusCompSlot.1.CompBypass.BoolLedState"));
    EXPECT_EQ((int)Value(Thumb(2) + ".GainReductionMeterConfiguration.OutputValid"), 1);
    // This time the thumbnail's command is used and the full slot is read, so the link is checked
    // in both directions.
    Invoke(Thumb(2) + ".CompBypass.SendPressRelease");
    EXPECT_FALSE((bool)Value(kPage + ".BusCompSlot.1.CompBypass.BoolLedState"));

    // Page 2 holds the last four; a page past the last is held at it.
    juce::StringArray changed;
    juce::var page = 5;
    ASSERT_TRUE(studio.CheckClientValue(kPage + ".BusCompPage.IntValue", page));
    ASSERT_TRUE(studio.SetValue(kPage + ".BusCompPage.IntValue", page, changed).wasOk());
    // The leaf must read back 2, although 5 was asked for.
    EXPECT_EQ((int)Value(kPage + ".BusCompPage.IntValue"), 2);
    EXPECT_EQ((int)Value(kPage + ".NumBusCompThumbnailSlots"), 4);
    EXPECT_EQ(Value(Thumb(1) + ".HostTrackName.StringDisplay").toString(), "Brass Bus");
    // Page 2 fills slots 1 to 4. Slot 5 had a compressor on page 1 and must now read 0, no
    // plug-in.
    EXPECT_EQ((int)Value(Thumb(5) + ".PluginType.EnumValue"), 0);
}

TEST_F(BusCompStudio, NativeKnobsStepAndGenericKnobsRunFree)
{
    // The path ends in a dot so that callers can append the leaf name.
    const auto knob = [&](const char* name) { return kPage + ".BusCompSlot.1." + name + ".Value."; };
    // One copy goes through the check and then into SetValue, so whatever the check leaves in it
    // is what gets set. A failed ASSERT leaves only this lambda, and the test carries on.
    const auto send = [&](const juce::String& path, const juce::var& value)
    {
        juce::var accepted = value;
        juce::StringArray changed;
        ASSERT_TRUE(studio.CheckClientValue(path, accepted)) << path;
        ASSERT_TRUE(studio.SetValue(path, accepted, changed).wasOk()) << path;
    };
    const auto text = [&](const char* name) { return Value(knob(name) + "DisplayString").toString(); };

    // "Drum Bus" is the native kind: its ratio, attack and release take seven steps each.
    ASSERT_EQ((int)Value(kPage + ".BusCompSlot.1.PluginType.EnumValue"), 90);
    // Seven steps over 0 to 10 lie 10/6 apart: 0, 1.67, 3.33, 5 and so on. Position 4.0 is 0.67
    // from the third step and 1.0 from the fourth, so it snaps to 10/3, which reads "3.0".
    send(knob("Ratio") + "ControlPosition", 4.0);
    EXPECT_EQ(text("Ratio"), "3.0");
    EXPECT_NEAR((double)Value(knob("Ratio") + "ControlPosition"), 10.0 / 3.0, 1.0e-9);
    send(knob("Release") + "ControlPosition", 10.0);
    EXPECT_EQ(text("Release"), "Auto");
    // Typed text snaps to a step as well, and "auto" is accepted whatever its case.
    send(knob("Release") + "DisplayString", "0.25");
    EXPECT_EQ(text("Release"), "0.2");
    send(knob("Release") + "DisplayString", "auto");
    EXPECT_EQ(text("Release"), "Auto");
    send(knob("Attack") + "DisplayString", "12");
    EXPECT_EQ(text("Attack"), "10.0");

    // "Vox Bus" is the generic kind: the same knobs run free, with no "Auto".
    Invoke(Thumb(2) + ".IsSelected.SendPressRelease");
    send(knob("Ratio") + "ControlPosition", 4.0);
    EXPECT_EQ(text("Ratio"), "4.9");
    juce::var autoText = "auto";
    EXPECT_FALSE(studio.CheckClientValue(knob("Release") + "DisplayString", autoText));

    // Back on a native compressor the knob shows its nearest step.
    Invoke(Thumb(1) + ".IsSelected.SendPressRelease");
    // The ratio carries over between compressors: the 4.9 set on the generic one shows as the
    // native step 5.0, and the earlier 3.0 does not come back.
    EXPECT_EQ(text("Ratio"), "5.0");
}

TEST_F(BusCompStudio, ABypassedCompressorsGainReductionMeterReadsZero)
{
    // The studio owns its behaviours; this pointer is borrowed and stays valid because the studio
    // outlives the test body.
    VantorOrvoCore::PluginMixerBusComps* busComps = nullptr;
    for (const auto& behaviour : studio.GetBehaviours())
        if (auto* found = dynamic_cast<VantorOrvoCore::PluginMixerBusComps*>(behaviour.get()))
            busComps = found;
    ASSERT_NE(busComps, nullptr);

    // An empty optional means that nothing is held, which differs from a meter held at 0.0.
    // Bypassing slot 2 must leave slot 1 empty.
    EXPECT_FALSE(busComps->GainReductionHeldAt(2).has_value());
    Invoke(Thumb(2) + ".CompBypass.SendPressRelease");
    EXPECT_EQ(busComps->GainReductionHeldAt(2), std::optional<float>(0.0f)) << "Vox Bus meters at slot 2";
    EXPECT_FALSE(busComps->GainReductionHeldAt(1).has_value());
    Invoke(Thumb(2) + ".CompBypass.SendPressRelease");
    EXPECT_FALSE(busComps->GainReductionHeldAt(2).has_value());
}
} // namespace
