/*
 * Tests the fader section of a mixer strip: which controls exist for a model and strip kind, where
 * they stand, and how help, link state, leg pans and greying follow the messages of the core. The
 * fixture's Make stores the path of the strip it builds in `path`, and the injected messages are
 * addressed through it, so they reach the strip made last. Unlike the aux sections, this one makes
 * its popovers itself at its first layout inside the root. Tests that go on to read the popovers
 * of another section first drop the old one and empty the tooltip manager.
 */
#include "AIMFaderSection.h"
#include "AIMMirrorRoutingSection.h"
#include "SectionTestFixture.h"
#include "ValuePopoverContent.h"

using namespace AIMGUIConstants;

namespace
{
struct FaderSectionTest : SectionFixture, ::testing::Test
{
    // The section joins the root before it gets its bounds, because the layout inside the root is
    // what creates the popovers. The default height of 275 has no mirror row; a strip with mirror
    // routing needs 16 more, 291, to keep its other controls in the same places.
    std::unique_ptr<AIMFaderSection> Make(AudioInterfaceType model, StripType kind, int number,
                                          int height = 275)
    {
        path = juce::String("DataRoot.Page.Strip") + juce::String(number);
        auto section =
            std::make_unique<AIMFaderSection>(context, VantorOrvoVmPath(path), tooltips, kind, model, number);
        root.addAndMakeVisible(*section);
        section->setBounds(0, 0, 100, height);
        return section;
    }

    // Sends the channel name to the strip made last. Help texts show it in capitals, so "Vocal" is
    // expected as VOCAL.
    void Name(const juce::String& name) { comms.InjectString(path + ".PathName.LabelDisplayText", name); }

    juce::String path;
};
} // namespace

TEST_F(FaderSectionTest, PlacesItsControlsByKindModelAndStripNumber)
{
    {
        auto talkback = Make(Mistral, TalkbackChan, 1);
        ASSERT_NE(talkback->GetTalk(), nullptr);
        EXPECT_EQ(talkback->GetTalk()->getBounds(), juce::Rectangle<int>(12, -3, 77, 64));
        EXPECT_EQ(talkback->GetFaderControl().getBounds(), juce::Rectangle<int>(23, 42, 51, 235));
        EXPECT_EQ(talkback->GetMirrorRouting(), nullptr)
            << "no mirror on the talkback strip, even on Mistral";
        // On an odd strip the link stands at the right edge, x = 100 - 15 - 2 = 83 and y = 275 -
        // 13 = 262. With strip 2 holding its link at x 2, the links of two neighbours face each
        // other.
        EXPECT_EQ(talkback->GetLink()->getBounds(), juce::Rectangle<int>(100 - 15 - 2, 275 - 13, 15, 10));
    }
    {
        auto brisa = Make(Brisa, AnalogueInput, 2);
        EXPECT_EQ(brisa->GetTalk(), nullptr);
        EXPECT_EQ(brisa->GetMirrorRouting(), nullptr);
        EXPECT_EQ(brisa->GetMirrorCaption(), nullptr);
        EXPECT_EQ(brisa->GetFaderControl().getBounds(), juce::Rectangle<int>(36, 42, 51, 235));
        EXPECT_EQ(brisa->GetLink()->getX(), 2) << "even strips put the link at the left";
        EXPECT_EQ(brisa->GetSolo()->getBounds(), juce::Rectangle<int>(5, 50, 35, 48));
        EXPECT_EQ(brisa->GetMon()->getBounds(), juce::Rectangle<int>(5, 196, 27, 48));
        EXPECT_EQ(brisa->GetInsertCaption()->getBounds(), juce::Rectangle<int>(-5, 180, 55, 20));
        EXPECT_EQ(brisa->GetMonoBackdrop()->getBounds(), juce::Rectangle<int>(30, 1, 39, 50));
    }
    {
        auto mistral = Make(Mistral, AnalogueInput, 3, 291);
        ASSERT_NE(mistral->GetMirrorRouting(), nullptr);
        // The routing row takes the lowest 16 of the 291 pixels and the caption the 14 above it,
        // 261 to 275. The link is measured from 275, the top of that row, and not from the full
        // height.
        EXPECT_EQ(mistral->GetMirrorRouting()->getBounds(), juce::Rectangle<int>(0, 275, 100, 16));
        EXPECT_EQ(mistral->GetMirrorCaption()->getBounds(), juce::Rectangle<int>(0, 261, 100, 14));
        EXPECT_EQ(mistral->GetLink()->getBounds().getY(), 275 - 13);
    }
    {
        // Shorter than the mirror row: the routing takes it all and nothing goes negative but the link.
        auto squeezed = Make(Mistral, DigitalInput, 1, 10);
        EXPECT_EQ(squeezed->GetMirrorRouting()->getBounds(), juce::Rectangle<int>(0, 0, 100, 10));
        // With only 10 pixels for a 16 pixel row, nothing is left above the routing. The remaining
        // height counts as 0 and not as -6, which puts the link at 0 - 13 = -13 and gives the
        // caption no height.
        EXPECT_EQ(squeezed->GetLink()->getY(), -13);
        EXPECT_EQ(squeezed->GetMirrorCaption()->getHeight(), 0);
    }
}

