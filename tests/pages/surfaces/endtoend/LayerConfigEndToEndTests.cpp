// The surface pages against the real stand-in core, over loopback, with the client's own
// connection code: the core owns the selected layer, the layering targets and the layer options,
// and the page follows it.
#include "ActionConfirmationPopup.h"
#include "AnnouncedCoreConnector.h"
#include "BoolLeafWatcher.h"
#include "CoreProcess.h"
#include "CoreRoundTrip.h"
#include "LayerConfigContent.h"
#include "LayerConfigPanel.h"
#include "LayerConfigTabsContainer.h"
#include "TestKeyEditor.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"
#include "VantorColourPaletteButton.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoStyleManager.h"
#include "VantorOrvoUDPBroadcastListener.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kWaitMs = 15000;
// A leaf of the studio that no widget of these tests follows: the core's answer to a subscription
// of it marks that it has dealt with everything sent before.
const juce::String kRoundTripPath = "DataRoot.HomePage.CalibrationPopup.CalibrationActive.BoolLedState";
const juce::String kTalon = "DataRoot.TalonPage";

bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs)
{
    return TestMessagePump::RunUntil(done, timeoutMs);
}

// Binding to port 0 makes the system pick an unused port, which is then read back. The probe
// closes on return, leaving the number free for the core or the client to bind.
int FreeUdpPort()
{
    juce::DatagramSocket probe(false);
    probe.bindToPort(0, "127.0.0.1");
    return probe.getBoundPort();
}

// Each test builds a manager of its own in one process, and protobuf cannot be used again once its
// library has been shut down, so the manager is told to leave it running.
CommsManager::Settings TestSettings(int meterPort)
{
    CommsManager::Settings settings;
    settings.meterPort = meterPort;
    settings.shutDownProtobufLibrary = false;
    return settings;
}

// Each test gets its own core process, ports and client. Nothing is connected until Start runs,
// and m_page stays null until the link is up, so Tab and PickTarget may be used only after Start
// has succeeded.
class LayerPagesEndToEnd : public ::testing::Test
{
protected:
    LayerPagesEndToEnd() : m_comms(TestSettings(m_meterPort)), m_connector(m_comms)
    {
        m_comms.SetExpectedVersion(1, 0);
    }

    // The page gives up its registrations while m_comms is still alive, and only then is it
    // destroyed. The null check covers a Start that stopped at a failed assertion before it built
    // the page.
    ~LayerPagesEndToEnd() override
    {
        if (m_page != nullptr)
            m_page->DeregisterChildren();
        m_page.reset();
        m_discovery.reset();
    }

    /** Starts the core (on `dataFile` when given), connects, and builds and registers the page
        as the page view would, once authorised. */
    void Start(LayerConfigConstants::EDeckTileType tileType = LayerConfigConstants::Talon,
               const juce::String& dataFile = {})
    {
        juce::StringArray arguments{"--announce-port", juce::String(m_announcePort), "--meter-port",
                                    juce::String(m_meterPort)};
        // Without a data file the core gets no --data argument at all and starts on its own
        // default.
        if (dataFile.isNotEmpty())
            arguments.addArray(
                {"--data", juce::File(VANTOR_STUDIO_DATA_DIR).getChildFile(dataFile).getFullPathName()});
        ASSERT_TRUE(m_core.Start(arguments));
        m_discovery = std::make_unique<VantorOrvoUDPBroadcastListener>(&m_comms, &m_connector, m_announcePort,
                                                                       &m_noLaunch);
        // An active connection alone is not enough: a client id of 0 still counts as not ready.
        // The page is built after this wait, so its registrations go out on a link that can carry
        // them.
        ASSERT_TRUE(PumpUntil([this] { return m_comms.HasActiveConnection() && m_comms.GetClientId() != 0; }))
            << m_core.ReadLog();

        // Any tile type other than Talon gets the Spire page path and device count.
        const auto talon = tileType == LayerConfigConstants::Talon;
        m_page = std::make_unique<LayerConfigContent>(
            m_context, VantorOrvoVmPath(talon ? kTalon : "DataRoot.SpirePage"),
            talon ? "DataRoot.HomePage.NumTalonDevices" : "DataRoot.HomePage.NumSpireDevices", tileType);
        // The zone is sized first because the page takes its bounds from it, here 0, 0, 1136, 810.
        m_zone.setSize(1136, 810);
        m_zone.addAndMakeVisible(*m_page);
        m_page->setBounds(m_zone.getLocalBounds());
        m_page->RegisterChildren();
    }

