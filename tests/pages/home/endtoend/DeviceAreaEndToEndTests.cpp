// The home page's device area against the real stand-in core, over loopback, with the client's
// own connection code: the cards of the core's devices, identification, a firmware update, the
// software updater and the driver installation run by the core's clock (sped up), a reorder that
// goes to the core and back, and the disconnected state when the core dies.
#include "BoolLeafWatcher.h"
#include "CoreProcess.h"
#include "CoreRoundTrip.h"
#include "DeviceStatusArea.h"
#include "LoopbackConnection.h"
#include "RecordingMessageBoxes.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VantorOrvoUDPBroadcastListener.h"
#include "VarnixGUICommon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace
{
using namespace LoopbackConnection;

constexpr int kWaitMs = 15000;
const juce::String kHome = "DataRoot.HomePage";

bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs)
{
    return TestMessagePump::RunUntil(done, timeoutMs);
}

/** The root component's connection status as the home page follows it: 1 on each
    authorisation, 2 on each loss. */
class ConnectionStatus : public ConnectionEventListener
{
public:
    explicit ConnectionStatus(CommsManager& comms) : ConnectionEventListener(comms) {}
    void OnConnectionAuthorised() override { m_value = VantorOrvo::Authorised; }
    void OnConnectionLost() override { m_value = VantorOrvo::ConnectionLost; }
    juce::Value m_value{juce::var(VantorOrvo::NotYetConnected)};
};

/** Every value one integer leaf of the core took, in the order they arrived: what a card could
    show, however many of them arrive between two looks of the test. */
class IntLeafRecorder : public PacketListener
{
public:
    IntLeafRecorder(CommsManager& comms, const juce::String& path) : m_comms(comms)
    {
        m_id = m_comms.RegisterForNotifications(this, path);
    }
    ~IntLeafRecorder() override { m_comms.UnregisterForNotifications(this); }

    void ProcessPayload(const TargetedPayload& payload) override
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (payload.m_targetId == m_id && VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            m_values.push_back(message.m_value());
    }

    std::vector<int> m_values;

private:
    CommsManager& m_comms;
    juce::int64 m_id = 0;
};

class DeviceAreaEndToEnd : public ::testing::Test
{
protected:
    DeviceAreaEndToEnd() : m_comms(TestSettings(m_meterPort)), m_connector(m_comms), m_status(m_comms)
    {
        m_comms.SetExpectedVersion(1, 0);
    }

    ~DeviceAreaEndToEnd() override
    {
        m_area.reset();
        m_discovery.reset();
    }

    /** Starts the core on `dataFile` (the built-in studio when empty), its clock `timeScale`
        times as fast, builds the area and waits for its cards. */
    void Start(const juce::String& dataFile = {}, double timeScale = 10.0)
    {
        juce::StringArray arguments{"--announce-port", juce::String(m_announcePort),
                                    "--meter-port",    juce::String(m_meterPort),
                                    "--time-scale",    juce::String(timeScale)};
        if (dataFile.isNotEmpty())
            arguments.addArray(
                {"--data", juce::File(VANTOR_STUDIO_DATA_DIR).getChildFile(dataFile).getFullPathName()});
        ASSERT_TRUE(m_core.Start(arguments));

        auto context =
            VantorOrvo::PageContext{m_comms, VantorOrvoStyleManager::GetInstance(), m_status.m_value};
        context.messageBoxes = &m_boxes;
        m_area = std::make_unique<DeviceStatusArea>(kHome, context);
        m_area->setSize(1136, 810);
        m_discovery = std::make_unique<VantorOrvoUDPBroadcastListener>(&m_comms, &m_connector, m_announcePort,
                                                                       &m_noLaunch);

        ASSERT_TRUE(PumpUntil([this] { return m_area->GetOrderingContainer() != nullptr; }))
            << m_core.ReadLog();
    }

    DeviceOrderingContainer& Cards() { return *m_area->GetOrderingContainer(); }

