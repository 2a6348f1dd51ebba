// The MIDI CC settings content: sections per unit following the device count, the height it
// takes (never more than its units), the group headers, row paths, layout and scrolling.
#include "MidiCcRow.h"
#include "MidiCcSettingsContent.h"
#include "MidiProgramChangeRow.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kPage = "DataRoot.TalonPage";
const juce::String kCount = "DataRoot.HomePage.NumTalonDevices";

// The content sits in a holder so that a test can see both resize when a count is injected. The
// content a test makes is a local, so it is destroyed before the holder and the recorder it works
// with.
struct MidiContentFixture : ::testing::Test
{
    std::unique_ptr<MidiCcSettingsContent> Make(LayerConfigConstants::EDeckTileType tile)
    {
        auto content = std::make_unique<MidiCcSettingsContent>(VantorOrvoVmPath(kPage), kCount, tile,
                                                               TestPageContext::Make(comms));
        // The holder starts 10 pixels high at y 100, so a height that follows the content and a
        // position that stays put can both be told from the starting values.
        holder.setBounds(0, 100, 1100, 10);
        holder.addAndMakeVisible(*content);
        content->setBounds(0, 0, 1100, content->GetContentHeight());
        return content;
    }

    // Group, unit and row count from 0 and must exist. The two kinds of row are told apart by a
    // cast, and a row that is not a MIDI CC row is taken to be a program change row.
    juce::String RowPath(const MidiCcSettingsContent& content, int group, int unit, int row) const
    {
        auto* base = content.GetSections(group)[unit]->GetRows()[row];
        if (auto* cc = dynamic_cast<MidiCcRow*>(base))
            return cc->GetRowPath().GetPath();
        return dynamic_cast<MidiProgramChangeRow*>(base)->GetRowPath().GetPath();
    }

    RecordingCommsManager comms;
    juce::Component holder;
};
} // namespace

// A unit adds 1824 pixels: 42 rows over the six groups at 38 each make 1596, and a 38-pixel gap
// per group makes 228. With no unit the height is 257, so two units give 257 + 2 * 1824 = 3905.
// Counts are held between 0 and the units of the surface: 6 shows 4 on the Talon, 3 shows 1 on the
// Spire, and -2 shows none.
TEST_F(MidiContentFixture, HeightAndSectionsFollowTheDeviceCountUpToTheUnits)
{
    struct Case
    {
        LayerConfigConstants::EDeckTileType tile;
        int count;
        int shown;
        int height;
    };
    const Case cases[] = {
        {LayerConfigConstants::Talon, 1, 1, 2081}, {LayerConfigConstants::Talon, 2, 2, 3905},
        {LayerConfigConstants::Talon, 4, 4, 7553}, {LayerConfigConstants::Talon, 6, 4, 7553},
        {LayerConfigConstants::Talon, 0, 0, 257},  {LayerConfigConstants::Talon, -2, 0, 257},
        {LayerConfigConstants::Spire, 1, 1, 2081}, {LayerConfigConstants::Spire, 3, 1, 2081},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.tile) + " with " + juce::String(c.count) + " units");
        auto content = Make(c.tile);
        EXPECT_EQ(content->GetContentHeight(), 257) << "nothing shown before a count arrives";
        // A count of 1 goes first so that the cases with 0 or less are a change from something
        // shown, not a repeat of the empty state.
        comms.InjectInt(kCount, 1);
        comms.InjectInt(kCount, c.count);
        EXPECT_EQ(content->GetShownUnits(), c.shown);
        EXPECT_EQ(content->GetContentHeight(), c.height);
        EXPECT_EQ(content->getHeight(), c.height);
        EXPECT_EQ(holder.getHeight(), c.height) << "the holder follows";
        EXPECT_EQ(holder.getY(), 100);
        for (int group = 0; group < MidiCcSettingsContent::kGroups; ++group)
        {
            const auto& sections = content->GetSections(group);
            // The sections exist for the full number of units whatever the count, which just shows
            // or hides them. The assertion also keeps the loop below from passing on a list that
            // is too short.
            ASSERT_EQ(sections.size(), MidiCcSettingsContent::UnitsFor(c.tile));
            for (int unit = 0; unit < sections.size(); ++unit)
                EXPECT_EQ(sections[unit]->isVisible(), unit < c.shown) << group << " " << unit;
        }
    }
}

