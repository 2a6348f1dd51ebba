/*
 * Checks how a loaded StudioModel reacts when surface values are set and commands are invoked. The
 * fixture loads a small control setup together with the Home and Surfaces pages before each test;
 * path helpers name the leaves, Set and Invoke drive the model and hand back the paths it reports
 * as changed, and Value and Int read the result. Each test starts from a fresh model, but within a
 * test the steps build on one another, so reordering them changes the expected numbers. The last
 * test leaves the fixture aside and loads the default studio.
 */
#include "DefaultStudioData.h"
#include "StudioModel.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using VantorOrvoCore::StudioModel;

namespace
{
// The control setup page's three DAW rows, as the surfaces read them: row 1 HUI, row 2 Cubase
// (MCU), row 3 not set.
const char* const kControlSetup = R"({
  "nodes": [
    { "path": "DataRoot.ControlSetupPage.DawConfigurationSelection[0..2]", "leaves": {
        "EnumValue": ["ZelProperty_DawType", 0],
        "ValidEnumValues": ["ZelPropertyEnumArray_DawType", [0, 1, 2, 3, 10, 14]],
        "ValidEnumEntryNames": ["ZelPropertyStringArray", ["None", "Pro Tools", "Logic Pro", "Cubase", "MIDI CC", "FL Studio"]] } },
    { "path": "DataRoot.ControlSetupPage.DawConfigurationSelection[0]", "leaves": { "EnumValue": ["ZelProperty_DawType", 1] } },
    { "path": "DataRoot.ControlSetupPage.DawConfigurationSelection[1]", "leaves": { "EnumValue": ["ZelProperty_DawType", 3] } }
  ]
})";

// These are juce::String rather than char pointers so that expressions such as kTalon +
// ".UserBanks" concatenate.
const juce::String kTalon = "DataRoot.TalonPage";
const juce::String kSpire = "DataRoot.SpirePage";

// Layers count from 0 here, while the comments in the tests count from 1: Header(kTalon, 1,
// "IsSelected.BoolLedState") gives DataRoot.TalonPage.LayerHeaders[1].IsSelected.BoolLedState,
// which is layer 2.
juce::String Header(const juce::String& page, int layer, const juce::String& leaf)
{
    return page + ".LayerHeaders[" + juce::String(layer) + "]." + leaf;
}

// Zero-based as well, so Row(2) is the row that the target list calls DAW 3.
juce::String Row(int row)
{
    return "DataRoot.ControlSetupPage.DawConfigurationSelection[" + juce::String(row) + "].EnumValue";
}

/** The stand-in core's surface data with its behaviours, on a control setup of its own. */
class SurfaceBehaviourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Serves setup.json from the literal above and passes other names on to the default
        // studio's files. The default pages thus run on DAW rows that the tests know.
        const auto resolver = [](const juce::String& name, juce::String& text)
        {
            if (name == "setup.json")
            {
                text = kControlSetup;
                return juce::Result::ok();
            }
            return VantorOrvoCore::ReadDefaultStudioFile(name, text);
        };
        // The root document holds nothing but includes, so all of its nodes arrive through the
        // resolver.
        const auto result = m_studio.LoadFromJson(
            R"({"include": ["pages/Home.json", "setup.json", "pages/Surfaces.json"]})", resolver);
        // A fatal failure in SetUp keeps gtest from running the test body, which would otherwise
        // read leaves that were never loaded.
        ASSERT_TRUE(result.wasOk()) << result.getErrorMessage();
    }

    // A missing path fails the test without stopping it. The caller then gets a void var, which
    // converts to 0, false or an empty string, so a check expecting one of those still passes and
    // the failure naming the path is the one to look at.
    juce::var Value(const juce::String& path) const
    {
        const auto* leaf = m_studio.FindLeaf(path);
        EXPECT_NE(leaf, nullptr) << path;
        return leaf == nullptr ? juce::var() : leaf->value;
    }

    int Int(const juce::String& path) const { return static_cast<int>(Value(path)); }

    // Expects the model to accept the call, which does not mean that the value was stored: refused
    // and clamped values return ok too. What really happened shows in the leaf and in the returned
    // paths.
    juce::StringArray Set(const juce::String& path, const juce::var& value)
    {
        juce::StringArray changed;
        EXPECT_TRUE(m_studio.SetValue(path, value, changed).wasOk()) << path;
        return changed;
    }

    // Expects a known command, so tests of unknown ones call InvokeCommand on the model directly.
    // An empty result means that the command was recognised and changed nothing.
    juce::StringArray Invoke(const juce::String& command)
    {
        const auto outcome = m_studio.InvokeCommand(command);
        EXPECT_TRUE(outcome.recognised) << command;
        return outcome.changedPaths;
    }

    StudioModel m_studio;
};
} // namespace

