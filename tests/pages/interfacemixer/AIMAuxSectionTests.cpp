#include "AIMAuxSection.h"
#include "AIMLine3_4AuxSection.h"
#include "SectionTestFixture.h"
#include "ValuePopoverContent.h"

namespace
{
const juce::String kStrip = "DataRoot.Page.Strip";

struct AuxSectionTest : SectionFixture, ::testing::Test
{
    // The strip path and the leaf go in separately; the tests join them with a dot when they
    // inject, as in kStrip + ".HPA.Pan.OutputValid". The caller owns the section and the root only
    // refers to it, so a test may drop it before the root goes. The 100 by 106 bounds are what the
    // positions in the split test rest on.
    template <typename Section> std::unique_ptr<Section> Make(const char* leaf, const char* title)
    {
        auto section = std::make_unique<Section>(context, VantorOrvoVmPath(kStrip), leaf, tooltips, title);
        root.addAndMakeVisible(*section);
        section->setBounds(0, 0, 100, 106);
        return section;
    }

    // Looks the popover up by the address of its anchor. The result is null both when no value
    // popover sits on that control and when its content is of another type, so callers check it
    // before use.
    Vantor::ValuePopoverContent* ValueContentOf(const juce::Component& anchor) const
    {
        for (auto* popover : tooltips.GetValuePopovers())
            if (&popover->GetAnchor() == &anchor)
                return dynamic_cast<Vantor::ValuePopoverContent*>(popover->GetContent());
        return nullptr;
    }
};
} // namespace

TEST_F(AuxSectionTest, HelpIsFilledFromTheTitleAndTheNameOnceTheTooltipsExist)
{
    auto hpb = Make<AIMAuxSection>("HPB", "HP B");
    // The name arrives before any popover exists, so the section has to keep it: the help made by
    // AddTooltips below already says DRUMS, in capitals.
    comms.InjectString(kStrip + ".PathName.LabelDisplayText", "Drums");
    EXPECT_TRUE(HelpOf(&hpb->GetLevel()).isEmpty()) << "no popovers before the strip asks for them";
    hpb->AddTooltips();
    EXPECT_EQ(HelpOf(&hpb->GetLevel()),
              juce::StringArray({"HP B LEVEL", "Sets the send level of DRUMS to HP B."}));
    EXPECT_EQ(HelpOf(&hpb->GetPanSwitch())[2],
              "If PAN is disabled, the send from DRUMS to HP B follows the main channel pan.");
    EXPECT_EQ(HelpOf(&hpb->GetPanKnob())[0], "HP B PAN POSITION");
    // With the popovers in place, a new name has to rewrite their text; AddTooltips is not called
    // a second time.
    comms.InjectString(kStrip + ".PathName.LabelDisplayText", "Bass");
    EXPECT_EQ(HelpOf(&hpb->GetMute())[1], "Mutes the send from BASS to HP B.");
}

TEST_F(AuxSectionTest, ThePanValidityPicksTheBackground)
{
    auto hpa = Make<AIMAuxSection>("HPA", "HP A");
    const auto withPan = hpa->GetShownBackground();
    // Of the three values only 2 gives the background with pan. Going back to 2 after each pass
    // makes both 1 and 0 a change away from that background.
    for (const int validity : {1, 0})
    {
        comms.InjectValidity(kStrip + ".HPA.Pan.OutputValid", validity);
        EXPECT_FALSE(hpa->GetShownBackground() == withPan) << validity;
        comms.InjectValidity(kStrip + ".HPA.Pan.OutputValid", 2);
        EXPECT_TRUE(hpa->GetShownBackground() == withPan);
    }
}

TEST_F(AuxSectionTest, ValuePopoversLimitPanAndLevelEntriesAndSendTheTextUnchanged)
{
    auto hpa = Make<AIMAuxSection>("HPA", "HP A");
    hpa->AddTooltips();
    auto* pan = ValueContentOf(hpa->GetPanKnob());
    auto* level = ValueContentOf(hpa->GetLevel());
    ASSERT_NE(pan, nullptr);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(pan->GetMaxCharacters(), 3);
    EXPECT_EQ(pan->GetValueWidth(), 32);
    EXPECT_EQ(level->GetValueWidth(), 44);

    // Drops what was recorded so far, so that the two entries typed below are the only values in
    // the log, in the order they were typed.
    comms.ClearLog();
    // The synchronous notification reaches the label's listeners before setText returns; with an
    // asynchronous one the log would still be empty when it is checked.
    pan->GetValueLabel().setText("L25", juce::sendNotificationSync);
    level->GetValueLabel().setText("off", juce::sendNotificationSync);
    ASSERT_EQ(comms.m_values.size(), 2u);
    EXPECT_EQ(comms.m_values[0].path, kStrip + ".HPA.Pan.Value.DisplayString");
    EXPECT_EQ(comms.m_values[1].path, kStrip + ".HPA.Gain.Value.DisplayString");
    EXPECT_EQ(juce::String(comms.m_values[1].As<Vantor::ZelProperties::ZelProperty_String>().m_value()),
              "off");
}

