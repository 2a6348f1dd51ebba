/*
 * Runs output bus strips of both models against injected core values and checks what changes with
 * the bus type: labels, link button, help texts, veil and meter width. Strips are made and dropped
 * through the fixture, which registers them, lays them out and later takes them down together with
 * their popovers. State arrives on two levels: a bus's own path carries its name, stereo link and
 * meter slots, while the page path carries the alternate speaker switch that reaches several
 * strips at once.
 */
#include "AIMMirrorRoutingSection.h"
#include "AIMOutputBusStrip.h"
#include "SectionTestFixture.h"

using namespace AIMGUIConstants;

namespace
{
const juce::String kPage = "DataRoot.MistralPage";

struct BusStripTest : SectionFixture, ::testing::Test
{
    std::unique_ptr<AIMOutputBusStrip> Make(AudioInterfaceType model, OutputBusType bus, int height = 600)
    {
        // Overwritten by each call, so after two strips have been made it names the later one. The
        // bus's enum value is part of the path.
        busPath = kPage + ".MasterSection.Bus" + juce::String((int)bus);
        auto strip = std::make_unique<AIMOutputBusStrip>(context, VantorOrvoVmPath(busPath),
                                                         VantorOrvoVmPath(kPage), tooltips, model, bus);
        strip->RegisterChildren();
        root.addAndMakeVisible(*strip);
        strip->setBounds(0, 0, 100, height);
        return strip;
    }

    // Deregisters first, while the strip still exists. Taking the pointer by reference leaves the
    // caller with null, and the popovers of other live strips are deleted as well.
    void Drop(std::unique_ptr<AIMOutputBusStrip>& strip)
    {
        strip->DeregisterChildren();
        strip.reset();
        tooltips.DeleteAllPopovers();
    }

    juce::String busPath;
};
} // namespace

TEST(AIMOutputBusStripNames, DeriveTheDisplayNameByBus)
{
    struct Row
    {
        const char* name;
        OutputBusType bus;
        const char* display;
    };
    // The name is trimmed and upper-cased, and " BUS" is added unless it already ends so or the
    // bus is the monitor. "Headphone" shortens to "HP" just on headphone buses and just once,
    // hence "HP HEADPHONE BUS". An empty name still yields " BUS".
    for (const auto& row :
         {Row{"Headphone A", HeadphoneOut0, "HP A BUS"}, Row{"  line 3 ", LineOut0, "LINE 3 BUS"},
          Row{"Line 3 bus", LineOut0, "LINE 3 BUS"}, Row{"Monitor", MonitorOut0, "MONITOR"},
          Row{"Headphone headphone", HeadphoneOut2, "HP HEADPHONE BUS"},
          Row{"Headphone", LineOut1, "HEADPHONE BUS"}, Row{"", HeadphoneOut0, " BUS"}})
        EXPECT_EQ(AIMOutputBusStrip::DisplayName(row.name, row.bus), row.display) << row.name;
}

TEST_F(BusStripTest, TheMonitorHasOnlyItsFaderAndTheMasterHelp)
{
    auto monitor = Make(Brisa, MonitorOut0);
    EXPECT_EQ(monitor->GetLink(), nullptr);
    EXPECT_EQ(monitor->GetButton(AIMOutputBusStrip::CutHelp), nullptr);
    EXPECT_EQ(monitor->GetLeftLabel().getText(), "L");
    EXPECT_EQ(monitor->GetRightLabel().getText(), "R");
    EXPECT_EQ(monitor->GetFader().getX(), 24);
    comms.InjectString(busPath + ".PathName.LabelDisplayText", "Monitor");
    EXPECT_EQ(monitor->GetBusName(), "MONITOR");
    // Entry 0 of the help is the title; the other tests read the body text at entry 1.
    const auto help = HelpOf(&monitor->GetFader());
    EXPECT_EQ(help.size(), 3);
    EXPECT_EQ(help[0], "MASTER FADER");
    Drop(monitor);
}

