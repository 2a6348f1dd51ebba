// The stand-in core's MIDI CC rows, plug-in mixer link, scripting connection and the profiles that
// keep every MIDI CC page, on the default studio.
#include "CoreLog.h"
#include "DefaultStudioData.h"
#include "PagedValues.h"
#include "ProfileFiles.h"
#include "StudioModel.h"

#include <gtest/gtest.h>

using VantorOrvoCore::StudioModel;

namespace
{
const juce::String kTalon = "DataRoot.TalonPage";
const juce::String kSpire = "DataRoot.SpirePage";
// This and kManager begin with a dot because they are appended to kTalon or kSpire, whereas
// kTransport is a complete path belonging to neither surface.
const juce::String kMidiPage = ".MidiCcUserBanks.SelectedOption.IntValue";
const juce::String kManager = ".HuiRestartProToolsScriptingLanguageManager";
const juce::String kTransport = "DataRoot.ControlSetupPage.PluginMixerTransportSetup";

// Both indexes are zero-based: Cc(kTalon, 3, 33, "MidiCcNumber.IntValue") ends in
// MidiCcControls[3].Control[33].MidiCcNumber.IntValue.
juce::String Cc(const juce::String& page, int unit, int control, const juce::String& leaf)
{
    return page + ".MidiCcControls[" + juce::String(unit) + "].Control[" + juce::String(control) + "]." +
           leaf;
}

juce::String ProgramChange(const juce::String& page, int unit, int control, const juce::String& leaf)
{
    return page + ".MidiCcProgramChangeControls[" + juce::String(unit) + "].Control[" +
           juce::String(control) + "]." + leaf;
}

// Row(1) is the row that the display names call DAW 2.
juce::String Row(int row)
{
    return "DataRoot.ControlSetupPage.DawConfigurationSelection[" + juce::String(row) + "].EnumValue";
}

// Loads the whole default studio anew for each test, so starting values and DAW rows come from its
// data and edits do not carry over between tests.
class SurfaceContentsBehaviourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::String text;
        ASSERT_TRUE(VantorOrvoCore::ReadDefaultStudioFile("Studio.json", text).wasOk());
        const auto result = m_studio.LoadFromJson(text, VantorOrvoCore::ReadDefaultStudioFile);
        ASSERT_TRUE(result.wasOk()) << result.getErrorMessage();
    }

    juce::var Value(const juce::String& path) const
    {
        const auto* leaf = m_studio.FindLeaf(path);
        EXPECT_NE(leaf, nullptr) << path;
        return leaf == nullptr ? juce::var() : leaf->value;
    }

    int Int(const juce::String& path) const { return static_cast<int>(Value(path)); }

    juce::StringArray Set(const juce::String& path, const juce::var& value)
    {
        juce::StringArray changed;
        EXPECT_TRUE(m_studio.SetValue(path, value, changed).wasOk()) << path;
        return changed;
    }

    // Returns the outcome without checking it, so a test that cares whether the command was known
    // has to look at recognised itself.
    VantorOrvoCore::CommandOutcome Invoke(const juce::String& command)
    {
        return m_studio.InvokeCommand(command);
    }

    /** A client's path sent to a profile section's leaf, as the service hands it on. */
    juce::StringArray SendToProfile(VantorOrvoCore::ProfileFiles& profiles, const juce::String& leafPath,
                                    const juce::String& value)
    {
        // The path goes to the model first and then to the profiles, which must claim the leaf and
        // do the saving or loading. Both get the same list, and the model's own result is not
        // checked here.
        juce::StringArray changed;
        m_studio.SetValue(leafPath, value, changed);
        EXPECT_TRUE(profiles.TakeClientValue(leafPath, value, changed));
        return changed;
    }

    StudioModel m_studio;
};
} // namespace