    /** The core has dealt with all the area sent so far, and its answers have arrived. */
    bool CoreCaughtUp()
    {
        return CoreRoundTrip::Wait(m_comms, kHome + ".CalibrationPopup.CalibrationActive.BoolLedState",
                                   kWaitMs);
    }

    DeviceCard* FindCard(const juce::String& name)
    {
        for (const auto* cards : {&Cards().GetTalonCards(), &Cards().GetOtherCards()})
            for (auto* card : *cards)
                if (card->GetNameLabel().getText() == name)
                    return card;
        return nullptr;
    }

    bool CardsNamed(const juce::StringArray& talons, const juce::StringArray& others)
    {
        juce::StringArray shownTalons, shownOthers;
        std::vector<DeviceCard*> byPosition(static_cast<size_t>(Cards().GetTalonCards().size()));
        for (auto* card : Cards().GetTalonCards())
            if (card->GetPosition() >= 1 && card->GetPosition() <= static_cast<int>(byPosition.size()))
                byPosition[static_cast<size_t>(card->GetPosition() - 1)] = card;
        for (auto* card : byPosition)
            shownTalons.add(card != nullptr ? card->GetNameLabel().getText() : "?");
        for (auto* card : Cards().GetOtherCards())
            shownOthers.add(card->GetNameLabel().getText());
        return shownTalons == talons && shownOthers == others;
    }

    const int m_announcePort = FreeUdpPort();
    const int m_meterPort = FreeUdpPort();
    CoreProcess m_core;
    VantorOrvoCommsManager m_comms;
    Connector m_connector;
    ConnectionStatus m_status;
    NoLaunch m_noLaunch;
    RecordingMessageBoxes m_boxes;
    std::unique_ptr<DeviceStatusArea> m_area;
    std::unique_ptr<VantorOrvoUDPBroadcastListener> m_discovery;
};
} // namespace

TEST_F(DeviceAreaEndToEnd, ShowsTheCoresDevicesAndIdentifiesThemWhilePressed)
{
    Start();
    ASSERT_TRUE(PumpUntil([this] { return CardsNamed({"Talon"}, {"Spire", "Vireo", "Brisa", "Mistral"}); }));
    EXPECT_FALSE(m_area->GetNoDevicesLabel().isVisible());
    EXPECT_FALSE(m_area->GetSpinner().isVisible());
    ASSERT_TRUE(PumpUntil([this] { return FindCard("Brisa")->GetOverlay().isVisible(); }))
        << "its update is offered";

    // The core sets a leaf of the device while it identifies itself.
    BoolLeafWatcher identifying(m_comms, kHome + ".UnorderedDevices[0].Identifying");
    ASSERT_TRUE(PumpUntil([&] { return identifying.m_received > 0; }));
    auto* spire = FindCard("Spire");
    TestMouse::Press(*spire);
    EXPECT_TRUE(PumpUntil([&] { return identifying.m_value; }));
    TestMouse::Release(*spire);
    EXPECT_TRUE(PumpUntil([&] { return !identifying.m_value; }));
}