TEST_F(FaderSectionTest, HelpTextsFollowTheModelTheKindAndTheChannelName)
{
    auto brisa = Make(Brisa, AnalogueInput, 1);
    ASSERT_TRUE(brisa->ArePopoversAdded());
    Name("Vocal");
    EXPECT_EQ(HelpOf(brisa->GetCut()), juce::StringArray({"CUT", "Cuts VOCAL from the MONITOR BUS.",
                                                          "Any post-fader aux sends will also be cut."}));
    EXPECT_TRUE(HelpOf(brisa->GetInsert()).isEmpty()) << "INSERT and MON have no help on Brisa";
    EXPECT_TRUE(HelpOf(brisa->GetMon()).isEmpty());
    EXPECT_EQ(HelpOf(&brisa->GetFaderControl())[1], "Sets the level of VOCAL onto the MONITOR BUS.");
    brisa.reset();
    tooltips.DeleteAllPopovers(); // the page's manager goes before its strips

    auto mistral = Make(Mistral, AnalogueInput, 1);
    struct Row
    {
        const char* name;
        const char* insertPage2;
    };
    // The strip number stays 1 throughout, so the name alone chooses the sends. Its case does not
    // matter, as "analogue 1" shows, and a pair name such as "IN 1-2" lists the outputs of both
    // channels. Entry 2 of the help is the second page after the title.
    for (const auto& row : {Row{"analogue 1", "Use the output labelled 9/1 SND as the send."},
                            Row{"Analogue 2", "Use the output labelled 10/2 SND as the send."},
                            Row{"IN 1-2", "Use the outputs labelled 9/1 SND and 10/2 SND as the sends."}})
    {
        Name(row.name);
        EXPECT_EQ(HelpOf(mistral->GetInsert())[2], row.insertPage2) << row.name;
    }
    // The counterpart of the Brisa text above: on Mistral the same page also mentions the mirrored
    // outputs.
    EXPECT_EQ(HelpOf(mistral->GetCut())[2],
              "Any post-fader aux sends and mirrored outputs will also be cut.");
    // These checks use the name left by the last row of the loop, "IN 1-2", which is split into IN
    // 1 for the left pan and IN 2 for the right. Another last row would change the expected texts.
    const auto left = HelpOf(mistral->GetLeftPan());
    EXPECT_EQ(left[0], "LEFT PAN");
    EXPECT_EQ(left[1], "Sets the pan position of IN 1 onto the MONITOR BUS.");
    EXPECT_EQ(left[3], "Post-fader, stereo mirror routes from IN 1 are also affected by these pan controls.");
    EXPECT_EQ(HelpOf(mistral->GetRightPan())[0], "RIGHT PAN");
    EXPECT_EQ(HelpOf(mistral->GetRightPan())[1], "Sets the pan position of IN 2 onto the MONITOR BUS.");
    EXPECT_EQ(HelpOf(mistral->GetMirrorRouting())[1], "Route a copy of IN 1-2 to a physical output.");
    mistral.reset();
    tooltips.DeleteAllPopovers(); // the page's manager goes before its strips

    auto talkback = Make(Mistral, TalkbackChan, 1);
    EXPECT_EQ(HelpOf(&talkback->GetFaderControl())[0], "TALKBACK FADER");
    EXPECT_EQ(HelpOf(talkback->GetTalk())[0], "TALK");
    talkback.reset();
    tooltips.DeleteAllPopovers(); // the page's manager goes before its strips

    // A playback strip calls its single pan control BALANCE.
    auto playback = Make(Brisa, PlaybackReturn, 1);
    EXPECT_EQ(HelpOf(playback->GetMonoPan())[0], "BALANCE");
    playback.reset();
    tooltips.DeleteAllPopovers(); // the page's manager goes before its strips
    auto mistralPlayback = Make(Mistral, PlaybackReturn, 1);
    EXPECT_TRUE(HelpOf(mistralPlayback->GetMirrorRouting()).isEmpty()) << "playback mirrors get no help";
}