// Channels run from 1 to 16 and the other numbers in the table from 0 to 127, with -1 let through
// as unset.
TEST_F(SurfaceContentsBehaviourTest, MidiNumbersKeepUnsetAndClampTheRestAndAreAlwaysEchoed)
{
    struct Case
    {
        juce::String path;
        int sent;
        int stored;
    };
    // Only exactly -1 counts as unset, so a channel of -7 is clamped to 1. A channel of 0 also
    // becomes 1, while a controller number of 0 is in range and stays. The largest int comes down
    // to 127.
    const Case cases[] = {
        {Cc(kTalon, 0, 24, "MidiChannelNumber.IntValue"), 5, 5},
        {Cc(kTalon, 0, 24, "MidiChannelNumber.IntValue"), -1, -1}, // unset
        {Cc(kTalon, 0, 24, "MidiChannelNumber.IntValue"), 0, 1},
        {Cc(kTalon, 0, 24, "MidiChannelNumber.IntValue"), 17, 16},
        {Cc(kTalon, 0, 24, "MidiChannelNumber.IntValue"), -7, 1},
        {Cc(kTalon, 3, 33, "MidiCcNumber.IntValue"), 128, 127},
        {Cc(kTalon, 3, 33, "MidiCcNumber.IntValue"), 0, 0},
        {Cc(kSpire, 0, 8, "MidiCcNumber.IntValue"), 2147483647, 127},
        {ProgramChange(kTalon, 1, 7, "Address.IntValue"), 300, 127},
        {ProgramChange(kTalon, 1, 7, "Bank.IntValue"), -1, -1},
        {ProgramChange(kTalon, 1, 7, "SubBank.IntValue"), 64, 64},
        {ProgramChange(kSpire, 0, 0, "ProgramChangeValue.IntValue"), 999, 127},
        {ProgramChange(kSpire, 0, 0, "MidiChannelNumber.IntValue"), 40, 16},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path + " <- " + juce::String(c.sent));
        // A client that sends 17 when 16 is already stored changes nothing in the model, so the
        // echo is what tells it the real value.
        EXPECT_TRUE(Set(c.path, c.sent).contains(c.path)) << "echoed, changed or not";
        EXPECT_EQ(Int(c.path), c.stored);
        EXPECT_TRUE(Set(c.path, c.sent).contains(c.path)) << "echoed again though nothing changed";
    }

    // Colours only where the row has a colour column, and only offered ones.
    EXPECT_NE(m_studio.FindLeaf(Cc(kTalon, 0, 0, "Colour.EnumValue")), nullptr);
    EXPECT_EQ(m_studio.FindLeaf(Cc(kTalon, 0, 8, "Colour.EnumValue")), nullptr);
    EXPECT_EQ(m_studio.FindLeaf(Cc(kTalon, 0, 32, "Colour.EnumValue")), nullptr);
    // A valid 3 is stored first, so that the refusal of 99 shows as 3 staying in place rather than
    // as a clamp to some other colour.
    Set(Cc(kTalon, 0, 16, "Colour.EnumValue"), 3);
    Set(Cc(kTalon, 0, 16, "Colour.EnumValue"), 99);
    EXPECT_EQ(Int(Cc(kTalon, 0, 16, "Colour.EnumValue")), 3);
}

// The same paths show the values of whichever MIDI CC page is current, and each surface has its
// own page number. The test marks page 1 on both surfaces and then moves only Talon.
TEST_F(SurfaceContentsBehaviourTest, EachMidiCcPageKeepsItsOwnValues)
{
    const auto name = Cc(kTalon, 2, 5, "Name.StringDisplay");
    const auto channel = ProgramChange(kTalon, 0, 3, "MidiChannelNumber.IntValue");
    const auto spireName = Cc(kSpire, 0, 5, "Name.StringDisplay");
    // Taken before the edit, because page 2 has to come up with this value and not with the 9
    // stored on page 1.
    const int startingChannel = Int(channel);
    Set(name, "Page one");
    Set(channel, 9);
    Set(spireName, "Spire one");

    auto changed = Set(kTalon + kMidiPage, 2);
    EXPECT_EQ(Value(name).toString(), "") << "a page not shown yet brings its starting values";
    EXPECT_EQ(Int(channel), startingChannel);
    EXPECT_TRUE(changed.contains(name) && changed.contains(channel));
    EXPECT_FALSE(changed.contains(Cc(kTalon, 2, 6, "Name.StringDisplay"))) << "only what changed is sent";
    EXPECT_EQ(Value(spireName).toString(), "Spire one") << "the other surface keeps its page";
    Set(name, "Page two");

    // Page 9 becomes 4, which has not been edited, so the name must be empty and not the one typed
    // on page 2.
    Set(kTalon + kMidiPage, 9);
    EXPECT_EQ(Int(kTalon + kMidiPage), 4) << "clamped to the last page";
    EXPECT_EQ(Value(name).toString(), "");

    // This move starts from page 4, so page 2's name, read again afterwards, must have been kept
    // while two other pages were shown.
    Set(kTalon + kMidiPage, 1);
    EXPECT_EQ(Value(name).toString(), "Page one");
    EXPECT_EQ(Int(channel), 9);
    Set(kTalon + kMidiPage, 2);
    EXPECT_EQ(Value(name).toString(), "Page two");
    EXPECT_EQ(Int(Cc(kTalon, 2, 5, "MidiCcNumber.MaxVal")), 127) << "limits are not paged";
}

