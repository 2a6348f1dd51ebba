/*
 * Checks the settings popup of two interface models, Mistral and Brisa, without a device: its
 * layout, the commands its buttons send and the question it asks before one risky change. Each
 * test builds a PopupFixture, which creates, sizes and registers the popup on a recording comms
 * manager. Property values are then injected as if the core had sent them, and the test reads back
 * bounds, visibility, recorded commands or open questions. Registration comes before injection,
 * and the popup is deregistered before it is destroyed.
 */
#include "AIMSettingsPopup.h"
#include "RecordingCommsManager.h"
#include "RecordingMessageBoxes.h"
#include "TestMouse.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

using namespace AIMGUIConstants;

namespace
{
/** A device settings popup of one model at the size its frame gives it, registered. */
struct PopupFixture
{
    explicit PopupFixture(AudioInterfaceType model)
        : page(model == Mistral ? "DataRoot.MistralPage" : "DataRoot.BrisaPage"),
          settings(page + ".Settings.")
    {
        // The context carries pointers or references to the fixture's own recorders, so what the
        // popup sends or asks ends up in comms and boxes, where a test can read it.
        auto context = TestPageContext::Make(comms);
        context.messageBoxes = &boxes;
        popup = std::make_unique<AIMSettingsPopup>(context, VantorOrvoVmPath(page), model);
        // The widths are whole columns: 14 + 280 + 40 + 280 + 40 + 280 + 14 = 948 for Mistral's
        // three, and 14 + 280 + 40 + 280 + 14 = 628 for Brisa's two. HeightFor takes the frame's
        // height and may return more when the content needs it.
        popup->setSize(model == Mistral ? 948 : 628, popup->HeightFor(model == Mistral ? 410 : 375));
        popup->RegisterChildren();
    }

    ~PopupFixture()
    {
        // A test may already have deregistered and reset the popup itself, hence the null check.
        if (popup != nullptr)
            popup->DeregisterChildren();
    }

    // The declaration order matters: settings is built from page, and popup comes last so that it
    // is destroyed before the comms and boxes it was given.
    juce::String page, settings;
    RecordingCommsManager comms;
    RecordingMessageBoxes boxes;
    std::unique_ptr<AIMSettingsPopup> popup;
};
} // namespace

