// The whole home page against the real stand-in core: the report export takes in the core's
// diagnostic dump, the about popup has the core write the licence archive, and the options panel
// adds and removes a virtual surface.
#include "AboutPopup.h"
#include "CoreProcess.h"
#include "ExportReportConfirmationPopup.h"
#include "HomeContent.h"
#include "HomePageOptions.h"
#include "LoopbackConnection.h"
#include "RecordingFileDialogs.h"
#include "RecordingLinkOpener.h"
#include "RecordingMessageBoxes.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VantorOrvoUDPBroadcastListener.h"
#include "VantorPopupZone.h"
#include "VireoMeterCalibrationPage.h"

#include <gtest/gtest.h>

namespace
{
using namespace LoopbackConnection;

/** The root component's connection status as the home page follows it. */
class ConnectionStatus : public ConnectionEventListener
{
public:
    explicit ConnectionStatus(CommsManager& comms) : ConnectionEventListener(comms) {}
    void OnConnectionAuthorised() override { m_value = VantorOrvo::Authorised; }
    void OnConnectionLost() override { m_value = VantorOrvo::ConnectionLost; }
    // Starts as not yet connected, so a page built before the first authorisation can tell that
    // state from a lost connection.
    juce::Value m_value{juce::var(VantorOrvo::NotYetConnected)};
};

// An upper limit for one wait, not a fixed delay: a wait ends as soon as its condition holds.
constexpr int kWaitMs = 15000;

bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs)
{
    return TestMessagePump::RunUntil(done, timeoutMs);
}

// The page's two halves need one parent that is both a component and a popup zone; nothing has to
// be overridden for that.
class TestZone : public juce::Component, public VantorPopupZone
{
};

// Gives an empty string when the archive, the entry or its stream is missing, so a test's
// `contains` check then fails instead of crashing.
juce::String EntryText(const juce::File& archive, const juce::String& name)
{
    juce::ZipFile zip(archive);
    const auto index = zip.getIndexOfFileName(name);
    if (index < 0)
        return {};
    // The caller owns the stream, which may be null. Declared after `zip`, it is also destroyed
    // before the archive it reads from.
    std::unique_ptr<juce::InputStream> stream(zip.createStreamForEntry(index));
    return stream != nullptr ? stream->readEntireStreamAsString() : juce::String();
}

class HomePageEndToEnd : public ::testing::Test
{
protected:
    // Members are initialised in the order they are declared, so `m_meterPort` already holds its
    // port when the settings read it, and the connector and the status get a manager that exists.
    HomePageEndToEnd() : m_comms(TestSettings(m_meterPort)), m_connector(m_comms), m_status(m_comms)
    {
        // Set before Start creates the discovery listener, so the expected version is in place
        // before a connection can be made.
        m_comms.SetExpectedVersion(1, 0);
        m_logFolder.createDirectory();
        m_userFolder.createDirectory();
        // The run log the client writes, in the folder the core dumps into.
        m_runLog = std::make_unique<juce::FileLogger>(m_logFolder.getChildFile("VantorOrvo.log"), "run log");
        // The current logger is one global pointer that JUCE does not own, so the previous one is
        // kept for the destructor to put back.
        m_previousLogger = juce::Logger::getCurrentLogger();
        juce::Logger::setCurrentLogger(m_runLog.get());
    }

    ~HomePageEndToEnd() override
    {
        // The options panel was given a reference to the content, so it goes first. The page and
        // the listener all go while the manager, the dialogs and the run log still exist.
        m_options.reset();
        m_content.reset();
        m_discovery.reset();
        // `m_runLog` is destroyed after this body, so the global pointer has to stop naming it
        // here.
        juce::Logger::setCurrentLogger(m_previousLogger);
    }