// The displayed name depends on two inputs, the DAW row the link points at and the type of that
// row, and must follow a change of either.
TEST_F(SurfaceContentsBehaviourTest, ThePluginMixerLinkIsNamedAfterTheLinkedDawsType)
{
    // The demo studio: DAW 1 Logic Pro, DAW 2 MIDI CC, DAW 3 not set; the link starts on DAW 1.
    EXPECT_EQ(Value(kTransport + ".EnumValueDisplayName").toString(), "Logic Pro (MCU)");
    auto changed = Set(kTransport + ".EnumValue", 2);
    EXPECT_EQ(Value(kTransport + ".EnumValueDisplayName").toString(), "MIDI CC");
    EXPECT_TRUE(changed.contains(kTransport + ".EnumValueDisplayName"));

    // Row(1) is DAW 2, which the link points at since the step before. Its type changes to HUI
    // while the link's own value stays 2.
    changed = Set(Row(1), 1);
    EXPECT_EQ(Value(kTransport + ".EnumValueDisplayName").toString(), "HUI");
    EXPECT_TRUE(changed.contains(kTransport + ".EnumValueDisplayName"));

    Set(kTransport + ".EnumValue", 0);
    EXPECT_EQ(Value(kTransport + ".EnumValueDisplayName").toString(), "None");
    EXPECT_EQ(Value("DataRoot.ControlSetupPage.MidiCcTransportSetup.EnumValueDisplayName").toString(),
              "DAW 2")
        << "the MIDI CC link keeps its own names";
}

// Validity 1 blocks the restart and 2 allows it, depending on whether a layer of that surface
// targets a HUI row. The main colour reports the progress, 8 while connecting and 3 once active.
TEST_F(SurfaceContentsBehaviourTest, TheScriptingRestartIsValidWhileALayerUsesHuiAndConnectsThenTurnsActive)
{
    const auto talon = kTalon + kManager;
    const auto spire = kSpire + kManager;
    EXPECT_EQ(Int(talon + ".OutputValid"), 1) << "no layer of the demo studio uses HUI";
    // The command is known but must do nothing while its validity is 1.
    auto ignored = Invoke(talon + ".SendPressRelease");
    EXPECT_TRUE(ignored.recognised);
    EXPECT_TRUE(ignored.changedPaths.isEmpty());

    // DAW 2 becomes HUI: Talon's layer 2 targets it, the Spire's layers do not.
    auto changed = Set(Row(1), 1);
    EXPECT_EQ(Int(talon + ".OutputValid"), 2);
    EXPECT_EQ(Int(talon + ".InputValid"), 2);
    EXPECT_TRUE(changed.contains(talon + ".OutputValid"));
    // The same DAW row changed for both surfaces, but validity follows the targets of each
    // surface's own layers, so the Spire stays at 1.
    EXPECT_EQ(Int(spire + ".OutputValid"), 1);

    EXPECT_TRUE(Invoke(talon + ".SendPrePress").changedPaths.isEmpty());
    const auto press = Invoke(talon + ".SendPressRelease");
    EXPECT_TRUE(press.changedPaths.contains(talon + ".MainColour"));
    EXPECT_EQ(Int(talon + ".MainColour"), 8) << "connecting";
    EXPECT_TRUE(Invoke(talon + ".SendPressRelease").changedPaths.isEmpty()) << "already restarting";

    // Time is handed to Tick as a number counted from the current one, so the test does not wait.
    // At +1000 the connection is still pending, and by +2000 it is done.
    const auto start = m_studio.GetTimedActions().GetNow();
    juce::StringArray later;
    m_studio.Tick(start + 1000, later);
    EXPECT_EQ(Int(talon + ".MainColour"), 8);
    m_studio.Tick(start + 2000, later);
    EXPECT_EQ(Int(talon + ".MainColour"), 3) << "active";
    EXPECT_TRUE(later.contains(talon + ".MainColour"));

    // Type 10 is MIDI CC. It takes away the only HUI target, and the validity drops back to 1.
    Set(Row(1), 10);
    EXPECT_EQ(Int(talon + ".OutputValid"), 1);
}