TEST_F(FaderSectionTest, TheLinkStateSwapsTheMonoBackdropAndTheLinkHelp)
{
    const juce::String early = "DataRoot.Page.Strip1";
    // Built by hand because Make would lay the section out at once, and this test needs the link
    // state to arrive before any popover exists.
    auto section = std::make_unique<AIMFaderSection>(context, VantorOrvoVmPath(early), tooltips,
                                                     AnalogueInput, Brisa, 1);
    path = early;
    // Before the first layout in the root only the text is kept; the help made later uses it.
    comms.InjectBool(path + ".Stereo.BoolLedState", true);
    EXPECT_EQ(section->GetCurrentLinkText(), "Unlink channels");
    EXPECT_TRUE(section->IsArrowsBackdropShown());
    root.addAndMakeVisible(*section);
    section->setBounds(0, 0, 100, 275);
    EXPECT_EQ(HelpOf(section->GetLink()), juce::StringArray({"STEREO LINK", "Unlink channels"}));

    // Now that the popover exists, the same message has to change its text in place and also bring
    // back the plain backdrop.
    comms.InjectBool(path + ".Stereo.BoolLedState", false);
    EXPECT_EQ(HelpOf(section->GetLink())[1], "Link channels");
    EXPECT_FALSE(section->IsArrowsBackdropShown());
}

TEST_F(FaderSectionTest, PanValuePopoversTakeThreePanCharactersAndSendTheTextUnchanged)
{
    auto section = Make(Mistral, AnalogueInput, 1);
    // The count of exactly one also guards the loop below: without a popover on the left pan the
    // loop would skip every entry and check nothing.
    for (auto* knob : {section->GetLeftPan(), section->GetMonoPan(), section->GetRightPan()})
        EXPECT_EQ(ValuePopoversOn(knob), 1);
    for (auto* popover : tooltips.GetValuePopovers())
    {
        if (&popover->GetAnchor() != section->GetLeftPan())
            continue;
        auto* content = dynamic_cast<Vantor::ValuePopoverContent*>(popover->GetContent());
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->GetMaxCharacters(), 3);
        comms.ClearLog();
        content->GetValueLabel().setText("R25", juce::sendNotificationSync);
        ASSERT_EQ(comms.m_values.size(), 1u);
        EXPECT_EQ(comms.m_values[0].path, path + ".LeftPan.Value.DisplayString");
    }
}

