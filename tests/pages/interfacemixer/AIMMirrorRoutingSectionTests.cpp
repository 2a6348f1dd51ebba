/*
 * Plays the core's part for the mirror routing drop-down and its PRE / POST row, then checks the
 * indicator dot, the rows of the list and what is sent back. The fixture's comms object stands at
 * both ends: injected values travel to the registered controls, and presses or selections return
 * as logged commands and integers. A section has to register before its list is injected and
 * deregister before it goes out of scope. The PRE / POST item is driven without either call, so
 * its own lifetime has to cover its registrations.
 */
#include "AIMGUIConstants.h"
#include "AIMMirrorRoutingSection.h"
#include "SectionTestFixture.h"
#include "TestMouse.h"

namespace
{
// The second path is built from the first when the program loads, so the two must stay in this
// order.
const juce::String kStrip = "DataRoot.MistralPage.PerMistralAnalogueInput[0]";
const juce::String kMirror = kStrip + ".MirrorRouting";

struct MirrorRoutingTest : SectionFixture, ::testing::Test
{
    // Sends the whole list as one message with the texts in order, because the section rebuilds
    // its menu from a complete list. The path defaults to the input strip; the bus cases pass
    // their own.
    void Items(const juce::StringArray& items, const juce::String& mirror = kMirror)
    {
        Vantor::ZelProperties::ZelPropertyStringArray message;
        for (const auto& item : items)
            message.add_m_value(item.toStdString());
        comms.Inject(mirror + ".ItemString", message);
    }
};

/** The rows of a drop-down's list, in order: item texts, "---" for a separator,
    and the custom rows by kind. */
juce::StringArray RowsOf(juce::ComboBox& dropDown)
{
    // A custom row is recognised by its type before the separator flag is looked at. An unexpected
    // kind becomes "?", so it breaks the comparison at its own position instead of dropping out
    // unnoticed.
    juce::StringArray rows;
    for (juce::PopupMenu::MenuItemIterator it(*dropDown.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        if (auto* custom = item.customComponent.get())
        {
            if (dynamic_cast<MirrorRoutingPostToggleMenuItem*>(custom) != nullptr)
                rows.add("PRE/POST");
            else if (auto* separator = dynamic_cast<AIMDropDownLookAndFeel::CustomSeparator*>(custom))
                rows.add(separator->m_isEnd ? "end" : "start");
            else
                rows.add("?");
        }
        else
            rows.add(item.isSeparator ? "---" : item.text);
    }
    return rows;
}
} // namespace

TEST_F(MirrorRoutingTest, TheDotFollowsTheRouteAndThePostFaderChoice)
{
    AIMMirrorRoutingSection section(context, VantorOrvoVmPath(kStrip), true, false);
    section.RegisterChildren();
    root.addAndMakeVisible(section);
    section.setBounds(0, 0, 100, 16);
    Items({"Off", "Line Output 3 + 4<--None#None", "S/PDIF Output<--None#None"});
    EXPECT_TRUE(section.GetDropDown().isEnabled());
    // The combo box counts rows with a non-zero id, so the two custom rows are included: 1 + 3 + 1
    // = 5.
    EXPECT_EQ(section.GetDropDown().getNumItems(), 5) << "PRE / POST row, three items, end separator";

    // No BoolLedState has arrived at this point, so the first colour check also pins the default:
    // a route name plus InputValid 2 gives the pre-fader dot.
    comms.InjectString(kMirror + ".SelectedMirrorRouteName", "Line Output 3 + 4");
    comms.InjectValidity(kMirror + ".MirrorSourcePostFader.InputValid", 2);
    EXPECT_EQ(section.GetLook().m_indicatorColour, AIMGUIConstants::kcMirrorRoutePreFaderColour);
    comms.InjectBool(kMirror + ".MirrorSourcePostFader.BoolLedState", true);
    EXPECT_EQ(section.GetLook().m_indicatorColour, AIMGUIConstants::kcMirrorRoutePostFaderColour);
    comms.InjectValidity(kMirror + ".MirrorSourcePostFader.InputValid", 1);
    EXPECT_TRUE(section.GetLook().m_indicatorColour.isTransparent());
    // Validity goes back to 2 first, so that the missing dot below can only come from the route
    // name "-".
    comms.InjectValidity(kMirror + ".MirrorSourcePostFader.InputValid", 2);
    comms.InjectString(kMirror + ".SelectedMirrorRouteName", "-");
    EXPECT_TRUE(section.GetLook().m_indicatorColour.isTransparent()) << "no route, no dot";

    // Index -1 points at no entry and dims the look, while 0 is "Off", a real choice, and does
    // not.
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
        // The inner scope destroys the item before the registrations are counted at the end of the
        // test.
        MirrorRoutingPostToggleMenuItem item(context, VantorOrvoVmPath(kMirror));
        item.setSize(183, 24);
        comms.InjectValidity(kMirror + ".MirrorSourcePostFader.InputValid", 2);
        comms.InjectValidity(kMirror + ".MirrorSourcePostFader.OutputValid", 2);
        comms.InjectBool(kMirror + ".MirrorSourcePostFader.BoolLedState", false);
        // Both halves keep an 8 pixel margin: in a row 183 wide, POST starts at 183 - 43 - 8 =
        // 132.
        EXPECT_EQ(item.GetPre().getBounds(), juce::Rectangle<int>(8, 3, 43, 20));
        EXPECT_EQ(item.GetPost().getBounds(), juce::Rectangle<int>(183 - 43 - 8, 3, 43, 20));
        EXPECT_TRUE(item.GetPre().GetDisplayedToggleState()) << "PRE lit while the copy is pre-fader";
        EXPECT_FALSE(item.GetPost().GetDisplayedToggleState());

        const auto post = kMirror + ".MirrorSourcePostFader.";
        const juce::StringArray flip{post + "SendPrePress", post + "SendPressRelease"};
        struct Press
        {
            bool postFader;
            bool onPost;
            juce::StringArray sent;
        };
        // Commands are expected just where the pressed half differs from the current state. With
        // post fader false, a press on POST sends the pair and a press on PRE sends nothing.
        const std::vector<Press> presses{
            {false, true, flip}, {false, false, {}}, {true, false, flip}, {true, true, {}}};
        for (const auto& press : presses)
        {
            SCOPED_TRACE(testing::Message() << "post fader " << press.postFader << ", press on "
                                            << (press.onPost ? "POST" : "PRE"));
            // The state is injected anew for each row, because a press merely sends commands and
            // the lit half follows BoolLedState. The log is cleared afterwards so that it holds
            // this press alone.
            comms.InjectBool(post + "BoolLedState", press.postFader);
            EXPECT_NE(item.GetPre().GetDisplayedToggleState(), item.GetPost().GetDisplayedToggleState())
                << "exactly one half lit";
            comms.ClearLog();
            auto& half = press.onPost ? item.GetPost() : item.GetPre();
            TestMouse::Press(half);
            TestMouse::Release(half);
            EXPECT_EQ(comms.Commands(), press.sent);
        }
    }
    EXPECT_TRUE(comms.DescribeRegistrationsLeft().isEmpty())
        << comms.DescribeRegistrationsLeft().joinIntoString("\n");
}

