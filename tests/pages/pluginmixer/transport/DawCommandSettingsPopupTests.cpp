// The DAW-command settings popup: what its rows bind and send, the reset icons,
// and the confirmed reset of all keys, also when the answer comes late.
#include "DawCommandSettingsPopup.h"
#include "RecordingCommsManager.h"
#include "RecordingMessageBoxes.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kPage{"DataRoot.PluginMixer"};
const juce::String kResetAll{kPage + ".ResetDawCommandsToDefault"};

struct DawCommandSettingsPopupTest : ::testing::Test
{
    // The body runs after the member initialisers, so context already exists here, and it gets the
    // recording boxes before Make hands it to a popup.
    DawCommandSettingsPopupTest() { context.messageBoxes = &boxes; }

    // Sizes the popup first, which runs its first layout, then registers its children so that they
    // hear the two validities injected afterwards. With both at 2 the reset-all button takes a
    // press. The caller deregisters the children before the popup goes.
    std::unique_ptr<DawCommandSettingsPopup> Make()
    {
        auto popup = std::make_unique<DawCommandSettingsPopup>(kPage, context);
        popup->setSize(925, 420);
        popup->RegisterChildren();
        comms.InjectValidity(kResetAll + ".InputValid", 2);
        comms.InjectValidity(kResetAll + ".OutputValid", 2);
        return popup;
    }

    // Clears the log first, so that Commands() afterwards holds just what this press and the
    // answer to its question send.
    void PressResetAll(DawCommandSettingsPopup& popup)
    {
        comms.ClearLog();
        TestMouse::Press(popup.GetResetAllButton());
        TestMouse::Release(popup.GetResetAllButton());
    }

    RecordingCommsManager comms;
    RecordingMessageBoxes boxes;
    VantorOrvo::PageContext context = TestPageContext::Make(comms);
};
} // namespace

TEST_F(DawCommandSettingsPopupTest, ResetAllAsksFirstAndSendsThePressOnlyOnYes)
{
    auto popup = Make();
    const juce::StringArray press{kResetAll + ".SendPrePress", kResetAll + ".SendPressRelease"};

    PressResetAll(*popup);
    EXPECT_TRUE(comms.Commands().isEmpty()) << "nothing before the answer";
    // A fatal assertion, because back() on an empty list is undefined.
    ASSERT_EQ(boxes.m_shown.size(), 1u);
    const auto& shown = boxes.m_shown.back();
    EXPECT_EQ(shown.box.title, "Reset ALL Commands");
    EXPECT_EQ(shown.box.message, "Are you sure?");
    EXPECT_EQ(shown.box.icon, Vantor::MessageBoxes::Icon::Warning);
    EXPECT_EQ(shown.buttons, juce::StringArray("YES", "CANCEL"));
    EXPECT_EQ(shown.box.associatedComponent, popup.get());

    boxes.Answer(false);
    EXPECT_TRUE(comms.Commands().isEmpty()) << "CANCEL sends nothing";

    // The CANCEL before must leave the button usable, so the question is asked anew. The exact
    // comparison below also fails on a doubled or swapped command.
    PressResetAll(*popup);
    boxes.Answer(true);
    EXPECT_EQ(comms.Commands(), press) << "YES sends the press once";

    popup->DeregisterChildren();
}

// Here the question outlives the popup: it is still unanswered when the popup is deleted, so the
// answer must not reach for the popup any more.
TEST_F(DawCommandSettingsPopupTest, AnAnswerAfterThePopupIsGoneSendsNothing)
{
    auto popup = Make();
    PressResetAll(*popup);
    ASSERT_EQ(boxes.CountUnanswered(), 1);

    popup->DeregisterChildren();
    popup.reset();
    // Cleared after the deletion, so that nothing logged while the popup was going can be taken
    // for the answer's doing.
    comms.ClearLog();
    boxes.Answer(true);
    EXPECT_TRUE(comms.Commands().isEmpty());
}