TEST_F(MidiContentFixture, ARepeatedCountLaysNothingOut)
{
    auto content = Make(LayerConfigConstants::Talon);
    comms.InjectInt(kCount, 2);
    // A height of 5 serves as a marker: a fresh layout for two units would set the holder back to
    // 3905.
    holder.setSize(1100, 5);
    comms.InjectInt(kCount, 2);
    EXPECT_EQ(holder.getHeight(), 5);
    comms.InjectBody(kCount, "\xff\xff\xff");
    EXPECT_EQ(content->GetShownUnits(), 2) << "a body that does not parse changes nothing";
    // Unlike the body that fails to parse, an empty one is a valid message with the value 0, so it
    // hides both units.
    comms.InjectBody(kCount, "");
    EXPECT_EQ(content->GetShownUnits(), 0) << "an empty body is 0";
}

TEST_F(MidiContentFixture, GroupsRowsAndPaths)
{
    auto talon = Make(LayerConfigConstants::Talon);
    const char* const titles[] = {"FADERS",    "V-POTS",        "V-POT SWITCHES",
                                  "SOFT KEYS", "FOOT SWITCHES", "SEND/PLUG-IN"};
    const int rows[] = {8, 8, 8, 8, 2, 8};
    for (int group = 0; group < MidiCcSettingsContent::kGroups; ++group)
    {
        EXPECT_EQ(talon->GetHeader(group).GetTitleLabel().getText(), titles[group]);
        EXPECT_EQ(talon->GetSections(group)[0]->GetRows().size(), rows[group]);
    }
    // The MIDI CC rows of a unit share one run of control indices in which a group has its own
    // start: faders at 24, so row 2 is Control[26], foot switches at 32, soft keys at 0. Program
    // change rows live under a node of their own and count from 0 there.
    EXPECT_EQ(RowPath(*talon, 0, 1, 2), kPage + ".MidiCcControls[1].Control[26]");
    EXPECT_EQ(RowPath(*talon, 5, 0, 0), kPage + ".MidiCcProgramChangeControls[0].Control[0]");
    EXPECT_EQ(RowPath(*talon, 4, 3, 1), kPage + ".MidiCcControls[3].Control[33]");
    EXPECT_EQ(RowPath(*talon, 3, 2, 0), kPage + ".MidiCcControls[2].Control[0]");

    // The switch groups have no colour column, so no "COLOUR" caption.
    for (int group = 0; group < MidiCcSettingsContent::kGroups; ++group)
    {
        juce::StringArray captions;
        for (auto* control : talon->GetSections(group)[0]->GetRows()[0]->m_controls)
            captions.add(control->getName());
        EXPECT_EQ(captions.contains("COLOUR"), group != 2 && group != 4) << group;
    }

    auto spire = Make(LayerConfigConstants::Spire);
    EXPECT_EQ(spire->GetHeader(5).GetTitleLabel().getText(), "SOFT KEY MODE");
}

