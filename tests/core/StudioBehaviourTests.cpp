// The home and control setup behaviours of the stand-in core over small studios: ranges, display
// names and virtual devices in the studio, the report dump and the licence archive in the service;
// and over the default studio, its choices and the texts of its sliders.
#include "DefaultStudioData.h"
#include "LicenceArchiveWriter.h"
#include "PropertyTypes.pb.h"
#include "ReportDumpResponder.h"
#include "StudioModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace VantorOrvoCore;
using Vantor::ZelProperties::ZelProperty_Double;

namespace
{
// Values and names of the choice are parallel lists with a gap, so value 3 has its name at index
// 2. The display name starts out as "stale" to show that loading corrects it. The time takes its
// limits from two other leaves and is clamped, while Marking has fixed limits and refuses what
// lies outside them.
const char* const kGuardedStudio = R"({
  "nodes": [
    { "path": "DataRoot.Mode.Choice", "leaves": {
        "EnumValue": ["ZelProperty_ConfiguredDawInstance", 1],
        "ValidEnumValues": ["ZelPropertyEnumArray_ConfiguredDawInstance", [0, 1, 3]],
        "ValidEnumEntryNames": ["ZelPropertyStringArray", ["None", "DAW 1", "DAW 3"]],
        "EnumValueDisplayName": ["ZelProperty_String", "stale"] } },
    { "path": "DataRoot.Time", "leaves": {
        "Value.InputValue": ["ZelProperty_Double", 600000.0],
        "Value.Minimum": ["ZelProperty_Double", 60000.0],
        "Value.Maximum": ["ZelProperty_Double", 7200000.0] } },
    { "path": "DataRoot.Marking", "leaves": { "IntValue": ["ZelProperty_Int32", 3] } }
  ],
  "behaviours": [
    { "kind": "valueLimits", "below": ["DataRoot.Mode"] },
    { "kind": "enumDisplayNames", "nodes": ["DataRoot.Mode.Choice"] },
    { "kind": "valueRanges", "ranges": [
      { "path": "DataRoot.Time.Value.InputValue", "minimum": "DataRoot.Time.Value.Minimum",
        "maximum": "DataRoot.Time.Value.Maximum" },
      { "path": "DataRoot.Marking.IntValue", "minimum": 1, "maximum": 5, "outside": "refuse" } ] }
  ]
})";

// The studio starts empty and each test loads its own, so a responder or writer built on it has to
// come after Load.
class StudioBehaviourTest : public ::testing::Test
{
protected:
    // A failed ASSERT leaves only this function, not the test that called it, so the test goes on
    // with whatever the studio holds.
    void Load(const char* json) { ASSERT_TRUE(m_studio.LoadFromJson(json).wasOk()); }

    // A path the studio lacks gives an empty var, so a wrong path fails a comparison and does not
    // end the whole run.
    juce::var Value(const juce::String& path) const
    {
        const auto* leaf = m_studio.FindLeaf(path);
        return leaf == nullptr ? juce::var() : leaf->value;
    }

    juce::TemporaryFile m_logFile{".log"};
    // Declared after the temporary file it writes to, so that the file's name exists first and the
    // log is closed before the file goes.
    CoreLog m_log{m_logFile.getFile()};
    StudioModel m_studio;
};
} // namespace

TEST_F(StudioBehaviourTest, ChoiceNamesFollowTheirValuesWhoeverChangesThem)
{
    Load(kGuardedStudio);
    const juce::String node = "DataRoot.Mode.Choice";
    EXPECT_EQ(Value(node + ".EnumValueDisplayName").toString(), "DAW 1") << "agrees from the start";

    // Not offered (2), or no enumerator at all (9): refused, and the stored value goes back.
    for (const int refused : {2, 9})
    {
        juce::StringArray changed;
        // A refusal is not an error for the caller: the call succeeds and the path is reported, so
        // that the client is sent the stored 1 in place of what it chose.
        ASSERT_TRUE(m_studio.SetValue(node + ".EnumValue", refused, changed).wasOk());
        // Exactly one path, because the choice stays the same and its name has no reason to be
        // sent.
        EXPECT_EQ(changed, juce::StringArray({node + ".EnumValue"}));
        EXPECT_EQ(static_cast<int>(Value(node + ".EnumValue")), 1);
    }

    juce::StringArray changed;
    ASSERT_TRUE(m_studio.SetValue(node + ".EnumValue", 3, changed).wasOk());
    EXPECT_EQ(static_cast<int>(Value(node + ".EnumValue")), 3);
    // The name is found by the position of the value in ValidEnumValues. Using 3 itself as an
    // index would run past the three names.
    EXPECT_EQ(Value(node + ".EnumValueDisplayName").toString(), "DAW 3");
    EXPECT_TRUE(changed.contains(node + ".EnumValueDisplayName"));

    // A change that is not a client's (a reset) moves the name too.
    const auto outcome = m_studio.InvokeCommand(node + ".ResetToDefaultValue");
    // The reset returns to the loaded value 1, and the name has to follow without SetValue being
    // involved.
    EXPECT_TRUE(outcome.changedPaths.contains(node + ".EnumValueDisplayName"));
    EXPECT_EQ(Value(node + ".EnumValueDisplayName").toString(), "DAW 1");
}