TEST_F(DawCommandSettingsPopupTest, TheResetIconOfARowResetsThatKeyWithoutAsking)
{
    auto popup = Make();
    comms.ClearLog();
    // Row indices count from 0 and configuration numbers from 1, so icon 2 belongs to
    // CustomisableKeyConfiguration3. triggerClick posts a message instead of clicking at once,
    // hence the pump until the three commands are in.
    popup->GetResetIcon(2).triggerClick();
    TestMessagePump::RunUntil([&] { return comms.Commands().size() == 3; });
    const auto configuration = kPage + ".CustomisableKeyConfiguration3";
    EXPECT_EQ(comms.Commands(),
              juce::StringArray(configuration + ".ResetCommandIndex", configuration + ".ResetCustomName",
                                configuration + ".ResetColour"));
    EXPECT_TRUE(boxes.m_shown.empty());
    popup->DeregisterChildren();
}

TEST_F(DawCommandSettingsPopupTest, RowsBindTheirKeysConfigurationAndSendTheirEdits)
{
    auto popup = Make();
    const auto subscribed = comms.Subscribed();
    const auto configuration = kPage + ".CustomisableKeyConfiguration5";
    for (const auto& path :
         {kPage + ".AvailableDawCommands.ItemString", configuration + ".CommandIndex.IntValue",
          configuration + ".CustomName.StringDisplay", configuration + ".Colour.EnumValue",
          configuration + ".Colour.ValidEnumValues"})
        EXPECT_TRUE(subscribed.contains(path)) << path;
    EXPECT_FALSE(subscribed.contains(kPage + ".CustomisableKey5.InputValid"))
        << "the command drop-down follows no validity";

    Vantor::ZelProperties::ZelPropertyStringArray commands;
    for (const auto* text : {"Save", "Undo", "Redo"})
        commands.add_m_value(text);
    comms.Inject(kPage + ".AvailableDawCommands.ItemString", commands);
    auto& dropDown = popup->GetCommandDropDown(4);
    ASSERT_EQ(dropDown.getNumItems(), 3);
    // A ComboBox keeps id 0 for "nothing selected", so its items count from 1 while the core's
    // index counts from 0: id 1, "Save", must be sent as 0.
    dropDown.setSelectedId(1, juce::sendNotificationSync);
    TestMessagePump::RunUntil([&]
                              { return !comms.SentInts(configuration + ".CommandIndex.IntValue").empty(); });
    EXPECT_EQ(comms.SentInts(configuration + ".CommandIndex.IntValue"), std::vector<int>{0});

    EXPECT_EQ(popup->GetCustomLabel(4).getName(), "CustomLabel5");
    EXPECT_EQ(popup->GetRowLabel(7).getText(), "Key 8");
    // Rows are 40 pixels apart and 32 high: row 0 starts at y 54, so row 7 starts at 54 + 7 * 40 =
    // 334.
    EXPECT_EQ(popup->GetCommandDropDown(7).getBounds(), juce::Rectangle<int>(93, 334, 420, 32));
    EXPECT_EQ(popup->GetResetIcon(0).getBounds(), juce::Rectangle<int>(880, 54, 22, 32));
    popup->DeregisterChildren();
}

TEST_F(DawCommandSettingsPopupTest, ColourPalettesAreAttachedOnceOnTheFirstLayout)
{
    auto popup = Make();
    ASSERT_EQ(popup->GetColourPopovers().size(), DawCommandSettingsPopup::kNumKeys);
    for (int i = 0; i < DawCommandSettingsPopup::kNumKeys; ++i)
        EXPECT_EQ(popup->GetColourButton(i).GetPalettePopover(), popup->GetColourPopovers()[i]);

    // The new size lays the popup out again and the direct call once more; palettes attached per
    // layout would raise the count above kNumKeys.
    popup->setSize(900, 400);
    popup->resized();
    EXPECT_EQ(popup->GetColourPopovers().size(), DawCommandSettingsPopup::kNumKeys);
    popup->DeregisterChildren();
}