// Saves, clears and reloads with edits on shown and hidden pages and on both surfaces, then loads
// a damaged file to see that it is refused.
TEST_F(SurfaceContentsBehaviourTest, TheMidiCcProfileKeepsEveryPageOfBothSurfaces)
{
    // TemporaryFile supplies only an unused name here. The folder created under that name ends up
    // with a file in it, so the test removes it itself with deleteRecursively.
    juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    folder.createDirectory();
    VantorOrvoCore::CoreLog log{juce::File()};
    VantorOrvoCore::ProfileFiles profiles(m_studio, log, folder);
    const auto node = kTalon + ".MidiCcSaveLoad";
    const auto file = folder.getChildFile("Mine.xml");
    const auto send = [&](const juce::String& leaf, const juce::String& value)
    { return SendToProfile(profiles, node + leaf, value); };

    // Pages 1 and 3 get different names at the same path, and page 3 is the one on show when the
    // file is saved.
    const auto shown = Cc(kTalon, 1, 30, "Name.StringDisplay");
    Set(shown, "Shown");
    Set(kTalon + kMidiPage, 3);
    Set(shown, "Third");
    Set(ProgramChange(kSpire, 0, 2, "Bank.IntValue"), 42);
    // Writing a path into this leaf is what starts the save; there is no separate command.
    send(".SaveAsPath.StringDisplay", file.getFullPathName());
    ASSERT_TRUE(file.existsAsFile());
    const auto text = file.loadFileAsString();
    EXPECT_TRUE(text.contains("scope=\"Page 1\"") && text.contains("scope=\"Page 3\""));
    EXPECT_FALSE(text.contains("scope=\"Page 4\"")) << "a page at its starting values needs no line";

    // Edited and cleared, then loaded back: every page comes back, whichever is shown.
    juce::StringArray changed;
    // Sent to the Spire's node on purpose: Talon's names must go as well, because both nodes serve
    // one MIDI CC profile.
    ASSERT_TRUE(profiles.TakeClientCommand(kSpire + ".MidiCcSaveLoad.Clear.SendPressRelease", changed));
    EXPECT_EQ(Value(shown).toString(), "") << "clearing reverts both surfaces";
    EXPECT_EQ(Int(ProgramChange(kSpire, 0, 2, "Bank.IntValue")), 0);
    Set(kTalon + kMidiPage, 1);
    EXPECT_EQ(Value(shown).toString(), "") << "and the pages not shown";

    send(".LoadNewPath.StringDisplay", file.getFullPathName());
    // Page 1 is current during the load, so its name shows at once. The name of page 3 must have
    // been kept for that page and appears only after switching to it.
    EXPECT_EQ(Value(shown).toString(), "Shown");
    EXPECT_EQ(Int(ProgramChange(kSpire, 0, 2, "Bank.IntValue")), 42);
    Set(kTalon + kMidiPage, 3);
    EXPECT_EQ(Value(shown).toString(), "Third");

    // A file naming a page the surface does not have changes nothing.
    Set(shown, "Kept");
    const juce::String lastPage = "scope=\"Page 3\"";
    // Turns one scope into a page beyond the last, which is 4, and leaves the rest of the text as
    // saved. The load must then change nothing and name the page in its error text.
    file.replaceWithText(
        text.replaceSection(text.lastIndexOf(lastPage), lastPage.length(), "scope=\"Page 9\""));
    send(".LoadNewPath.StringDisplay", file.getFullPathName());
    EXPECT_EQ(Value(shown).toString(), "Kept");
    EXPECT_TRUE(Value(node + ".ErrorFeedback.StringDisplay").toString().contains("Page 9"));
    folder.deleteRecursively();
}

