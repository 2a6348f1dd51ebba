// The surface pages' options panel: both profile sections, the MIDI CC defaults asked for first,
// the HUI extensions section shown only while the core offers it, and the restart LED's texts.
#include "LayerConfigOptionsPanel.h"
#include "LedColourMapper.h"
#include "PageContentContainer.h"
#include "RecordingCommsManager.h"
#include "RecordingFileDialogs.h"
#include "RecordingMessageBoxes.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kPage = "DataRoot.TalonPage";
const juce::String kManager = kPage + ".HuiRestartProToolsScriptingLanguageManager";

/** The panel as the page view places it: in a content zone beside a page. */
struct OptionsPanelFixture : ::testing::Test
{
    // The recording dialogs and message boxes go into the context before the panel is built from
    // it. The page is left without bounds on purpose, since the panel places its popups only once
    // the page has a size.
    OptionsPanelFixture()
    {
        context.fileDialogs = &dialogs;
        context.messageBoxes = &boxes;
        panel = std::make_unique<LayerConfigOptionsPanel>(kPage, "Talon", context);
        zone.setBounds(0, 0, 1000, 700);
        zone.addAndMakeVisible(page);
        zone.addAndMakeVisible(*panel);
        panel->setBounds(0, 0, 136, 700);
        panel->RegisterChildren();
    }
    // The panel goes first, while the manager it is registered with and the zone it sits in still
    // exist.
    ~OptionsPanelFixture() override
    {
        panel->DeregisterChildren();
        panel.reset();
    }

    void Settle() { TestMessagePump::RunFor(30); }
    // The section needs 2 on both leaves. A later 1 on OutputValid alone is enough to hide it
    // again.
    void ShowHuiSection()
    {
        comms.InjectValidity(kManager + ".OutputValid", 2);
        comms.InjectValidity(kManager + ".InputValid", 2);
        Settle();
    }

    RecordingCommsManager comms;
    RecordingFileDialogs dialogs;
    RecordingMessageBoxes boxes;
    VantorOrvo::PageContext context = TestPageContext::Make(comms);
    juce::Component zone;
    PageContentContainer page;
    std::unique_ptr<LayerConfigOptionsPanel> panel;
};
} // namespace

TEST_F(OptionsPanelFixture, ProfileDefaultsResetAtOnceAndMidiCcDefaultsOnlyAfterYes)
{
    const auto profileClear = kPage + ".SaveLoad.Clear.SendPressRelease";
    const auto midiClear = kPage + ".MidiCcSaveLoad.Clear.SendPressRelease";
    EXPECT_EQ(panel->GetProfileSection()->GetTitle(), "PROFILE");
    EXPECT_EQ(panel->GetMidiCcProfileSection()->GetTitle(), "MIDI CC");

    panel->GetProfileSection()->GetApplyDefaultsButton().triggerClick();
    TestMessagePump::RunPending();
    // Commands() holds everything sent since the fixture was built, so this also shows that
    // registering the panel sent no command.
    EXPECT_EQ(comms.Commands(), juce::StringArray(profileClear));

    // The popup is placed in the zone once the page has a size.
    page.setBounds(136, 0, 864, 700);
    // Sizing the page does not resize the panel beside it, so the layout that places the popup is
    // run by hand.
    panel->resized();
    auto* popup = panel->GetConfirmationPopup();
    // The popup belongs to the zone and not to the panel, so it covers the page too: 1000 wide,
    // where the panel has only 136.
    ASSERT_EQ(popup->getParentComponent(), &zone);
    EXPECT_EQ(popup->getBounds(), zone.getLocalBounds());

    struct Case
    {
        const char* answer;
        int button; // 0 "NO", 1 "YES"
        // The whole record expected after the answer, not just what that answer adds.
        juce::StringArray sentAfter;
    };
    // NO has to come first. It leaves the record at one command, so the "nothing before the
    // answer" check holds in both rounds; after a YES the MIDI CC command would already be there.
    const Case cases[] = {{"NO", 0, {profileClear}}, {"YES", 1, {profileClear, midiClear}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        panel->GetMidiCcProfileSection()->GetApplyDefaultsButton().triggerClick();
        TestMessagePump::RunPending();
        EXPECT_TRUE(popup->isVisible());
        EXPECT_TRUE(static_cast<bool>(popup->m_shown.getValue()));
        EXPECT_EQ(comms.Commands(), juce::StringArray(profileClear)) << "nothing before the answer";
        EXPECT_TRUE(boxes.m_shown.empty()) << "the page's own popup asks, not a message box";

        ASSERT_EQ(popup->GetNumActionButtons(), 2);
        EXPECT_EQ(popup->GetActionButton(c.button)->getButtonText(), c.answer);
        popup->GetActionButton(c.button)->triggerClick();
        TestMessagePump::RunPending();
        // Either answer closes the popup, which lets the next round open it again.
        EXPECT_FALSE(static_cast<bool>(popup->m_shown.getValue()));
        EXPECT_EQ(comms.Commands(), c.sentAfter);
    }
}

TEST_F(OptionsPanelFixture, ConfirmationTextsAndSize)
{
    auto* content = panel->GetConfirmationPopup()->GetContent();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->getNumChildComponents(), 2);
    // The question and the note are found by child order, so adding them the other way round
    // breaks this test.
    auto* question = dynamic_cast<juce::Label*>(content->getChildComponent(0));
    auto* note = dynamic_cast<juce::Label*>(content->getChildComponent(1));
    ASSERT_TRUE(question != nullptr && note != nullptr);
    EXPECT_EQ(question->getText(), "Revert MIDI CC name labels, colours and values?");
    EXPECT_EQ(note->getText(), "(Please note this will revert settings globally for Talon and Spire)");
    // The width follows the question's text in its real font, rounded up to a whole pixel, plus
    // 57. A text measuring 300.2 would give 301 + 57 = 358.
    const auto width =
        static_cast<int>(std::ceil(question->getFont().getStringWidthFloat(question->getText()))) + 57;
    EXPECT_EQ(content->getWidth(), width);
    EXPECT_EQ(content->getHeight(), 64);
    // The rows touch: the question spans 17 to 37 and the note 37 to 51, which leaves 13 below it
    // in the height of 64.
    EXPECT_EQ(question->getBounds(), juce::Rectangle<int>(0, 17, width, 20));
    EXPECT_EQ(note->getBounds(), juce::Rectangle<int>(0, 37, width, 14));
}