// Nothing is set or invoked before these checks, so they pin down what loading alone derives: the
// target names from the DAW rows, and each layer's option from its target.
TEST_F(SurfaceBehaviourTest, StartsWithOneSelectedLayerAndTargetsNamedAfterTheDawRows)
{
    EXPECT_TRUE(static_cast<bool>(Value(Header(kTalon, 0, "IsSelected.BoolLedState"))));
    EXPECT_FALSE(static_cast<bool>(Value(Header(kTalon, 1, "IsSelected.BoolLedState"))));
    // The position in this list is the target number used in the tests below: 0 for none, 1 to 3
    // for the DAW rows and 4 for the plug-in mixer. A row without a DAW keeps its row number in
    // the name.
    EXPECT_EQ(
        Value(Header(kTalon, 1, "LayeringTargetSelection.ValidEnumEntryNames")),
        juce::var(juce::Array<juce::var>{"None", "Pro Tools", "Cubase", "DAW 3 (not set)", "Plug-in Mixer"}));

    // Talon: DAW 1 (HUI), DAW 2 (Cubase), the plug-in mixer; Spire: DAW 1, DAW 3 (not set), none.
    EXPECT_EQ(Int(Header(kTalon, 0, "LayerOptionSelection.EnumValue")), 1);
    // For the Cubase row the option equals the DAW type, 3. The plug-in mixer on the next layer
    // has option 7 without any DAW row behind it.
    EXPECT_EQ(Int(Header(kTalon, 1, "LayerOptionSelection.EnumValue")), 3);
    EXPECT_EQ(Int(Header(kTalon, 2, "LayerOptionSelection.EnumValue")), 7);
    // One of these layers targets a row that is not set and the other targets nothing. Both give
    // option 0, so the option alone does not tell the two apart.
    EXPECT_EQ(Int(Header(kSpire, 1, "LayerOptionSelection.EnumValue")), 0);
    EXPECT_EQ(Int(Header(kSpire, 2, "LayerOptionSelection.EnumValue")), 0);
    // The page's own leaves mirror the selected layer, here layer 1 with option 1.
    EXPECT_EQ(Int(kTalon + ".SelectedLayerOption.EnumValue"), 1);
    EXPECT_TRUE(static_cast<bool>(Value(kTalon + ".IsTransportMaster.BoolLedState")));
}

