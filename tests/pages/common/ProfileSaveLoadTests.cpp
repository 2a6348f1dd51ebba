/*
 * Runs the profile section of an options panel against recorded comms, file dialogs and message
 * boxes. Injected messages drive what the section shows and enables, and button presses lead
 * through a dialog or a question to a string or command that the comms manager records. The
 * fixture builds panel and section as a page would and closes them in the same order, and some
 * tests close early to check that nothing pending acts on a deleted section. Button clicks arrive
 * through the message loop, so it has to be pumped before a result is checked.
 */
#include "PagePlaceholders.h"
#include "RecordingCommsManager.h"
#include "RecordingFileDialogs.h"
#include "RecordingMessageBoxes.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
// The panel's root path joined with the name given to AddProfile. It has to match both arguments
// in the fixture's constructor.
const juce::String kPath = "DataRoot.MistralPage.SaveLoad";

struct ProfileFixture : public ::testing::Test
{
    ProfileFixture()
    {
        // The recording dialogs and boxes go into the context before the panel is built from it,
        // so that the section finds them there.
        context.fileDialogs = &dialogs;
        context.messageBoxes = &boxes;
        panel = std::make_unique<PlaceholderOptionsPanel>("DataRoot.MistralPage", "Mistral MIXER", context);
        section = &panel->AddProfile("SaveLoad", "PROFILE");
        panel->setBounds(0, 0, 136, 600);
        panel->RegisterChildren();
    }
    ~ProfileFixture() override { CloseThePage(); }

    /** As the page view does: deregister, then delete. */
    void CloseThePage()
    {
        // A test may close the page itself, after which the destructor calls this again; the check
        // makes that second call harmless.
        if (panel == nullptr)
            return;
        panel->DeregisterChildren();
        panel.reset();
    }

    void Settle() { TestMessagePump::RunFor(30); }
    // Returns the strings sent to one path, in sending order and with repeats. The path is
    // compared first because As reads the value as a string property, which values sent to other
    // paths need not be.
    juce::StringArray SentStrings(const juce::String& path) const
    {
        juce::StringArray texts;
        for (const auto& value : comms.m_values)
            if (value.path == path)
                texts.add(juce::String::fromUTF8(
                    value.As<Vantor::ZelProperties::ZelProperty_String>().m_value().c_str()));
        return texts;
    }

    RecordingCommsManager comms;
    RecordingFileDialogs dialogs;
    RecordingMessageBoxes boxes;
    VantorOrvo::PageContext context = TestPageContext::Make(comms);
    // Declared after the recorders and the context, and so destroyed before them.
    std::unique_ptr<PlaceholderOptionsPanel> panel;
    // Owned by the panel, so it dangles once CloseThePage has run.
    ProfileSaveLoad* section = nullptr;
};
} // namespace

TEST_F(ProfileFixture, SubscribesItsLeavesAndLaysOutItsItems)
{
    for (const auto* leaf :
         {".DefaultFileDialogPath.StringDisplay", ".NeedToSave.BoolLedState", ".ErrorFeedback.StringDisplay",
          ".Clear.OutputValid", ".ProfileNameAndStatus.StringDisplay", ".Save.BoolLedState",
          ".Save.InputValid", ".Save.OutputValid"})
        EXPECT_TRUE(comms.Subscribed().contains(kPath + leaf)) << leaf;

    // Apply Defaults is hidden and adds nothing to this height. The section is 120 px wide, which
    // leaves the labels 104 px between 8 px insets and the buttons 108 px between 6 px ones.
    EXPECT_DOUBLE_EQ(section->GetRequiredHeight(), 156.0);
    EXPECT_FALSE(section->GetApplyDefaultsButton().isVisible());
    EXPECT_FALSE(section->GetSaveButton().isEnabled()) << "no file is current yet";

    const auto name = section->GetProfileNameLabel().getBounds();
    EXPECT_EQ(name, juce::Rectangle<int>(8, 30, 104, 18));
    EXPECT_EQ(section->GetUnsavedChangesLabel().getBounds(), juce::Rectangle<int>(8, 49, 104, 11));
    EXPECT_EQ(section->GetLoadButton().getBounds(), juce::Rectangle<int>(6, 68, 108, 26));
    // Save As ends at 148: a 2 px margin and the section's 6 px bottom space make up the 156.
    EXPECT_EQ(section->GetSaveAsButton().getBounds().getBottom() + 2 + 6, 156);
}