TEST_F(MidiContentFixture, LayoutInTheContentWidth)
{
    auto content = Make(LayerConfigConstants::Talon);
    comms.InjectInt(kCount, 2);
    // Group 1 starts after a 2-pixel gap; its unit sections follow a 38-pixel caption band, each
    // followed by a 38-pixel gap.
    EXPECT_EQ(content->GetHeader(0).getBounds(), juce::Rectangle<int>(0, 2, 190, 57));
    const auto& faders = content->GetSections(0);
    EXPECT_EQ(faders[0]->getBounds(), juce::Rectangle<int>(190, 40, 910, 304));
    EXPECT_EQ(faders[1]->getBounds(), juce::Rectangle<int>(190, 40 + 304 + 38, 910, 304));
    const int groupHeight = 38 + 2 * (8 * 38 + 38);
    // With two units a group takes 38 + 2 * (304 + 38) = 722 pixels, so the second header lands at
    // 2 + 722 + 2 = 726.
    EXPECT_EQ(content->GetHeader(1).getY(), 2 + groupHeight + 2);

    auto* row = faders[0]->GetRows()[0];
    EXPECT_EQ(row->getX() + faders[0]->getX(), 343);
    // Positions are relative to the parent, so three offsets are added: 190 for the section, 153
    // for the row and 90 for the control.
    EXPECT_EQ(row->m_controls[0]->getX() + row->getX() + faders[0]->getX(), 433)
        << "the first value column starts where the captions do";

    // Painting with the captions drawn over the first row's columns, and with none shown.
    juce::Image image(juce::Image::ARGB, 1100, content->getHeight(), true);
    juce::Graphics g(image);
    // Nothing is compared here; the two paint calls just have to run through, first with sections
    // shown and then with none.
    content->paintEntireComponent(g, false);
    comms.InjectInt(kCount, 0);
    content->paintEntireComponent(g, false);
}

TEST_F(MidiContentFixture, RowsScrollTheContentToTheirTopInContentCoordinates)
{
    auto content = Make(LayerConfigConstants::Talon);
    comms.InjectInt(kCount, 1);
    std::vector<int> scrolledTo;
    content->SetAutoScrollToYCallback([&](int y) { scrolledTo.push_back(y); });
    content->RegisterChildren();

    auto* section = content->GetSections(1)[0];
    auto* row = dynamic_cast<MidiCcRow*>(section->GetRows()[3]);
    const auto node = row->GetRowPath().GetPath() + ".MidiChannelNumber";
    comms.InjectInt(node + ".MinVal", 1);
    comms.InjectInt(node + ".MaxVal", 16);
    row->FindNumberLabel("MidiChannelNumber")->showEditor();
    // Opening the editor must scroll once, to a position in the content and not in the section.
    // With one unit the second group's section starts at 422 and its fourth row lies 114 below
    // that, which gives 536.
    EXPECT_EQ(scrolledTo, std::vector<int>{section->getY() + row->getY()});
    // Passing true discards the edit, so closing does not commit the text.
    row->FindNumberLabel("MidiChannelNumber")->hideEditor(true);
    content->DeregisterChildren();
}

TEST_F(MidiContentFixture, RegistersTheSectionsOfUnitsNotConnectedLast)
{
    // The core answers in order: the rows of the connected unit subscribe before those of units
    // whose sections stay hidden, whatever the order the sections were made in.
    const auto content = Make(LayerConfigConstants::Talon);
    comms.InjectInt(kCount, 1);
    // Clearing the log drops what was recorded while the content was built, so the indices below
    // come from RegisterChildren alone.
    comms.m_log.clear();
    content->RegisterChildren();
    int lastShown = -1, firstHidden = -1;
    for (int i = 0; i < comms.m_log.size(); ++i)
    {
        const auto& line = comms.m_log[i];
        if (!line.startsWith("subscribe "))
            continue;
        // The unit's node: "...Controls[" followed by the unit index.
        const auto unit = line.fromFirstOccurrenceOf("Controls[", false, false).getIntValue();
        // Reading the number stops at the closing bracket, so MidiCcControls[2].Control[5] gives
        // 2. The MIDI CC and the program change nodes both end in "Controls[", so one search
        // serves both.
        const auto shown = unit == 0, hidden = unit > 0;
        if (shown && !hidden)
            lastShown = i;
        if (hidden && firstHidden < 0)
            firstHidden = i;
    }
    // Without this check a log with no subscription for the shown unit would leave -1 here and
    // still pass the comparison.
    ASSERT_GE(lastShown, 0);
    ASSERT_GE(firstHidden, 0);
    EXPECT_LT(lastShown, firstHidden);
    content->DeregisterChildren();
}