// The page has a single set of leaves that shows whichever layer is selected. The test marks layer
// 1 with a switch and a key name, moves to layer 2 and back, and expects the marks to go and
// return at the same paths.
TEST_F(SurfaceBehaviourTest, SelectingALayerSwapsItsValuesInAndTheOthersOut)
{
    Invoke(kTalon + ".AdvancedHuiSettings.Pan.SendPressRelease");
    Set(kTalon + ".UserKeys[0].CustomKeys[0].CustomName.StringDisplay", "Mine");
    ASSERT_TRUE(static_cast<bool>(Value(kTalon + ".AdvancedHuiSettings.Pan.BoolLedState")));

    auto changed = Invoke(Header(kTalon, 1, "IsSelected.SendPressRelease"));
    EXPECT_FALSE(static_cast<bool>(Value(Header(kTalon, 0, "IsSelected.BoolLedState"))));
    EXPECT_TRUE(static_cast<bool>(Value(Header(kTalon, 1, "IsSelected.BoolLedState"))));
    EXPECT_FALSE(static_cast<bool>(Value(kTalon + ".AdvancedHuiSettings.Pan.BoolLedState")));
    EXPECT_EQ(Value(kTalon + ".UserKeys[0].CustomKeys[0].CustomName.StringDisplay").toString(), "");
    EXPECT_EQ(Int(kTalon + ".SelectedLayerOption.EnumValue"), 3);
    EXPECT_FALSE(static_cast<bool>(Value(kTalon + ".IsTransportMaster.BoolLedState")));
    // The list has to name the header that lost the selection as well as the page leaves whose
    // value differs between the two layers.
    for (const auto& path :
         {Header(kTalon, 0, "IsSelected.BoolLedState"), kTalon + ".SelectedLayerOption.EnumValue",
          kTalon + ".AdvancedHuiSettings.Pan.BoolLedState",
          kTalon + ".UserKeys[0].CustomKeys[0].CustomName.StringDisplay"})
        EXPECT_TRUE(changed.contains(path)) << "sent on to the subscribers: " << path;
    // This key was edited on neither layer, so the swap leaves its value as it was and its path
    // stays off the list.
    EXPECT_FALSE(changed.contains(kTalon + ".UserKeys[0].CustomKeys[1].CustomName.StringDisplay"))
        << "only what changed is sent";

    changed = Invoke(Header(kTalon, 0, "IsSelected.SendPressRelease"));
    EXPECT_TRUE(static_cast<bool>(Value(kTalon + ".AdvancedHuiSettings.Pan.BoolLedState")));
    EXPECT_EQ(Value(kTalon + ".UserKeys[0].CustomKeys[0].CustomName.StringDisplay").toString(), "Mine");

    // Selecting the selected layer, or the command's first half, changes nothing.
    EXPECT_TRUE(Invoke(Header(kTalon, 0, "IsSelected.SendPressRelease")).isEmpty());
    // A press arrives as SendPrePress and then SendPressRelease. The model acts on the second, but
    // must still recognise the first, which Invoke checks.
    EXPECT_TRUE(Invoke(Header(kTalon, 1, "IsSelected.SendPrePress")).isEmpty());
    EXPECT_TRUE(Invoke(Header(kTalon, 1, "Revert.SendPrePress")).isEmpty());
    // Index 5 lies past the last layer header, which makes the command unknown rather than known
    // and without effect.
    EXPECT_FALSE(m_studio.InvokeCommand(Header(kTalon, 5, "IsSelected.SendPressRelease")).recognised);
}

