/*
 * Builds the mixer page through the page builder and drives the options panel beside it: the
 * revert question, the settings popup shared with the settings column, and the two mouse wheel
 * buttons. Clicks go through the message loop, so a test has to pump messages before it looks at
 * the result, whereas injected values and simulated presses take effect within the call. The
 * recording comms object feeds state in and logs the commands that come out. The content must be
 * built completely before it is registered.
 */
#include "AIMOptionsPanel.h"
#include "AIMSettingsPanel.h"
#include "FontNames.h"
#include "InterfaceMixerPages.h"
#include "InterfaceMixerTestFixture.h"
#include "TestMessagePump.h"
#include "TestMouse.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kWheel = "DataRoot.PluginMixer.MixerViewMouseScrollEnabled";

/** The page as the page view builds it, in a content zone with the panel at its left. */
struct OptionsFixture
{
    // The builder hands over both components as base pointers, and the unchecked casts rely on it
    // having made exactly these two types. Ownership moves to the fixture's pointers with
    // release().
    OptionsFixture()
    {
        zone.setSize(1328, 810);
        auto built = InterfaceMixerPages::BuildBrisa("DataRoot", TestPageContext::Make(comms));
        content.reset(static_cast<AudioInterfaceMixerContent*>(built.content.release()));
        panel.reset(static_cast<AIMOptionsPanel*>(built.optionsPanel.release()));
        // The content is built in parts, so the loop runs until no part is left; layout and
        // registration then see the finished page.
        while (content->BuildNextPart())
        {
        }
        zone.addAndMakeVisible(*content);
        // Panel and content share the zone without overlap: 136 + 1192 = 1328.
        content->setBounds(136, 0, 1192, 810);
        zone.addAndMakeVisible(*panel);
        panel->setBounds(0, 0, 136, 810);
        content->RegisterChildren();
        panel->RegisterChildren();
        panel->AddHelp();
    }

    // Both components deregister while everything they refer to still exists, and are then
    // destroyed ahead of the zone and the comms object.
    ~OptionsFixture()
    {
        panel->DeregisterChildren();
        content->DeregisterChildren();
        panel.reset();
        content.reset();
    }

    // Declared first so that it is destroyed last, after the components that were registered with
    // it.
    RecordingCommsManager comms;
    TestMixerZone zone;
    std::unique_ptr<AudioInterfaceMixerContent> content;
    std::unique_ptr<AIMOptionsPanel> panel;
};

// Searches depth first and returns the first text button whose text matches exactly, or null. A
// text button with another text is still searched for children.
juce::TextButton* FindButton(juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* button = dynamic_cast<juce::TextButton*>(child);
            button != nullptr && button->getButtonText() == text)
            return button;
        if (auto* found = FindButton(*child, text))
            return found;
    }
    return nullptr;
}
} // namespace

TEST(AIMOptionsPanel, ApplyDefaultsAsksFirstAndYesClearsTheProfileOnce)
{
    OptionsFixture f;
    auto& popup = f.panel->GetRevertPopup();
    ASSERT_EQ(popup.getParentComponent(), &f.zone) << "handed to the content zone";
    auto* apply = FindButton(*f.panel, "APPLY DEFAULTS");
    ASSERT_NE(apply, nullptr);
    f.comms.ClearLog();
    // triggerClick only posts the click, so without the pump the popup would still be hidden at
    // the check.
    apply->triggerClick();
    TestMessagePump::RunFor(50);
    EXPECT_TRUE(static_cast<bool>(popup.m_shown.getValue()));
    EXPECT_TRUE(f.comms.Commands().isEmpty()) << "nothing before the answer";

    popup.GetActionButton(0)->triggerClick(); // NO
    TestMessagePump::RunFor(50);
    EXPECT_FALSE(static_cast<bool>(popup.m_shown.getValue()));
    EXPECT_TRUE(f.comms.Commands().isEmpty());

    apply->triggerClick();
    TestMessagePump::RunFor(50);
    popup.GetActionButton(1)->triggerClick(); // YES
    TestMessagePump::RunFor(50);
    // The log has been kept since before the first click, so this single entry also proves that
    // the NO round sent nothing. The clear goes out as a release alone, without a pre-press.
    EXPECT_EQ(f.comms.Commands(), juce::StringArray("DataRoot.BrisaPage.SaveLoad.Clear.SendPressRelease"));
    EXPECT_FALSE(static_cast<bool>(popup.m_shown.getValue()));

    // The expected width is measured with the same font, height and kerning instead of being
    // written as a number, so it follows the typeface; 57 pixels are added to the rounded text
    // width.
    const auto font = TestPageContext::Styles()
                          .GetFont(VantorOrvo::FontNames::LatoSemibold)
                          .withPointHeight(14.0f)
                          .withExtraKerningFactor(0.02f);
    EXPECT_EQ(f.panel->GetRevertQuestion().getWidth(),
              juce::roundToInt(font.getStringWidthFloat("Revert Mixer to Default Configuration?")) + 57);
}