TEST_F(StudioBehaviourTest, RangesClampOrRefuseAndAlwaysAnswer)
{
    Load(kGuardedStudio);

    struct Case
    {
        const char* path;
        juce::var sent;
        double stored;
    };
    // The cases run in order on one studio. A refused value leaves what was there, so 0 and 6 both
    // keep the 5 stored just before them, and the final 1 shows that the lower limit itself is
    // allowed. NaN compares false with either limit, so plain comparisons would let it through;
    // the maximum is expected in its place.
    const Case cases[] = {
        {"DataRoot.Time.Value.InputValue", 300000.0, 300000.0},
        {"DataRoot.Time.Value.InputValue", 0.0, 60000.0},
        {"DataRoot.Time.Value.InputValue", 1.0e12, 7200000.0},
        {"DataRoot.Time.Value.InputValue", std::numeric_limits<double>::quiet_NaN(), 7200000.0},
        {"DataRoot.Marking.IntValue", 5, 5},
        {"DataRoot.Marking.IntValue", 0, 5},
        {"DataRoot.Marking.IntValue", 6, 5},
        {"DataRoot.Marking.IntValue", 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.path) + " " + c.sent.toString());
        juce::StringArray changed;
        ASSERT_TRUE(m_studio.SetValue(c.path, c.sent, changed).wasOk());
        // Also holds where the stored value did not move, as for the refused 6: without an answer
        // a client would keep showing what it sent.
        EXPECT_TRUE(changed.contains(c.path)) << "every value is answered";
        EXPECT_DOUBLE_EQ(static_cast<double>(Value(c.path)), c.stored);
    }

    // The unknown path makes the whole load fail, so a mistyped range cannot go unnoticed.
    EXPECT_TRUE(m_studio
                    .LoadFromJson(
                        R"({"behaviours": [{"kind": "valueRanges", "ranges": [{"path": "DataRoot.None"}]}]})")
                    .failed())
        << "a range names a leaf the studio has";
}

TEST_F(StudioBehaviourTest, ReportDumpIsWrittenAtOnceAndConfirmedAfterTheDelay)
{
    Load(R"({
      "nodes": [ { "path": "DataRoot.Home", "leaves": {
          "Dump": ["ZelProperty_Int32", 0], "Version": ["ZelProperty_String", "9.9"] } } ],
      "reportDumps": [ { "path": "DataRoot.Home.Dump", "leaves": ["DataRoot.Home.Version"] } ]
    })");
    // Only a name at this point. The folder is not created here, so it has to come into being when
    // the dump is written.
    const juce::TemporaryFile folder;
    // With a delay of 100 ms the value is confirmed by a later tick; with a negative one it never
    // is, although the dump is written all the same.
    const int delays[] = {100, -1};
    for (const int delay : delays)
    {
        SCOPED_TRACE(delay);
        ReportDumpResponder responder(m_studio, m_log, folder.getFile(), delay);

        juce::StringArray changed;
        // Taken ahead of the call, so the confirmation is due no earlier than before + 100. The
        // tick at before + 50 is therefore too early however slow the call is, and the one at
        // before + 100000 is far past it. Ticks are handed their time, so the test never has to
        // wait.
        const auto before = juce::Time::currentTimeMillis();
        EXPECT_TRUE(responder.TakeClientValue("DataRoot.Home.Dump", -17, changed));
        EXPECT_TRUE(changed.isEmpty()) << "not echoed at once";
        // The studio holds the new value at once; only the report to the client is held back.
        EXPECT_EQ(static_cast<int>(Value("DataRoot.Home.Dump")), -17);

        const auto dump =
            folder.getFile().getChildFile(ReportDumpResponder::kDumpFileName).loadFileAsString();
        EXPECT_TRUE(dump.contains("Diagnostic dump for export report -17"));
        EXPECT_TRUE(dump.contains("DataRoot.Home.Version = 9.9"));

        responder.Tick(before + 50, changed);
        EXPECT_TRUE(changed.isEmpty());
        responder.Tick(before + 100000, changed);
        EXPECT_EQ(changed.contains("DataRoot.Home.Dump"), delay >= 0);
        // Removes the first round's dump, so the second has to write its own to pass.
        folder.getFile().deleteRecursively();
    }
}