    /** Starts the core on `dataFile` (the built-in studio when empty) and builds the page. */
    void Start(const juce::String& dataFile = {})
    {
        // Both ports must match the client's: the listener gets the same announce port, the
        // manager's settings the same meter port. The dump folder is the client's log folder, so
        // the export finds both logs in one place.
        juce::StringArray arguments{
            "--announce-port", juce::String(m_announcePort),  "--meter-port",      juce::String(m_meterPort),
            "--dump-folder",   m_logFolder.getFullPathName(), "--dump-echo-delay", "200"};
        if (dataFile.isNotEmpty())
            arguments.addArray(
                {"--data", juce::File(VANTOR_STUDIO_DATA_DIR).getChildFile(dataFile).getFullPathName()});
        ASSERT_TRUE(m_core.Start(arguments));

        auto context =
            VantorOrvo::PageContext{m_comms, VantorOrvoStyleManager::GetInstance(), m_status.m_value};
        // Dialogs, message boxes and links go to recorders that a test can inspect and answer.
        // They must be set before the context is handed to the page.
        context.fileDialogs = &m_dialogs;
        context.messageBoxes = &m_boxes;
        context.linkOpener = &m_links;
        m_zone.setSize(1192, 810);
        m_content = std::make_unique<HomeContent>("DataRoot", context);
        m_options = std::make_unique<HomePageOptions>("DataRoot", *m_content, context);
        m_zone.addAndMakeVisible(*m_options);
        m_zone.addAndMakeVisible(*m_content);
        // The two halves fill the zone side by side: the options take 0 to 136, the content 136 to
        // 136 + 1056 = 1192.
        m_options->setBounds(0, 0, 136, 810);
        m_content->setBounds(136, 0, 1056, 810);
        // Created last: an announcement makes the connector connect, and by then the page is there
        // to follow what arrives.
        m_discovery = std::make_unique<VantorOrvoUDPBroadcastListener>(&m_comms, &m_connector, m_announcePort,
                                                                       &m_noLaunch);
        ASSERT_TRUE(
            PumpUntil([this] { return m_content->GetStatusArea().GetOrderingContainer() != nullptr; }))
            << m_core.ReadLog();
    }

    // Having no ordering container counts as no cards, so a wait can poll this at any stage of the
    // connection.
    int CountTalonCards() const
    {
        auto* cards = m_content->GetStatusArea().GetOrderingContainer();
        return cards != nullptr ? cards->GetTalonCards().size() : 0;
    }

    static void Press(juce::Component& button)
    {
        // A JUCE button by default clicks on the release, so both halves are needed.
        TestMouse::Press(button);
        TestMouse::Release(button);
    }

    const int m_announcePort = FreeUdpPort();
    const int m_meterPort = FreeUdpPort();
    // Only its unique path is used, as the parent folder of the two below, so it must be declared
    // before them.
    juce::TemporaryFile m_folderHolder;
    juce::File m_logFolder = m_folderHolder.getFile().getChildFile("CurrentRun");
    juce::File m_userFolder = m_folderHolder.getFile().getChildFile("Reports");
    std::unique_ptr<juce::FileLogger> m_runLog;
    juce::Logger* m_previousLogger = nullptr;
    // Declared before the client's parts and so destroyed after them.
    CoreProcess m_core;
    VantorOrvoCommsManager m_comms;
    Connector m_connector;
    ConnectionStatus m_status;
    NoLaunch m_noLaunch;
    RecordingFileDialogs m_dialogs;
    RecordingMessageBoxes m_boxes;
    RecordingLinkOpener m_links;
    TestZone m_zone;
    std::unique_ptr<HomeContent> m_content;
    std::unique_ptr<HomePageOptions> m_options;
    std::unique_ptr<VantorOrvoUDPBroadcastListener> m_discovery;
};
} // namespace

TEST_F(HomePageEndToEnd, TheExportedArchiveHoldsTheCoresDump)
{
    Start();
    auto& popup = m_content->GetExportPopup();
    // The version arrives from the core, and the system information checked below has to contain
    // it.
    ASSERT_TRUE(PumpUntil([&] { return popup.GetCoreVersion().isNotEmpty(); }));

    Press(m_options->GetExportButton());
    EXPECT_TRUE((bool)m_content->GetExportFrame().m_shown.getValue());
    popup.GetContinueButton().onClick();
    ASSERT_TRUE(PumpUntil([&] { return m_dialogs.Count() == 1; }));
    EXPECT_FALSE((bool)m_content->GetExportFrame().m_shown.getValue()) << "the popup closes for the dialog";
    // The token ties the logs to this export: the client logs it as sent and the core repeats it
    // in its dump.
    const auto token = juce::String(popup.GetSentToken());

    const auto archive = m_userFolder.getChildFile("Report.zip");
    // Answering the dialog writes the archive before the call returns, so the file is checked
    // without pumping messages again.
    ASSERT_TRUE(m_dialogs.Choose(archive));
    ASSERT_TRUE(archive.existsAsFile()) << m_boxes.CountUnanswered();

    EXPECT_TRUE(
        EntryText(archive, "VantorOrvoCore.log").contains("Diagnostic dump for export report " + token))
        << EntryText(archive, "VantorOrvoCore.log");
    EXPECT_TRUE(EntryText(archive, "VantorOrvo.log").contains("Export report sends value " + token));
    const auto text = EntryText(archive, "System Information.txt");
    EXPECT_TRUE(text.contains("Core Software Version: 1.0.0 (stand-in)\r\n")) << text;
    EXPECT_TRUE(text.endsWith(
        "Stand-in core simulating a demo studio.\r\nDevices, meters and updates are simulated."))
        << text;
    EXPECT_TRUE(m_logFolder.getChildFile("VantorOrvo.log")
                    .loadFileAsString()
                    .contains("ms for the Core to dump information to its logfile: OK"));
}