TEST(AIMSettingsPopup, LaysOutColumnsAndMovesBlocksUpWhenSectionsHide)
{
    PopupFixture f(Mistral);
    auto& popup = *f.popup;
    EXPECT_EQ(popup.getHeight(), 410) << "every column fits the frame's height";
    // The stereo and mono containers of an output share one place and swap visibility. Both are
    // centred on the same height: 66 + 52 / 2 and 70 + 44 / 2 are both 92.
    EXPECT_EQ(popup.GetStereoContainer(0).getBounds(), juce::Rectangle<int>(19, 66, 270, 52));
    EXPECT_EQ(popup.GetMonoContainer(0).getBounds(), juce::Rectangle<int>(14, 70, 280, 44));
    EXPECT_EQ(popup.GetStereoContainer(1).getBounds(), juce::Rectangle<int>(19, 188, 270, 41));
    EXPECT_EQ(popup.GetMonoContainer(1).getBounds(), juce::Rectangle<int>(14, 192, 280, 33));
    // The two mode buttons split the 280 wide column in halves of 140, so the second starts at 14
    // + 140 = 154.
    EXPECT_EQ(popup.GetHeadphonesModeButton(0).getBounds(), juce::Rectangle<int>(14, 38, 140, 18));
    EXPECT_EQ(popup.GetLineModeButton(0).getBounds(), juce::Rectangle<int>(154, 38, 140, 18));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(popup.GetPeakHoldButton(i).getBounds(), juce::Rectangle<int>(334, 38 + 30 * i, 280, 18));
    EXPECT_TRUE(popup.GetStereoContainer(0).isVisible()) << "both outputs start in headphone mode";
    EXPECT_FALSE(popup.GetMonoContainer(0).isVisible());

    // Operating levels, S/PDIF and inserts start hidden and take no room.
    EXPECT_FALSE(popup.GetOperatingLevelContainer().isVisible());
    EXPECT_FALSE(popup.GetSpdifContainer().isVisible());
    const auto monoSumTop = popup.GetMonoSumHeading().getY();
    // Top margin 14, a first block of 108 and a gap of 14 put the heading at 136 while the
    // operating levels are hidden.
    EXPECT_EQ(monoSumTop, 14 + 108 + 14);

    // A validity of 2 makes a section appear; further down, 1 and 0 both hide one again.
    f.comms.InjectValidity(f.settings + "Outputs1_2OperatingLevel.OutputValid", 2);
    f.comms.InjectValidity(f.settings + "SpdifCoaxOrOptical.OutputValid", 2);
    f.comms.InjectValidity(f.settings + "LineOutput9UseAsInsertSend.OutputValid", 2);
    EXPECT_EQ(popup.GetMonoSumHeading().getY(), monoSumTop + 111) << "the operating levels and their gap";
    // With numbers: the heading moved from 136 to 247, so S/PDIF starts at 247 + 81 = 328 and
    // keeps 410 - 14 - 328 = 68 of height above the bottom margin.
    EXPECT_EQ(popup.GetSpdifContainer().getBounds(),
              juce::Rectangle<int>(334, monoSumTop + 111 + 81, 280, 410 - 14 - (monoSumTop + 111 + 81)))
        << "directly below mono sum, clipped to what is left of the column";
    EXPECT_EQ(popup.GetInsertsContainer().getBounds(), juce::Rectangle<int>(654, 14, 280, 108));
    EXPECT_EQ(popup.GetMonitorHeading().getBounds(), juce::Rectangle<int>(654, 14 + 108 + 14, 280, 18));

    // The hidden block must give its room back, so the heading returns to 136 and not merely loses
    // its neighbour.
    f.comms.InjectValidity(f.settings + "Outputs1_2OperatingLevel.OutputValid", 1);
    EXPECT_EQ(popup.GetMonoSumHeading().getY(), monoSumTop);
    f.comms.InjectValidity(f.settings + "SpdifCoaxOrOptical.OutputValid", 0);
    EXPECT_FALSE(popup.GetSpdifContainer().isVisible());
    EXPECT_EQ(popup.GetMonoSumHeading().getY(), monoSumTop) << "S/PDIF is the last block of its column";

    // An empty body counts as false: HP A shows its line-output controls.
    f.comms.InjectBody(f.settings + "HpaStereo.BoolLedState", {});
    EXPECT_TRUE(popup.GetMonoContainer(0).isVisible());
    EXPECT_FALSE(popup.GetStereoContainer(0).isVisible());
    EXPECT_TRUE(popup.GetStereoContainer(1).isVisible()) << "HP B unaffected";

    // Front-panel keys with upper-cased assignment lists; eleven monitor outputs.
    ASSERT_EQ(popup.GetKeyDropDowns().size(), 3);
    EXPECT_EQ(popup.GetKeyLabels()[2]->getText(), "Heritage");
    EXPECT_TRUE(popup.GetKeyDropDowns()[0]->m_upperCase);
    EXPECT_EQ(popup.GetMonitorButtons().size(), 11);
    EXPECT_EQ(popup.GetMonitorButtons()[10]->getButtonText(), "S/PDIF Out R");
}