TEST_F(StudioBehaviourTest, LicenceArchiveIsWrittenOnlyToAPlaceThatCanHoldIt)
{
    Load(R"({
      "nodes": [ { "path": "DataRoot.Home.AboutPopup", "leaves": {
          "DefaultLicenceZipSaveLocation": ["ZelProperty_String", ""],
          "SaveLicenceZipTo": ["ZelProperty_String", ""] } } ],
      "licenceArchives": ["DataRoot.Home.AboutPopup"]
    })");
    LicenceArchiveWriter writer(m_studio, m_log);
    const juce::String location = "DataRoot.Home.AboutPopup.DefaultLicenceZipSaveLocation";
    const juce::String saveTo = "DataRoot.Home.AboutPopup.SaveLicenceZipTo";
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getFullPathName();
    // The leaf was loaded empty, so the home folder was filled in when the writer was built.
    EXPECT_EQ(Value(location).toString(), home);

    const juce::TemporaryFile folder;
    // Unlike the dump folder, this one must exist first: the writer refuses a target whose folder
    // is missing, as the third refused path shows.
    ASSERT_TRUE(folder.getFile().createDirectory().wasOk());
    const auto target = folder.getFile().getChildFile("Licences.zip");
    ASSERT_TRUE(target.replaceWithText("an earlier file"));

    // A relative path, a path that is itself a folder, and one whose parent does not exist.
    for (const auto& refused : {juce::String("relative/Licences.zip"), folder.getFile().getFullPathName(),
                                folder.getFile().getChildFile("missing/Licences.zip").getFullPathName()})
    {
        SCOPED_TRACE(refused);
        juce::StringArray changed;
        // Refused paths still count as taken; the refusal shows in the log and in the location
        // staying as it was.
        EXPECT_TRUE(writer.TakeClientValue(saveTo, refused, changed));
        EXPECT_EQ(Value(location).toString(), home);
    }
    EXPECT_EQ(target.loadFileAsString(), "an earlier file");
    EXPECT_TRUE(m_logFile.getFile().loadFileAsString().contains("is not an absolute path"));

    juce::StringArray changed;
    EXPECT_TRUE(writer.TakeClientValue(saveTo, target.getFullPathName(), changed));
    // After a successful save the folder of the new archive becomes the suggested location.
    EXPECT_EQ(Value(location).toString(), folder.getFile().getFullPathName());
    EXPECT_TRUE(changed.contains(location));
    juce::ZipFile zip(target);
    // At least the README and one more entry. The target held plain text before, so finding
    // entries also shows that it was replaced.
    EXPECT_GE(zip.getNumEntries(), 2);
    EXPECT_NE(zip.getEntry("README.txt"), nullptr);
    // Counts the files beside the target, which is the only one that may remain.
    EXPECT_EQ(folder.getFile().getNumberOfChildFiles(juce::File::findFiles), 1) << "no temporary file left";
}

