// Profiles of the stand-in core with real files in a temporary folder: saving, loading, the
// checks that come before anything changes, the unsaved mark and the defaults.
#include "ProfileFiles.h"
#include "StudioModel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace VantorOrvoCore;

namespace
{
// One page with saved leaves and each way of leaving one out. Below BrisaPage the values of Gain,
// Name and Mute are saved, ShowPageOptions is excluded by its path, InputValid by its leaf name,
// and HomePage lies outside the saved root. The profile's own node sits below that same root, so
// its leaves have to be kept out of the file as well. Gain is held between -10 and 10, which lets
// a test tell a clamped value from a stored one.
const char* const kStudio = R"({
  "leafSets": {
    "profileSection": {
      "ProfileNameAndStatus.StringDisplay": ["ZelProperty_String", "No Profile Loaded"],
      "NeedToSave.BoolLedState": ["ZelProperty_Boolean", false],
      "ErrorFeedback.StringDisplay": ["ZelProperty_String", ""],
      "DefaultFileDialogPath.StringDisplay": ["ZelProperty_String", ""],
      "Clear.OutputValid": ["ZelProperty_OutputValidity", 2],
      "Save.BoolLedState": ["ZelProperty_Boolean", false],
      "Save.InputValid": ["ZelProperty_InputValidity", 1],
      "Save.OutputValid": ["ZelProperty_OutputValidity", 2],
      "LoadNewPath.StringDisplay": ["ZelProperty_String", ""],
      "SaveAsPath.StringDisplay": ["ZelProperty_String", ""]
    }
  },
  "nodes": [
    { "path": "DataRoot.BrisaPage.SaveLoad", "leafSets": ["profileSection"] },
    { "path": "DataRoot.BrisaPage.Gain", "leaves": {
        "IntValue": ["ZelProperty_Int32", 0],
        "InputValid": ["ZelProperty_InputValidity", 2] } },
    { "path": "DataRoot.BrisaPage.Name", "leaves": { "StringDisplay": ["ZelProperty_String", "Main"] } },
    { "path": "DataRoot.BrisaPage.Mute", "leaves": { "BoolLedState": ["ZelProperty_Boolean", false] } },
    { "path": "DataRoot.BrisaPage.ShowPageOptions", "leaves": { "BoolLedState": ["ZelProperty_Boolean", true] } },
    { "path": "DataRoot.HomePage.Other", "leaves": { "IntValue": ["ZelProperty_Int32", 1] } }
  ],
  "behaviours": [
    { "kind": "valueRanges", "ranges": [ { "path": "DataRoot.BrisaPage.Gain.IntValue", "minimum": -10, "maximum": 10 } ] }
  ],
  "profiles": [
    { "node": "DataRoot.BrisaPage.SaveLoad", "kind": "Brisa", "version": 1,
      "saved": ["DataRoot.BrisaPage"], "excluded": ["DataRoot.BrisaPage.ShowPageOptions"],
      "fixedLeaves": ["InputValid", "OutputValid"] }
  ]
})";

// Leaf names are appended to this path with their leading dot, as in kNode + ".Save.InputValid".
const juce::String kNode = "DataRoot.BrisaPage.SaveLoad";
const juce::String kGain = "DataRoot.BrisaPage.Gain.IntValue";
const juce::String kName = "DataRoot.BrisaPage.Name.StringDisplay";
const juce::String kError = kNode + ".ErrorFeedback.StringDisplay";

// Builds a profile as plain text, independently of the code that saves one, so a case can hold
// what a save would not write. Nothing is escaped here: settings goes in as raw XML. A value
// attribute holds JSON inside XML, so a string value needs its own quotes, escaped for the
// attribute.
juce::String Profile(const juce::String& kind, const juce::String& version, const juce::String& settings)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VantorOrvoProfile kind=\"" + kind + "\" version=\"" +
           version + "\">" + settings + "</VantorOrvoProfile>\n";
}