// The cases run in order on one section, so each starts from the state the previous one left.
// Validity 2 shows Apply Defaults and adds 190 - 156 = 34 px, while 1 removes it. An unparsable
// body keeps the last state, but an empty one does count and hides the button. The unsaved label
// keeps its space when hidden, which is why the height is 156 both with and without it.
TEST_F(ProfileFixture, FollowsTheUnsavedStateAndTheClearValidity)
{
    struct Case
    {
        // Describes the step for the failure trace; it is not a path, despite its name.
        const char* leaf;
        std::function<void()> inject;
        bool unsavedShown, applyDefaultsShown;
        double height;
    };
    const Case cases[] = {
        {"unsaved", [&] { comms.InjectBool(kPath + ".NeedToSave.BoolLedState", true); }, true, false, 156.0},
        {"clear valid", [&] { comms.InjectValidity(kPath + ".Clear.OutputValid", 2); }, true, true, 190.0},
        {"a body that does not parse",
         [&] { comms.InjectBody(kPath + ".Clear.OutputValid", "\xff\xff\xff"); }, true, true, 190.0},
        {"clear invalid", [&] { comms.InjectValidity(kPath + ".Clear.OutputValid", 1); }, true, false, 156.0},
        {"clear valid again", [&] { comms.InjectValidity(kPath + ".Clear.OutputValid", 2); }, true, true,
         190.0},
        {"empty body: no information yet", [&] { comms.InjectBody(kPath + ".Clear.OutputValid", ""); }, true,
         false, 156.0},
        {"saved", [&] { comms.InjectBool(kPath + ".NeedToSave.BoolLedState", false); }, false, false, 156.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.leaf);
        c.inject();
        EXPECT_EQ(section->GetUnsavedChangesLabel().isVisible(), c.unsavedShown);
        EXPECT_EQ(section->GetApplyDefaultsButton().isVisible(), c.applyDefaultsShown);
        EXPECT_DOUBLE_EQ(section->GetRequiredHeight(), c.height);
    }

    // The panel follows the section's height on a later message.
    comms.InjectValidity(kPath + ".Clear.OutputValid", 2);
    // The required height is already 190 here, but the section gets its new bounds only when the
    // panel has been notified.
    Settle();
    EXPECT_EQ(section->getHeight(), 190);
}

TEST_F(ProfileFixture, EveryErrorTextOpensABoxAndAnEmptyOneNone)
{
    comms.InjectString(kPath + ".ErrorFeedback.StringDisplay", "");
    EXPECT_TRUE(boxes.m_shown.empty());

    for (int i = 0; i < 2; ++i)
        comms.InjectString(kPath + ".ErrorFeedback.StringDisplay", "The file is not a profile.");
    // An assertion that stops the test, because the lines below read the first box and need one to
    // exist.
    ASSERT_EQ(boxes.m_shown.size(), 2u) << "the same error again is a new failure";
    const auto& box = boxes.m_shown.front().box;
    EXPECT_EQ(box.icon, Vantor::MessageBoxes::Icon::Warning);
    EXPECT_EQ(box.title, "Profile Operation");
    EXPECT_EQ(box.message, "The file is not a profile.");
    EXPECT_EQ(boxes.m_shown.front().buttons, juce::StringArray("OK"));
}

