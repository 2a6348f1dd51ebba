/*
 * Checks how the strip container lays out its three groups of channel strips, and how stereo
 * links, view flags and level meters act on them. Each test builds a mixer page, shows the strips,
 * injects property values and reads positions, widths and visibility from the container. Meter
 * levels take another way in: DeliverLevels hands a datagram to the shared MeterDataDistributor,
 * which passes the values on to meters by slot number. The widths rest on one pitch, a strip of
 * 100 and a gap of 2.
 */
#include "AIMMeterSection.h"
#include "AIMOutputBusStrip.h"
#include "AIMStripContainer.h"
#include "InterfaceMixerTestFixture.h"
#include "MeterDataDistributor.h"
#include "VantorTargetHash.h"

#include <gtest/gtest.h>

using namespace AIMGUIConstants;

namespace
{
/** Which strips of a group show, by position. */
std::vector<bool> Shown(const juce::OwnedArray<AIMStrip>& strips)
{
    // The order follows the group's array, so an index in the result is the position that the
    // linking rule works with.
    std::vector<bool> shown;
    for (auto* strip : strips)
        shown.push_back(strip->isVisible());
    return shown;
}

/** One datagram of Mistral level meters: slot i + 1 at levels[i]. */
void DeliverLevels(std::initializer_list<float> levels)
{
    Vantor::ZelProperties::MeterValuesBatchData batch;
    batch.set_metergroup(Vantor::ZelProperties::GMG_UsbAudioDevice);
    batch.set_meterdatatype(1);
    batch.set_maxvaluecount(1);
    int slot = 0;
    for (auto level : levels)
    {
        // Slot numbers start at 1, hence the increment before use: {1.0f, 0.5f} would give slot 1
        // the value 1.0 and slot 2 the value 0.5.
        batch.add_slotnumbers(++slot);
        batch.add_currentmetervalues(level);
    }
    // The payload is addressed by the hash of the meter target and given straight to the
    // distributor, so no network is involved.
    TargetedPayload payload(VantorTargetHash(meterTarget));
    const auto body = batch.SerializeAsString();
    payload.m_body.replaceAll(body.data(), body.size());
    MeterDataDistributor::getInstance()->ProcessDatagramPayload(payload);
}
} // namespace

TEST(AIMStripContainer, BrisaWithEveryGroupIs21StripsWideWithACaptionOverEachGroup)
{
    InterfaceMixerFixture page(Brisa);
    page.ShowStrips();
    auto& container = page.content->GetStripContainer();
    // 21 strips at a pitch of 102 make 2142. A caption leaves out the gap after its last strip: 5
    // * 102 - 2 = 508 and 8 * 102 - 2 = 814, with the groups starting at 0, 510 and 1326.
    EXPECT_EQ(container.getWidth(), 2142);
    EXPECT_EQ(container.GetCaption(0).getBounds(), juce::Rectangle<int>(0, 0, 508, 16));
    EXPECT_EQ(container.GetCaption(1).getBounds(), juce::Rectangle<int>(510, 0, 814, 16));
    EXPECT_EQ(container.GetCaption(2).getBounds(), juce::Rectangle<int>(1326, 0, 814, 16));
    EXPECT_EQ(container.GetCaption(2).getText(), "PLAYBACK RETURNS");
    EXPECT_EQ(container.GetGroup(0).getLast()->GetStripType(), TalkbackChan)
        << "talkback after the analogue strips";
    // Strips begin under the caption row of 16 and fill the remaining height.
    EXPECT_EQ(container.GetGroup(0)[0]->getBounds(),
              juce::Rectangle<int>(0, 16, 100, container.getHeight() - 16));
}

TEST(AIMStripContainer, ALinkFoldsTheSecondStripOfAPairByItsPositionInTheGroup)
{
    struct Row
    {
        const char* what;
        AudioInterfaceType model;
        const char* stripLeaf;
        int group;
        std::vector<bool> shown; // the first strips of the group
        int width;
    };
    // A link folds the strip at an odd position into its left neighbour and takes one pitch of 102
    // off the width. On Mistral the two S/PDIF strips hold positions 0 and 1, so ADAT index 1
    // lands on 2 + 1 = 3.
    const std::vector<Row> rows{
        {"Brisa analogue 2",
         Brisa,
         "PerBrisaAnalogueInput[1]",
         0,
         {true, false, true, true, true},
         2142 - 102},
        {"Brisa analogue 1 (even position): nothing",
         Brisa,
         "PerBrisaAnalogueInput[0]",
         0,
         {true, true, true, true, true},
         2142},
        {"Mistral ADAT 2 sits at position 3 after the two S/PDIF strips",
         Mistral,
         "PerMistralAdatInput[1]",
         1,
         {true, true, true, false, true},
         102 * 35 - 102},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A new page for each row, so that a link set by one row cannot affect the next.
        InterfaceMixerFixture page(row.model);
        page.ShowStrips();
        page.Bool(juce::String(row.stripLeaf) + ".Stereo.BoolLedState", true);
        auto& container = page.content->GetStripContainer();
        auto shown = Shown(container.GetGroup(row.group));
        // Cuts the list down to the strips the row describes; a wrong fold further along would
        // still have to get past the width check.
        shown.resize(row.shown.size());
        EXPECT_EQ(shown, row.shown);
        EXPECT_EQ(container.getWidth(), row.width);
    }
}