TEST(AIMSettingsPopup, BrisaHasTwoColumnsWithMonitorControlUnderTheHeadphones)
{
    PopupFixture f(Brisa);
    auto& popup = *f.popup;
    EXPECT_TRUE(popup.GetKeyDropDowns().isEmpty());
    // An assertion that stops the test, because the lines below index the three buttons.
    ASSERT_EQ(popup.GetMonitorButtons().size(), 3);
    const auto heading = popup.GetMonitorHeading().getBounds();
    // The two headphone blocks are 108 and 97 high, which with the margin and two gaps puts the
    // heading at 247.
    EXPECT_EQ(heading, juce::Rectangle<int>(14, 14 + 108 + 14 + 97 + 14, 280, 18));
    // The warning takes one line of 18 where it fits, and wraps onto two where it does not.
    const auto note = popup.GetMonitorNote().getBounds();
    const auto& noteFont = popup.GetMonitorNote().getFont();
    // Text width depends on the font of the machine running the test, so the test works out for
    // itself whether the warning fits in 280 - 6 = 274 and picks the matching expectation.
    const auto fits = noteFont.getStringWidthFloat(popup.GetMonitorNote().getText()) <= 280.0f - 6.0f;
    EXPECT_EQ(note.getY(), heading.getBottom() + 7);
    if (fits)
        EXPECT_EQ(note.getHeight(), 18);
    else
        EXPECT_GE((float)note.getHeight(), 2.0f * noteFont.getHeight());
    const auto main = popup.GetMonitorButtons()[0]->getBounds();
    EXPECT_EQ(main, juce::Rectangle<int>(14, note.getBottom(), 280, 30)) << "across both columns";
    EXPECT_EQ(popup.GetMonitorButtons()[1]->getBounds(), juce::Rectangle<int>(14, main.getBottom(), 140, 30));
    EXPECT_EQ(popup.GetMonitorButtons()[2]->getBounds(),
              juce::Rectangle<int>(154, main.getBottom(), 140, 30));
    // The frame's height, or just what a wrapped warning needs for the last row and the margin under it.
    EXPECT_EQ(popup.getHeight(), juce::jmax(375, main.getBottom() + 30 + 14));

    f.comms.InjectValidity(f.settings + "LineOutput9UseAsInsertSend.OutputValid", 2);
    EXPECT_TRUE(popup.GetInsertsContainer().isVisible());
    // Validity still switches the section to visible on Brisa; it is the zero width that keeps it
    // off the screen.
    EXPECT_EQ(popup.GetInsertsContainer().getWidth(), 0) << "no third column";
}

TEST(AIMSettingsPopup, RadioOptionsSendOnlyWhileOff)
{
    PopupFixture f(Brisa);
    auto& popup = *f.popup;
    f.comms.InjectValidity(f.settings + "HpaStereo.InputValid", 2);
    f.comms.InjectValidity(f.settings + "HpaStereo.OutputValid", 2);
    // Headphone and line mode are the two sides of one property: true means headphones. Pressing
    // the side that is already on would toggle it away, so that press must send nothing.
    f.comms.InjectBool(f.settings + "HpaStereo.BoolLedState", true);
    f.comms.ClearLog();
    TestMouse::Press(popup.GetHeadphonesModeButton(0));
    EXPECT_TRUE(f.comms.Commands().isEmpty()) << "already in headphone mode";
    TestMouse::Press(popup.GetLineModeButton(0));
    // One click is a pre-press followed by a press-release, in this order. The line button sends
    // to HpaStereo too, since it has no property of its own.
    const juce::StringArray sent{f.settings + "HpaStereo.SendPrePress",
                                 f.settings + "HpaStereo.SendPressRelease"};
    EXPECT_EQ(f.comms.Commands(), sent);

    f.comms.InjectValidity(f.settings + "HoldThreeSeconds.InputValid", 2);
    f.comms.InjectValidity(f.settings + "HoldThreeSeconds.OutputValid", 2);
    f.comms.InjectBool(f.settings + "HoldThreeSeconds.BoolLedState", true);
    f.comms.ClearLog();
    // Button 1 is the three second hold, which was just reported as on.
    TestMouse::Press(popup.GetPeakHoldButton(1));
    EXPECT_TRUE(f.comms.Commands().isEmpty());
}