// Covers the places where a surface value can live: per layer and bank for keys, per layer for
// switches and targets, and once per surface for the global settings.
TEST_F(SurfaceContentsBehaviourTest, TheSurfaceProfileKeepsEveryLayerItsTargetsAndTheGlobalSettings)
{
    juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    folder.createDirectory();
    VantorOrvoCore::CoreLog log{juce::File()};
    VantorOrvoCore::ProfileFiles profiles(m_studio, log, folder);
    const auto node = kTalon + ".SaveLoad";
    const auto file = folder.getChildFile("Talon.xml");
    const auto header = [](int layer, const juce::String& leaf)
    { return kTalon + ".LayerHeaders[" + juce::String(layer) + "]." + leaf; };
    const auto keyName = kTalon + ".UserKeys[1].CustomKeys[2].CustomName.StringDisplay";
    const auto pan = kTalon + ".AdvancedHuiSettings.Pan.BoolLedState";
    const auto autoScroll = kTalon + ".PluginMixerGlobalSettings.AutoScrollPluginMixer.BoolLedState";

    // Layer 1: a key named in bank 1 and in bank 2; layer 2: pan on, another target; a global switch.
    Set(keyName, "L1 B1");
    // The bank number belongs to layer 1 and is saved with it. Layer 2, selected next, has a bank
    // of its own.
    Set(kTalon + ".UserBanks.SelectedOption.IntValue", 2);
    Set(keyName, "L1 B2");
    Invoke(header(1, "IsSelected.SendPressRelease"));
    Invoke(kTalon + ".AdvancedHuiSettings.Pan.SendPressRelease");
    Set(keyName, "L2");
    Set(header(1, "LayeringTargetSelection.EnumValue"), 3);
    // Read before the press, so the checks hold whichever way the default studio sets this switch.
    const bool autoScrollAtStart = static_cast<bool>(Value(autoScroll));
    Invoke(kTalon + ".PluginMixerGlobalSettings.AutoScrollPluginMixer.SendPressRelease");
    ASSERT_TRUE(static_cast<bool>(Value(pan)));
    ASSERT_NE(static_cast<bool>(Value(autoScroll)), autoScrollAtStart);
    SendToProfile(profiles, node + ".SaveAsPath.StringDisplay", file.getFullPathName());
    ASSERT_TRUE(file.existsAsFile());

    juce::StringArray changed;
    ASSERT_TRUE(profiles.TakeClientCommand(node + ".Clear.SendPressRelease", changed));
    EXPECT_FALSE(static_cast<bool>(Value(pan)));
    // Clearing the profile also returns the target from 3 to its starting 2, unlike a layer's
    // Revert command, which leaves the target alone.
    EXPECT_EQ(Int(header(1, "LayeringTargetSelection.EnumValue")), 2);

    // Loaded while layer 1 is shown: every layer and bank comes back to its own place.
    Invoke(header(0, "IsSelected.SendPressRelease"));
    EXPECT_EQ(Value(keyName).toString(), "") << "cleared in every layer";
    // Layer 2 was selected when the file was saved and layer 1 is selected now, so the load has to
    // sort values by layer instead of writing them all to the leaves on show.
    SendToProfile(profiles, node + ".LoadNewPath.StringDisplay", file.getFullPathName());
    EXPECT_EQ(Value(node + ".ErrorFeedback.StringDisplay").toString(), "");
    EXPECT_EQ(Int(header(1, "LayeringTargetSelection.EnumValue")), 3);
    EXPECT_NE(static_cast<bool>(Value(autoScroll)), autoScrollAtStart);
    // Pan was switched on for layer 2 only, so it must stay off while layer 1 is shown.
    EXPECT_FALSE(static_cast<bool>(Value(pan)));
    // Layer 1 was on bank 2 when it was left before the save, so the load brings back that bank
    // and shows its key name.
    EXPECT_EQ(Int(kTalon + ".UserBanks.SelectedOption.IntValue"), 2);
    EXPECT_EQ(Value(keyName).toString(), "L1 B2");
    Set(kTalon + ".UserBanks.SelectedOption.IntValue", 1);
    EXPECT_EQ(Value(keyName).toString(), "L1 B1");
    // Only now do layer 2's loaded values reach the page: pan turns on and the key reads "L2".
    Invoke(header(1, "IsSelected.SendPressRelease"));
    EXPECT_TRUE(static_cast<bool>(Value(pan)));
    EXPECT_EQ(Value(keyName).toString(), "L2");
    folder.deleteRecursively();
}