TEST_F(DeviceAreaEndToEnd, AFirmwareUpdateShowsItsProgressAndClears)
{
    // The core's clock at its own pace: a step of the update every 400 ms, many housekeeping
    // ticks apart, so that a busy machine does not fold steps into one value.
    Start({}, 1.0);
    ASSERT_TRUE(
        PumpUntil([this] { return FindCard("Brisa") != nullptr && FindCard("Brisa")->IsUpdateAvailable(); }));
    auto* brisa = FindCard("Brisa");

    const juce::String updater = DeviceCard::kFirmwareUpdaterPath;
    BoolLeafWatcher updating(m_comms, updater + ".IsUpdating");
    IntLeafRecorder progress(m_comms, updater + ".UpdateProgress");
    ASSERT_TRUE(PumpUntil([&] { return updating.m_received > 0 && !progress.m_values.empty(); }));
    const auto before = progress.m_values.size();

    // An audio interface asks first; OK starts the update.
    brisa->GetOverlay().GetButton().onClick();
    ASSERT_EQ(m_boxes.CountUnanswered(), 1);
    m_boxes.Answer(true);

    // Between any two messages the card shows the last value that arrived; the update is over
    // once the core says so and has reset the progress.
    bool cardShowedUpdate = false;
    int cardBehind = 0;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            const auto& values = progress.m_values;
            if (brisa->IsThisDeviceUpdating())
            {
                cardShowedUpdate = true;
                if (brisa->GetOverlay().GetProgress() != values.back())
                    ++cardBehind;
            }
            return cardShowedUpdate && !brisa->IsThisDeviceUpdating() && !updating.m_value &&
                   values.size() > before + 1 && values.back() == 0;
        }))
        << m_core.ReadLog();
    EXPECT_EQ(cardBehind, 0) << "the card shows every progress value as it arrives";

    // The values the update sent: growing in steps of 10 to (nearly) the end, then 0 when done.
    const std::vector<int> sent(progress.m_values.begin() + static_cast<std::ptrdiff_t>(before),
                                progress.m_values.end());
    const std::vector<int> during(sent.begin(), sent.end() - 1);
    EXPECT_TRUE(std::is_sorted(during.begin(), during.end())) << ::testing::PrintToString(sent);
    EXPECT_TRUE(
        std::all_of(during.begin(), during.end(), [](int v) { return v > 0 && v <= 100 && v % 10 == 0; }))
        << ::testing::PrintToString(sent);
    EXPECT_GE(std::set<int>(during.begin(), during.end()).size(), 3u)
        << "the progress grows in steps: " << ::testing::PrintToString(sent);
    // The last step and the reset may come in one tick of the core, which then sends only the reset.
    EXPECT_GE(during.back(), 90) << ::testing::PrintToString(sent);
    EXPECT_FALSE(FindCard("Mistral")->GetOverlay().isVisible()) << "no other card took the update";

    ASSERT_TRUE(PumpUntil([&] { return !brisa->IsUpdateAvailable() && !brisa->GetOverlay().isVisible(); }));
}

TEST_F(DeviceAreaEndToEnd, TheSoftwareUpdaterRunsThroughAllItsStatesAndTheDriverInstalls)
{
    Start("StudioUpdatesPending.json", 20.0);
    ASSERT_TRUE(PumpUntil(
        [this] { return m_area->GetUpdateBar() != nullptr && m_area->GetUpdateBar()->isVisible(); }));
    auto& bar = *m_area->GetUpdateBar();
    EXPECT_EQ(bar.GetState(), Vantor::ZelProperties::DownloadAvailable);
    ASSERT_TRUE(PumpUntil([this] { return m_area->GetDriverWidget()->isVisible(); }))
        << "the driver update is offered";
    EXPECT_TRUE(m_area->GetPanel().isVisible());

    std::vector<Vantor::ZelProperties::UpdaterState> seen{bar.GetState()};
    const auto follow = [&]
    {
        if (seen.back() != bar.GetState())
            seen.push_back(bar.GetState());
    };
    bar.GetWidget().GetButton().onClick();
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            follow();
            return bar.GetState() == Vantor::ZelProperties::InstallerReady;
        }));
    EXPECT_EQ(bar.GetWidget().GetColour(), VarnixGUICommon::GreenWidgetColour);
    bar.GetWidget().GetButton().onClick();
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            follow();
            return bar.GetState() == Vantor::ZelProperties::UpToDate;
        }));
    EXPECT_EQ(seen, (std::vector<Vantor::ZelProperties::UpdaterState>{
                        Vantor::ZelProperties::DownloadAvailable, Vantor::ZelProperties::Downloading,
                        Vantor::ZelProperties::InstallerReady, Vantor::ZelProperties::Installing,
                        Vantor::ZelProperties::UpToDate}));
    EXPECT_FALSE(bar.isVisible());

    // The driver: busy while the core installs it, then no longer offered.
    auto& driverButton = m_area->GetDriverWidget()->GetButton();
    ASSERT_TRUE(PumpUntil([&] { return driverButton.isEnabled(); }));
    TestMouse::Press(driverButton);
    ASSERT_TRUE(PumpUntil([&] { return !driverButton.isEnabled(); })) << "busy";
    ASSERT_TRUE(PumpUntil([this] { return !m_area->GetDriverWidget()->isVisible(); })) << "installed";
    EXPECT_FALSE(m_area->GetPanel().isVisible());
}