// Each case opens its dialog twice, first cancelling and then choosing. The folder announced by
// the core becomes the starting point only if it is an absolute path, as juce::File expects; an
// empty or relative one gives an empty File, so the dialog opens without a starting folder.
TEST_F(ProfileFixture, LoadAndSaveAsSendTheChosenPathOrNothing)
{
    struct Case
    {
        const char* name;
        juce::Button* button;
        juce::String defaultFolder;
        Vantor::FileDialogs::Mode mode;
        const char* title;
        juce::File startingPoint;
        const char* leaf;
    };
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("Profiles");
    const Case cases[] = {
        {"load, no folder known",
         &section->GetLoadButton(),
         {},
         Vantor::FileDialogs::Mode::open,
         "Load Settings...",
         juce::File(),
         ".LoadNewPath.StringDisplay"},
        {"save as, in the core's folder", &section->GetSaveAsButton(), folder.getFullPathName(),
         Vantor::FileDialogs::Mode::save, "Save Settings...", folder, ".SaveAsPath.StringDisplay"},
        {"load, a relative folder is no folder", &section->GetLoadButton(), "Profiles",
         Vantor::FileDialogs::Mode::open, "Load Settings...", juce::File(), ".LoadNewPath.StringDisplay"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        comms.InjectString(kPath + ".DefaultFileDialogPath.StringDisplay", c.defaultFolder);
        const auto target = kPath + c.leaf;

        c.button->triggerClick();
        // triggerClick posts the click as a message, so no dialog exists until the queue has run.
        TestMessagePump::RunPending();
        ASSERT_TRUE(dialogs.IsLastOpen());
        EXPECT_EQ(dialogs.Last().request.mode, c.mode);
        EXPECT_EQ(dialogs.Last().request.title, c.title);
        EXPECT_EQ(dialogs.Last().request.patterns, "*.xml");
        EXPECT_EQ(dialogs.Last().request.startingPoint, c.startingPoint);
        dialogs.Cancel();
        EXPECT_TRUE(SentStrings(target).isEmpty()) << "a cancelled dialog sends nothing";

        c.button->triggerClick();
        TestMessagePump::RunPending();
        const auto chosen = folder.getChildFile("Studio A.xml");
        dialogs.Choose(chosen);
        EXPECT_EQ(SentStrings(target), juce::StringArray(chosen.getFullPathName()));
        // The first and third case send to the same leaf. Left in place, the path from the first
        // would make the third fail its check that a cancelled dialog sends nothing.
        comms.m_values.clear();
    }
}

// Opening Save As while Load is still open must not leave two dialogs waiting. Once the page has
// closed, a choice finds no open dialog, which Choose reports as false.
TEST_F(ProfileFixture, ANewDialogReplacesTheOpenOne)
{
    section->GetLoadButton().triggerClick();
    TestMessagePump::RunPending();
    section->GetSaveAsButton().triggerClick();
    TestMessagePump::RunPending();
    EXPECT_EQ(dialogs.Count(), 2);
    EXPECT_TRUE(dialogs.IsLastOpen());

    CloseThePage();
    EXPECT_FALSE(dialogs.Choose(juce::File("/tmp/x.xml"))) << "a dialog closes with its section";
}

// A section created with a question must ask it before resetting; one without resets on the click.
// The command count is followed through the whole test: 1 after the plain reset, still 1 after NO,
// 2 after YES, and still 2 when YES comes after the panel is gone.
TEST_F(ProfileFixture, ApplyDefaultsResetsAtOnceOrAfterYes)
{
    auto& midi =
        panel->AddProfile("MidiCcSaveLoad", "MIDI CC", "Revert MIDI CC name labels, colours and values?");
    const auto profileClear = kPath + ".Clear.SendPressRelease";
    const juce::String midiClear = "DataRoot.MistralPage.MidiCcSaveLoad.Clear.SendPressRelease";

    // The button is still hidden here, which does not matter: a JUCE button accepts triggerClick
    // as long as it is enabled.
    section->GetApplyDefaultsButton().triggerClick();
    TestMessagePump::RunPending();
    EXPECT_EQ(comms.Commands(), juce::StringArray(profileClear)) << "without a question it resets at once";
    EXPECT_TRUE(boxes.m_shown.empty());

    midi.GetApplyDefaultsButton().triggerClick();
    TestMessagePump::RunPending();
    ASSERT_EQ(boxes.m_shown.size(), 1u);
    EXPECT_EQ(boxes.m_shown[0].box.title, "MIDI CC");
    EXPECT_EQ(boxes.m_shown[0].box.message, "Revert MIDI CC name labels, colours and values?");
    EXPECT_EQ(boxes.m_shown[0].buttons, juce::StringArray({"YES", "NO"}));
    EXPECT_EQ(comms.Commands().size(), 1) << "nothing until the answer";

    boxes.Answer(false);
    EXPECT_EQ(comms.Commands().size(), 1) << "NO does nothing";

    midi.GetApplyDefaultsButton().triggerClick();
    TestMessagePump::RunPending();
    boxes.Answer(true);
    EXPECT_EQ(comms.Commands(), juce::StringArray(profileClear, midiClear));

    midi.GetApplyDefaultsButton().triggerClick();
    TestMessagePump::RunPending();
    // Deletes both sections while the question is open, so the reference midi must not be used
    // from here on. The late answer has to find out that its section is gone.
    CloseThePage();
    boxes.Answer(true);
    EXPECT_EQ(comms.Commands().size(), 2) << "an answer after the panel is gone does nothing";
}

// Both validities are raised to enable the button, and lowering InputValid alone is enough to
// disable it again. Unlike Apply Defaults, Save is greyed out and not hidden, so the section's
// height does not depend on it.
TEST_F(ProfileFixture, SaveIsEnabledOnlyWhileTheCoreAllowsIt)
{
    comms.InjectValidity(kPath + ".Save.InputValid", 2);
    comms.InjectValidity(kPath + ".Save.OutputValid", 2);
    EXPECT_TRUE(section->GetSaveButton().isEnabled());
    EXPECT_TRUE(section->GetSaveButton().isVisible());

    comms.InjectValidity(kPath + ".Save.InputValid", 1);
    EXPECT_FALSE(section->GetSaveButton().isEnabled());
    EXPECT_TRUE(section->GetSaveButton().isVisible()) << "always shown";
}
