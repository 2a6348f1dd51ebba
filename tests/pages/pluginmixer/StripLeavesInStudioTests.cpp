// Every path a full strip of each plug-in kind subscribes is one the stand-in
// core's studio declares, so the strips never wait for a value nobody sends.
#include "ChannelDynamicsExpanded.h"
#include "ChannelDynamicsMinimised.h"
#include "ChannelEQExpanded.h"
#include "ChannelEQMinimised.h"
#include "ChannelFaderAssembly.h"
#include "ChannelFilters.h"
#include "ChannelInputExpanded.h"
#include "ChannelInputMinimised.h"
#include "ChannelMeterExpanded.h"
#include "ChannelMeterMinimised.h"
#include "ChannelOutputMinimised.h"
#include "DefaultStudioData.h"
#include "NameplateSection.h"
#include "RecordingCommsManager.h"
#include "SendsExpanded.h"
#include "SendsMinimised.h"
#include "StripTestHelpers.h"
#include "StudioModel.h"
#include "TestStripHost.h"
#include "TrackColourComponent.h"
#include "TrackLabelComponent.h"
#include "TrackLabelExpanded.h"

#include <gtest/gtest.h>

using namespace StripTest;

// Builds every section of eight strips against the default studio, lets them subscribe as they
// would in use, then looks up each recorded path in the studio model.
TEST(StripLeavesInStudioTest, AFullStripOfEveryKindSubscribesOnlyDeclaredPaths)
{
    VantorOrvoCore::StudioModel studio;
    const auto loaded =
        studio.LoadFromJson(VantorOrvoCore::GetDefaultStudioData(), &VantorOrvoCore::ReadDefaultStudioFile);
    // A failed load stops the test here, because without the studio's data the later lookups would
    // say nothing about the strips.
    ASSERT_TRUE(loaded.wasOk()) << loaded.getErrorMessage();

    RecordingCommsManager comms;
    TestStripHost host(comms, true);
    // Declared after `comms` and `host`, so the sections are destroyed first: each one was given a
    // pointer to that host.
    std::vector<std::unique_ptr<ChannelStripSection>> sections;
    for (int index = 0; index < 8; ++index)
    {
        sections.push_back(std::make_unique<ChannelStripSection>(kMixer, index, &host));
        sections.push_back(std::make_unique<ChannelOutputMinimised>(kMixer, index, &host));
        sections.push_back(std::make_unique<ChannelFaderAssembly>(kMixer, index, &host));
        sections.push_back(std::make_unique<ChannelInputMinimised>(kMixer, index, &host));
        sections.push_back(std::make_unique<ChannelInputExpanded>(kMixer, index, &host));
        sections.push_back(std::make_unique<ChannelDynamicsMinimised>(kMixer, index, &host));
        sections.push_back(std::make_unique<ChannelDynamicsExpanded>(kMixer, index, &host));
        sections.push_back(std::make_unique<ChannelFiltersMinimised>(kMixer, index, &host));
        sections.push_back(std::make_unique<ChannelFiltersExpanded>(kMixer, index, &host));
        sections.push_back(std::make_unique<ChannelEQMinimised>(kMixer, index, &host));
        sections.push_back(std::make_unique<ChannelEQExpanded>(kMixer, index, &host));
        sections.push_back(std::make_unique<SendsMinimised>(kMixer, index, &host));
        sections.push_back(std::make_unique<SendsExpanded>(kMixer, index, &host));
        sections.push_back(std::make_unique<TrackColourComponent>(kMixer, index, &host));
        // This constructor takes the host before the index, unlike the other sections.
        sections.push_back(std::make_unique<TrackLabelComponent>(kMixer, &host, index));
        sections.push_back(std::make_unique<TrackLabelExpanded>(kMixer, index, &host));
        sections.push_back(std::make_unique<NameplateSection>(kMixer, index, &host));
        sections.push_back(std::make_unique<ChannelMeterMinimised>(kMixer, index, &host));
        sections.push_back(std::make_unique<ChannelMeterExpanded>(kMixer, index, &host));
    }
    // Tooltips are attached too, so that any path they subscribe goes through the same check.
    for (auto& section : sections)
    {
        section->RegisterChildren();
        section->AttachTooltips();
    }
    // Each strip takes the kind the studio itself holds for its slot, so the paths compared are
    // those of a strip and a studio that agree on the kind.
    for (int index = 0; index < 8; ++index)
    {
        InjectKind(comms, index, (int)studio.FindLeaf(Slot(index) + ".PluginType.EnumValue")->value);
        comms.InjectInt(Slot(index) + ".MeterDataSlot.IntValue", 1);
    }

    // Unknown paths are gathered rather than failed one by one, so that a single run names them
    // all; a path that several sections share is listed once.
    juce::StringArray unknown;
    for (const auto& path : comms.Subscribed())
        if (studio.FindLeaf(path) == nullptr)
            unknown.addIfNotAlreadyThere(path);
    EXPECT_TRUE(unknown.isEmpty()) << unknown.joinIntoString("\n");
    // Keeps the check above from passing on too little: eight strips must record more than 8 * 50
    // = 400 subscriptions.
    EXPECT_GT(comms.Subscribed().size(), 8 * 50);

    // Sections deregister while the comms manager and host still exist.
    for (auto& section : sections)
        section->DeregisterChildren();
}