TEST_F(BusStripTest, LineThreeFollowsItsLinkInLabelsLinkPlaceAndHelp)
{
    auto line = Make(Mistral, LineOut0);
    ASSERT_NE(line->GetLink(), nullptr);
    // Nothing has been injected yet, so the strip starts out mono, with a single "M" and an empty
    // right label.
    EXPECT_EQ(line->GetLeftLabel().getText(), "M");
    EXPECT_EQ(line->GetRightLabel().getText(), "");
    // Mono puts the link 2 pixels from the right edge, at 100 - 15 - 2 = 83; stereo moves it to 2
    // pixels from the left.
    EXPECT_EQ(line->GetLink()->getX(), 100 - 15 - 2);
    EXPECT_EQ(HelpOf(line->GetLink())[1], "Link LINE 3 & 4 busses to make a stereo output.");

    comms.InjectBool(busPath + ".Stereo.BoolLedState", true);
    EXPECT_EQ(line->GetLeftLabel().getText(), "L");
    EXPECT_EQ(line->GetRightLabel().getText(), "R");
    EXPECT_EQ(line->GetLink()->getX(), 2);
    EXPECT_EQ(HelpOf(line->GetLink())[1],
              "Unlink left and right to return busses LINE 3 & 4 to mono outputs.");

    comms.InjectString(busPath + ".PathName.LabelDisplayText", "Line 3");
    EXPECT_EQ(HelpOf(line->GetButton(AIMOutputBusStrip::CutHelp))[1], "Cuts the output of the LINE 3 BUS.");
    ASSERT_NE(line->GetMirrorRouting(), nullptr);
    EXPECT_EQ(HelpOf(line->GetMirrorRouting())[1], "Route a copy of LINE 3 BUS to a physical output.");
    Drop(line);
}

TEST_F(BusStripTest, TheAlternateSpeakersVeilTheLineBusesButLeaveTheLinkUsable)
{
    auto line = Make(Brisa, LineOut1);
    auto phones = Make(Brisa, HeadphoneOut0);
    // The switch lies on the page path, so both strips get this one message and the bus type
    // decides which is veiled.
    comms.InjectBool(kPage + ".AltSpkEnableButton.BoolLedState", true);
    EXPECT_TRUE(line->IsVeiled());
    EXPECT_FALSE(line->GetControlLayer().isEnabled());
    // A component counts as enabled only if its parents are too, so this shows that the link sits
    // outside the disabled control layer.
    EXPECT_TRUE(line->GetLink()->getParentComponent()->isEnabled());
    EXPECT_FALSE(phones->IsVeiled());
    EXPECT_TRUE(phones->GetControlLayer().isEnabled());
    // A body that does not parse leaves the veil as it was.
    comms.InjectBody(kPage + ".AltSpkEnableButton.BoolLedState", "\xff\xff\xff");
    EXPECT_TRUE(line->IsVeiled());
    comms.InjectBool(kPage + ".AltSpkEnableButton.BoolLedState", false);
    EXPECT_TRUE(line->GetControlLayer().isEnabled());
    Drop(line);
    Drop(phones);
}

TEST_F(BusStripTest, TheMeterTakesItsWidthWithItsFirstSlots)
{
    auto phones = Make(Brisa, HeadphoneOut0);
    // Without slots the meter takes no width; the first list gives it room and moves the right
    // label along.
    EXPECT_EQ(phones->GetMeter().getWidth(), 0);
    Vantor::ZelProperties::ZelPropertyIntArray slots;
    slots.add_m_value(30);
    slots.add_m_value(31);
    comms.Inject(busPath + ".LevelMeter.MeterSlots", slots);
    EXPECT_EQ(phones->GetMeter().getWidth(), 46);
    EXPECT_EQ(phones->GetMeter().getX(), 27);
    // The label is placed from the meter's right edge: 27 + 46 - 9 = 64.
    EXPECT_EQ(phones->GetRightLabel().getX(), 27 + 46 - 9);
    comms.InjectBody(busPath + ".LevelMeter.MeterSlots", "\xff\xff\xff");
    EXPECT_EQ(phones->GetMeter().GetNumMeters(), 2) << "a damaged list is no list";
    // The strip must be gone before the registrations are counted.
    Drop(phones);
    EXPECT_TRUE(comms.DescribeRegistrationsLeft().isEmpty())
        << comms.DescribeRegistrationsLeft().joinIntoString("\n");
}