    LayerConfigTabComponent& Tab(int index) const { return *m_page->GetTabs().m_tabs[index]; }

    // Checks all three tabs, so a moment with two tabs selected, or none, does not pass. For index
    // 1 the states must be false, true, false.
    bool OnlySelected(int index) const
    {
        for (int i = 0; i < 3; ++i)
            if (Tab(i).IsSelected() != (i == index))
                return false;
        return true;
    }

    /** Picks a layering target in a tab's drop-down, as a user's choice. */
    void PickTarget(int tab, int target)
    {
        auto& dropDown = Tab(tab).GetDropDown();
        // The list is filled by the core's messages, so a pick has to wait until there are entries
        // to pick from.
        ASSERT_TRUE(PumpUntil([&] { return dropDown.getNumItems() >= 5; }));
        // A JUCE combo box keeps id 0 for "nothing selected", so target n has the id n + 1. The
        // synchronous notification runs the drop-down's listeners before this returns, as part of
        // the pick.
        dropDown.setSelectedId(target + 1, juce::sendNotificationSync);
    }

    // Members are initialised in the order they are declared. Both ports must stay above m_comms,
    // whose settings take the meter port, and m_comms above the key editor, the connector and the
    // context built on it.
    const int m_announcePort = FreeUdpPort();
    const int m_meterPort = FreeUdpPort();
    CoreProcess m_core;
    VantorOrvoCommsManager m_comms;
    TestKeyEditor m_keyEditor{m_comms};
    AnnouncedCoreConnector m_connector;
    NoCoreLaunch m_noLaunch;
    juce::Value m_status{juce::var(VantorOrvo::Authorised)};
    VantorOrvo::PageContext m_context = m_keyEditor.Lend(TestPageContext::Make(m_comms, m_status));
    juce::Component m_zone;
    std::unique_ptr<LayerConfigContent> m_page;
    std::unique_ptr<VantorOrvoUDPBroadcastListener> m_discovery;
};
} // namespace

// The press changes no tab directly in the test: each step waits for the selection and the panel's
// content together, so it does not matter which of the two changes first.
TEST_F(LayerPagesEndToEnd, ClickingATabMovesTheSelectionAndThePanelFollowsTheLayer)
{
    Start();
    ASSERT_TRUE(PumpUntil([this] { return m_page->GetTabs().isVisible() && OnlySelected(0); }));
    auto& panel = m_page->GetPanel();
    ASSERT_TRUE(PumpUntil([&] { return panel.GetContentType() == DawBasedContent; }));

    TestMouse::Press(Tab(1)); // a layer driving the MIDI CC DAW
    ASSERT_TRUE(PumpUntil([&] { return OnlySelected(1) && panel.GetContentType() == MidiCcContent; }))
        << m_core.ReadLog();
    EXPECT_NE(panel.GetPageSelector(), nullptr);

    TestMouse::Press(Tab(2)); // the plug-in mixer
    ASSERT_TRUE(PumpUntil([&] { return OnlySelected(2) && panel.GetContentType() == PluginMixerContent; }));
    // The page selector exists for MIDI CC content and is null for the plug-in mixer, so code that
    // uses it must allow for null.
    EXPECT_EQ(panel.GetPageSelector(), nullptr);
}

