/*
 * Checks how the DAW-based settings contents of the Talon and Spire pages react to values injected
 * in place of the core. The unit count, the groups' BoolLedState flags and a few validities decide
 * which key areas show; from these the content works out its height, lays out its column, resizes
 * its holder and hands the key editor a new list of keys. A shared fixture builds content, holder
 * and editor, injects the values and reads the list back. Other tests cover stepping in the
 * editor, painting, the order of subscriptions and the contents inside a LayerConfigPanel.
 */
#include "CommandSelectionViewContainer.h"
#include "LayerConfigPanel.h"
#include "RecordingCommsManager.h"
#include "SpireDawBasedSettingsContent.h"
#include "TalonDawBasedSettingsContent.h"
#include "TestKeyEditor.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kTalon = "DataRoot.TalonPage";
const juce::String kSpire = "DataRoot.SpirePage";
const juce::String kTalonUnits = "DataRoot.HomePage.NumTalonDevices";
const juce::String kSpireUnits = "DataRoot.HomePage.NumSpireDevices";
// The nudge keys follow the validity of one of their own keys instead of a BoolLedState flag: 2
// shows the group, 1 takes it away.
const juce::String kEncoderValidity =
    kTalon + ".RightTileSoftKeys[0].CustomKeys[2].FunctionalitySelection.OutputValid";

/** The content in a holder as the settings panel shows it, with the key editor it hands its keys to. */
template <typename Content> class ContentTest : public ::testing::Test
{
protected:
    // The content is made in the body, once the comms, editor and holder it works with exist. The
    // holder starts at the content's own height, so a test can see whether it follows later
    // changes.
    ContentTest(const juce::String& path, const juce::String& units) : m_path(path), m_units(units)
    {
        m_content = std::make_unique<Content>(path, units, m_keyEditor.Lend(TestPageContext::Make(m_comms)));
        m_holder.addAndMakeVisible(*m_content);
        m_holder.setBounds(0, 0, 1100, m_content->GetContentHeight());
        m_content->setBounds(0, 0, LayerSettingsContentBase::kContentWidth, m_content->GetContentHeight());
    }

    // The content goes first, while the holder, the comms it is registered with and the editor
    // that lists its keys still exist.
    ~ContentTest() override { m_content.reset(); }

    void Units(int n) { m_comms.InjectInt(m_units, n); }
    void Flag(const char* node, bool on) { m_comms.InjectBool(m_path + "." + node + ".BoolLedState", on); }

    /** Shows the fader area's channel encoder section (its auto select) and/or its faders section;
        the content's bound controls must be registered to hear it. */
    void FaderSections(bool encoder, bool faders)
    {
        // 2 shows a section and 1 hides it. The two validities are independent, so a call can ask
        // for either section, both or none.
        m_comms.InjectValidity(m_path + ".EnableDeckMasterFaderAutoSelect.OutputValid", encoder ? 2 : 1);
        m_comms.InjectValidity(m_path + ".CubaseNuendoSetToTwelveDb.OutputValid", faders ? 2 : 1);
    }

    /** The key editor's list as paths relative to the page. */
    juce::StringArray KeyList() const
    {
        juce::StringArray paths;
        // Drops the page prefix. A key that is not below the page would give an empty string,
        // which still counts in the size of the list.
        for (auto* key : m_keyEditor->GetControlList())
            paths.add(key->GetKeyPath().GetPath().fromFirstOccurrenceOf(m_path + ".", false, false));
        return paths;
    }

    /** How many keys of the list lie below `group`, and whether they come unit by unit in key order. */
    int CountBelow(const juce::String& group) const
    {
        // The bracket ends the name, so a group whose name merely begins the same is not counted.
        // All units are added up: two units with two RightTileSoftKeys keys listed give 4.
        int count = 0;
        for (const auto& path : KeyList())
            count += path.startsWith(group + "[") ? 1 : 0;
        return count;
    }

    RecordingCommsManager m_comms;
    TestKeyEditor m_keyEditor{m_comms};
    juce::String m_path, m_units;
    juce::Component m_holder;
    std::unique_ptr<Content> m_content;
};

class TalonContentTest : public ContentTest<TalonDawBasedSettingsContent>
{
protected:
    TalonContentTest() : ContentTest(kTalon, kTalonUnits) {}

