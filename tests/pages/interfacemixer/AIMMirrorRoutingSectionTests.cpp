#include "AIMGUIConstants.h"
#include "AIMMirrorRoutingSection.h"
#include "SectionTestFixture.h"

namespace
{
const juce::String kStrip = "DataRoot.MistralPage.PerMistralAnalogueInput[0]";
const juce::String kMirror = kStrip + ".MirrorRouting";

struct MirrorRoutingTest : SectionFixture, ::testing::Test
{
    void Items(const juce::StringArray& items)
    {
        Vantor::ZelProperties::ZelPropertyStringArray message;
        for (const auto& item : items)
            message.add_m_value(item.toStdString());
        comms.Inject(kMirror + ".ItemString", message);
    }
};
} // namespace

TEST_F(MirrorRoutingTest, TheDotFollowsTheRouteAndThePostFaderChoice)
{
    AIMMirrorRoutingSection section(context, VantorOrvoVmPath(kStrip), true, false);
    section.RegisterChildren();
    root.addAndMakeVisible(section);
    section.setBounds(0, 0, 100, 16);
    Items({"Off", "Line Output 3 + 4<--None#None", "S/PDIF Output<--None#None"});
    EXPECT_TRUE(section.GetDropDown().isEnabled());
    EXPECT_EQ(section.GetDropDown().getNumItems(), 5) << "PRE / POST row, three items, end separator";

    comms.InjectString(kMirror + ".SelectedMirrorRouteName", "Line Output 3 + 4");
    comms.InjectValidity(kMirror + ".MirrorSourcePostFader.InputValid", 2);
    EXPECT_EQ(section.GetLook().m_indicatorColour, AIMGUIConstants::kcMirrorRoutePreFaderColour);
    comms.InjectBool(kMirror + ".MirrorSourcePostFader.BoolLedState", true);
    EXPECT_EQ(section.GetLook().m_indicatorColour, AIMGUIConstants::kcMirrorRoutePostFaderColour);
    comms.InjectValidity(kMirror + ".MirrorSourcePostFader.InputValid", 1);
    EXPECT_TRUE(section.GetLook().m_indicatorColour.isTransparent());
    comms.InjectValidity(kMirror + ".MirrorSourcePostFader.InputValid", 2);
    comms.InjectString(kMirror + ".SelectedMirrorRouteName", "-");
    EXPECT_TRUE(section.GetLook().m_indicatorColour.isTransparent()) << "no route, no dot";

    comms.InjectInt(kMirror + ".SelectedIndexValue", -1);
    EXPECT_TRUE(section.GetLook().m_dimmed);
    comms.InjectInt(kMirror + ".SelectedIndexValue", 0);
    EXPECT_FALSE(section.GetLook().m_dimmed);

    // The list is rebuilt with every new list; the old PRE / POST row goes with the old menu.
    Items({"Off", "Line Output 3 + 4<--ADAT 4#ADAT 4"});
    Items({"Off", "Line Output 3 + 4<--None#None"});
    section.DeregisterChildren();
}

TEST_F(MirrorRoutingTest, ThePrePostRowSendsOnlyFromItsUnlitHalfAndLeavesNoRegistration)
{
    {
        MirrorRoutingPostToggleMenuItem item(context, VantorOrvoVmPath(kMirror));
        item.setSize(183, 24);
        comms.InjectValidity(kMirror + ".MirrorSourcePostFader.InputValid", 2);
        comms.InjectValidity(kMirror + ".MirrorSourcePostFader.OutputValid", 2);
        comms.InjectBool(kMirror + ".MirrorSourcePostFader.BoolLedState", false);
        EXPECT_EQ(item.GetPre().getBounds(), juce::Rectangle<int>(8, 3, 43, 20));
        EXPECT_EQ(item.GetPost().getBounds(), juce::Rectangle<int>(183 - 43 - 8, 3, 43, 20));
        EXPECT_TRUE(item.GetPre().GetDisplayedToggleState()) << "PRE lit while the copy is pre-fader";
        EXPECT_FALSE(item.GetPost().GetDisplayedToggleState());
    }
    EXPECT_TRUE(comms.DescribeRegistrationsLeft().isEmpty())
        << comms.DescribeRegistrationsLeft().joinIntoString("\n");
}