TEST_F(DeviceAreaEndToEnd, AReorderGoesToTheCoreAndBack)
{
    Start("StudioManyDevices.json");
    ASSERT_TRUE(PumpUntil(
        [this] {
            return CardsNamed({"Talon 1", "Talon 2", "Talon 3"}, {"Spire", "Vireo", "Brisa", "Mistral"});
        }));
    EXPECT_EQ(Cards().GetTalonRowTop(), Cards().GetTop() + DeviceOrderingContainer::kSecondRowOffset)
        << "seven cards: two rows";

    // Drag the first surface onto the third place: it swaps with the surfaces in its way.
    auto* first = Cards().GetTalonCards()[0];
    const auto third = Cards().GetTalonSlot(3);
    Cards().dragOperationStarted({juce::var(), first, {0, 0}});
    Cards().itemDragMove({juce::var(), first, Cards().GetTalonSlot(2)});
    Cards().itemDragMove({juce::var(), first, third});
    Cards().itemDropped({juce::var(), first, third});
    Cards().dragOperationEnded({juce::var(), first, third});
    EXPECT_TRUE(CardsNamed({"Talon 2", "Talon 3", "Talon 1"}, {"Spire", "Vireo", "Brisa", "Mistral"}));

    // The core keeps it: a page built afresh shows it.
    ASSERT_TRUE(CoreCaughtUp());
    auto context = VantorOrvo::PageContext{m_comms, VantorOrvoStyleManager::GetInstance(), m_status.m_value};
    context.messageBoxes = &m_boxes;
    m_area = std::make_unique<DeviceStatusArea>(kHome, context);
    m_area->setSize(1136, 810);
    ASSERT_TRUE(PumpUntil(
        [this] {
            return CardsNamed({"Talon 2", "Talon 3", "Talon 1"}, {"Spire", "Vireo", "Brisa", "Mistral"});
        }));

    // An order that is no permutation is refused: the core sends back what it keeps.
    const int broken[] = {1, 1, 2};
    m_comms.SendValueChangedMsg(kHome + ".TileOrder", broken, 3);
    ASSERT_TRUE(CoreCaughtUp());
    EXPECT_TRUE(CardsNamed({"Talon 2", "Talon 3", "Talon 1"}, {"Spire", "Vireo", "Brisa", "Mistral"}));
}

TEST_F(DeviceAreaEndToEnd, NoDevicesAndAKilledCore)
{
    Start("StudioNoDevices.json");
    ASSERT_TRUE(PumpUntil([this] { return m_area->GetNoDevicesLabel().isVisible(); }));
    EXPECT_EQ(Cards().GetTalonCards().size() + Cards().GetOtherCards().size(), 0);

    m_core.Kill();
    ASSERT_TRUE(PumpUntil([this] { return m_area->GetStatusLabel().isVisible(); }));
    EXPECT_EQ(m_area->GetStatusLabel().getText(), VarnixGUICommon::kCoreDisconnectedMessage);
    EXPECT_FALSE(m_area->GetNoDevicesLabel().isVisible());
    EXPECT_EQ(m_area->GetOrderingContainer(), nullptr);
    EXPECT_EQ(m_area->GetUpdateBar(), nullptr);
}
