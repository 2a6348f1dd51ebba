/*
 * Checks how the label turns core values into what is on screen: value, unit and placeholder are
 * composed into a text, which may then be cut to a width, and validity and a countdown decide
 * whether it is enabled and visible. Editing is covered in both directions, with the typed text
 * going out as a value and values that arrive meanwhile being held back. MakeLabel builds each
 * label on the same node; registration is left to the tests, as some bindings and settings have to
 * be in place first.
 */
#include "CoreValueBounds.h"
#include "InputFilters.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "VantorOrvoLabel.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kNode{"DataRoot.Mixer.Input1.Gain"};

struct LabelTest : ::testing::Test
{
    RecordingCommsManager comms;

    std::unique_ptr<VantorOrvoLabel> MakeLabel(bool outputValidityControlsVisibility = true)
    {
        auto label =
            std::make_unique<VantorOrvoLabel>(&comms, VantorOrvoVmPath(kNode), juce::String("StringDisplay"),
                                              "Gain", outputValidityControlsVisibility, true);
        label->setBounds(0, 0, 80, 20);
        // JUCE components start out hidden, so without this the visibility checks would not start
        // from a shown label.
        label->setVisible(true);
        return label;
    }
};
} // namespace

TEST_F(LabelTest, ShowsValueUnitAndPlaceholderAsComposed)
{
    struct Case
    {
        bool withUnit;
        juce::String value, unit, placeholder, shown;
    };
    // With a unit the text is value, space, unit, even when the value is empty, so the second row
    // shows a space and dB and not the placeholder. The placeholder appears only for an empty
    // value without a unit.
    const Case cases[] = {
        {true, "-3.5", "dB", "", "-3.5 dB"},
        {true, "", "dB", "--", " dB"},
        {false, "", "", "--", "--"},
        {false, "Vocal", "", "--", "Vocal"},
    };

    for (const auto& c : cases)
    {
        auto label = MakeLabel();
        label->m_placeholderText = c.placeholder;
        // The unit's binding must exist before registration, or its path would not be subscribed
        // and the injected unit would not arrive.
        if (c.withUnit)
            label->AddUnitPath(VantorOrvoVmPath(kNode), "DisplayStringUnits");
        label->RegisterForNotifications();

        if (c.withUnit)
            comms.InjectString(kNode + ".DisplayStringUnits", c.unit);
        comms.InjectString(kNode + ".StringDisplay", c.value);
        EXPECT_EQ(label->getText(), c.shown);
    }
}

TEST_F(LabelTest, EqualUnitDoesNotRebuildTheText)
{
    auto label = MakeLabel();
    label->AddUnitPath(VantorOrvoVmPath("DataRoot.Units"), "DisplayString");
    label->RegisterForNotifications();
    comms.InjectString("DataRoot.Units.DisplayString", "Hz");
    comms.InjectString(kNode + ".StringDisplay", "440");

    // The hand-made text serves as a marker: a rebuild would overwrite it. It survives the equal
    // unit, and the changed unit replaces it with the stored value, 440, and kHz.
    label->setText("changed by hand", juce::dontSendNotification);
    comms.InjectString("DataRoot.Units.DisplayString", "Hz");
    EXPECT_EQ(label->getText(), "changed by hand");

    comms.InjectString("DataRoot.Units.DisplayString", "kHz");
    EXPECT_EQ(label->getText(), "440 kHz");
}

TEST_F(LabelTest, CompactionLeavesRoomForTheUnit)
{
    auto label = MakeLabel();
    label->AddUnitPath(VantorOrvoVmPath(kNode), "DisplayStringUnits");
    label->RegisterForNotifications();

    const juce::Font font(14.0f);
    comms.InjectString(kNode + ".DisplayStringUnits", "dB");
    comms.InjectString(kNode + ".StringDisplay", "Microphone Preamp Gain");

    // The width allowed is that of the unit plus 28, so however wide the font draws dB, the value
    // itself may take at most 28.
    const auto maxWidth = font.getStringWidthFloat("dB") + 28.0f;
    label->SetCompactToWidth(font, maxWidth);

    const auto shown = label->getText();
    ASSERT_TRUE(shown.endsWith(" dB"));
    // Strips the three characters of the space and dB so that the value can be measured alone.
    const auto value = shown.dropLastCharacters(3);
    EXPECT_LE(font.getStringWidthFloat(value), 28.0f);
    EXPECT_TRUE(value.startsWith("M")) << "the first character is kept";
    EXPECT_EQ(label->GetValueText(), "Microphone Preamp Gain") << "the value itself is kept whole";
}

TEST_F(LabelTest, AMegabyteOfTextLaysOutNoMoreThanALabelCanShow)
{
    auto label = MakeLabel();
    label->RegisterForNotifications();
    // Six characters 175,000 times make 1,050,000, well over the limit. The stored value is cut to
    // kMaxTextLength, and what is shown must still be the beginning of the text.
    const auto huge = juce::String::repeatedString("Track ", 175000);

    comms.InjectString(kNode + ".StringDisplay", huge);
    EXPECT_EQ(label->GetValueText().length(), VantorOrvo::CoreValueBounds::kMaxTextLength);
    EXPECT_TRUE(huge.startsWith(label->getText()));

    const juce::Font font(14.0f);
    label->SetCompactToWidth(font, 60.0f);
    EXPECT_LE(font.getStringWidthFloat(label->getText()), 60.0f);
    EXPECT_TRUE(label->getText().startsWith("T"));

    // The width limit of 60 is still set, but a short value must appear whole: the cut is worked
    // out anew for each value and does not stick.
    comms.InjectString(kNode + ".StringDisplay", "Vox");
    EXPECT_EQ(label->getText(), "Vox");
}