// A validity of 2 goes with a setting that applies to the selected layer, and 1 with one that does
// not. Pan, a HUI setting, is 2 for DAW type 1 and 1 for the other types in the table.
TEST_F(SurfaceBehaviourTest, ValiditiesFollowTheSelectedLayersOption)
{
    // By DAW type of row 1 (the selected layer's target): the validity of each kind of option.
    struct Case
    {
        // The type is written into row 1 and the option is what layers targeting that row must
        // then show. Types 0 to 3 map to themselves, but 10 gives 12 and 14 gives 16, so the two
        // numbers cannot be swapped for each other.
        int dawType;
        int option;
        int hui, mcu, twelveDb, range, autoSelect, master, nudge, softKey;
    };
    // The cases run in this order on one model, so each also tests the move away from the type
    // before it; the first sets the type the row already has. Cubase and Logic differ only in the
    // twelveDb column, 2 against 1.
    const Case cases[] = {
        {1, 1, 2, 1, 1, 1, 2, 2, 1, 2},   // HUI
        {3, 3, 1, 2, 2, 2, 2, 2, 2, 2},   // Cubase (MCU)
        {2, 2, 1, 2, 1, 2, 2, 2, 2, 2},   // Logic (MCU)
        {14, 16, 1, 2, 1, 2, 2, 2, 2, 2}, // FL Studio (MCU)
        {10, 12, 1, 1, 1, 1, 1, 1, 1, 1}, // MIDI CC: no DAW option at all
        {0, 0, 1, 1, 1, 1, 1, 1, 1, 1},   // not set
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("DAW type " + juce::String(c.dawType));
        Set(Row(0), c.dawType);
        EXPECT_EQ(Int(kTalon + ".SelectedLayerOption.EnumValue"), c.option);
        // Pan is read through OutputValid and ShowAuto through InputValid, so one column covers
        // both kinds of validity leaf within the group.
        EXPECT_EQ(Int(kTalon + ".AdvancedHuiSettings.Pan.OutputValid"), c.hui);
        EXPECT_EQ(Int(kTalon + ".AdvancedHuiSettings.ShowAuto.InputValid"), c.hui);
        EXPECT_EQ(Int(kTalon + ".AdvancedMcuSettings.DisableHandshaking.InputValid"), c.mcu);
        EXPECT_EQ(Int(kTalon + ".CubaseNuendoSetToTwelveDb.OutputValid"), c.twelveDb);
        EXPECT_EQ(Int(kTalon + ".DeckMasterFaderSelectDawChanRange.OutputValid"), c.range);
        EXPECT_EQ(Int(kTalon + ".EnableDeckMasterFaderAutoSelect.OutputValid"), c.autoSelect);
        EXPECT_EQ(Int(kTalon + ".IsTransportMaster.InputValid"), c.master);
        // Two keys of the same group need separate columns because of HUI: there CustomKeys[2] has
        // validity 1 while CustomKeys[1] keeps 2. In the other cases the two agree.
        EXPECT_EQ(Int(kTalon + ".RightTileSoftKeys[3].CustomKeys[2].FunctionalitySelection.OutputValid"),
                  c.nudge);
        EXPECT_EQ(Int(kTalon + ".RightTileSoftKeys[3].CustomKeys[1].FunctionalitySelection.OutputValid"),
                  c.softKey);
        EXPECT_EQ(Int(kTalon + ".UserKeys[2].CustomKeys[7].FunctionalitySelection.InputValid"), c.softKey);
        // The Spire's layer 1 targets the same DAW row.
        EXPECT_EQ(Int(kSpire + ".SelectedLayerOption.EnumValue"), c.option);
        EXPECT_EQ(Int(kSpire + ".ScrubShuttleSoftKeys[0].CustomKeys[1].FunctionalitySelection.OutputValid"),
                  c.softKey);
    }
}

// A layer's option can change in two ways: through its own target, or through the DAW type of the
// row it targets. The second way reaches both pages, since their layers refer to the same rows.
TEST_F(SurfaceBehaviourTest, TargetsAndDawTypesDecideTheLayerOptionsOnBothPages)
{
    // Target 4 is the plug-in mixer, hence option 7. Layer 1 stays selected on target 1, so the
    // page's own option must not move.
    auto changed = Set(Header(kTalon, 1, "LayeringTargetSelection.EnumValue"), 4);
    EXPECT_EQ(Int(Header(kTalon, 1, "LayerOptionSelection.EnumValue")), 7);
    EXPECT_TRUE(changed.contains(Header(kTalon, 1, "LayerOptionSelection.EnumValue")));
    EXPECT_EQ(Int(kTalon + ".SelectedLayerOption.EnumValue"), 1) << "another layer's target";

    // A DAW row set on the control setup page renames the targets and changes the layers on it.
    changed = Set(Row(2), 2);
    // Index 3 is the third DAW row, because None takes index 0. Type 2 turns its name from "DAW 3
    // (not set)" into "Logic Pro".
    EXPECT_EQ(Value(Header(kSpire, 0, "LayeringTargetSelection.ValidEnumEntryNames"))[3].toString(),
              "Logic Pro");
    EXPECT_EQ(Int(Header(kSpire, 1, "LayerOptionSelection.EnumValue")), 2);
    // Talon's layer 3 targets the plug-in mixer, yet its names are reported too: the list of a
    // header shows the DAW rows whatever target is chosen.
    EXPECT_TRUE(changed.contains(Header(kTalon, 2, "LayeringTargetSelection.ValidEnumEntryNames")));
    EXPECT_TRUE(changed.contains(Header(kSpire, 1, "LayerOptionSelection.EnumValue")));

    // A target that is not offered is refused and the stored one sent back.
    changed = Set(Header(kTalon, 0, "LayeringTargetSelection.EnumValue"), 9);
    EXPECT_EQ(Int(Header(kTalon, 0, "LayeringTargetSelection.EnumValue")), 1);
    // The whole list is compared, so the refused path is reported and nothing else is. The sender
    // of 9 thereby gets the stored 1 back.
    EXPECT_EQ(changed, juce::StringArray{Header(kTalon, 0, "LayeringTargetSelection.EnumValue")});
}