TEST_F(AuxSectionTest, TheLine3_4SplitSwapsPanForLine4ControlsAndBack)
{
    auto line = Make<AIMLine3_4AuxSection>("Line_3_4", "LINE 3-4");
    line->AddTooltips();
    comms.InjectString(kStrip + ".PathName.LabelDisplayText", "Keys");
    const auto unsplitBackground = line->GetShownBackground();
    EXPECT_TRUE(line->GetPanSwitch().isVisible());

    comms.InjectValidity(kStrip + ".Line_3_4.Line4Gain.OutputValid", 2);
    EXPECT_TRUE(line->IsSplit());
    EXPECT_FALSE(line->GetPanSwitch().isVisible());
    EXPECT_EQ(line->GetTitleLabel().getText(), "LINE 3");
    EXPECT_TRUE(line->GetLine4Label().isVisible());
    EXPECT_EQ(line->GetLine4Label().getBounds(), juce::Rectangle<int>(50, 58, 50, 11));
    EXPECT_EQ(line->GetMute().getPosition(), juce::Point<int>(7, 13));
    EXPECT_EQ(line->GetLevel().getPosition(), juce::Point<int>(55, 5));
    EXPECT_EQ(line->GetLine4Level().getBounds(), juce::Rectangle<int>(4, 60, 41, 40));
    EXPECT_EQ(line->GetLine4Mute().getBounds(), juce::Rectangle<int>(58, 68, 35, 48));
    EXPECT_FALSE(line->GetShownBackground() == unsplitBackground);
    EXPECT_EQ(HelpOf(&line->GetLevel())[0], "LINE 3 LEVEL");
    EXPECT_EQ(HelpOf(&line->GetMute())[0], "LINE 3 MUTE");
    EXPECT_EQ(HelpOf(&line->GetLine4Level()),
              juce::StringArray({"LINE 4 LEVEL", "Sets the send level of KEYS to LINE 4."}));
    EXPECT_EQ(HelpOf(&line->GetLine4Mute())[0], "LINE 4 MUTE");

    comms.InjectValidity(kStrip + ".Line_3_4.Line4Gain.OutputValid", 1);
    EXPECT_TRUE(line->GetPanSwitch().isVisible());
    EXPECT_EQ(line->GetTitleLabel().getText(), "LINE 3-4");
    EXPECT_FALSE(line->GetLine4Label().isVisible());
    EXPECT_EQ(line->GetLine4Level().getBounds(), juce::Rectangle<int>(4, 60, 41, 40))
        << "keeps its last bounds";
    EXPECT_EQ(line->GetLevel().getPosition(), juce::Point<int>(4, 60));
    EXPECT_TRUE(line->GetShownBackground() == unsplitBackground);
    EXPECT_EQ(HelpOf(&line->GetLine4Level())[0], "LINE 3-4 LEVEL");

    // The pan switch of LINE 3-4 follows the split, not its own output validity.
    comms.InjectValidity(kStrip + ".Line_3_4.PanOnOff.OutputValid", 1);
    EXPECT_TRUE(line->GetPanSwitch().isVisible());
}

TEST_F(AuxSectionTest, GreyedASectionIsDisabledButKeepsItsPopoversAndGoingAwayLeavesNoRegistration)
{
    auto line = Make<AIMLine3_4AuxSection>("Line_3_4", "LINE 3-4");
    line->AddTooltips();
    line->RegisterChildren();
    line->SetGreyedOut(true);
    EXPECT_FALSE(line->isEnabled());
    EXPECT_FALSE(HelpOf(&line->GetLevel()).isEmpty());
    // The registrations are given up while the section still lives. One that stayed in the comms
    // manager after the reset would refer to a section that no longer exists.
    line->DeregisterChildren();
    line.reset();
    EXPECT_TRUE(comms.DescribeRegistrationsLeft().isEmpty())
        << comms.DescribeRegistrationsLeft().joinIntoString("\n");
}