TEST_F(StudioBehaviourTest, VirtualDevicesAreOfferedWithinTheirLimits)
{
    Load(R"({
      "nodes": [
        { "path": "DataRoot.Add", "press": "trigger", "leaves": {
            "BoolLedState": ["ZelProperty_Boolean", false],
            "InputValid": ["ZelProperty_InputValidity", 2], "OutputValid": ["ZelProperty_OutputValidity", 2] } },
        { "path": "DataRoot.Remove", "press": "trigger", "leaves": {
            "BoolLedState": ["ZelProperty_Boolean", false],
            "InputValid": ["ZelProperty_InputValidity", 2], "OutputValid": ["ZelProperty_OutputValidity", 2] } } ],
      "lists": [ { "path": "DataRoot.Devices", "items": [ { "Name": ["ZelProperty_String", "Real"] } ],
                   "template": { "Name": ["ZelProperty_String", "Virtual {n}"] } } ],
      "counters": [ { "path": "DataRoot.NumDevices", "lists": ["DataRoot.Devices"] } ],
      "commands": {
        "DataRoot.Add.SendPressRelease": [ { "append": "DataRoot.Devices" } ],
        "DataRoot.Remove.SendPressRelease": [ { "removeAdded": "DataRoot.Devices" } ] },
      "behaviours": [ { "kind": "virtualDevices", "count": "DataRoot.NumDevices", "maximum": 3,
                        "add": "DataRoot.Add", "remove": "DataRoot.Remove" } ]
    })");
    // Checks only that the command is recognised. That holds for a button at its limit too, so
    // what a press did has to be read from the device count.
    const auto press = [&](const juce::String& node)
    { EXPECT_TRUE(m_studio.InvokeCommand(node + ".SendPressRelease").recognised); };
    // Packs both leaves into one number, output first: 22 means both hold 2 and the button is
    // offered, 11 that both hold 1 and it is not.
    const auto validity = [&](const juce::String& node)
    {
        return static_cast<int>(Value(node + ".OutputValid")) * 10 +
               static_cast<int>(Value(node + ".InputValid"));
    };

    EXPECT_EQ(validity("DataRoot.Add"), 22);
    EXPECT_EQ(validity("DataRoot.Remove"), 11) << "nothing added yet";

    // Pressed although it is not offered. Only items that were appended can be removed, so the
    // device from the list's own items is left alone.
    press("DataRoot.Remove");
    EXPECT_EQ(static_cast<int>(Value("DataRoot.NumDevices")), 1) << "the real device stays";

    // One real device and two virtual ones reach the maximum of 3, which withdraws Add and leaves
    // Remove on offer.
    press("DataRoot.Add");
    press("DataRoot.Add");
    EXPECT_EQ(static_cast<int>(Value("DataRoot.NumDevices")), 3);
    EXPECT_EQ(validity("DataRoot.Add"), 11);
    EXPECT_EQ(validity("DataRoot.Remove"), 22);

    // The limit holds for the press itself, not only for how the button looks.
    press("DataRoot.Add");
    EXPECT_EQ(static_cast<int>(Value("DataRoot.NumDevices")), 3) << "no more than the maximum";

    press("DataRoot.Remove");
    EXPECT_EQ(static_cast<int>(Value("DataRoot.NumDevices")), 2);
    // With 2 of 3 devices there is room again, so Add is offered once more.
    EXPECT_EQ(validity("DataRoot.Add"), 22);
}

TEST(DefaultStudioChoices, EveryChoiceOfTheControlSetupOffersANameForEachValueAndHoldsOneOfThem)
{
    StudioModel studio;
    ASSERT_TRUE(studio.LoadFromJson(GetDefaultStudioData(), ReadDefaultStudioFile).wasOk());
    int choices = 0;
    for (const auto& path : studio.GetLeafPathsBelow("DataRoot.ControlSetupPage."))
    {
        if (!path.endsWith(".EnumValue"))
            continue;
        ++choices;
        // ".EnumValue" has ten characters; cutting them off leaves the node that also carries the
        // lists of values and names.
        const auto node = path.dropLastCharacters(10);
        SCOPED_TRACE(node);
        const auto* value = studio.FindLeaf(path);
        const auto* values = studio.FindLeaf(node + ".ValidEnumValues");
        const auto* names = studio.FindLeaf(node + ".ValidEnumEntryNames");
        // ASSERT, because the pointers are followed right below.
        ASSERT_TRUE(values != nullptr && names != nullptr);
        ASSERT_TRUE(values->value.isArray() && names->value.isArray());
        EXPECT_EQ(values->value.size(), names->value.size());
        // The choice must hold an offered value from the start, so that the client has a name to
        // show for it.
        EXPECT_TRUE(values->value.getArray()->contains(value->value));
    }
    // Without a count the loop would also pass if no path matched. The number has to change when a
    // choice is added to these pages or taken from them.
    EXPECT_EQ(choices, 8);
}