// Key values are kept per layer and per user bank, and one path shows the pair that is current.
// The test fills banks 1 and 2 of layer 1, then moves between banks and between layers.
TEST_F(SurfaceBehaviourTest, KeysAreKeptPerUserBankAndBanksAreClamped)
{
    const auto name = kTalon + ".ViewKeys[1].CustomKeys[2].CustomName.StringDisplay";
    Set(name, "Bank one");
    // Banks count from 1, unlike the indexes in the paths.
    Set(kTalon + ".UserBanks.SelectedOption.IntValue", 2);
    EXPECT_EQ(Value(name).toString(), "");
    Set(name, "Bank two");

    auto changed = Set(kTalon + ".UserBanks.SelectedOption.IntValue", 7);
    EXPECT_EQ(Int(kTalon + ".UserBanks.SelectedOption.IntValue"), 4) << "clamped to the last bank";
    EXPECT_TRUE(changed.contains(kTalon + ".UserBanks.SelectedOption.IntValue"));
    // The model stands on bank 4 at this point, so the clamp from -3 to 1 must also swap in the
    // keys of bank 1, as a normal change of bank does.
    Set(kTalon + ".UserBanks.SelectedOption.IntValue", -3);
    EXPECT_EQ(Int(kTalon + ".UserBanks.SelectedOption.IntValue"), 1);
    EXPECT_EQ(Value(name).toString(), "Bank one");
    Set(kTalon + ".UserBanks.SelectedOption.IntValue", 2);
    EXPECT_EQ(Value(name).toString(), "Bank two");

    // Each layer keeps its own bank.
    Invoke(Header(kTalon, 2, "IsSelected.SendPressRelease"));
    // Layer 3 has not left bank 1, so it shows bank 1 although layer 1 was left on bank 2. Going
    // back brings both that bank number and its key name.
    EXPECT_EQ(Int(kTalon + ".UserBanks.SelectedOption.IntValue"), 1);
    EXPECT_EQ(Value(name).toString(), "");
    Invoke(Header(kTalon, 0, "IsSelected.SendPressRelease"));
    EXPECT_EQ(Int(kTalon + ".UserBanks.SelectedOption.IntValue"), 2);
    EXPECT_EQ(Value(name).toString(), "Bank two");
}

// Revert acts on the layer whose header receives it, selected or not. The colour serves as the
// probe: 9 on layer 1, then 10 and later 11 on layer 2.
TEST_F(SurfaceBehaviourTest, RevertResetsOnlyThatLayerAndKeepsItsTarget)
{
    const auto colour = kTalon + ".UserKeys[0].CustomKeys[3].Colour.EnumValue";
    // Read from the loaded data while layer 1 is shown. The later checks compare layer 2 with it,
    // so they rely on this key starting with the same colour on both layers.
    const int startColour = Int(colour);
    Set(colour, 9);
    Invoke(kTalon + ".EnableDeckMasterFaderAutoSelect.SendPressRelease");
    Invoke(Header(kTalon, 1, "IsSelected.SendPressRelease"));
    Set(colour, 10);
    Set(Header(kTalon, 1, "LayeringTargetSelection.EnumValue"), 4);

    // Reverting the selected layer resets what is shown, but not its target.
    auto changed = Invoke(Header(kTalon, 1, "Revert.SendPressRelease"));
    EXPECT_EQ(Int(colour), startColour);
    EXPECT_TRUE(changed.contains(colour));
    // Layer 2 started on target 2, so finding 4 shows that the target survived the revert.
    EXPECT_EQ(Int(Header(kTalon, 1, "LayeringTargetSelection.EnumValue")), 4);

    // The other layer kept its values.
    Invoke(Header(kTalon, 0, "IsSelected.SendPressRelease"));
    EXPECT_EQ(Int(colour), 9);
    EXPECT_TRUE(static_cast<bool>(Value(kTalon + ".EnableDeckMasterFaderAutoSelect.BoolLedState")));

    // Reverting a layer that is not selected changes nothing shown, until it is selected.
    EXPECT_TRUE(Invoke(Header(kTalon, 0, "IsSelected.SendPrePress")).isEmpty());
    Invoke(Header(kTalon, 1, "IsSelected.SendPressRelease"));
    // The revert above already put layer 2 back to its start, so it needs a new difference for the
    // next revert to remove.
    Set(colour, 11);
    Invoke(Header(kTalon, 0, "IsSelected.SendPressRelease"));
    // The leaves on show belong to layer 1, so there is nothing to report. The effect on layer 2's
    // kept values can be seen only after selecting it.
    EXPECT_TRUE(Invoke(Header(kTalon, 1, "Revert.SendPressRelease")).isEmpty());
    Invoke(Header(kTalon, 1, "IsSelected.SendPressRelease"));
    EXPECT_EQ(Int(colour), startColour);
}