TEST(AIMSettingsPopup, TakingMonitorControlOffTheMainOutputAsksFirst)
{
    PopupFixture f(Mistral);
    const auto main = f.settings + "UseMonitorLevel[0].";
    f.comms.InjectValidity(main + "InputValid", 2);
    f.comms.InjectValidity(main + "OutputValid", 2);
    auto* button = f.popup->GetMonitorButtons()[0];
    const juce::StringArray sent{main + "SendPrePress", main + "SendPressRelease"};

    // While the main output is not under monitor control, a press switches the control on, which
    // needs no confirmation.
    f.comms.InjectBool(main + "BoolLedState", false);
    f.comms.ClearLog();
    TestMouse::Press(*button);
    EXPECT_EQ(f.comms.Commands(), sent) << "off: sent at once";
    EXPECT_TRUE(f.boxes.m_shown.empty());

    f.comms.InjectBool(main + "BoolLedState", true);
    f.comms.ClearLog();
    TestMouse::Press(*button);
    ASSERT_EQ(f.boxes.m_shown.size(), 1u);
    const auto& shown = f.boxes.m_shown[0];
    EXPECT_EQ(shown.box.title, "Disable Monitor Control");
    EXPECT_EQ(shown.box.message, "This can result in a dangerous audio level increase!\n\nAre you sure?");
    EXPECT_EQ(shown.box.icon, Vantor::MessageBoxes::Icon::Warning);
    EXPECT_EQ(shown.buttons, juce::StringArray({"YES", "CANCEL"}));
    EXPECT_EQ(shown.box.associatedComponent, f.popup.get());
    // Nothing may go out while the question is open; the commands wait for the answer.
    EXPECT_TRUE(f.comms.Commands().isEmpty());
    f.boxes.Answer(true);
    EXPECT_EQ(f.comms.Commands(), sent) << "YES sends once";

    // The first question has been answered, so this press opens a new one, which is then declined.
    f.comms.ClearLog();
    TestMouse::Press(*button);
    f.boxes.Answer(false);
    EXPECT_TRUE(f.comms.Commands().isEmpty()) << "CANCEL sends nothing";

    // A line output is sent without a question.
    const auto line3 = f.settings + "UseMonitorLevel[1].";
    f.comms.InjectValidity(line3 + "InputValid", 2);
    f.comms.InjectValidity(line3 + "OutputValid", 2);
    f.comms.InjectBool(line3 + "BoolLedState", true);
    TestMouse::Press(*f.popup->GetMonitorButtons()[1]);
    // The two commands are the pre-press and the press-release. The log was not cleared since the
    // CANCEL, so this count also relies on that answer having sent nothing.
    EXPECT_EQ(f.comms.Commands().size(), 2);
    EXPECT_EQ(f.boxes.CountUnanswered(), 0);

    // The page goes while the question is open: the late YES sends nothing.
    TestMouse::Press(*button);
    // Same order as in the fixture's destructor. After the reset, button points to a destroyed
    // component and must not be used again.
    f.popup->DeregisterChildren();
    f.popup.reset();
    f.comms.ClearLog();
    // The recorder still holds the callback of the destroyed popup, so answering now proves that
    // the callback copes with its owner being gone.
    f.boxes.Answer(true);
    EXPECT_TRUE(f.comms.Commands().isEmpty());
}

TEST(AIMSettingsPopup, DestroyingItRemovesItsOwnFiveRegistrations)
{
    PopupFixture f(Mistral);
    // Registrations are counted per listener pointer, so the popup is converted to its
    // PacketListener base, whose address can differ from that of the popup.
    auto* listener = static_cast<PacketListener*>(f.popup.get());
    // Shows that there was a registration to remove; without it the empty list at the end would
    // prove little.
    EXPECT_EQ(f.comms.CountRegistrations(listener, f.settings + "HpbStereo.BoolLedState"), 1);
    f.popup->DeregisterChildren();
    f.popup.reset();
    EXPECT_TRUE(f.comms.DescribeRegistrationsLeft().isEmpty())
        << f.comms.DescribeRegistrationsLeft().joinIntoString("\n");
}