// Every test gets its own folder, log, studio and ProfileFiles, so neither files nor values carry
// over to the next one. The tests play the client: paths and presses go through SendPath and
// Invoke straight to ProfileFiles, ordinary values through ClientSets.
class ProfileFilesTest : public ::testing::Test
{
protected:
    ProfileFilesTest()
    {
        // createTempFile only picks an unused name, so the folder has to be made before a test can
        // write into it.
        m_folder.createDirectory();
        // The studio is loaded before ProfileFiles is built, because that constructor already
        // works with the profile's leaves: the default dialog path is filled in by the time a test
        // starts. EXPECT is used as gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(m_studio.LoadFromJson(kStudio).wasOk());
        m_profiles = std::make_unique<ProfileFiles>(m_studio, m_log, m_folder.getChildFile("Profiles"));
    }
    // Runs while the members still exist, so m_profiles must not need the folder during its own
    // destruction.
    ~ProfileFilesTest() override { m_folder.deleteRecursively(); }

    // The path must be one that kStudio declares, since the result of FindLeaf is dereferenced
    // without a check.
    juce::var Value(const juce::String& path) const { return m_studio.FindLeaf(path)->value; }
    juce::var Leaf(const juce::String& leaf) const { return Value(kNode + leaf); }

    // Sends a path to a leaf of the profile node and returns the leaves reported as changed by
    // this one call. The value counts as taken even when the save or load behind it fails; a
    // failure shows only in the ErrorFeedback leaf, so callers look there.
    juce::StringArray SendPath(const juce::String& leaf, const juce::String& path)
    {
        juce::StringArray changed;
        EXPECT_TRUE(m_profiles->TakeClientValue(kNode + leaf, path, changed));
        return changed;
    }
    juce::StringArray SaveAs(const juce::File& file)
    {
        return SendPath(".SaveAsPath.StringDisplay", file.getFullPathName());
    }
    juce::StringArray Load(const juce::String& path) { return SendPath(".LoadNewPath.StringDisplay", path); }
    // Presses a command of the profile node. It must be recognised even where it has nothing to
    // do, as with a pre-press or a SAVE without a current file; an empty list then tells that
    // nothing happened.
    juce::StringArray Invoke(const juce::String& command)
    {
        juce::StringArray changed;
        EXPECT_TRUE(m_profiles->TakeClientCommand(kNode + command, changed));
        return changed;
    }
    /** A client's value, as the service applies it: the studio first, then the responders. */
    void ClientSets(const juce::String& path, const juce::var& value)
    {
        juce::StringArray changed, further;
        m_studio.SetValue(path, value, changed);
        // The responder is given the paths SetValue reported, and both lists start empty, so it
        // hears only of leaves that this one value touched.
        m_profiles->OnClientChanged(changed, further);
    }

    // The order of the members matters: the log is built on its file, and m_profiles works on the
    // studio and the log, so it is declared last and destroyed first.
    juce::File m_folder = juce::File::createTempFile("profiles");
    juce::TemporaryFile m_logFile{".log"};
    CoreLog m_log{m_logFile.getFile()};
    StudioModel m_studio;
    // A pointer because ProfileFiles can be built only in the constructor's body, after the studio
    // has been loaded.
    std::unique_ptr<ProfileFiles> m_profiles;
};
} // namespace

TEST_F(ProfileFilesTest, StartsInTheProfileFolderWithNothingToSave)
{
    // Nothing has been sent yet, so both the path in this leaf and the folder itself come from
    // building ProfileFiles.
    EXPECT_EQ(Leaf(".DefaultFileDialogPath.StringDisplay").toString(),
              m_folder.getChildFile("Profiles").getFullPathName());
    EXPECT_TRUE(m_folder.getChildFile("Profiles").isDirectory());
    EXPECT_EQ(static_cast<int>(Leaf(".Save.InputValid")), 1) << "SAVE needs a current file";
    // The studio declares Gain, Name, Mute in that order, while the list expected here is sorted
    // by path: Gain, Mute, Name.
    EXPECT_EQ(m_profiles->GetSavedLeaves(kNode),
              juce::StringArray(kGain, "DataRoot.BrisaPage.Mute.BoolLedState", kName))
        << "typed leaves below the page, without fixed, excluded or profile leaves, in path order";

    // Only the release acts. The pre-press is recognised and reports no change, here as for CLEAR.
    EXPECT_TRUE(Invoke(".Save.SendPrePress").isEmpty());
    EXPECT_TRUE(Invoke(".Save.SendPressRelease").isEmpty()) << "no file is current: nothing is written";
    EXPECT_EQ(m_folder.getChildFile("Profiles").getNumberOfChildFiles(juce::File::findFiles), 0);
}