// At most one layer of a page is transport master, and it is layer 1 at the start. Pressing the
// page's switch moves the role to the selected layer; pressing it again clears it, and no other
// layer takes over.
TEST_F(SurfaceBehaviourTest, TransportMasterIsTheSelectedLayerOnlyAndColoursAreRefusedUnlessOffered)
{
    Invoke(Header(kTalon, 1, "IsSelected.SendPressRelease"));
    Invoke(kTalon + ".IsTransportMaster.SendPressRelease");
    EXPECT_FALSE(static_cast<bool>(Value(Header(kTalon, 0, "IsTransportMaster.BoolLedState"))));
    EXPECT_TRUE(static_cast<bool>(Value(Header(kTalon, 1, "IsTransportMaster.BoolLedState"))));
    Invoke(kTalon + ".IsTransportMaster.SendPressRelease");
    for (int layer = 0; layer < 3; ++layer)
        EXPECT_FALSE(static_cast<bool>(Value(Header(kTalon, layer, "IsTransportMaster.BoolLedState"))));

    const auto colour = kTalon + ".SendPluginKeys[2].CustomKeys[12].Colour.EnumValue";
    // Narrows the offer to 0, 2 and 3, so that 4 must be refused with 0 still stored, while 3 is
    // accepted.
    Set(kTalon + ".SendPluginKeys[2].CustomKeys[12].Colour.ValidEnumValues", juce::Array<juce::var>{0, 2, 3});
    const auto changed = Set(colour, 4);
    EXPECT_EQ(Int(colour), 0);
    EXPECT_EQ(changed, juce::StringArray{colour}) << "the stored colour is sent back";
    Set(colour, 3);
    EXPECT_EQ(Int(colour), 3);
}