    // Opens the three groups that have a factory/user choice and, by the encoder validity, the
    // nudge keys. The soft keys, quick keys and foot switches have no switch here: they follow the
    // unit count alone.
    void OpenEveryGroup()
    {
        for (const auto* node :
             {"SendPluginSoftKeysSelected", "AutomationSoftKeysSelected", "RightTileSoftKeysSelected"})
            Flag(node, true);
        m_comms.InjectValidity(kEncoderValidity, 2);
    }
};

class SpireContentTest : public ContentTest<SpireDawBasedSettingsContent>
{
protected:
    SpireContentTest() : ContentTest(kSpire, kSpireUnits) {}
};
} // namespace

TEST_F(TalonContentTest, KeyListIsGroupMajorUnitByUnitAndFollowsTheGroups)
{
    Units(2);
    OpenEveryGroup();
    const auto list = KeyList();
    // The groups have 8, 3, 13, 6, 2, 2 and 2 keys per unit, times two units: 72. The assertion is
    // fatal because the landmarks index the list.
    ASSERT_EQ(list.size(), 16 + 6 + 26 + 12 + 4 + 4 + 4);
    // All units of a group come before the next group. RightTileSoftKeys fills two groups: pan and
    // shift are its keys 0 and 1, nudge its keys 2 and 3. So after 60 to 63, with keys 0 and 1 of
    // both units, index 64 returns to unit 0 with key 2.
    const std::vector<std::pair<int, juce::String>> landmarks = {
        {0, "UserKeys[0].CustomKeys[0]"},           {7, "UserKeys[0].CustomKeys[7]"},
        {8, "UserKeys[1].CustomKeys[0]"},           {16, "ViewKeys[0].CustomKeys[0]"},
        {22, "SendPluginKeys[0].CustomKeys[0]"},    {48, "AutomationSoftKeys[0].CustomKeys[0]"},
        {60, "RightTileSoftKeys[0].CustomKeys[0]"}, {62, "RightTileSoftKeys[1].CustomKeys[0]"},
        {64, "RightTileSoftKeys[0].CustomKeys[2]"}, {67, "RightTileSoftKeys[1].CustomKeys[3]"},
        {68, "FootSwitchKeys[0].CustomKeys[0]"},    {71, "FootSwitchKeys[1].CustomKeys[1]"}};
    for (const auto& [index, path] : landmarks)
        EXPECT_EQ(list[index], path) << index;

    // Closing groups takes their keys out; the others stay in order.
    Flag("AutomationSoftKeysSelected", false);
    m_comms.InjectValidity(kEncoderValidity, 1);
    EXPECT_EQ(CountBelow("AutomationSoftKeys"), 0);
    EXPECT_EQ(CountBelow("RightTileSoftKeys"), 4) << "pan and shift stay, the nudge keys go";
    EXPECT_EQ(KeyList().size(), 72 - 12 - 4);
    EXPECT_FALSE(m_content->GetHeader(5).isVisible());

    Units(0);
    EXPECT_TRUE(KeyList().isEmpty());
}

TEST_F(TalonContentTest, AreasNamedAndNumberedPerUnit)
{
    Units(4);
    OpenEveryGroup();
    auto& sendPlugin = m_content->GetArea(2, 3);
    EXPECT_EQ(sendPlugin.GetUnitNumber(), 4);
    juce::StringArray names;
    for (auto* key : sendPlugin.GetKeys())
        names.add(key->GetNameLabel().getText());
    EXPECT_EQ(names.joinIntoString(","), "1,2,3,4,5,6,7,8,Plugin,Channel,Page Left,Page Right,Flip");
    auto& nudge = m_content->GetArea(5, 0);
    EXPECT_EQ(nudge.GetKeys()[0]->GetNameLabel().getText(), "Nudge R");
    EXPECT_EQ(nudge.GetKeys()[1]->GetKeyPath().GetPath(), kTalon + ".RightTileSoftKeys[0].CustomKeys[3]");
}