TEST_F(ProfileFilesTest, SaveAsWritesTheProfileAndMakesItCurrent)
{
    ClientSets(kGain, 4);
    // The name holds characters that XML reserves, so writing it without escaping would leave a
    // file that does not parse below.
    ClientSets(kName, "Vocal <booth> & \"friends\"");
    EXPECT_TRUE(static_cast<bool>(Leaf(".NeedToSave.BoolLedState")));

    const auto file = m_folder.getChildFile("Studio A.xml");
    const auto changed = SaveAs(file);
    ASSERT_TRUE(file.existsAsFile());
    // Only files are counted, so the Profiles folder does not add to the number; a temporary file
    // left beside the target would make it 2.
    EXPECT_EQ(m_folder.getNumberOfChildFiles(juce::File::findFiles), 1) << "the temporary file was renamed";

    const auto xml = juce::XmlDocument::parse(file);
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(xml->hasTagName("VantorOrvoProfile"));
    EXPECT_EQ(xml->getStringAttribute("kind"), "Brisa");
    EXPECT_EQ(xml->getIntAttribute("version"), 1);
    // One element for each saved leaf. Mute is among them although no client changed it, so a
    // profile holds the whole page and not just the differences.
    EXPECT_EQ(xml->getNumChildElements(), 3);

    // The name shown is the file's name without its extension.
    EXPECT_EQ(Leaf(".ProfileNameAndStatus.StringDisplay").toString(), "Studio A");
    EXPECT_FALSE(static_cast<bool>(Leaf(".NeedToSave.BoolLedState")));
    // SAVE goes from 1 to 2 once a file is current, which is what allows the press further down.
    EXPECT_EQ(static_cast<int>(Leaf(".Save.InputValid")), 2);
    // The path the client sent is among the changed leaves too, next to those the save itself
    // moved.
    for (const auto* leaf : {".ProfileNameAndStatus.StringDisplay", ".NeedToSave.BoolLedState",
                             ".Save.InputValid", ".SaveAsPath.StringDisplay"})
        EXPECT_TRUE(changed.contains(kNode + leaf)) << leaf;

    // SAVE writes the current file again.
    ClientSets(kGain, -3);
    // No path is sent this time, so the press has to remember the file from SaveAs. The new gain
    // of -3 lies within the range and reaches the file as it is.
    Invoke(".Save.SendPressRelease");
    EXPECT_FALSE(static_cast<bool>(Leaf(".NeedToSave.BoolLedState")));
    EXPECT_TRUE(file.loadFileAsString().contains("value=\"-3\""));
}

TEST_F(ProfileFilesTest, LoadRestoresTheSavedValues)
{
    ClientSets(kGain, 4);
    ClientSets(kName, "Vocal <booth> & \"friends\"");
    const auto file = m_folder.getChildFile("Studio A.xml");
    SaveAs(file);

    // Both values are moved away from what was saved, so finding 4 and the old name again can only
    // come from the file. These changes also set the unsaved mark, which the load has to take
    // back.
    ClientSets(kGain, -7);
    ClientSets(kName, "Drums");
    // Changed after the save as well, but outside the saved root: it has to stay 9 and not fall
    // back to the 1 it held when the file was written.
    ClientSets("DataRoot.HomePage.Other.IntValue", 9);
    const auto changed = Load(file.getFullPathName());

    EXPECT_EQ(static_cast<int>(Value(kGain)), 4);
    EXPECT_EQ(Value(kName).toString(), "Vocal <booth> & \"friends\"");
    EXPECT_EQ(static_cast<int>(Value("DataRoot.HomePage.Other.IntValue")), 9)
        << "other pages are not touched";
    EXPECT_TRUE(changed.contains(kGain));
    EXPECT_TRUE(changed.contains(kName));
    EXPECT_FALSE(static_cast<bool>(Leaf(".NeedToSave.BoolLedState")));
    EXPECT_EQ(Leaf(".ErrorFeedback.StringDisplay").toString(), "");
}