TEST_F(FaderSectionTest, EveryStripHasItsLegPansAndTheCoresValidityAloneShowsThem)
{
    struct Row
    {
        AudioInterfaceType model;
        StripType kind;
    };
    for (const auto& row : {Row{Brisa, AnalogueInput}, Row{Brisa, TalkbackChan}, Row{Mistral, PlaybackReturn},
                            Row{Mistral, DigitalInput}})
    {
        SCOPED_TRACE(testing::Message() << "model " << row.model << " kind " << row.kind);
        auto section = Make(row.model, row.kind, 1);
        ASSERT_NE(section->GetLeftPan(), nullptr);
        ASSERT_NE(section->GetRightPan(), nullptr);
        // The legs are compared with the mono pan, whose size and y they share. Only x differs, 4
        // for the left and 55 for the right.
        const auto mono = section->GetMonoPan()->getBounds();
        EXPECT_EQ(section->GetLeftPan()->getBounds(), mono.withX(4));
        EXPECT_EQ(section->GetRightPan()->getBounds(), mono.withX(55));
        EXPECT_EQ(ValuePopoversOn(section->GetRightPan()), 1);

        // A channel the core reports with leg pans while it is not linked gets them.
        section->RegisterChildren();
        // OutputValid governs whether a leg is visible and InputValid whether it is enabled, so
        // both are sent as 2 before the two states are checked.
        for (const auto* leg : {".LeftPan", ".RightPan"})
        {
            comms.InjectValidity(path + leg + ".OutputValid", 2);
            comms.InjectValidity(path + leg + ".InputValid", 2);
        }
        EXPECT_FALSE(section->IsArrowsBackdropShown()) << "unlinked";
        EXPECT_TRUE(section->GetLeftPan()->isVisible());
        EXPECT_TRUE(section->GetRightPan()->isVisible());
        EXPECT_TRUE(section->GetLeftPan()->isEnabled());
        // Taking the validity of one leg down to 1 hides that leg, with no change to the link
        // state.
        comms.InjectValidity(path + ".RightPan.OutputValid", 1);
        EXPECT_FALSE(section->GetRightPan()->isVisible());
        section->DeregisterChildren();
        // Looks only for the left pan's registrations while the section still exists. The check
        // that nothing at all remains is in the last test, after the section has been destroyed.
        EXPECT_FALSE(comms.DescribeRegistrationsLeft().joinIntoString(" ").contains("LeftPan"));
        section.reset();
        tooltips.DeleteAllPopovers(); // the page's manager goes before its strips
    }
}

TEST_F(FaderSectionTest, GreyedTheControlsTakeNoInputButTheLinkDoes)
{
    auto section = Make(Brisa, AnalogueInput, 1);
    section->SetGreyedOut(true);
    // Greying disables the parent that holds these controls and not the section as a whole. A JUCE
    // component counts as enabled only while its parents are, so disabling the section would take
    // the link with it; the link therefore needs a parent of its own that stays enabled.
    EXPECT_FALSE(section->GetSolo()->isEnabled() && section->GetSolo()->getParentComponent()->isEnabled());
    EXPECT_FALSE(section->GetFaderControl().getParentComponent()->isEnabled());
    EXPECT_TRUE(section->GetLink()->getParentComponent()->isEnabled());
    section->SetGreyedOut(false);
    EXPECT_TRUE(section->GetFaderControl().getParentComponent()->isEnabled());
}

TEST_F(FaderSectionTest, GoingAwayLeavesNoRegistrationBehindEvenWithPopovers)
{
    // The layout in Make has already created the popovers, and they are not deleted before the
    // check. What they register must therefore be gone as well once the section is deregistered
    // and destroyed.
    auto section = Make(Mistral, AnalogueInput, 1);
    section->RegisterChildren();
    section->DeregisterChildren();
    section.reset();
    EXPECT_TRUE(comms.DescribeRegistrationsLeft().isEmpty())
        << comms.DescribeRegistrationsLeft().joinIntoString("\n");
}
