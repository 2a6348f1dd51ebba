// The home page's timed behaviours of the stand-in core over small studios: the firmware and
// software updaters, the driver installation and the guarded device order, driven by the studio
// clock; and the timed actions that carry them.
#include "DefaultStudioData.h"
#include "StudioModel.h"
#include "TimedActions.h"

#include <gtest/gtest.h>

using namespace VantorOrvoCore;

namespace
{
// A self-contained studio with short round timings, so the tests can count studio time by hand: 25
// per 100 ms for firmware, 50 per 100 ms for the download. Of the three devices, TL-1 and TL-3
// have an update and TL-2 has none, which gives the refusal case. Changing a step, a serial or the
// number of devices here shifts the values expected in the tests below.
const char* const kHomeStudio = R"({
  "nodes": [
    { "path": "DataRoot.HomePage.FirmwareUpdater", "leaves": {
        "IsUpdating": ["ZelProperty_Boolean", false],
        "UpdateProgress": ["ZelProperty_Int32", 0],
        "UpdatingSerialNumber": ["ZelProperty_String", ""] } },
    { "path": "DataRoot.HomePage.VersionUpdater", "leaves": {
        "UpdaterState": ["ZelProperty_UpdaterState", "DownloadAvailable"],
        "ProgressPercentage": ["ZelProperty_Int32", 0] } },
    { "path": "DataRoot.HomePage.InstallUSBAudioDriver", "press": "trigger", "leaves": {
        "BoolLedState": ["ZelProperty_Boolean", false],
        "InputValid": ["ZelProperty_InputValidity", 2],
        "OutputValid": ["ZelProperty_OutputValidity", 2] } }
  ],
  "lists": [
    { "path": "DataRoot.HomePage.TalonDevices", "order": "DataRoot.HomePage.TileOrder",
      "items": [
        { "SerialNumberOnly": ["ZelProperty_String", "TL-1"], "FirmwareUpdateAvailable": ["ZelProperty_Boolean", true],
          "NextFirmwareVersion": ["ZelProperty_String", "2.0"] },
        { "SerialNumberOnly": ["ZelProperty_String", "TL-2"], "FirmwareUpdateAvailable": ["ZelProperty_Boolean", false],
          "NextFirmwareVersion": ["ZelProperty_String", ""] },
        { "SerialNumberOnly": ["ZelProperty_String", "TL-3"], "FirmwareUpdateAvailable": ["ZelProperty_Boolean", true],
          "NextFirmwareVersion": ["ZelProperty_String", "2.0"] } ] }
  ],
  "counters": [ {"path": "DataRoot.HomePage.NumTalonDevices", "lists": ["DataRoot.HomePage.TalonDevices"]} ],
  "behaviours": [
    { "kind": "firmwareUpdater", "updater": "DataRoot.HomePage.FirmwareUpdater",
      "devices": ["DataRoot.HomePage.TalonDevices"], "stepMs": 100, "step": 25 },
    { "kind": "versionUpdater", "path": "DataRoot.HomePage.VersionUpdater", "stepMs": 100, "step": 50,
      "installMs": 500 },
    { "kind": "driverInstaller", "path": "DataRoot.HomePage.InstallUSBAudioDriver", "busyMs": 300 },
    { "kind": "orderGuard", "order": "DataRoot.HomePage.TileOrder", "count": "DataRoot.HomePage.NumTalonDevices" }
  ]
})";

// Bare paths: the tests append ".Leaf", ".Command" or "[index]" to them. Indices count from 0
// while the serials count from 1, so kTalon + "[2]" is TL-3.
const juce::String kFirmware = "DataRoot.HomePage.FirmwareUpdater";
const juce::String kVersion = "DataRoot.HomePage.VersionUpdater";
const juce::String kDriver = "DataRoot.HomePage.InstallUSBAudioDriver";
const juce::String kTalon = "DataRoot.HomePage.TalonDevices";