TEST_F(HomePageEndToEnd, TheCoreWritesTheLicenceArchiveWhereTheUserChose)
{
    Start();
    auto& about = m_content->GetAboutPopup();
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getFullPathName();
    // The home folder is the location before a choice is made. It later changes to the chosen
    // archive's folder, which serves as the sign that the archive can be opened.
    ASSERT_TRUE(PumpUntil([&] { return about.GetDefaultLicenceLocation() == home; }));
    ASSERT_TRUE(about.GetDownloadButton().isEnabled());

    about.LaunchFileChooser();
    const auto archive = m_userFolder.getChildFile("Licences.zip");
    ASSERT_TRUE(m_dialogs.Choose(archive));
    ASSERT_TRUE(
        PumpUntil([&] { return about.GetDefaultLicenceLocation() == m_userFolder.getFullPathName(); }))
        << m_core.ReadLog();
    juce::ZipFile zip(archive);
    EXPECT_GT(zip.getNumEntries(), 0);
}

TEST_F(HomePageEndToEnd, AddingAVirtualSurfaceAddsACardAndRemovingItTakesItAway)
{
    Start();
    // The card count and the button are waited for together, as one may change before the other.
    // The count goes from 1 to 2 and back to 1.
    ASSERT_TRUE(
        PumpUntil([this] { return CountTalonCards() == 1 && m_options->GetAddButton().isVisible(); }));
    EXPECT_FALSE(m_options->GetRemoveButton().isVisible()) << "nothing added yet to remove";
    EXPECT_TRUE(m_options->GetVirtualDevicesSection().isVisible());

    Press(m_options->GetAddButton());
    ASSERT_TRUE(
        PumpUntil([this] { return CountTalonCards() == 2 && m_options->GetRemoveButton().isVisible(); }))
        << m_core.ReadLog();

    Press(m_options->GetRemoveButton());
    ASSERT_TRUE(
        PumpUntil([this] { return CountTalonCards() == 1 && !m_options->GetRemoveButton().isVisible(); }));
}

TEST_F(HomePageEndToEnd, ACoreThatIsOutOfDateShowsTheBannerAboveTheDevices)
{
    Start("StudioCoreOutOfDate.json");
    // The banner is null when there is nothing to report, so the pointer is tested first.
    ASSERT_TRUE(PumpUntil(
        [this] { return m_content->GetBanner() != nullptr && m_content->GetBanner()->isVisible(); }))
        << m_core.ReadLog();
    EXPECT_EQ(m_content->GetBanner()->GetLabel().getText(), PluginMismatchPanel::coreOutOfDateContent);
    // The banner pushes the device area down by 56; without it the area starts at 0.
    EXPECT_EQ(m_content->GetStatusArea().getY(), 56);

    // The core goes away: no banner, the page back up to the top.
    m_core.Kill();
    ASSERT_TRUE(PumpUntil([this] { return m_content->GetBanner() == nullptr; }));
    EXPECT_EQ(m_content->GetStatusArea().getY(), 0);
}

TEST_F(HomePageEndToEnd, TheControllersCardOpensTheCalibrationWhichFollowsTheCore)
{
    Start();
    DeviceCard* vireo = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            // The container may still be null, and a card can carry its name before its button
            // offers calibration, so both texts must match before the card is taken.
            if (auto* cards = m_content->GetStatusArea().GetOrderingContainer())
                for (auto* card : cards->GetOtherCards())
                    if (card->GetNameLabel().getText() == "Vireo" &&
                        card->GetOverlay().GetButton().getButtonText() == "Calibrate VU-Meter")
                        vireo = card;
            return vireo != nullptr;
        }));

    auto& frame = m_content->GetCalibrationFrame();
    auto& page = m_content->GetCalibrationPage();
    vireo->GetOverlay().GetButton().onClick();
    // The popup may be visible before the core's marking, 3, has been shown, so both are waited
    // for.
    ASSERT_TRUE(PumpUntil([&] { return frame.isVisible() && page.GetSelectedMarking() == 3; }));
    EXPECT_TRUE(page.GetMarkingButton(3).getToggleState()) << "the core's marking";

    TestMouse::Press(page.GetMarkingButton(5));
    TestMouse::Release(page.GetMarkingButton(5));
    ASSERT_TRUE(PumpUntil([&] { return page.GetSelectedMarking() == 5; }))
        << "the core keeps the new marking";

    // Closing the popup switches calibration off at the core, which the popup then follows.
    frame.ClosePopup();
    ASSERT_TRUE(PumpUntil([&] { return !frame.isVisible(); }));
    vireo->GetOverlay().GetButton().onClick();
    EXPECT_TRUE(PumpUntil([&] { return frame.isVisible(); })) << "opens again: the core had switched it off";
}