TEST_F(TalonContentTest, HeightFollowsUnitsAndGroupsAndTheHolderFollows)
{
    struct Case
    {
        const char* what;
        int units;
        bool open;
        int height;
    };
    // Slots: soft 342, quick 152, send/plug-in 532, automation 266, pan and shift 114, nudge 114,
    // foot switches 114; a closed group keeps its header (57) and a caption line (38); the
    // advanced section without protocol row 76 + 38.
    const Case cases[] = {
        {"no unit, groups closed", 0, false, 95 + 38 + 3 * 95 + 38 + 114},
        {"two units, every group open", 2, true, 779 + 342 + 1140 + 608 + 304 + 266 + 266 + 114},
        {"six units count as four", 6, true, 1463 + 646 + 2204 + 1140 + 532 + 494 + 494 + 114},
        {"a negative count as none", -3, false, 95 + 38 + 3 * 95 + 38 + 114}};
    // An open group is a fixed part plus one slot per counted unit. The fixed part is 95 for the
    // soft keys, 76 for a group with a choice row and 38 for the others: two units give 95 + 2 *
    // 342 = 779 for the soft keys and 76 + 2 * 532 = 1140 for send/plug-in. Closed nudge keys take
    // no height at all. The unit count is held between 0 and 4.
    for (const auto& c : cases)
    {
        Units(c.units);
        for (const auto* node :
             {"SendPluginSoftKeysSelected", "AutomationSoftKeysSelected", "RightTileSoftKeysSelected"})
            Flag(node, c.open);
        m_comms.InjectValidity(kEncoderValidity, c.open ? 2 : 1);
        EXPECT_EQ(m_content->GetContentHeight(), c.height) << c.what;
        EXPECT_EQ(m_content->getHeight(), c.height) << c.what;
        EXPECT_EQ(m_holder.getHeight(), c.height) << c.what;
    }
}

TEST_F(TalonContentTest, LaysOutSectionsDownTheColumn)
{
    Units(2);
    OpenEveryGroup();
    // Areas start right of the 190 pixel label column and take the other 910 of 1100. An area is
    // 38 shorter than its slot, which leaves the gap before the next: unit 1 of the soft keys
    // starts at 95 + 342 = 437 and is 304 high. Keys start 76 below the header where a choice row
    // lies between, as in group 2, and 38 below it in group 1. The advanced header at 3705 follows
    // the summed heights of the seven groups.
    const std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> cases = {
        {&m_content->GetHeader(0), {0, 0, 190, 57}},
        {&m_content->GetUserBankArea(), {190, 19, 910, 38}},
        {&m_content->GetArea(0, 0), {190, 95, 910, 304}},
        {&m_content->GetArea(0, 1), {190, 437, 910, 304}},
        {&m_content->GetHeader(1), {0, 779, 190, 57}},
        {&m_content->GetArea(1, 0), {190, 779 + 38, 910, 114}},
        {&m_content->GetHeader(2), {0, 1121, 190, 57}},
        {m_content->GetFactoryUserRow(2), {220, 1131, 880, 38}},
        {&m_content->GetArea(2, 0), {190, 1121 + 76, 910, 494}},
        {&m_content->GetAdvancedHeader(), {0, 3705, 190, 57}},
        {&m_content->GetAdvancedArea(), {190, 3724, 910, 76}}};
    for (const auto& [component, bounds] : cases)
        EXPECT_EQ(component->getBounds(), bounds) << bounds.toString();
}

TEST_F(SpireContentTest, ScrubChoiceOpensItsKeysAndUnitsAboveOneReserveNothing)
{
    Units(1);
    Flag("ScrubShuttleSoftKeysSelected", true);
    auto list = KeyList();
    // Four user keys, six transport keys, two scrub keys and two foot switches, so the groups
    // begin at 0, 4, 10 and 12.
    ASSERT_EQ(list.size(), 14);
    EXPECT_EQ(list[0], "UserKeys[0].CustomKeys[0]");
    EXPECT_EQ(list[4], "SecondaryTransportKeys[0].CustomKeys[0]");
    EXPECT_EQ(list[10], "ScrubShuttleSoftKeys[0].CustomKeys[0]");
    EXPECT_EQ(list[13], "FootSwitchKeys[0].CustomKeys[1]");
    // User keys 95 + 190, secondary transport 38 + 266, scrub 76 + 114, foot switches 38 + 114,
    // advanced section 114. Spire lays out one unit at most, so the count of 3 below gives the
    // same sum.
    EXPECT_EQ(m_content->GetContentHeight(), 285 + 304 + 190 + 152 + 114);
    EXPECT_EQ(m_content->GetArea(1, 0).GetKeys()[2]->GetNameLabel().getText(), "Loop/Cycle");
    EXPECT_EQ(m_content->GetArea(2, 0).GetKeys()[1]->GetNameLabel().getText(), "Scrub L");

    Units(3);
    EXPECT_EQ(m_content->GetContentHeight(), 285 + 304 + 190 + 152 + 114);

    Flag("ScrubShuttleSoftKeysSelected", false);
    EXPECT_EQ(KeyList().size(), 12);
    // The closed group shrinks from 190 to 95, its header and caption line, and keeps its choice
    // row on show.
    EXPECT_EQ(m_content->GetContentHeight(), 285 + 304 + 95 + 152 + 114);
    EXPECT_TRUE(m_content->GetHeader(2).isVisible());
    EXPECT_TRUE(m_content->GetFactoryUserRow(2)->isVisible());
}