TEST_F(LayerPagesEndToEnd, ATargetDecidesItsTabsOption)
{
    Start();
    ASSERT_TRUE(PumpUntil([this] { return Tab(2).GetLayerOption() == Vantor::ZelProperties::PluginMixer; }));
    EXPECT_FALSE(Tab(2).GetPortButton().isVisible());

    PickTarget(2, Vantor::ZelProperties::LayeringTarget_Daw1);
    // The target names only a DAW slot; the option comes from the DAW type set up for that slot,
    // here Logic Pro. The port button shows for this target and hides again for the plug-in mixer.
    ASSERT_TRUE(PumpUntil([this] { return Tab(2).GetLayerOption() == Vantor::ZelProperties::LogicProMcu; }));
    EXPECT_TRUE(Tab(2).GetPortButton().isVisible());
    EXPECT_EQ(Tab(2).GetDropDown().getText(), "Logic Pro (MCU)");

    PickTarget(2, Vantor::ZelProperties::LayeringTarget_PluginMixer);
    ASSERT_TRUE(PumpUntil([this] { return Tab(2).GetLayerOption() == Vantor::ZelProperties::PluginMixer; }));
    EXPECT_FALSE(Tab(2).GetPortButton().isVisible());
    EXPECT_TRUE(Tab(2).GetRevertButton().isVisible());
}

TEST_F(LayerPagesEndToEnd, ADawTypeChangedOnTheControlSetupPageRenamesTheTargets)
{
    Start();
    ASSERT_TRUE(PumpUntil([this] { return Tab(0).GetDropDown().getText() == "Logic Pro (MCU)"; }));

    // This changes the type of the first DAW on another page. The tab keeps its target, yet both
    // its text and its option must change, which is why the wait below asks for the two together.
    auto type = std::make_unique<Vantor::ZelProperties::ZelProperty_DawType>();
    type->set_m_value(Vantor::ZelProperties::DawType_McuCubase);
    m_comms.SendValueChangedMsg("DataRoot.ControlSetupPage.DawConfigurationSelection[0].EnumValue",
                                std::move(type));
    ASSERT_TRUE(PumpUntil(
        [this]
        {
            return Tab(0).GetDropDown().getText() == "Cubase (MCU)" &&
                   Tab(0).GetLayerOption() == Vantor::ZelProperties::CubaseMcu;
        }))
        << m_core.ReadLog();
    // Tab 1 has another target selected, so its own text would not show the change; the entry in
    // its list is read instead. getItemText counts positions from 0, unlike the ids in PickTarget,
    // so 1 is the second entry.
    EXPECT_EQ(Tab(1).GetDropDown().getItemText(1), "Cubase (MCU)") << "every tab's targets are renamed";
}

// One path serves every layer and shows the value of the selected one. The watched value runs
// false, true (layer 1), false (layer 3 selected), true (layer 3), false (layer 3 reverted) and
// true (back on layer 1).
TEST_F(LayerPagesEndToEnd, RevertResetsOnlyThatLayer)
{
    Start();
    PickTarget(2, Vantor::ZelProperties::LayeringTarget_Daw1); // two DAW layers: 1 and 3
    ASSERT_TRUE(PumpUntil([this] { return Tab(2).GetLayerOption() == Vantor::ZelProperties::LogicProMcu; }));

    const juce::String autoSelect = kTalon + ".EnableDeckMasterFaderAutoSelect";
    BoolLeafWatcher value(m_comms, autoSelect + ".BoolLedState");
    // Asking for a received message makes this false one that the core sent, not just what the
    // watcher holds before any answer.
    ASSERT_TRUE(PumpUntil([&] { return value.m_received > 0 && !value.m_value; }));

    m_comms.CallInvokeCommandFor(autoSelect + ".SendPressRelease"); // layer 1's own value
    ASSERT_TRUE(PumpUntil([&] { return value.m_value; }));

    TestMouse::Press(Tab(2));
    ASSERT_TRUE(PumpUntil([&] { return OnlySelected(2) && !value.m_value; }))
        << "layer 3 keeps its own value";
    m_comms.CallInvokeCommandFor(autoSelect + ".SendPressRelease");
    ASSERT_TRUE(PumpUntil([&] { return value.m_value; }));

    auto& revert = Tab(2).GetRevertButton();
    // The event is made for the revert button but handed to the tab, whose mouseDown has to
    // recognise the button and open the popup. Nothing is reset until YES is clicked.
    Tab(2).mouseDown(TestMouse::Event(revert, revert.getLocalBounds().getCentre().toFloat()));
    auto* popup = m_page->GetRevertConfirmationPopup();
    ASSERT_TRUE((bool)popup->m_shown.getValue());
    dynamic_cast<ActionConfirmationPopup*>(popup->GetContent())->GetYesButton().triggerClick();
    ASSERT_TRUE(PumpUntil([&] { return !value.m_value; })) << "layer 3 back to its defaults";
    EXPECT_EQ(Tab(2).GetLayerOption(), Vantor::ZelProperties::LogicProMcu) << "its target stays";

    TestMouse::Press(Tab(0));
    ASSERT_TRUE(PumpUntil([&] { return OnlySelected(0) && value.m_value; })) << "layer 1 kept its value";
}