// GoogleTest builds a new fixture object for each test, so every test starts with a freshly loaded
// studio at time 0 and none depends on what another changed.
class HomeBehaviourTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the bodies may rely on a loaded
    // studio.
    void SetUp() override { ASSERT_TRUE(m_studio.LoadFromJson(kHomeStudio).wasOk()); }

    // A missing leaf reads as void, which converts to 0, false or an empty string, and does not
    // fail the test by itself.
    juce::var Value(const juce::String& path) const
    {
        const auto* leaf = m_studio.FindLeaf(path);
        return leaf == nullptr ? juce::var() : leaf->value;
    }

    /** Lets `ms` of studio time pass; gives what changed, in order. */
    juce::StringArray Advance(juce::int64 ms)
    {
        // Tick takes the absolute time, not the elapsed one, so the steps are summed here:
        // Advance(499) followed by Advance(1) brings the clock 500 ms on.
        m_now += ms;
        juce::StringArray changed;
        m_studio.Tick(m_now, changed);
        return changed;
    }

    StudioModel m_studio;
    juce::int64 m_now = 0;
};
} // namespace

// The repeating action falls due at 40, 80 and 120, the single one at 100. The log shows that
// actions run in the order they fall due, not in the order they were added.
TEST(TimedActions, RunOnceAfterADelayAndRepeatUntilDone)
{
    TimedActions actions;
    juce::StringArray log;
    actions.After(100, [&](juce::StringArray&) { log.add("once"); });
    int repeats = 0;
    actions.Every(40,
                  [&](juce::StringArray&)
                  {
                      log.add("every");
                      // Returning true keeps the action going. The third call returns false and
                      // ends it.
                      return ++repeats < 3;
                  });

    juce::StringArray changes;
    actions.Run(39, changes);
    EXPECT_TRUE(log.isEmpty());
    // One Run catches up on everything due by then: 40 and 80, then the single action at 100.
    actions.Run(100, changes);
    EXPECT_EQ(log, juce::StringArray("every", "every", "once"));
    // Only the call due at 120 is added, although 1000 leaves room for many more, because that
    // call ends the repetition.
    actions.Run(1000, changes);
    EXPECT_EQ(log, juce::StringArray("every", "every", "once", "every"));
    EXPECT_TRUE(actions.IsEmpty());

    // An action added by an action counts from that action's time.
    actions.After(10, [&](juce::StringArray&)
                  { actions.After(10, [&](juce::StringArray&) { log.add("chained"); }); });
    // The outer action was added at 1000 and is due at 1010. The inner one counts from 1010, not
    // from this Run's 1015, so it is due at 1020; counted from 1015 it would miss the next Run.
    actions.Run(1015, changes);
    EXPECT_EQ(log.size(), 4);
    actions.Run(1020, changes);
    EXPECT_EQ(log[4], "chained");
}

TEST_F(HomeBehaviourTest, FirmwareUpdateNamesTheDeviceFirstGrowsToAHundredAndClears)
{
    const auto outcome = m_studio.InvokeCommand(kTalon + "[0].DoFirmwareUpdate");
    EXPECT_TRUE(outcome.recognised);
    // The comparison includes the order: whoever applies the changes in turn knows the serial by
    // the time IsUpdating turns true.
    EXPECT_EQ(outcome.changedPaths,
              juce::StringArray(kFirmware + ".UpdatingSerialNumber", kFirmware + ".IsUpdating"))
        << "the serial first; the progress is 0 already";
    EXPECT_EQ(Value(kFirmware + ".UpdatingSerialNumber").toString(), "TL-1");
    EXPECT_TRUE(static_cast<bool>(Value(kFirmware + ".IsUpdating")));

    // While it runs, another request is ignored and noted.
    const auto refused = m_studio.InvokeCommand(kTalon + "[2].DoFirmwareUpdate");
    // A refused command still counts as recognised. The refusal shows in the empty list of changes
    // and in the note.
    EXPECT_TRUE(refused.recognised);
    EXPECT_TRUE(refused.changedPaths.isEmpty());
    EXPECT_TRUE(refused.notes[0].contains("another update is running"));

    std::vector<int> progress;
    for (int i = 0; i < 4; ++i)
    {
        Advance(100);
        progress.push_back(static_cast<int>(Value(kFirmware + ".UpdateProgress")));
    }
    EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100}));
    // Reaching 100 does not end the update. The full value stands for one more step, and the fifth
    // tick, at 500 ms, clears the updater.
    EXPECT_TRUE(static_cast<bool>(Value(kFirmware + ".IsUpdating")));

    const auto done = Advance(100);
    EXPECT_FALSE(static_cast<bool>(Value(kTalon + "[0].FirmwareUpdateAvailable")));
    EXPECT_EQ(Value(kTalon + "[0].NextFirmwareVersion").toString(), "");
    EXPECT_FALSE(static_cast<bool>(Value(kFirmware + ".IsUpdating")));
    EXPECT_EQ(Value(kFirmware + ".UpdatingSerialNumber").toString(), "");
    EXPECT_TRUE(done.contains(kTalon + "[0].FirmwareUpdateAvailable"));

    // A device without an update is refused; the next update may start.
    EXPECT_TRUE(
        m_studio.InvokeCommand(kTalon + "[1].DoFirmwareUpdate").notes[0].contains("no update is available"));
    EXPECT_FALSE(static_cast<bool>(Value(kFirmware + ".IsUpdating")));
    // The same request was refused while TL-1 was updating, so its success shows that the finished
    // update released the updater.
    m_studio.InvokeCommand(kTalon + "[2].DoFirmwareUpdate");
    EXPECT_EQ(Value(kFirmware + ".UpdatingSerialNumber").toString(), "TL-3");
}