TEST_F(OptionsPanelFixture, PopupsWaitForAPageWithASize)
{
    panel->resized();
    EXPECT_EQ(panel->GetConfirmationPopup()->getParentComponent(), nullptr) << "the page has no size yet";

    juce::Component elsewhere;
    LayerConfigOptionsPanel lone(kPage, "Spire", context);
    elsewhere.addAndMakeVisible(lone);
    // The new size makes JUCE call resized, so placing the popup is attempted here, and it stays
    // without a parent.
    lone.setBounds(0, 0, 136, 500);
    EXPECT_EQ(lone.GetConfirmationPopup()->getParentComponent(), nullptr) << "no content zone above it";
}

TEST_F(OptionsPanelFixture, TheHuiSectionShowsOnlyWhileTheCoreOffersTheRestart)
{
    Settle();
    auto* hui = panel->GetHuiSection();
    EXPECT_EQ(hui->GetTitle(), "HUI EXTENSIONS");
    EXPECT_FALSE(hui->isVisible());
    EXPECT_FALSE(panel->GetRestartButton()->isVisible());
    EXPECT_EQ(panel->GetRestartButton()->getButtonText(), "Connecting");
    // Taken while the section is still hidden, as the line it must later appear below.
    const auto midiBottom = panel->GetMidiCcProfileSection()->getBottom();

    ShowHuiSection();
    EXPECT_TRUE(hui->isVisible());
    EXPECT_TRUE(panel->GetRestartButton()->isVisible());
    EXPECT_TRUE(panel->GetRestartButton()->isEnabled());
    EXPECT_TRUE(panel->GetRestartLed()->isVisible());
    EXPECT_GE(hui->getY(), midiBottom + 16) << "stacked below the MIDI CC section and a spacer";
    EXPECT_GT(hui->getHeight(), 0);
    const auto button = panel->GetRestartButton()->getBounds();
    EXPECT_EQ(button.getHeight(), 26);
    // The LED lies over the button's left end, 8 in from its corner. With a height of 26 that
    // centres it vertically: 8 + 10 + 8.
    EXPECT_EQ(panel->GetRestartLed()->getBounds(),
              juce::Rectangle<int>(button.getX() + 8, button.getY() + 8, 10, 10));

    TestMouse::Press(*panel->GetRestartButton());
    TestMouse::Release(*panel->GetRestartButton());
    EXPECT_TRUE(comms.Commands().contains(kManager + ".SendPressRelease"));

    // InputValid stays at 2, so the section is hidden by this leaf alone, and the LED goes with
    // it.
    comms.InjectValidity(kManager + ".OutputValid", 1);
    Settle();
    EXPECT_FALSE(hui->isVisible());
    EXPECT_FALSE(panel->GetRestartLed()->isVisible());
}

TEST_F(OptionsPanelFixture, TheRestartButtonAndLedFollowTheConnectionState)
{
    ShowHuiSection();
    using Vantor::ZelProperties::LedColourType;
    // Each colour channel is scaled and cut to a whole number, while alpha is kept. A channel of
    // 255 gives 212.49 and so 212; rounding differently from the panel would fail the exact
    // comparison below.
    const auto darkened = [](LedColourType type)
    {
        const auto mapped = Vantor::LedColourMapper::GetJuceColourFromLedColour(type);
        return juce::Colour::fromRGBA(static_cast<juce::uint8>(mapped.getRed() * 0.8333333),
                                      static_cast<juce::uint8>(mapped.getGreen() * 0.8333333),
                                      static_cast<juce::uint8>(mapped.getBlue() * 0.8333333),
                                      mapped.getAlpha());
    };
    struct Case
    {
        LedColourType led;
        const char* text;
        juce::Colour colour;
    };
    // Orange is expected as a fixed colour, the others as darkened mapper colours. Red and "not
    // set" share one text, so only the LED can tell them apart. Green comes first, which moves the
    // text off its initial "Connecting" before Orange asks for it.
    const Case cases[] = {
        {Vantor::ZelProperties::Green, "PTSL Active", darkened(Vantor::ZelProperties::Green)},
        {Vantor::ZelProperties::Orange, "Connecting", juce::Colour(0xffd49f00)},
        {Vantor::ZelProperties::Red, "Restart PTSL", darkened(Vantor::ZelProperties::Red)},
        {Vantor::ZelProperties::LedColourType_NotSet, "Restart PTSL",
         darkened(Vantor::ZelProperties::LedColourType_NotSet)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        Vantor::ZelProperties::ZelProperty_LedColourType message;
        message.set_m_value(c.led);
        comms.Inject(kManager + ".MainColour", message);
        TestMessagePump::RunPending(); // a value's listeners hear of it on a later message
        EXPECT_EQ(panel->GetRestartButton()->getButtonText(), c.text);
        EXPECT_EQ(panel->GetRestartLed()->GetCurrentColour(), c.colour);
    }
}
