// The profile section of an options panel against the real stand-in core, over loopback, with
// real profile files in a temporary folder: the client sends paths and presses, the core reads
// and writes the files and answers through the section's leaves.
#include "CoreProcess.h"
#include "PagePlaceholders.h"
#include "PropertyTypes.pb.h"
#include "RecordingFileDialogs.h"
#include "RecordingMessageBoxes.h"
#include "TCPClientConnection.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"
#include "VantorOrvoCommsManager.h"
#include "VantorTargetHash.h"

#include <gtest/gtest.h>

namespace Messages = Vantor::ZelProperties;

namespace
{
// The longest any single wait may take, in milliseconds.
constexpr int kWaitMs = 10000;

// Each leaf is given as its type and start value. Save.InputValid starts at 1, which keeps SAVE
// disabled until a file is current. The "profiles" entry saves everything under
// DataRoot.BrisaPage, and so the gain as well.
const char* const kStudio = R"({
  "studio": "One mixer page with a profile",
  "nodes": [
    { "path": "DataRoot.BrisaPage.SaveLoad", "leaves": {
        "ProfileNameAndStatus.StringDisplay": ["ZelProperty_String", "No Profile Loaded"],
        "NeedToSave.BoolLedState": ["ZelProperty_Boolean", false],
        "ErrorFeedback.StringDisplay": ["ZelProperty_String", ""],
        "DefaultFileDialogPath.StringDisplay": ["ZelProperty_String", ""],
        "Clear.OutputValid": ["ZelProperty_OutputValidity", 2],
        "Save.BoolLedState": ["ZelProperty_Boolean", false],
        "Save.InputValid": ["ZelProperty_InputValidity", 1],
        "Save.OutputValid": ["ZelProperty_OutputValidity", 2],
        "LoadNewPath.StringDisplay": ["ZelProperty_String", ""],
        "SaveAsPath.StringDisplay": ["ZelProperty_String", ""] } },
    { "path": "DataRoot.BrisaPage.Gain", "leaves": { "IntValue": ["ZelProperty_Int32", 0] } }
  ],
  "profiles": [
    { "node": "DataRoot.BrisaPage.SaveLoad", "kind": "Brisa", "version": 1, "saved": ["DataRoot.BrisaPage"] }
  ]
})";

// Lies under the saved node, so it is the value that shows whether saving and loading worked.
const juce::String kGain = "DataRoot.BrisaPage.Gain.IntValue";

// Binding to port 0 lets the system pick a free port. The probe socket closes on return, which
// leaves the port for its real user. TCP and UDP ports are counted separately, so the probe must
// be of the kind that will be used.
int FreePort(bool tcp)
{
    if (tcp)
    {
        juce::StreamingSocket probe;
        probe.createListener(0, "127.0.0.1");
        return probe.getBoundPort();
    }
    juce::DatagramSocket probe(false);
    probe.bindToPort(0, "127.0.0.1");
    return probe.getBoundPort();
}

/** The last value of one int leaf, subscribed while it lives. */
class IntWatcher : public PacketListener
{
public:
    // Registered for as long as the object lives, so the comms manager must outlive it. In the
    // test it is a local, which ends before the fixture's members do.
    IntWatcher(CommsManager& comms, const juce::String& path) : m_comms(comms), m_path(path)
    {
        m_comms.RegisterForNotifications(this, m_path);
    }
    ~IntWatcher() override { m_comms.UnregisterForNotifications(this); }

    void ProcessPayload(const TargetedPayload& payload) override
    {
        Messages::ZelProperty_Int32 message;
        // Checks the target first, and takes the value only if the body parses; otherwise the last
        // value stays.
        if (payload.m_targetId == VantorTargetHash(m_path) &&
            message.ParseFromArray(payload.GetBodyData(), payload.GetBodySize()))
            m_value = message.m_value();
    }

    // Empty until the first value arrives. An empty optional equals no number, so a wait for a
    // value cannot end too early.
    std::optional<int> m_value;

private:
    CommsManager& m_comms;
    juce::String m_path;
};

class ProfileEndToEndTest : public ::testing::Test
{
protected:
    ProfileEndToEndTest() : m_comms(Settings())
    {
        m_comms.SetExpectedVersion(1, 0);
        // createTempFile only chooses a name, so the folder has to be made before the studio file
        // can be written into it.
        m_folder.createDirectory();
        m_data.replaceWithText(kStudio);
    }