TEST(AIMStripContainer, LinkingAnalogue2ShrinksCaptionAAndMovesTalkbackLeft)
{
    InterfaceMixerFixture page(Brisa);
    page.ShowStrips();
    auto& container = page.content->GetStripContainer();
    // Read before the link, because the test is about the move: from 4 * 102 = 408 to 306.
    const auto talkbackX = container.GetGroup(0).getLast()->getX();
    page.Bool("PerBrisaAnalogueInput[1].Stereo.BoolLedState", true);
    EXPECT_EQ(container.GetCaption(0).getWidth(), 406);
    EXPECT_EQ(container.GetGroup(0).getLast()->getX(), talkbackX - 102);
}

TEST(AIMStripContainer, ViewFlagsShowWholeGroupsAndLayTheShownOnesFromTheLeft)
{
    InterfaceMixerFixture page(Mistral);
    page.ShowStrips();
    auto& container = page.content->GetStripContainer();
    EXPECT_EQ(container.getWidth(), 35 * 102);

    page.Bool("ViewState.AnalogueInputsView.BoolLedState", false);
    EXPECT_FALSE(container.GetCaption(0).isVisible());
    EXPECT_EQ(container.GetGroup(1)[0]->getX(), 0);
    EXPECT_EQ(container.GetCaption(1).getX(), 0);
    // Mistral's analogue group has 35 - 26 = 9 strips, and its whole width goes, not just its
    // content.
    EXPECT_EQ(container.getWidth(), 26 * 102);

    page.Bool("ViewState.DigitalInputsView.BoolLedState", false);
    page.Bool("ViewState.PlaybackReturnsView.BoolLedState", false);
    EXPECT_EQ(container.getWidth(), 0);
    // A width of 0 alone would hide the strips from view; they must also be invisible themselves.
    for (int group = 0; group < AIMStripContainer::kNumGroups; ++group)
        for (auto* strip : container.GetGroup(group))
            EXPECT_FALSE(strip->isVisible());
}

TEST(AIMStripContainer, AHiddenGroupsMetersStayEmptyAndStillWhileTheMonitorBusMeterFollows)
{
    InterfaceMixerFixture page(Mistral);
    page.zone.setVisible(true);
    page.ShowStrips();
    auto& strip = *page.content->GetStripContainer().GetGroup(0)[0];
    AIMOutputBusStrip* monitor = nullptr;
    for (auto* bus : page.content->GetBusStrips())
        if (bus->GetBusType() == MonitorOut0)
            monitor = bus;
    ASSERT_NE(monitor, nullptr);
    Vantor::ZelProperties::ZelPropertyIntArray slot;
    // The strip's meter listens to slot 1 and the monitor's to slot 2, so one datagram with two
    // levels drives both. The same message object is reused with its value overwritten.
    slot.add_m_value(1);
    page.comms.Inject(strip.GetStripPath().GetPath() + ".MeterSection.LevelMeter.MeterSlots", slot);
    slot.set_m_value(0, 2);
    page.comms.Inject(monitor->GetBusPath().GetPath() + ".LevelMeter.MeterSlots", slot);
    auto& stripBar = *strip.GetMeterSection().GetLevelMeter().GetMeter(0);
    auto& monitorBar = *monitor->GetMeter().GetMeter(0);

    DeliverLevels({1.0f, 1.0f});
    EXPECT_FLOAT_EQ(stripBar.GetLevelProportion(0), 1.0f);
    EXPECT_FLOAT_EQ(monitorBar.GetLevelProportion(0), 1.0f);

    page.Bool("ViewState.AnalogueInputsView.BoolLedState", false);
    DeliverLevels({0.1f, 0.1f});
    // The baseline is taken after one datagram has arrived with the group hidden, so repaints
    // caused by the hiding itself are not counted. The next datagram must then add none.
    const auto repaints = stripBar.GetRepaintRequestCount();
    const auto monitorLevel = monitorBar.GetLevelProportion(0);
    DeliverLevels({0.1f, 0.1f});
    EXPECT_FLOAT_EQ(stripBar.GetLevelProportion(0), 0.0f);
    EXPECT_EQ(stripBar.GetRepaintRequestCount(), repaints);
    // The monitor's bar sinks in steps instead of jumping to 0.1, so a second equal datagram still
    // lowers it.
    EXPECT_LT(monitorBar.GetLevelProportion(0), monitorLevel) << "the monitor bus falls on";
}

TEST(AIMStripContainer, ABodyThatDoesNotParseLeavesTheFlagAsItWas)
{
    InterfaceMixerFixture page(Brisa);
    page.ShowStrips();
    // Three bytes with the continuation bit set and no final byte are not a valid protobuf tag, so
    // parsing fails. An empty body does parse, as a message with default values, and so the two
    // cases differ.
    page.comms.InjectBody(page.Page() + ".ViewState.AnalogueInputsView.BoolLedState", "\xff\xff\xff");
    EXPECT_TRUE(page.content->GetStripContainer().GetViewFlag(0));
    page.comms.InjectBody(page.Page() + ".ViewState.AnalogueInputsView.BoolLedState", "");
    EXPECT_FALSE(page.content->GetStripContainer().GetViewFlag(0)) << "an empty body is false";
}
