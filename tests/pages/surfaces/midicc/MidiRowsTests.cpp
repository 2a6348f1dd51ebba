// MIDI CC and program change rows and their unit sections: columns, captions, widths, paths, what
// the number columns read and send, the label's Latin-1 filter and tint, and one palette per row.
#include "MidiCcRow.h"
#include "MidiCcSection.h"
#include "MidiProgramChangeRow.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"
#include "VarnixGUICommon.h"

#include <gtest/gtest.h>

namespace
{
// Control[26] is the third fader of the second unit: the faders start at index 24, and units and
// controls count from 0.
const juce::String kUnit = "DataRoot.TalonPage.MidiCcControls[1]";
const juce::String kRow = kUnit + ".Control[26]";

struct MidiRowFixture : ::testing::Test
{
    // Returns a row that is laid out at 800 by 38 and already registered, so a test can inject
    // values at once. Callers pair it with DeregisterChildren before the row goes.
    template <typename Row> std::unique_ptr<Row> Make(bool colour, const juce::String& path = kRow)
    {
        auto row = std::make_unique<Row>(VantorOrvoVmPath(path), tooltips, "Fader 3", colour,
                                         TestPageContext::Make(comms));
        holder.addAndMakeVisible(*row);
        row->setBounds(0, 0, 800, 38);
        row->RegisterChildren();
        return row;
    }

    // A control's name doubles as its column caption, so this gives the captions in column order.
    static juce::StringArray Captions(const DeckConfigRowBase& row)
    {
        juce::StringArray names;
        for (auto* control : row.m_controls)
            names.add(control->getName());
        return names;
    }

    static juce::Array<juce::Rectangle<int>> Bounds(const DeckConfigRowBase& row)
    {
        juce::Array<juce::Rectangle<int>> bounds;
        for (auto* control : row.m_controls)
            bounds.add(control->getBounds());
        return bounds;
    }

    void Limits(const juce::String& node, int minimum, int maximum)
    {
        comms.InjectInt(node + ".MinVal", minimum);
        comms.InjectInt(node + ".MaxVal", maximum);
    }

    RecordingCommsManager comms;
    Vantor::TooltipManager tooltips;
    juce::Component holder;
};

using R = juce::Rectangle<int>;
} // namespace