    ~ProfileEndToEndTest() override
    {
        // The panel is null if the test stopped before the page was opened. Otherwise its children
        // are deregistered while the panel still exists.
        if (m_panel != nullptr)
            m_panel->DeregisterChildren();
        m_panel.reset();
        m_folder.deleteRecursively();
    }

    // Static, because it is called while m_comms is being constructed.
    static CommsManager::Settings Settings()
    {
        CommsManager::Settings settings;
        settings.meterPort = FreePort(false);
        // Shutting protobuf down is final for the whole process, and later tests in the same
        // program still need it.
        settings.shutDownProtobufLibrary = false;
        return settings;
    }

    /** Starts the core on a port of its own and connects as the client does after discovery. */
    bool Connect()
    {
        // Only the connection uses TCP. The announce and meter ports are probed as UDP.
        const auto port = FreePort(true);
        if (!m_core.Start({"--port", juce::String(port), "--announce-port", juce::String(FreePort(false)),
                           "--meter-port", juce::String(FreePort(false)), "--data", m_data.getFullPathName(),
                           "--profile-folder", m_profileFolder.getFullPathName()}))
            return false;
        // The core is a process of its own and needs time to start; connecting before it listens
        // would be refused.
        if (!m_core.WaitForLog("Listening on", kWaitMs))
            return false;

        m_comms.BeginConnectAttempt();
        auto connection = std::make_unique<TCPClientConnection>(m_comms);
        if (!connection->connectToSocket("127.0.0.1", port, 1000))
            return false;
        // The manager owns the connection from here on, so the local pointer must not be used
        // again.
        m_comms.AdoptConnection(std::move(connection));
        m_comms.SendClientCapabilities(1);
        // The client id stays 0 until the core has answered, so a non-zero id means that the page
        // can be opened.
        return TestMessagePump::RunUntil([this] { return m_comms.GetClientId() != 0; }, kWaitMs);
    }

    /** The page view builds the panel once the client is authorised and registers its children. */
    ProfileSaveLoad& OpenThePage()
    {
        // The recording dialogs and boxes go into the context before the panel is built from it,
        // so that no real window opens.
        m_context.fileDialogs = &m_dialogs;
        m_context.messageBoxes = &m_boxes;
        m_panel = std::make_unique<PlaceholderOptionsPanel>("DataRoot.BrisaPage", "Brisa MIXER", m_context);
        auto& section = m_panel->AddProfile("SaveLoad", "PROFILE");
        m_panel->setBounds(0, 0, 136, 600);
        // Comes after AddProfile, so that the section's controls are among the children
        // registered. The returned section belongs to the panel and is valid only as long as that
        // is.
        m_panel->RegisterChildren();
        return section;
    }

    // Only sends the value. The core answers later, so callers wait for the effect before they go
    // on.
    void SetGain(int value)
    {
        auto message = std::make_unique<Messages::ZelProperty_Int32>();
        message->set_m_value(value);
        m_comms.SendValueChangedMsg(kGain, std::move(message));
    }

    /** Presses LOAD or SAVE AS and picks `file` in the dialog. */
    void Choose(juce::Button& button, const juce::File& file)
    {
        // triggerClick posts a message instead of clicking at once, so the dialog opens only while
        // the message pump runs. If it does not open, the assert leaves just this helper, and the
        // test goes on to its own next wait.
        button.triggerClick();
        ASSERT_TRUE(TestMessagePump::RunUntil([this] { return m_dialogs.IsLastOpen(); }, kWaitMs));
        m_dialogs.Choose(file);
    }

    static bool Until(const std::function<bool()>& done) { return TestMessagePump::RunUntil(done, kWaitMs); }

    // Members are initialised in the order they are declared: the two paths below need the folder,
    // and the context needs m_comms.
    juce::File m_folder = juce::File::createTempFile("profile-e2e");
    juce::File m_data = m_folder.getChildFile("Studio.json");
    juce::File m_profileFolder = m_folder.getChildFile("Profiles");
    CoreProcess m_core;
    VantorOrvoCommsManager m_comms;
    RecordingFileDialogs m_dialogs;
    RecordingMessageBoxes m_boxes;
    VantorOrvo::PageContext m_context = TestPageContext::Make(m_comms);
    // Declared last, so that it would also be destroyed before the objects it was built with.
    std::unique_ptr<PlaceholderOptionsPanel> m_panel;
};
} // namespace