namespace
{
/** Points the key editor at the key at `path` (below the page), steps once and gives the new key's path. */
juce::String StepFrom(CommandSelectionViewContainer& keyEditor, const DawBasedSettingsContent& content,
                      const juce::String& page, const juce::String& path, bool forward)
{
    auto& view = keyEditor.m_view;
    // Hidden areas are searched too, so a step can start from a key that is not in the editor's
    // list. A path that matches no key leaves the view on the key it had, and the step goes from
    // there.
    for (int group = 0; group < content.GetNumGroups(); ++group)
        for (int unit = 0; unit < content.GetMaxUnits(); ++unit)
            for (auto* key : content.GetArea(group, unit).GetKeys())
                if (key->GetKeyPath().GetPath() == page + "." + path)
                    view.ConfigureForKey(key);
    view.StepToKey(forward);
    auto* key = view.GetCurrentKey();
    return key == nullptr ? juce::String()
                          : key->GetKeyPath().GetPath().fromFirstOccurrenceOf(page + ".", false, false);
}
} // namespace

TEST_F(TalonContentTest, EditorStepsThroughTheShownKeysOfTwoUnits)
{
    Units(2);
    OpenEveryGroup();
    Flag("SendPluginSoftKeysSelected", false);
    struct Step
    {
        const char* from;
        bool forward;
        const char* to;
    };
    // With the send/plug-in group closed, the last quick key of the second unit is followed by the
    // first automation key. The list wraps at both ends. The last row starts from a key of the
    // closed group, which has no place in the list: the step then goes as from position 0 and
    // arrives at position 1.
    const Step steps[] = {{"UserKeys[0].CustomKeys[7]", true, "UserKeys[1].CustomKeys[0]"},
                          {"ViewKeys[1].CustomKeys[2]", true, "AutomationSoftKeys[0].CustomKeys[0]"},
                          {"AutomationSoftKeys[0].CustomKeys[0]", false, "ViewKeys[1].CustomKeys[2]"},
                          {"FootSwitchKeys[1].CustomKeys[1]", true, "UserKeys[0].CustomKeys[0]"},
                          {"UserKeys[0].CustomKeys[0]", false, "FootSwitchKeys[1].CustomKeys[1]"},
                          {"SendPluginKeys[0].CustomKeys[3]", true, "UserKeys[0].CustomKeys[1]"}};
    for (const auto& step : steps)
        EXPECT_EQ(StepFrom(*this->m_keyEditor, *m_content, kTalon, step.from, step.forward), step.to)
            << step.from;
}

TEST_F(SpireContentTest, EditorStepsOverTheClosedScrubKeys)
{
    Units(1);
    // The same starting key is used before and after the group closes, so its flag alone decides
    // where the step lands.
    Flag("ScrubShuttleSoftKeysSelected", true);
    EXPECT_EQ(
        StepFrom(*this->m_keyEditor, *m_content, kSpire, "SecondaryTransportKeys[0].CustomKeys[5]", true),
        "ScrubShuttleSoftKeys[0].CustomKeys[0]");
    Flag("ScrubShuttleSoftKeysSelected", false);
    EXPECT_EQ(
        StepFrom(*this->m_keyEditor, *m_content, kSpire, "SecondaryTransportKeys[0].CustomKeys[5]", true),
        "FootSwitchKeys[0].CustomKeys[0]");
    EXPECT_EQ(StepFrom(*this->m_keyEditor, *m_content, kSpire, "FootSwitchKeys[0].CustomKeys[1]", true),
              "UserKeys[0].CustomKeys[0]");
}