TEST(AIMOptionsPanel, BothSettingsButtonsShareThePopupAndDspLossClosesIt)
{
    OptionsFixture f;
    // Sets the connected state first, so that the false further down is a real change.
    f.comms.InjectBool("DataRoot.BrisaPage.IsAudioInterfaceMixerDspConnected.BoolValue", true);
    auto& frame = f.content->GetPopupFrame();
    // This is the second settings button, in the column on the content side. It has to light when
    // the options panel's button opens the popup, and a click on it has to close that same popup.
    auto& column = f.content->GetSettingsPanel().GetSettingsButton();
    f.panel->GetSettingsButton().triggerClick();
    TestMessagePump::RunFor(20);
    EXPECT_TRUE(static_cast<bool>(frame.m_shown.getValue()));
    EXPECT_TRUE(column.getToggleState());
    column.triggerClick();
    TestMessagePump::RunFor(20);
    EXPECT_FALSE(static_cast<bool>(frame.m_shown.getValue()));
    EXPECT_FALSE(f.panel->GetSettingsButton().getToggleState());

    f.panel->GetSettingsButton().triggerClick();
    TestMessagePump::RunFor(20);
    // No pump follows: losing the connection must close the popup and reset both buttons before
    // the call returns.
    f.comms.InjectBool("DataRoot.BrisaPage.IsAudioInterfaceMixerDspConnected.BoolValue", false);
    EXPECT_FALSE(static_cast<bool>(frame.m_shown.getValue()));
    EXPECT_FALSE(f.panel->GetSettingsButton().getToggleState());
    EXPECT_FALSE(column.getToggleState());
}

TEST(AIMOptionsPanel, TheWheelButtonsAreTwoSidesOfOneSwitchAndTheirHelpShowsOutsideHelpMode)
{
    OptionsFixture f;
    for (const auto* leaf : {".InputValid", ".OutputValid"})
        f.comms.InjectValidity(kWheel + leaf, 2);
    // True lights the mixer side and false the controls side, so one value decides both buttons.
    f.comms.InjectBool(kWheel + ".BoolLedState", true);
    auto& mixer = f.panel->GetScrollMixerButton();
    auto& controls = f.panel->GetScrollControlsButton();
    EXPECT_TRUE(mixer.getToggleState());
    EXPECT_FALSE(controls.getToggleState());
    f.comms.ClearLog();
    // Pressing the side that is already lit sends nothing. The other side sends both commands on
    // the press itself, with no release needed.
    TestMouse::Press(mixer);
    EXPECT_TRUE(f.comms.Commands().isEmpty());
    TestMouse::Press(controls);
    const juce::StringArray pressed{kWheel + ".SendPrePress", kWheel + ".SendPressRelease"};
    EXPECT_EQ(f.comms.Commands(), pressed);
    // The buttons are compared after the new state has come back from the core, not right after
    // the press.
    f.comms.InjectBool(kWheel + ".BoolLedState", false);
    EXPECT_TRUE(controls.getToggleState());
    EXPECT_FALSE(mixer.getToggleState());

    ASSERT_EQ(f.panel->GetTooltipManager().GetHelpPopovers().size(), 1);
    EXPECT_EQ(f.panel->GetTooltipManager().GetHelpPopovers()[0]->m_enablementMode,
              Vantor::Popover::EnablementMode::AlwaysEnabled);
    // The fixture has already added the help once, so this second call must leave the count at
    // one.
    f.panel->AddHelp();
    EXPECT_EQ(f.panel->GetTooltipManager().GetHelpPopovers().size(), 1) << "once";
}