TEST_F(ProfileEndToEndTest, SaveAsEditLoadRestoresAndBadFilesChangeNothing)
{
    ASSERT_TRUE(Connect());
    auto& section = OpenThePage();
    // The steps below share one state, and the gain goes through 4, -7, 4 and 2, so their order
    // matters.
    IntWatcher gain(m_comms, kGain);

    // The dialogs start in the core's profile folder; SAVE waits for a current file.
    ASSERT_TRUE(
        Until([&] { return section.GetDefaultFileDialogPath() == m_profileFolder.getFullPathName(); }));
    ASSERT_TRUE(Until([&] { return section.GetProfileNameLabel().getText() == "No Profile Loaded"; }));
    // No file is current yet, so there is nothing that SAVE could write to.
    EXPECT_FALSE(section.GetSaveButton().isEnabled());

    SetGain(4);
    ASSERT_TRUE(Until([&] { return section.GetUnsavedChangesLabel().isVisible(); }));

    const auto file = m_profileFolder.getChildFile("Studio A.xml");
    Choose(section.GetSaveAsButton(), file);
    // The label shows the file's name without folder or extension: "Studio A.xml" becomes "Studio
    // A".
    ASSERT_TRUE(Until([&] { return section.GetProfileNameLabel().getText() == "Studio A"; }));
    EXPECT_TRUE(file.existsAsFile());
    EXPECT_TRUE(Until([&] { return section.GetSaveButton().isEnabled(); })) << "a file is current now";
    EXPECT_TRUE(Until([&] { return !section.GetUnsavedChangesLabel().isVisible(); }))
        << "the saved state arrives with the name, its label follows on a later message";

    SetGain(-7);
    // Waiting for -7 is essential. The watcher may still hold the 4 from before, and the wait
    // after loading would then end at once without proving anything.
    ASSERT_TRUE(Until([&] { return gain.m_value == -7 && section.GetUnsavedChangesLabel().isVisible(); }));
    Choose(section.GetLoadButton(), file);
    ASSERT_TRUE(Until([&] { return gain.m_value == 4; })) << "loading restores the saved value";
    EXPECT_TRUE(Until([&] { return !section.GetUnsavedChangesLabel().isVisible(); }));

    // SAVE writes the current file again: the core hears the press of the bound button.
    SetGain(2);
    // The core must have the 2 before SAVE is pressed, or the file could be written with the old
    // value.
    ASSERT_TRUE(Until([&] { return gain.m_value == 2; }));
    TestMouse::Press(section.GetSaveButton());
    TestMouse::Release(section.GetSaveButton());
    // Reads the file itself, again and again, because another process writes it and may not be
    // done yet.
    ASSERT_TRUE(Until([&] { return file.loadFileAsString().contains("value=\"2\""); }));

    // Files that fail the core's checks: the error is shown, every time, and nothing changes.
    juce::MemoryBlock big(1024 * 1024 + 1, true);
    // One byte over the limit: 1,048,577 bytes, all zero.
    const auto oversized = m_folder.getChildFile("big.xml");
    oversized.replaceWithData(big.getData(), big.getSize());
    const auto corrupt = m_folder.getChildFile("corrupt.xml");
    // The text breaks off inside a tag, while its kind and version match the page's profile, so it
    // is the broken XML that gets it refused.
    corrupt.replaceWithText("<VantorOrvoProfile kind=\"Brisa\" version=\"1\"><Setting path=");
    struct Case
    {
        juce::File file;
        const char* reason;
    };
    // The missing file comes twice on purpose: the same error text, repeated without another in
    // between, must still open a second box.
    const Case cases[] = {
        {corrupt, "is not well-formed"},
        {m_folder.getChildFile("missing.xml"), "does not exist"},
        {m_folder.getChildFile("missing.xml"), "does not exist"},
        {oversized, "larger than 1 MiB"},
        {m_profileFolder, "is a folder"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reason);
        // Counted before the file is chosen, so that the wait below looks for one new box and not
        // for an earlier one.
        const auto shown = m_boxes.m_shown.size();
        Choose(section.GetLoadButton(), c.file);
        ASSERT_TRUE(Until([&] { return m_boxes.m_shown.size() == shown + 1; }));
        EXPECT_EQ(m_boxes.m_shown.back().box.title, "Profile Operation");
        EXPECT_TRUE(m_boxes.m_shown.back().box.message.contains(c.reason))
            << m_boxes.m_shown.back().box.message;
        // The gain and the name must still be those of the last good save.
        EXPECT_EQ(gain.m_value, 2);
        EXPECT_EQ(section.GetProfileNameLabel().getText(), "Studio A");
    }
}