TEST_F(HomeBehaviourTest, SoftwareUpdaterRunsThroughItsStatesAndIgnoresCommandsOutOfTurn)
{
    using State = Vantor::ZelProperties::UpdaterState;
    // The studio data gives the state by name, but the leaf is read as a number, hence the cast
    // through int to the enum.
    const auto state = [this]
    { return static_cast<State>(static_cast<int>(Value(kVersion + ".UpdaterState"))); };

    EXPECT_TRUE(m_studio.InvokeCommand(kVersion + ".StartInstaller").notes[0].contains("ignored"));
    EXPECT_EQ(state(), Vantor::ZelProperties::DownloadAvailable);

    m_studio.InvokeCommand(kVersion + ".StartDownloadingInstaller");
    EXPECT_EQ(state(), Vantor::ZelProperties::Downloading);
    EXPECT_TRUE(m_studio.InvokeCommand(kVersion + ".StartDownloadingInstaller").notes[0].contains("ignored"));
    Advance(100);
    EXPECT_EQ(static_cast<int>(Value(kVersion + ".ProgressPercentage")), 50);
    EXPECT_EQ(state(), Vantor::ZelProperties::Downloading);
    // Unlike the firmware updater, this one changes state in the same tick that brings the
    // progress to 100.
    Advance(100);
    EXPECT_EQ(static_cast<int>(Value(kVersion + ".ProgressPercentage")), 100);
    EXPECT_EQ(state(), Vantor::ZelProperties::InstallerReady);

    EXPECT_TRUE(m_studio.InvokeCommand(kVersion + ".Reinstall").notes[0].contains("ignored"));
    m_studio.InvokeCommand(kVersion + ".StartInstaller");
    EXPECT_EQ(state(), Vantor::ZelProperties::Installing);
    // The installation began at 200, so it ends at 700. These two steps stop at 699 and 700 to pin
    // the boundary.
    Advance(499);
    EXPECT_EQ(state(), Vantor::ZelProperties::Installing);
    Advance(1);
    EXPECT_EQ(state(), Vantor::ZelProperties::UpToDate);
}

TEST_F(HomeBehaviourTest, DriverInstallShowsBusyThenInstalled)
{
    EXPECT_TRUE(m_studio.InvokeCommand(kDriver + ".SendPrePress").recognised);
    m_studio.InvokeCommand(kDriver + ".SendPressRelease");
    EXPECT_TRUE(static_cast<bool>(Value(kDriver + ".BoolLedState")));
    // InputValid drops from 2 to 1 while the installation runs and returns to 2 afterwards.
    // OutputValid goes to 1 at the end and stays there, and a further press then finds no driver
    // update.
    EXPECT_EQ(static_cast<int>(Value(kDriver + ".InputValid")), 1);
    EXPECT_TRUE(
        m_studio.InvokeCommand(kDriver + ".SendPressRelease").notes[0].contains("already installing"));

    const auto done = Advance(300);
    EXPECT_FALSE(static_cast<bool>(Value(kDriver + ".BoolLedState")));
    EXPECT_EQ(static_cast<int>(Value(kDriver + ".InputValid")), 2);
    EXPECT_EQ(static_cast<int>(Value(kDriver + ".OutputValid")), 1);
    EXPECT_TRUE(done.contains(kDriver + ".OutputValid"));
    EXPECT_TRUE(m_studio.InvokeCommand(kDriver + ".SendPressRelease").notes[0].contains("no driver update"));
}