TEST_F(MirrorRoutingTest, StripListsStartWithThePrePostRowAndBusListsWithASeparator)
{
    // The two buses differ in alwaysStereo yet expect the same first row, so the head of the list
    // depends on withPostToggle alone.
    struct Owner
    {
        const char* what;
        juce::String path;
        bool withPostToggle, alwaysStereo;
        const char* head;
    };
    const std::vector<Owner> owners{
        {"input strip", kStrip, true, false, "PRE/POST"},
        {"headphone bus", "DataRoot.MistralPage.MasterSection.PerMistralHeadphoneOut[0]", false, true,
         "start"},
        {"line bus", "DataRoot.MistralPage.MasterSection.PerMistralLineOut[0]", false, false, "start"},
    };
    for (const auto& owner : owners)
    {
        SCOPED_TRACE(owner.what);
        AIMMirrorRoutingSection section(context, VantorOrvoVmPath(owner.path), owner.withPostToggle,
                                        owner.alwaysStereo);
        section.RegisterChildren();
        // The separator after "Off" has no text in the message; the section adds it. The second
        // one stands for the empty text.
        Items({"Off", "Line Output 3 + 4<--None#None", "", "S/PDIF Output<--ADAT 2#ADAT 2"},
              owner.path + ".MirrorRouting");
        EXPECT_EQ(RowsOf(section.GetDropDown()),
                  juce::StringArray({owner.head, "Off", "---", "Line Output 3 + 4<--None#None", "---",
                                     "S/PDIF Output<--ADAT 2#ADAT 2", "end"}));
        // An empty text keeps its place: the fourth text is index 3.
        section.GetDropDown().setSelectedId(4, juce::sendNotificationSync);
        // Ids run one above the index, so id 4 sends 3; leaving the empty text out of the count
        // would give 2. The log is not cleared between owners, but their paths differ, so one
        // value is expected per path.
        EXPECT_EQ(comms.SentInts(owner.path + ".MirrorRouting.SelectedIndexValue"), std::vector<int>{3});
        section.DeregisterChildren();
    }
}