TEST_F(TalonContentTest, FaderSectionShowsItsHeaderAndMovesTheKeysDown)
{
    m_content->RegisterChildren();
    Units(1);
    // Taken before the fader validities arrive, so it is the height without that section; the last
    // case must come back to it.
    const auto withoutFaders = m_holder.getHeight();
    struct Case
    {
        bool encoder, faders;
        int areaHeight; // 0: the area and its header hidden
    };
    for (const auto& c :
         {Case{false, true, 57}, Case{true, true, 133}, Case{true, false, 57}, Case{false, false, 0}})
    {
        SCOPED_TRACE(juce::String(c.encoder ? "encoder " : "") + (c.faders ? "faders" : ""));
        FaderSections(c.encoder, c.faders);
        // The section keeps 19 pixels above its area and 38 below, 57 in all: with both parts
        // shown it takes 57 + 133 = 190.
        const auto section = c.areaHeight > 0 ? 57 + c.areaHeight : 0;
        EXPECT_EQ(m_content->GetFaderHeader().isVisible(), c.areaHeight > 0);
        EXPECT_EQ(m_holder.getHeight(), withoutFaders + section) << "the holder follows";
        EXPECT_EQ(m_content->GetHeader(0).getY(), section) << "the keys start below the fader section";
        if (c.areaHeight > 0)
        {
            EXPECT_EQ(m_content->GetFaderHeader().getBounds(), juce::Rectangle<int>(0, 0, 190, 82));
            EXPECT_EQ(m_content->GetFaderSettings().getBounds(),
                      juce::Rectangle<int>(190, 19, 910, c.areaHeight));
        }
    }

    // A content narrower than the label column leaves the option areas no width, at its right edge.
    FaderSections(true, false);
    // 150 is less than the 190 of the label column, so x is held at 150 and the width at 0 instead
    // of becoming -40.
    m_content->setSize(150, m_content->getHeight());
    EXPECT_EQ(m_content->GetFaderSettings().getBounds(), juce::Rectangle<int>(150, 19, 0, 57));
    EXPECT_EQ(m_content->GetAdvancedArea().getX(), 150);
    EXPECT_EQ(m_content->GetAdvancedArea().getWidth(), 0);
}

TEST_F(TalonContentTest, RepeatedUnreadableOrForeignValuesChangeNothing)
{
    Units(2);
    const auto height = m_holder.getHeight();
    // Empties the editor's list as a probe: a rebuild by the content would fill it again, so a
    // list still empty below shows that there was none.
    m_keyEditor->RebuildControlList({});

    Units(2);
    Flag("SendPluginSoftKeysSelected", false);
    m_comms.InjectValidity(kEncoderValidity, 1);
    m_comms.InjectBody(kTalonUnits, std::string("\x08", 1)); // a truncated varint
    m_comms.InjectInt(kTalon + ".SendPluginSoftKeysSelected.IntValue", 1);
    EXPECT_TRUE(KeyList().isEmpty()) << "no new key list";
    EXPECT_EQ(m_holder.getHeight(), height);
    EXPECT_EQ(m_content->GetUnitCount(), 2);

    m_comms.InjectBody(kTalonUnits, ""); // an empty body is a count of 0
    EXPECT_EQ(m_content->GetUnitCount(), 0);
    EXPECT_FALSE(m_content->GetArea(0, 0).isVisible());
}

TEST_F(TalonContentTest, FollowsItsFiveValuesWhetherShownOrNotAndLetsGoWhenDeleted)
{
    const juce::String paths[] = {kTalonUnits, kTalon + ".SendPluginSoftKeysSelected.BoolLedState",
                                  kTalon + ".AutomationSoftKeysSelected.BoolLedState",
                                  kTalon + ".RightTileSoftKeysSelected.BoolLedState", kEncoderValidity};
    // The five registrations last as long as the content, not as long as the page is shown:
    // registering and deregistering the children must neither double nor drop them.
    m_content->RegisterChildren();
    m_content->DeregisterChildren();
    for (const auto& path : paths)
        EXPECT_EQ(m_comms.CountRegistrations(m_content.get(), path), 1) << path;

    m_comms.ClearLog();
    m_content.reset();
    for (const auto& path : paths)
        EXPECT_TRUE(m_comms.Unsubscribed().contains(path)) << path;
}