// A key's displayed name is derived from its function: the command's name, the macro's length, or
// nothing. The steps change those inputs one after another and read the name again.
TEST_F(SurfaceBehaviourTest, KeyFunctionsNameTheKey)
{
    const auto key = kSpire + ".SecondaryTransportKeys[0].CustomKeys[4]";
    EXPECT_EQ(Value(key + ".UserKeyName.StringDisplay").toString(), "");
    EXPECT_EQ(Value(kSpire + ".UserKeys[0].CustomKeys[2].UserKeyName.StringDisplay").toString(), "Redo")
        << "soft keys start with a DAW command each";

    // No command index has been sent yet, so "Save" comes from the index the key has at this
    // point.
    Invoke(key + ".SetUseDawCommand");
    EXPECT_EQ(Int(key + ".FunctionalitySelection.EnumValue"), 1);
    EXPECT_EQ(Value(key + ".UserKeyName.StringDisplay").toString(), "Save");
    // The Spire's layer 1 is a HUI layer with 16 commands, indexes 0 to 15. The 99 is clamped to
    // 15, and the name follows the stored index, not the one sent.
    auto changed = Set(key + ".CommandIndex.IntValue", 99);
    EXPECT_EQ(Int(key + ".CommandIndex.IntValue"), 15);
    EXPECT_EQ(Value(key + ".UserKeyName.StringDisplay").toString(), "Tap Tempo");
    EXPECT_TRUE(changed.contains(key + ".UserKeyName.StringDisplay"));

    juce::Array<juce::var> macro;
    for (int i = 0; i < 2; ++i)
    {
        // DynamicObject is reference counted and the var made from it below takes hold of it, so
        // there is no delete.
        auto* stroke = new juce::DynamicObject();
        stroke->setProperty("m_macScanCode", 40 + i);
        macro.add(juce::var(stroke));
    }
    // Storing the macro and switching the key over to it are separate steps. The name is read
    // after both, and its count is the array's length, 2.
    Set(key + ".KeyCommand.KeyCommandArray", macro);
    Invoke(key + ".SetUseKeyCommand");
    EXPECT_EQ(Value(key + ".UserKeyName.StringDisplay").toString(), "Keyboard macro (2)");
    Invoke(key + ".SetUseNoSelection");
    EXPECT_EQ(Int(key + ".FunctionalitySelection.EnumValue"), 0);
    EXPECT_EQ(Value(key + ".UserKeyName.StringDisplay").toString(), "");
    EXPECT_FALSE(m_studio.InvokeCommand(key + ".SetUseSomethingElse").recognised);
}

// The accepted range begins at -1, one below the first command, so that a key can hold no command
// at all.
TEST_F(SurfaceBehaviourTest, CommandIndexKeepsMinusOneForNoCommand)
{
    const auto index = kSpire + ".UserKeys[0].CustomKeys[0].CommandIndex.IntValue";
    // -1, 3 and 15 lie within the range and stay, -7 is raised to -1 and 16 is lowered to 15.
    const std::vector<std::pair<int, int>> cases = {{-1, -1}, {-7, -1}, {3, 3}, {15, 15}, {16, 15}};
    for (const auto& [sent, stored] : cases)
    {
        Set(index, sent);
        EXPECT_EQ(Int(index), stored) << sent;
    }
}

namespace
{
// Builds one macro stroke from the modifiers, the Mac code, the PC code and the delay in
// milliseconds. A code of -1 means no key.
juce::var Stroke(int modifiers, int code, int pcCode, int delay)
{
    auto* stroke = new juce::DynamicObject();
    stroke->setProperty("m_modifiers", modifiers);
    stroke->setProperty("m_macScanCode", code);
    stroke->setProperty("m_pcScanCode", pcCode);
    stroke->setProperty("m_msDelayBefore", delay);
    return juce::var(stroke);
}

// Turns strokes into plain numbers, because vars holding objects compare equal only when they hold
// the same object. The macro must hold an array, as getArray gives null for anything else.
std::vector<std::array<int, 4>> Strokes(const juce::var& macro)
{
    std::vector<std::array<int, 4>> strokes;
    for (const auto& stroke : *macro.getArray())
        strokes.push_back({(int)stroke["m_modifiers"], (int)stroke["m_macScanCode"],
                           (int)stroke["m_pcScanCode"], (int)stroke["m_msDelayBefore"]});
    return strokes;
}
} // namespace