// A slider's label reads the value's text, a space and the units: a text that carries its units
// itself reads them twice ("300 ms ms"). Every slider the studio declares with units, on every
// page, keeps them out of its text, as loaded and as the core answers a drag to either end.
TEST(DefaultStudioSliders, EveryValueTextLeavesItsUnitsToTheUnitsLeafAlsoAfterADrag)
{
    StudioModel studio;
    ASSERT_TRUE(studio.LoadFromJson(GetDefaultStudioData(), ReadDefaultStudioFile).wasOk());
    const juce::String unitsLeaf = ".Value.DisplayStringUnits";
    // The meter plug-in instances mirror the selected one, which is the node a client drags.
    const juce::String mirrors = "DataRoot.PluginMixer.MeterPluginThumbnailSlot.";

    int sliders = 0;
    for (const auto& path : studio.GetLeafPathsBelow(""))
    {
        if (!path.endsWith(unitsLeaf))
            continue;
        const auto node = path.dropLastCharacters(unitsLeaf.length());
        // Trimmed, as are the texts it is compared with, so spaces around the units cannot hide a
        // repetition.
        const auto units = studio.FindLeaf(path)->value.toString().trim();
        const auto* text = studio.FindLeaf(node + ".Value.DisplayString");
        // Without units there is nothing to repeat, and the check would always fail, since every
        // text ends with an empty string.
        if (units.isEmpty() || text == nullptr)
            continue;
        ++sliders;
        SCOPED_TRACE(node.toStdString());
        EXPECT_FALSE(text->value.toString().trim().endsWith(units)) << text->value.toString();
        // Mirrors and sliders without a position cannot be dragged here, so for them only the
        // loaded text is checked.
        if (node.startsWith(mirrors) || studio.FindLeaf(node + ".Value.ControlPosition") == nullptr)
            continue;

        juce::StringArray shown;
        // The two ends of the travel as the client sends them, on a scale from 0 to 10.
        for (const double wire : {0.0, 10.0})
        {
            ZelProperty_Double position;
            position.set_m_value(wire);
            // Goes in as message bytes, the way a client's value arrives, so decoding is part of
            // what is checked.
            const auto body = position.SerializeAsString();
            juce::StringArray changed;
            ASSERT_TRUE(
                studio.SetValueFromBody(node + ".Value.ControlPosition", body.data(), body.size(), changed)
                    .wasOk());
            // Reads through the pointer found before the drag, which relies on the leaf being
            // changed in place and not replaced.
            shown.add(text->value.toString());
            EXPECT_FALSE(shown[shown.size() - 1].trim().endsWith(units)) << shown.joinIntoString("|");
        }
        // Equal texts would mean that the text did not follow the position.
        EXPECT_NE(shown[0], shown[1]) << "a drag to either end comes back as that value's text";
    }
    // Guards against a pass without a single slider having been looked at.
    EXPECT_GT(sliders, 0);
}

TEST_F(StudioBehaviourTest, ADelayedValueComesItsDelayAfterTheFirstLookAndOnlyOnce)
{
    Load(R"({
      "nodes": [ { "path": "DataRoot.Limit", "leaves": { "BoolLedState": ["ZelProperty_Boolean", false] } } ],
      "behaviours": [ { "kind": "delayedValues", "values": [
        { "path": "DataRoot.Limit.BoolLedState", "value": true, "afterMs": 5000 } ] } ]
    })");
    const juce::String limit = "DataRoot.Limit.BoolLedState";
    juce::StringArray changed;

    // Time passes, but the delay has not begun: it counts from the first subscription, not from
    // loading.
    m_studio.Tick(60000, changed);
    EXPECT_FALSE(static_cast<bool>(Value(limit))) << "nobody has looked yet";
    // No time is passed here, so the latest tick counts as the moment of the look: 60000 + 5000
    // makes the value due at 65000, and 64999 is one millisecond short.
    m_studio.NoteSubscription(limit, changed);
    m_studio.Tick(64999, changed);
    EXPECT_FALSE(static_cast<bool>(Value(limit)));
    m_studio.Tick(65000, changed);
    EXPECT_TRUE(static_cast<bool>(Value(limit)));
    EXPECT_TRUE(changed.contains(limit));

    // Cleared, the value stays cleared however often it is looked at again.
    ASSERT_TRUE(m_studio.SetValue(limit, false, changed).wasOk());
    m_studio.NoteSubscription(limit, changed);
    // Long past another 5000 ms, so a delay started again by the second look would have run out by
    // now.
    m_studio.Tick(120000, changed);
    EXPECT_FALSE(static_cast<bool>(Value(limit)));

    // One names a leaf the studio lacks, one has no delay and one has no value.
    for (const auto* bad : {R"({"path": "DataRoot.None", "value": true, "afterMs": 5000})",
                            R"({"path": "DataRoot.Limit.BoolLedState", "value": true})",
                            R"({"path": "DataRoot.Limit.BoolLedState", "afterMs": 5000})"})
    {
        SCOPED_TRACE(bad);
        // A fresh studio each time, and the text around the entry is otherwise complete, so a
        // failed load is down to the entry alone.
        StudioModel studio;
        EXPECT_TRUE(
            studio
                .LoadFromJson(juce::String(R"({"nodes": [{"path": "DataRoot.Limit", "leaves": {)"
                                           R"("BoolLedState": ["ZelProperty_Boolean", false]}}],)"
                                           R"("behaviours": [{"kind": "delayedValues", "values": [)") +
                              bad + "]}]}")
                .failed());
    }
}
