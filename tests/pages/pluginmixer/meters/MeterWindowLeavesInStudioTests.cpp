// Every path the meter window subscribes, with each page it builds for either meter plug-in,
// is one the stand-in core's studio declares, so no control waits for a value nobody sends.
#include "DefaultStudioData.h"
#include "MeterPluginTestHelpers.h"
#include "MeterViewContainer.h"
#include "StudioModel.h"

#include <gtest/gtest.h>

using namespace MeterPluginTest;
using namespace Vantor::ZelProperties;

TEST(MeterWindowLeavesInStudio, EveryPageOfEitherKindSubscribesOnlyDeclaredPaths)
{
    VantorOrvoCore::StudioModel studio;
    const auto loaded =
        studio.LoadFromJson(VantorOrvoCore::GetDefaultStudioData(), &VantorOrvoCore::ReadDefaultStudioFile);
    ASSERT_TRUE(loaded.wasOk()) << loaded.getErrorMessage();

    RecordingCommsManager comms;
    {
        MeterViewContainer container(TestPageContext::Make(comms), VantorOrvoVmPath("DataRoot.PluginMixer"));
        container.setBounds(0, 0, 480, 272);
        container.RegisterChildren();
        for (const auto kind : {105, 139})
            for (const auto view : {0, 1, 2, 3})
            {
                InjectEnum<ZelProperty_AssignerRegularity>(comms, Leaf("PluginType.EnumValue"), kind);
                InjectEnum<ZelProperty_MeterPluginOrvoView>(comms, Leaf("SelectedView.EnumValue"), view);
                Pump();
                // What the core answers a page with: the slot and the counts that build its body.
                comms.InjectValidity(Leaf("ChannelFormat.OutputValid"), kind == 139 ? 2 : 1);
                comms.InjectInt(Leaf("VuPpmConfiguration.NumEnabledValues"), 2);
                comms.InjectInt(Leaf("MeterDataSlot.IntValue"), 3);
            }
        container.DeregisterChildren();
    }

    juce::StringArray unknown;
    for (const auto& path : comms.Subscribed())
        if (studio.FindLeaf(path) == nullptr)
            unknown.addIfNotAlreadyThere(path);
    EXPECT_TRUE(unknown.isEmpty()) << unknown.joinIntoString("\n");
    EXPECT_GT(comms.Subscribed().size(), 100);
}