TEST_F(TalonContentTest, HandsTheScrollCallbackToEveryKeyAndFactoryUserRow)
{
    int calls = 0;
    m_content->SetAutoScrollToYCallback([&calls](int) { ++calls; });
    for (int group = 0; group < m_content->GetNumGroups(); ++group)
    {
        for (int unit = 0; unit < m_content->GetMaxUnits(); ++unit)
            for (auto* key : m_content->GetArea(group, unit).GetKeys())
                key->m_autoScrollCallback(0);
        if (auto* row = m_content->GetFactoryUserRow(group))
            row->m_autoScrollCallback(0);
    }
    // 36 keys per unit times four units give 144, and the three choice rows make it 147. Groups
    // without such a row return null, hence the check before the call.
    EXPECT_EQ(calls, 4 * (8 + 3 + 13 + 6 + 2 + 2 + 2) + 3) << "hidden areas included";
}

TEST_F(TalonContentTest, PaintsHeaderRulesAndColumnCaptions)
{
    Units(1);
    // The image starts transparent and only the content is painted into it, so alpha alone tells
    // where something was drawn.
    juce::Image image(juce::Image::ARGB, m_content->getWidth(), m_content->getHeight(), true);
    {
        juce::Graphics g(image);
        m_content->paintEntireComponent(g, false);
    }
    const auto softTop = m_content->GetHeader(0).getY();
    EXPECT_EQ(image.getPixelAt(600, softTop).getAlpha(), 0x19) << "the rule right of the header";
    EXPECT_EQ(image.getPixelAt(600, softTop + 2).getAlpha(), 0) << "2 pixels high";

    // The captions sit on the line above the area, from x 433 over the first key's columns.
    const auto area = m_content->GetArea(0, 0).getBounds();
    // Counts the painted pixels from x0 up to x1 in the 38 rows above the area. The captions are
    // held to lower bounds, since the exact number depends on the font.
    const auto inked = [&](int x0, int x1)
    {
        int count = 0;
        for (int y = area.getY() - 38; y < area.getY(); ++y)
            for (int x = x0; x < x1; ++x)
                count += image.getPixelAt(x, y).getAlpha() > 0 ? 1 : 0;
        return count;
    };
    EXPECT_GT(inked(433, 713), 50) << "DAW COMMAND / KEYBOARD MACRO";
    EXPECT_GT(inked(723, 903), 20) << "LABEL";
    EXPECT_GT(inked(913, 968), 20) << "COLOUR";
    EXPECT_EQ(inked(200, 420), 0);
}

TEST_F(SpireContentTest, LaysOutInTheHoldersWidth)
{
    // Narrowed before the values arrive, because those make the content lay itself out anew. The
    // content keeps its own width, but its areas end at the holder's edge: 900 - 190 = 710, and
    // the choice row 900 - 220 = 680.
    m_holder.setSize(900, m_holder.getHeight());
    Flag("ScrubShuttleSoftKeysSelected", true);
    Units(1);
    using R = juce::Rectangle<int>;
    EXPECT_EQ(m_content->getWidth(), LayerSettingsContentBase::kContentWidth);
    const std::vector<std::pair<juce::Component*, R>> cases = {
        {&m_content->GetUserBankArea(), {190, 19, 710, 38}},
        {&m_content->GetArea(0, 0), {190, 95, 710, 152}},
        {&m_content->GetHeader(1), {0, 285, 190, 82}},
        {&m_content->GetArea(1, 0), {190, 323, 710, 228}},
        {&m_content->GetHeader(2), {0, 589, 190, 57}},
        {m_content->GetFactoryUserRow(2), {220, 599, 680, 38}},
        {&m_content->GetArea(2, 0), {190, 665, 710, 76}},
        {&m_content->GetHeader(3), {0, 779, 190, 57}},
        {&m_content->GetAdvancedHeader(), {0, 931, 190, 57}},
        {&m_content->GetAdvancedArea(), {190, 950, 710, 76}}};
    for (const auto& [component, bounds] : cases)
        EXPECT_EQ(component->getBounds(), bounds) << bounds.toString();
}