TEST_F(LayerPagesEndToEnd, ARefusedColourTurnsTheButtonBackToTheStoredOne)
{
    Start();
    const juce::String node = kTalon + ".UserKeys[0].CustomKeys[0].Colour";
    VantorColourPaletteButton button(VantorOrvoVmPath(node), false, juce::Colours::transparentBlack,
                                     TestPageContext::Make(m_comms));
    const juce::Colour white{0xffffffff}, blue{0xff0000ff}, green{0xff00ff00};
    ASSERT_TRUE(PumpUntil([&] { return button.GetDisplayedColour() == white; })) << "the stored colour";

    // Only "not set", red and green are offered from now on.
    auto offered = std::make_unique<Vantor::ZelProperties::ZelPropertyEnumArray_LedColourType>();
    for (const auto colour : {Vantor::ZelProperties::LedColourType_NotSet, Vantor::ZelProperties::Red,
                              Vantor::ZelProperties::Green})
        offered->add_m_value(colour);
    m_comms.SendValueChangedMsg(node + ".ValidEnumValues", std::move(offered));
    // The pick below is only refused as intended once the shorter list is in force, so the test
    // waits until the button has received all three values.
    ASSERT_TRUE(PumpUntil([&] { return button.GetAdapter().GetLastValidValues().size() == 3; }));

    button.OnColourSelected(blue);
    // Nothing has run the message loop since the pick, so blue is the button's own immediate
    // display and not an answer. White then returns as the stored colour, although the new list
    // does not offer it either.
    EXPECT_EQ(button.GetDisplayedColour(), blue) << "a pick shows at once";
    EXPECT_TRUE(PumpUntil([&] { return button.GetDisplayedColour() == white; })) << "refused: back to white";

    button.OnColourSelected(green);
    // Green shows at once, so waiting for green would pass before the core had judged it. The
    // round trip ends after the core has dealt with the pick, when a refusal would have turned the
    // button back.
    ASSERT_TRUE(CoreRoundTrip::Wait(m_comms, kRoundTripPath, kWaitMs)) << "the core's answer to the pick";
    EXPECT_EQ(button.GetDisplayedColour(), green) << "an offered colour stays";
}

// The Spire page is started on data without devices. The label replaces both the tabs and the
// panel, and its text carries the name of the missing unit.
TEST_F(LayerPagesEndToEnd, WithoutUnitsThePageSaysSo)
{
    Start(LayerConfigConstants::Spire, "StudioNoDevices.json");
    ASSERT_TRUE(PumpUntil([this] { return m_page->GetNoDeviceLabel().isVisible(); }));
    EXPECT_EQ(m_page->GetNoDeviceLabel().getText(), "NO Spire CONNECTED");
    EXPECT_FALSE(m_page->GetTabs().isVisible());
    EXPECT_FALSE(m_page->GetPanel().isVisible());
}