TEST_F(ProfileFilesTest, LoadClampsValuesAsAClientsWouldBe)
{
    const auto file = m_folder.getChildFile("loud.xml");
    // Written by hand because the studio would not hold 99 for a save to write. The limit of 10
    // makes it 10. The file names one of the three saved leaves and still loads, so a profile need
    // not be complete.
    file.replaceWithText(Profile("Brisa", "1", "<Setting path=\"" + kGain + "\" value=\"99\"/>"));
    Load(file.getFullPathName());
    EXPECT_EQ(static_cast<int>(Value(kGain)), 10);
}

TEST_F(ProfileFilesTest, AFileThatFailsAnyCheckChangesNothingAndSaysWhy)
{
    // A setting that is valid on its own. Where it stands in front of a bad one, a loader that
    // applied settings while reading would leave the gain at 5, so the checks have to finish
    // before the first value is set.
    const auto good = "<Setting path=\"" + kGain + "\" value=\"5\"/>";
    const auto write = [this](const juce::String& name, const juce::String& text)
    {
        const auto file = m_folder.getChildFile(name);
        file.replaceWithText(text);
        return file.getFullPathName();
    };
    // One byte more than the limit, so the size alone is enough to refuse it.
    juce::MemoryBlock big(static_cast<size_t>(ProfileFiles::kMaxProfileBytes) + 1, true);
    const auto oversized = m_folder.getChildFile("big.xml");
    oversized.replaceWithData(big.getData(), big.getSize());
    // A folder may carry the name of a profile; it exists, so it has to be told apart from a file
    // by more than that.
    m_folder.getChildFile("folder.xml").createDirectory();

    struct Case
    {
        const char* name;
        juce::String path;
        const char* reason;
    };
    // Each case is meant to meet one particular check, and its reason is a fragment of that
    // check's message. The value "5 6" starts as a valid number and fails on the rest, while the
    // quoted "loud" is valid JSON of the wrong kind. The deep files stay below the size limit:
    // 40,000 opening and closing tags take 9 + 10 characters a pair, 760,000 in all, so the
    // nesting has to be what refuses them.
    const Case cases[] = {
        {"relative path", "profiles/a.xml", "is not a full path"},
        {"missing file", m_folder.getChildFile("missing.xml").getFullPathName(), "does not exist"},
        {"a folder", m_folder.getChildFile("folder.xml").getFullPathName(), "is a folder"},
        {"oversized", oversized.getFullPathName(), "larger than 1 MiB"},
        {"corrupt", write("corrupt.xml", "<VantorOrvoProfile kind=\"Brisa\" version=\"1\"><Setting"),
         "is not well-formed"},
        {"another root", write("root.xml", "<Profile kind=\"Brisa\" version=\"1\">" + good + "</Profile>"),
         "is not a profile"},
        {"another kind", write("kind.xml", Profile("Mistral", "1", good)), "is not a Brisa profile"},
        {"another version", write("version.xml", Profile("Brisa", "2", good)), "format version"},
        {"a setting of another page",
         write("other.xml",
               Profile("Brisa", "1",
                       good + "<Setting path=\"DataRoot.HomePage.Other.IntValue\" value=\"3\"/>")),
         "unknown setting"},
        {"a fixed leaf",
         write("fixed.xml",
               Profile("Brisa", "1",
                       good + "<Setting path=\"DataRoot.BrisaPage.Gain.InputValid\" value=\"1\"/>")),
         "unknown setting"},
        {"a value of the wrong kind",
         write("type.xml",
               Profile("Brisa", "1", good + "<Setting path=\"" + kGain + "\" value=\"&quot;loud&quot;\"/>")),
         "cannot take"},
        {"a value that is no JSON",
         write("json.xml", Profile("Brisa", "1", "<Setting path=\"" + kGain + "\" value=\"5 6\"/>")),
         "cannot take"},
        {"a document type",
         write("doctype.xml",
               "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY e \"5\">]>" + Profile("Brisa", "1", good)),
         "is not a profile"},
        {"stray text", write("text.xml", Profile("Brisa", "1", good + "hello")), "is not a profile"},
        // Small files, deep enough to end the framework's recursive readers.
        {"elements nested 40,000 deep",
         write("deep.xml", Profile("Brisa", "1",
                                   good + juce::String::repeatedString("<Setting>", 40000) +
                                       juce::String::repeatedString("</Setting>", 40000))),
         "cannot be read"},
        {"a value nested 100,000 deep",
         write("deepvalue.xml", Profile("Brisa", "1",
                                        "<Setting path=\"" + kGain + "\" value=\"" +
                                            juce::String::repeatedString("[", 100000) + "\"/>")),
         "cannot take"},
        // The framework's reader never returns on this one.
        {"text after an instruction inside the profile",
         write("instruction.xml", Profile("Brisa", "1", good + "<?xml version=\"1.0\"?>\r\nco")),
         "cannot be read"},
    };

    // Neither the default 0 nor the 5 of the good setting, so both a reset and a partly applied
    // file would show.
    ClientSets(kGain, -2);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so from the second on an earlier error is still in the
        // leaf, and each load has to replace it with its own.
        const auto changed = Load(c.path);
        EXPECT_EQ(static_cast<int>(Value(kGain)), -2) << "nothing changes";
        EXPECT_FALSE(changed.contains(kGain));
        EXPECT_TRUE(changed.contains(kError));
        EXPECT_TRUE(Value(kError).toString().startsWith("The profile could not be loaded: "));
        EXPECT_TRUE(Value(kError).toString().contains(c.reason)) << Value(kError).toString();
        // A failed load does not make the file current either.
        EXPECT_EQ(Leaf(".ProfileNameAndStatus.StringDisplay").toString(), "No Profile Loaded");
    }
}