TEST_F(HomeBehaviourTest, ClientOrdersAreKeptOnlyWhenPermutations)
{
    // Sends an order as a client would. Setting succeeds and the path is reported as changed even
    // for a refused order, so the caller has to read the stored value to learn the outcome.
    const auto send = [this](std::vector<int> order)
    {
        juce::Array<juce::var> values;
        for (const auto value : order)
            values.add(value);
        juce::StringArray changed;
        EXPECT_TRUE(m_studio.SetValue("DataRoot.HomePage.TileOrder", values, changed).wasOk());
        EXPECT_TRUE(changed.contains("DataRoot.HomePage.TileOrder")) << "always answered";
    };
    const auto stored = [this]
    {
        std::vector<int> order;
        for (const auto& value : *Value("DataRoot.HomePage.TileOrder").getArray())
            order.push_back(static_cast<int>(value));
        return order;
    };

    // A valid order that differs from 1, 2, 3, so a refusal that reset the order instead of
    // keeping it would be noticed.
    send({3, 1, 2});
    EXPECT_EQ(stored(), (std::vector<int>{3, 1, 2}));
    // With three devices an order must hold 1, 2 and 3 once each. The cases are a duplicate, a
    // number above the count, one too few, one too many and an order counted from 0.
    for (const auto& invalid : {std::vector<int>{1, 1, 2}, {1, 2, 4}, {1, 2}, {1, 2, 3, 4}, {0, 1, 2}})
    {
        send(invalid);
        EXPECT_EQ(stored(), (std::vector<int>{3, 1, 2}));
    }
}

TEST(HomeStudioData, VariantsLoadWithTheirDevices)
{
    struct Case
    {
        const char* file;
        // The expected lengths of the two device lists; `others` also serves below as the index
        // just past the last unordered device.
        int talons, others;
        bool driverOffered;
    };
    for (const auto c :
         {Case{"Studio.json", 1, 4, false}, Case{"StudioNoDevices.json", 0, 0, false},
          Case{"StudioManyDevices.json", 3, 4, false}, Case{"StudioUpdatesPending.json", 2, 4, true}})
    {
        // Names the variant in any failure message, since all of them share the same expectations.
        SCOPED_TRACE(c.file);
        StudioModel studio;
        // The second argument lets the loader fetch further files by name, which a variant needs
        // when it includes another one.
        const auto result =
            studio.LoadFromJson(GetDefaultStudioFile(c.file), [](const juce::String& name, juce::String& text)
                                { return ReadDefaultStudioFile(name, text); });
        ASSERT_TRUE(result.wasOk()) << result.getErrorMessage();
        EXPECT_EQ(static_cast<int>(studio.FindLeaf("DataRoot.HomePage.NumTalonDevices")->value), c.talons);
        EXPECT_EQ(static_cast<int>(studio.FindLeaf("DataRoot.HomePage.NumUnorderedDevices")->value),
                  c.others);
        // The order covers the Talon devices alone; the unordered ones add nothing to its length.
        EXPECT_EQ(studio.FindLeaf("DataRoot.HomePage.TileOrder")->value.size(), c.talons);
        EXPECT_EQ(
            studio.FindLeaf("DataRoot.HomePage.UnorderedDevices[" + juce::String(c.others) + "].TileType"),
            nullptr)
            << "a list given again replaces the included one";
        // An OutputValid of 2 stands for an offered driver, as in the small studio above, where it
        // leaves 2 once the installation is done.
        EXPECT_EQ(static_cast<int>(
                      studio.FindLeaf("DataRoot.HomePage.InstallUSBAudioDriver.OutputValid")->value) == 2,
                  c.driverOffered);
        EXPECT_EQ(static_cast<int>(studio.FindLeaf("DataRoot.HomePage.VersionUpdater.UpdaterState")->value),
                  Vantor::ZelProperties::DownloadAvailable);
    }
}