TEST(DawBasedSettingsContent, TheAdvancedProtocolRowGrowsContentAndHolderInsideTheSettingsPanel)
{
    RecordingCommsManager comms;
    const TestKeyEditor keyEditor{comms};
    const auto context = keyEditor.Lend(TestPageContext::Make(comms));
    struct Case
    {
        LayerConfigConstants::EDeckTileType tileType;
        juce::String page, units;
    };
    for (const auto& c : {Case{LayerConfigConstants::Talon, kTalon, kTalonUnits},
                          Case{LayerConfigConstants::Spire, kSpire, kSpireUnits}})
    {
        SCOPED_TRACE(c.page);
        LayerConfigPanel panel(context, VantorOrvoVmPath(c.page), c.units, c.tileType);
        panel.setSize(1200, 418);
        comms.InjectInt(c.page + ".SelectedLayerOption.EnumValue", 1);
        comms.InjectInt(c.units, 1);
        auto* content = panel.GetContent(DawBasedContent);
        ASSERT_NE(content, nullptr);
        ASSERT_EQ(panel.GetViewport().getViewedComponent(), panel.GetHolder(DawBasedContent));
        const auto height = content->GetContentHeight();
        EXPECT_EQ(panel.GetHolder(DawBasedContent)->getHeight(), height);

        comms.InjectValidity(c.page + ".AdvancedHuiSettings.Pan.OutputValid", 2);
        EXPECT_EQ(content->GetContentHeight(), height + 57);
        EXPECT_EQ(content->getHeight(), height + 57) << "the panel lays the content out again";
        EXPECT_EQ(panel.GetHolder(DawBasedContent)->getHeight(), height + 57);
        auto& advanced = dynamic_cast<DawBasedSettingsContent&>(*content).GetAdvancedArea();
        // The protocol row takes the area from 76 to 133. The area begins 19 below the section's
        // top, so the section is 19 + 133 + 19 = 171 high, 57 more than the 114 before.
        EXPECT_EQ(advanced.getHeight(), 133);
        EXPECT_EQ(advanced.getBottom(), height + 57 - 19) << "the section's last 19 pixels stay free";
    }
}

TEST_F(TalonContentTest, RegistersWhatItShowsBeforeTheKeyAreasItKeepsHidden)
{
    // The core answers in order: the page shows once the answers of what it shows are in, so the
    // areas of units not connected and of groups closed subscribe last, in their own order.
    Units(1);
    // Drops what the content subscribed when it was made, so the order below is that of
    // RegisterChildren alone.
    m_comms.m_log.clear();
    m_content->RegisterChildren();
    const auto firstOf = [&](const juce::String& node)
    {
        for (int i = 0; i < m_comms.m_log.size(); ++i)
            if (m_comms.m_log[i].startsWith("subscribe " + m_path + "." + node))
                return i;
        return -1;
    };
    const auto lastOf = [&](const juce::String& node)
    {
        for (int i = m_comms.m_log.size(); --i >= 0;)
            if (m_comms.m_log[i].startsWith("subscribe " + m_path + "." + node))
                return i;
        return -1;
    };
    for (const auto* shown :
         {"UserKeys[0]", "FootSwitchKeys[0]", "AdvancedHuiSettings", "AutomationSoftKeysSelected"})
    {
        SCOPED_TRACE(shown);
        // lastOf gives -1 when nothing was subscribed, and that would pass the two comparisons
        // below. A hidden area that is never subscribed makes firstOf -1 and fails them by itself.
        ASSERT_GE(lastOf(shown), 0);
        EXPECT_LT(lastOf(shown), firstOf("SendPluginKeys[0]")) << "a closed group's area";
        EXPECT_LT(lastOf(shown), firstOf("UserKeys[1]")) << "a unit not connected";
    }
    // Among the hidden areas, the closed group of the connected unit comes first, then the
    // unconnected units in their own order.
    EXPECT_LT(lastOf("SendPluginKeys[0]"), firstOf("UserKeys[1]"));
    EXPECT_LT(lastOf("UserKeys[1]"), firstOf("UserKeys[2]"));
    m_content->DeregisterChildren();
}