TEST_F(ProfileFilesTest, TheSameErrorIsSentAgainAndForgottenOnceSent)
{
    const auto missing = m_folder.getChildFile("missing.xml").getFullPathName();
    EXPECT_TRUE(Load(missing).contains(kError));
    // The leaf already holds this very text, so reporting only real changes would leave the client
    // without an answer to its second try.
    EXPECT_TRUE(Load(missing).contains(kError)) << "a repeated failure is sent again";

    juce::StringArray unsent;
    // The tick empties the leaf without naming it in the list. Clients that were shown the error
    // keep it, while the stored value no longer carries it.
    m_profiles->Tick(0, unsent);
    EXPECT_TRUE(unsent.isEmpty());
    EXPECT_EQ(Value(kError).toString(), "") << "a client subscribing later sees no old failure";
}

TEST_F(ProfileFilesTest, SavingWhereNoFileCanBeChangesNothing)
{
    const auto existing = m_folder.getChildFile("keep.xml");
    // Has the same name as the relative case below, so the check at the end would notice a
    // relative path being resolved against this folder and written.
    existing.replaceWithText("earlier");
    m_folder.getChildFile("folder.xml").createDirectory();

    struct Case
    {
        const char* name;
        juce::String path;
        const char* reason;
    };
    const Case cases[] = {
        {"relative", "keep.xml", "is not a full path"},
        {"a folder", m_folder.getChildFile("folder.xml").getFullPathName(), "is a folder"},
        {"no such folder", m_folder.getChildFile("nowhere/a.xml").getFullPathName(), "does not exist"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto changed = SendPath(".SaveAsPath.StringDisplay", c.path);
        EXPECT_TRUE(changed.contains(kError));
        EXPECT_TRUE(Value(kError).toString().contains(c.reason)) << Value(kError).toString();
        // Still 1, as a failed save must not make its path the current file.
        EXPECT_EQ(static_cast<int>(Leaf(".Save.InputValid")), 1);
    }
    EXPECT_EQ(existing.loadFileAsString(), "earlier");
}

TEST_F(ProfileFilesTest, SavingKeepsAFilesModeAndNeverReplacesAnotherUsersFile)
{
    const auto mine = m_folder.getChildFile("mine.xml");
    mine.replaceWithText("earlier");
    // Differs from what a new file commonly gets, such as 0644 under a umask of 022. Since a save
    // renames a temporary file over the old one, the mode has to be carried over on purpose.
    ASSERT_EQ(chmod(mine.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_FALSE(SaveAs(mine).contains(kError));
    EXPECT_TRUE(mine.loadFileAsString().contains("VantorOrvoProfile"));
    // The keyword struct is needed because the function stat hides the type of the same name.
    struct stat written
    {
    };
    ASSERT_EQ(stat(mine.getFullPathName().toRawUTF8(), &written), 0);
    // st_mode also holds the file type; the mask leaves the permission bits and the set-id and
    // sticky bits.
    EXPECT_EQ(written.st_mode & 07777, 0600u) << "the replaced file keeps its mode";

    // The checks above have already run at this point; only the part that needs chown is left out.
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    const auto theirs = m_folder.getChildFile("theirs.xml");
    theirs.replaceWithText("another user's");
    // Any owner other than the user running the test would do, and that user is root here, with id
    // 0.
    ASSERT_EQ(chown(theirs.getFullPathName().toRawUTF8(), 65534, 65534), 0);
    // Root could replace this file without the system objecting, so the refusal has to come from
    // comparing the owner.
    EXPECT_TRUE(SaveAs(theirs).contains(kError));
    EXPECT_TRUE(Value(kError).toString().contains("belongs to another user")) << Value(kError).toString();
    EXPECT_EQ(theirs.loadFileAsString(), "another user's");
}

TEST_F(ProfileFilesTest, OnlyChangesOfSavedLeavesMarkTheProfileUnsaved)
{
    // Both values really differ from the loaded ones (true and 1), so the mark stays off because
    // of where the leaves are, not because nothing changed.
    ClientSets("DataRoot.BrisaPage.ShowPageOptions.BoolLedState", false);
    ClientSets("DataRoot.HomePage.Other.IntValue", 3);
    EXPECT_FALSE(static_cast<bool>(Leaf(".NeedToSave.BoolLedState")));

    ClientSets("DataRoot.BrisaPage.Mute.BoolLedState", true);
    EXPECT_TRUE(static_cast<bool>(Leaf(".NeedToSave.BoolLedState")));
}

TEST_F(ProfileFilesTest, ClearGivesThePageItsDefaultsAndMarksItUnsaved)
{
    ClientSets(kGain, 6);
    ClientSets(kName, "Drums");
    // Saving turns the unsaved mark off, so finding it on again below is the work of CLEAR alone.
    SaveAs(m_folder.getChildFile("a.xml"));

    EXPECT_TRUE(Invoke(".Clear.SendPrePress").isEmpty());
    const auto changed = Invoke(".Clear.SendPressRelease");
    // The defaults are the values the studio was loaded with, 0 and "Main", not the 6 and "Drums"
    // that were just saved.
    EXPECT_EQ(static_cast<int>(Value(kGain)), 0);
    EXPECT_EQ(Value(kName).toString(), "Main");
    EXPECT_TRUE(changed.contains(kGain));
    EXPECT_TRUE(static_cast<bool>(Leaf(".NeedToSave.BoolLedState")));
    EXPECT_TRUE(static_cast<bool>(Value("DataRoot.BrisaPage.ShowPageOptions.BoolLedState")))
        << "not saved, not reset";
}

TEST_F(ProfileFilesTest, OtherValuesAndCommandsAreLeftToTheStudio)
{
    // Shared by all four calls: returning false also means that no path was added, and the caller
    // passes the value or command on to the studio.
    juce::StringArray changed;
    EXPECT_FALSE(m_profiles->TakeClientValue(kGain, 3, changed));
    // The leaf has the right name below a node without a profile, so the whole path decides and
    // not its ending.
    EXPECT_FALSE(
        m_profiles->TakeClientValue("DataRoot.Elsewhere.SaveAsPath.StringDisplay", "/tmp/x.xml", changed));
    // The node is right but the command is not one of those the profile answers.
    EXPECT_FALSE(m_profiles->TakeClientCommand(kNode + ".Save.SendOn", changed));
    EXPECT_FALSE(m_profiles->TakeClientCommand("DataRoot.BrisaPage.Mute.SendPressRelease", changed));
    EXPECT_TRUE(changed.isEmpty());
}