TEST_F(LabelTest, ValidityEnablesOrHidesByKind)
{
    struct Case
    {
        bool outputControlsVisibility;
        int input, output;
        bool enabled, visible;
    };
    // Validity 1 is the invalid one. With the flag true, an invalid output hides the label and
    // leaves it enabled; with it false, the label stays visible and is disabled instead. An output
    // of 0, still unknown, does not disable, while an invalid input does.
    const Case cases[] = {
        {true, 2, 1, true, false},
        {false, 2, 1, false, true},
        {false, 2, 0, true, true},
        {false, 1, 2, false, true},
    };

    for (const auto& c : cases)
    {
        auto label = MakeLabel(c.outputControlsVisibility);
        label->RegisterForNotifications();
        comms.InjectValidity(kNode + ".InputValid", c.input);
        comms.InjectValidity(kNode + ".OutputValid", c.output);
        EXPECT_EQ(label->isEnabled(), c.enabled) << c.outputControlsVisibility << c.input << c.output;
        EXPECT_EQ(label->isVisible(), c.visible) << c.outputControlsVisibility << c.input << c.output;
    }
}

TEST_F(LabelTest, LabelIsEnabledUntilAValidityArrivesAndDisabledAfterDeregistration)
{
    auto label = MakeLabel(false);
    label->RegisterForNotifications();
    EXPECT_TRUE(label->isEnabled());

    comms.InjectValidity(kNode + ".InputValid", 2);
    EXPECT_TRUE(label->isEnabled());
    label->DeregisterForNotifications();
    // Deregistration takes the input validity from 2 back to 0, and that change disables the
    // label. The 0 it started with had not come from a change, which is why the label was enabled
    // before.
    EXPECT_FALSE(label->isEnabled());
}

TEST_F(LabelTest, HideAfterDelayShowsOnEachValueAndHidesAfterTenTicks)
{
    auto label = MakeLabel(false);
    label->m_hideAfterDelay = true;
    label->RegisterForNotifications();

    // Hidden by hand first, so that being visible afterwards can only come from the arriving
    // value.
    label->setVisible(false);
    comms.InjectString(kNode + ".StringDisplay", "12");
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(label->isTimerRunning());

    // The ticks are called directly, so the test does not wait in real time. Nine of them at 100
    // ms make 900 ms, one short of hiding.
    for (int tick = 1; tick < 10; ++tick)
        label->timerCallback();
    EXPECT_TRUE(label->isVisible()) << "900 ms";

    label->timerCallback();
    EXPECT_FALSE(label->isVisible()) << "1000 ms";
    EXPECT_FALSE(label->isTimerRunning());

    // Opening the editor keeps the label on screen while the user types.
    label->setEditable(true);
    comms.InjectString(kNode + ".StringDisplay", "13");
    label->showEditor();
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(label->isTimerRunning());
    // Passing true discards the edit, so this closes the editor without committing text. Closing
    // alone must restart the timer.
    label->hideEditor(true);
    EXPECT_TRUE(label->isTimerRunning()) << "the countdown resumes when the editor closes";
}

TEST_F(LabelTest, ValueArrivingWhileEditingIsKeptForLater)
{
    auto label = MakeLabel(false);
    label->setEditable(true);
    label->RegisterForNotifications();
    comms.InjectString(kNode + ".StringDisplay", "1.0");

    label->showEditor();
    ASSERT_NE(label->getCurrentTextEditor(), nullptr);
    // Typed text differs from both the old and the coming value, so the checks below can tell
    // which of the three is in use.
    label->getCurrentTextEditor()->setText("2.5", false);

    comms.InjectString(kNode + ".StringDisplay", "3.0");
    EXPECT_EQ(label->getCurrentTextEditor()->getText(), "2.5") << "the typing is untouched";
    EXPECT_EQ(label->GetValueText(), "3.0");

    // Passing false commits the edit. Exactly one value goes out, and it is the typed 2.5, not the
    // 3.0 that arrived in the meantime.
    label->hideEditor(false);
    EXPECT_EQ(comms.m_values.size(), 1u);
    EXPECT_EQ(comms.m_values[0].path, kNode + ".StringDisplay");
    EXPECT_EQ(comms.m_values[0].As<Vantor::ZelProperties::ZelProperty_String>().m_value(), "2.5");

    // Shortly after the commit the label shows the core's word again.
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return label->getText() == "3.0"; }, 10000));
}

TEST_F(LabelTest, InputFilterKeepsAllowedCharactersWithinTheLengthLimit)
{
    auto label = MakeLabel(false);
    label->m_maxLength = 5;
    juce::TextEditor editor;
    editor.setText("abc", false);

    // With nothing selected, the three characters present count against the limit of 5, so only
    // two of the four new ones fit.
    editor.setHighlightedRegion({});
    EXPECT_EQ(label->filterNewText(editor, "wxyz"), "wx");

    // Selected text will be replaced and does not count, which leaves room for five characters and
    // lets all four through.
    editor.selectAll();
    EXPECT_EQ(label->filterNewText(editor, "wxyz"), "wxyz");

    // The unit letters are not in the permitted set and are dropped, leaving the four characters
    // of -3.5, within the limit.
    label->m_allowedCharacters = Vantor::InputFilters::RealAndOffAllowedChars;
    EXPECT_EQ(label->filterNewText(editor, "-3.5dB"), "-3.5");

    label->SetFilterNewTextCallback([](juce::TextEditor&, const juce::String& input) { return input + "!"; });
    EXPECT_EQ(label->filterNewText(editor, "anything long"), "anything long!")
        << "a callback replaces the character set and the length limit";
}