TEST_F(SurfaceBehaviourTest, MacrosAreKeptReplayable)
{
    const auto key = kTalon + ".FootSwitchKeys[1].CustomKeys[0]";
    const auto path = key + ".KeyCommand.KeyCommandArray";
    const auto changed =
        Set(path,
            juce::Array<juce::var>{
                Stroke(8, 8, -1, 300),      // the first delay is always 0
                Stroke(0x39, 9, 500, 2500), // modifiers masked, the PC code and the delay brought into range
                Stroke(0, 128, -1, 0),      // no such key: dropped
                Stroke(0, -1, -1, 0),       // neither key nor modifier: dropped
                Stroke(9, -1, -1, -5)});    // modifiers alone
    // Modifiers 0x39 are binary 111001 and come back as 9, binary 001001. The PC code 500 becomes
    // -1, and the delays 300, 2500 and -5 become 0, 1000 and 0.
    const std::vector<std::array<int, 4>> expected = {{8, 8, -1, 0}, {9, 9, -1, 1000}, {9, -1, -1, 0}};
    EXPECT_EQ(Strokes(Value(path)), expected);
    EXPECT_TRUE(changed.contains(path)) << "the macro is echoed";

    // Strokes with code 0 and no modifiers count as real keys, unlike code -1, so none is dropped
    // for being empty. Of the 2001 sent, 2000 remain because of the length limit.
    juce::Array<juce::var> many;
    for (int i = 0; i < 2001; ++i)
        many.add(Stroke(0, 0, -1, 1));
    Set(path, many);
    EXPECT_EQ(Value(path).size(), 2000);
}

// The list of commands depends on the selected layer's target: 16 entries for HUI and 20 for the
// Cubase row. The names of the keys have to match the list on show.
TEST_F(SurfaceBehaviourTest, CommandListFollowsTheSelectedLayersFamily)
{
    const auto list = kTalon + ".AvailableDawCommands.ItemString";
    const auto key = kTalon + ".UserKeys[0].CustomKeys[7]";
    EXPECT_EQ(Value(list).size(), 16) << "layer 1 is a HUI layer";
    EXPECT_EQ(Value(key + ".UserKeyName.StringDisplay").toString(), "Add Marker");

    // Layer 2 targets the Cubase row, an MCU layer: its list comes with it, the names follow.
    auto changed = Invoke(Header(kTalon, 1, "IsSelected.SendPressRelease"));
    EXPECT_EQ(Value(list).size(), 20);
    EXPECT_TRUE(changed.contains(list));
    EXPECT_EQ(Value(key + ".UserKeyName.StringDisplay").toString(), "Marker");

    // A target change on the selected layer brings that target's list.
    changed = Set(Header(kTalon, 1, "LayeringTargetSelection.EnumValue"), 1);
    // Layer 2 is still selected but now targets the HUI row, so the list shrinks from 20 to 16
    // without any change of selection.
    EXPECT_EQ(Value(list).size(), 16);
    EXPECT_TRUE(changed.contains(list));
}

TEST(DefaultStudio, ServesBothSurfacePagesWithTheirLayersAndKeys)
{
    StudioModel studio;
    const auto result =
        studio.LoadFromJson(VantorOrvoCore::GetDefaultStudioData(), VantorOrvoCore::ReadDefaultStudioFile);
    ASSERT_TRUE(result.wasOk()) << result.getErrorMessage();

    // Only the presence of the leaves is checked. Several paths use high indexes, such as
    // CustomKeys[12], so a page built with too few keys fails here, and one run names all the
    // missing paths.
    for (const auto* path : {
             "DataRoot.TalonPage.LayerHeaders[2].LayeringTargetSelection.ValidEnumEntryNames",
             "DataRoot.TalonPage.SelectedLayerOption.EnumValue",
             "DataRoot.TalonPage.MidiCcUserBanks.SelectedOption.MinVal",
             "DataRoot.TalonPage.SendPluginKeys[3].CustomKeys[12].Colour.ValidEnumEntryNames",
             "DataRoot.TalonPage.RightTileSoftKeys[3].CustomKeys[3].FunctionalitySelection.OutputValid",
             "DataRoot.TalonPage.FootSwitchKeys[3].CustomKeys[1].CustomName.StringDisplay",
             "DataRoot.SpirePage.ScrubShuttleSoftKeys[0].CustomKeys[1].UserKeyName.StringDisplay",
             "DataRoot.SpirePage.PluginMixerGlobalSettings.SpireAutoPageToPluginMixerParameter.BoolLedState",
         })
        EXPECT_NE(studio.FindLeaf(path), nullptr) << path;
    EXPECT_EQ(studio.FindLeaf("DataRoot.TalonPage.FootSwitchKeys[0].CustomKeys[0].Colour.EnumValue"), nullptr)
        << "foot switches have no colour";
}