// Columns start at 90, after the 80-pixel name and a 10-pixel gap, and each begins 10 pixels after
// the one before ends: for a MIDI CC row 90 + 70 + 10 = 170, then 250, then 250 + 180 + 10 = 440.
// The label is 180 wide there but 120 in a program change row, which puts that row's next column
// at 300. The height of 28 is the row's 38 less 5 above and below.
TEST_F(MidiRowFixture, ColumnsCaptionsAndWidthsOfBothKindsOfRow)
{
    struct Case
    {
        const char* kind;
        std::function<std::unique_ptr<MidiRowBase>()> make;
        juce::StringArray captions;
        juce::Array<R> bounds;
    };
    const Case cases[] = {
        {"MIDI CC with colour",
         [&] { return Make<MidiCcRow>(true); },
         {"CHANNEL", "CC", "LABEL", "COLOUR"},
         {R(90, 5, 70, 28), R(170, 5, 70, 28), R(250, 5, 180, 28), R(440, 5, 55, 28)}},
        {"MIDI CC without colour",
         [&] { return Make<MidiCcRow>(false); },
         {"CHANNEL", "CC", "LABEL"},
         {R(90, 5, 70, 28), R(170, 5, 70, 28), R(250, 5, 180, 28)}},
        {"program change with colour",
         [&] { return Make<MidiProgramChangeRow>(true); },
         {"PATCH", "LABEL", "CHANNEL", "BANK", "SUB BANK", "PROGRAM", "COLOUR"},
         {R(90, 5, 70, 28), R(170, 5, 120, 28), R(300, 5, 70, 28), R(380, 5, 70, 28), R(460, 5, 70, 28),
          R(540, 5, 70, 28), R(620, 5, 55, 28)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        auto row = c.make();
        EXPECT_EQ(Captions(*row), c.captions);
        EXPECT_EQ(Bounds(*row), c.bounds);
        EXPECT_EQ(row->GetNameLabel().getText(), "Fader 3");
        EXPECT_EQ(row->GetNameLabel().getBounds(), R(0, 5, 80, 28));
        // The colour button and its palette come as a pair, and exist just where the row has a
        // COLOUR column.
        EXPECT_EQ(row->GetColourButton() != nullptr, c.captions.contains("COLOUR"));
        EXPECT_EQ(row->GetPalettePopover() != nullptr, c.captions.contains("COLOUR"));
        row->DeregisterChildren();
    }

    // A narrow row gives its last columns what is left, never a negative width.
    auto narrow = Make<MidiCcRow>(true);
    narrow->setBounds(0, 0, 200, 8);
    // Of 200 pixels, 30 are left from x 170 for a column that wants 70, and a height of 8 less
    // margins of 10 is cut to 0. The fourth column would start at 440, past the edge, so its width
    // is 0.
    EXPECT_EQ(narrow->m_controls[1]->getBounds(), R(170, 5, 30, 0));
    EXPECT_EQ(narrow->m_controls[3]->getWidth(), 0);
    narrow->DeregisterChildren();
}

TEST_F(MidiRowFixture, ColumnsBindBelowTheRowPath)
{
    auto row = Make<MidiProgramChangeRow>(true);
    // The paths below cover each column's node with at least one leaf, so a wrong node name or a
    // missing row prefix shows up as a path that was not subscribed.
    const auto subscribed = comms.Subscribed();
    for (const auto* leaf : {".Address.IntValue", ".Address.MinVal", ".Address.MaxVal", ".Name.StringDisplay",
                             ".MidiChannelNumber.IntValue", ".Bank.InputValid", ".SubBank.OutputValid",
                             ".ProgramChangeValue.IntValue", ".Colour.EnumValue", ".Colour.ValidEnumValues"})
        EXPECT_TRUE(subscribed.contains(kRow + leaf)) << leaf;
    row->DeregisterChildren();
}

// Unset is -1. Channels start at 1, so 0 counts as unset there, judged by value so that 00 does
// too; elsewhere 0 is a number of its own. Text too large for an int stops at 2147483647 instead
// of wrapping.
TEST_F(MidiRowFixture, NumbersReadEmptyAsUnsetAndTheChannelAlsoZero)
{
    const std::tuple<const char*, int, int> cases[] = {
        // text, channel of a MIDI CC row, any other number column
        {"", -1, -1}, {"0", -1, 0},      {"00", -1, 0},
        {"7", 7, 7},  {"127", 127, 127}, {"99999999999", 2147483647, 2147483647},
    };
    for (const auto& [text, channel, other] : cases)
    {
        EXPECT_EQ(MidiRowBase::ChannelOrUnset(text), channel) << text;
        EXPECT_EQ(MidiRowBase::NumberOrUnset(text), other) << text;
    }
}

TEST_F(MidiRowFixture, CommittingTypedAndEmptiedNumbers)
{
    auto row = Make<MidiCcRow>(true);
    auto* channel = row->FindNumberLabel("MidiChannelNumber");
    auto* cc = row->FindNumberLabel("MidiCcNumber");
    ASSERT_TRUE(channel != nullptr && cc != nullptr);
    Limits(kRow + ".MidiChannelNumber", 1, 16);
    Limits(kRow + ".MidiCcNumber", 0, 127);
    comms.InjectInt(kRow + ".MidiChannelNumber.IntValue", 3);
    comms.InjectInt(kRow + ".MidiCcNumber.IntValue", 64);

    // Zero typed into the empty channel reads as unset, below the minimum: the editor holds 1.
    channel->showEditor();
    auto* editor = channel->getCurrentTextEditor();
    // Clearing the text sends no change message, so the inserted 0 is the edit under test. It
    // reads as -1, is raised to the minimum of 1 while the editor is still open, and closing then
    // sends that 1.
    editor->setText({}, false);
    editor->insertTextAtCaret("0");
    EXPECT_EQ(editor->getText(), "1");
    channel->hideEditor(false);
    EXPECT_EQ(comms.SentInts(kRow + ".MidiChannelNumber.IntValue"), std::vector<int>{1});

    // An emptied CC number is sent as unset and shows empty; a zero CC number is a number.
    cc->showEditor();
    cc->getCurrentTextEditor()->setText({}, false);
    // Passing false commits the text. An empty one goes out as -1 although the minimum is 0, so
    // the unset value is not pulled into the limits.
    cc->hideEditor(false);
    TestMessagePump::RunPending();
    EXPECT_EQ(comms.SentInts(kRow + ".MidiCcNumber.IntValue"), std::vector<int>{-1});
    EXPECT_EQ(cc->getText(), "");
    comms.InjectInt(kRow + ".MidiCcNumber.IntValue", -1);
    cc->showEditor();
    // The editor has to be fetched again, because a label deletes it on closing. The field is
    // empty at this point, so the text becomes just 0.
    cc->getCurrentTextEditor()->insertTextAtCaret("0");
    cc->hideEditor(false);
    // The recorder keeps earlier values, so the list grows over the two commits.
    EXPECT_EQ(comms.SentInts(kRow + ".MidiCcNumber.IntValue"), (std::vector<int>{-1, 0}));
    row->DeregisterChildren();
}

TEST_F(MidiRowFixture, TheLabelTakesOnlyLatin1AndIsTintedWhileEdited)
{
    auto row = Make<MidiCcRow>(false);
    auto* label = row->GetTextLabel();
    comms.InjectValidity(kRow + ".Name.InputValid", 2);
    comms.InjectValidity(kRow + ".Name.OutputValid", 2);
    label->showEditor();
    auto* editor = label->getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    // While the editor is open the background is black at alpha 0x33, one fifth; closing must
    // bring the normal colour back.
    EXPECT_EQ(label->findColour(juce::Label::backgroundColourId), juce::Colour(0x33000000));
    EXPECT_EQ(editor->getBounds(), R(-1, -2, label->getWidth(), label->getHeight()));

    editor->setText({}, false);
    // The text holds ü and ß, which are Latin-1, then a euro sign and an emoji, which lie above
    // U+00FF, then a tab, an escape and U+0085. The last three have codes within Latin-1 but are
    // control characters, and they are dropped too. What stays has two spaces: the one before the
    // euro sign and the one before "ok".
    editor->insertTextAtCaret(juce::String(
        juce::CharPointer_UTF8("Gr\xc3\xbc\xc3\x9f \xe2\x82\xac\xf0\x9f\x8e\xb9\t\x1b\xc2\x85 ok")));
    EXPECT_EQ(editor->getText(), juce::String(juce::CharPointer_UTF8("Gr\xc3\xbc\xc3\x9f  ok")));
    label->hideEditor(false);
    EXPECT_EQ(label->findColour(juce::Label::backgroundColourId), VarnixGUICommon::kSettingsLabelBackground);
    row->DeregisterChildren();
}

TEST_F(MidiRowFixture, APaletteIsAttachedOnceHoweverOftenTheRowIsLaidOut)
{
    auto row = Make<MidiCcRow>(true);
    auto* popover = row->GetPalettePopover();
    ASSERT_NE(popover, nullptr);
    // Each width differs from the one before, so each call is a real resize. The popover must stay
    // the same object throughout.
    for (int width : {700, 900, 800})
        row->setBounds(0, 0, width, 38);
    EXPECT_EQ(row->GetPalettePopover(), popover);
    row->DeregisterChildren();
}

TEST_F(MidiRowFixture, ASectionNamesLaysOutAndScrollsItsRows)
{
    // The section is given its number counted from 1, its row count and the index of its first
    // control. Unit 2 therefore sits at MidiCcControls[1], and the rows named 1 to 8 bind
    // Control[24] to Control[31].
    MidiCcSection section(VantorOrvoVmPath(kUnit), tooltips, 2, 8, 24, MidiCcSection::ControlChange, "Fader",
                          true, TestPageContext::Make(comms));
    holder.setBounds(0, 0, 1100, 2000);
    holder.addAndMakeVisible(section);
    section.setBounds(190, 40, 910, 8 * 38);
    ASSERT_EQ(section.GetRows().size(), 8);
    EXPECT_EQ(section.GetUnitHeader().getText(), "UNIT 2");
    EXPECT_EQ(section.GetUnitHeader().getBounds(), R(0, 0, 114, 38));
    for (int i = 0; i < 8; ++i)
    {
        auto* row = dynamic_cast<MidiCcRow*>(section.GetRows()[i]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetNameLabel().getText(), "Fader " + juce::String(i + 1));
        EXPECT_EQ(row->GetRowPath().GetPath(), kUnit + ".Control[" + juce::String(24 + i) + "]");
        // Rows begin 153 pixels in, beside the unit header, and take the rest of the width: 910 -
        // 153 = 757.
        EXPECT_EQ(row->getBounds(), R(153, 38 * i, 757, 38));
    }

    std::vector<int> scrolledTo;
    section.SetAutoScrollToYCallback([&](int y) { scrolledTo.push_back(y); });
    section.RegisterChildren();
    auto* third = dynamic_cast<MidiCcRow*>(section.GetRows()[2]);
    comms.InjectInt(kUnit + ".Control[26].MidiCcNumber.MinVal", 0);
    comms.InjectInt(kUnit + ".Control[26].MidiCcNumber.MaxVal", 127);
    third->FindNumberLabel("MidiCcNumber")->showEditor();
    // The section adds its own y of 40 to the row's 2 * 38 = 76, so the callback gets 116.
    EXPECT_EQ(scrolledTo, std::vector<int>{40 + 76}) << "the row's top in the content";
    third->FindNumberLabel("MidiCcNumber")->hideEditor(true);
    section.DeregisterChildren();

    MidiCcSection programs(VantorOrvoVmPath("DataRoot.SpirePage.MidiCcProgramChangeControls[0]"), tooltips, 1,
                           8, 0, MidiCcSection::ProgramChange, {}, true, TestPageContext::Make(comms));
    auto* first = dynamic_cast<MidiProgramChangeRow*>(programs.GetRows()[0]);
    ASSERT_NE(first, nullptr);
    // With no name given for the controls, the row is called by its number alone, without a
    // leading space.
    EXPECT_EQ(first->GetNameLabel().getText(), "1");
    EXPECT_EQ(first->GetRowPath().GetPath(), "DataRoot.SpirePage.MidiCcProgramChangeControls[0].Control[0]");
}
