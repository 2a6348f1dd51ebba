// The key editor against the real stand-in core, over loopback, with the client's own connection
// code: opening a key's editor with a press on its function, choosing a DAW command, recording a
// macro, CLOSE taking back the editor's own subscriptions, and stepping from key to key faster
// than a slow core answers without one key's macro reaching another.
#include "AnnouncedCoreConnector.h"
#include "CommandSelectionViewContainer.h"
#include "CoreAnnouncement.h"
#include "CoreLauncher.h"
#include "CoreProcess.h"
#include "CoreRoundTrip.h"
#include "DeckUserKeyArea.h"
#include "ListensForBroadcasters.h"
#include "TCPClientConnection.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoUDPBroadcastListener.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kWaitMs = 15000;
// A leaf of the studio that no widget of these tests follows: the core's answer to a subscription
// of it marks that it has dealt with everything sent before.
const juce::String kRoundTripPath = "DataRoot.HomePage.CalibrationPopup.CalibrationActive.BoolLedState";
const juce::String kPage = "DataRoot.TalonPage";
namespace Wire = Vantor::WireModifier;

bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs)
{
    return TestMessagePump::RunUntil(done, timeoutMs);
}

int FreeUdpPort()
{
    juce::DatagramSocket probe(false);
    probe.bindToPort(0, "127.0.0.1");
    return probe.getBoundPort();
}

using Connector = AnnouncedCoreConnector;

class Authorisation : public ConnectionEventListener
{
public:
    explicit Authorisation(CommsManager& comms) : ConnectionEventListener(comms) {}
    void OnConnectionAuthorised() override { m_authorised = true; }
    bool m_authorised = false;
};

using NoLaunch = NoCoreLaunch;

/** Follows one leaf of the core and keeps its last body. */
class LeafWatcher : public PacketListener
{
public:
    LeafWatcher(CommsManager& comms, const juce::String& path) : m_comms(comms)
    {
        m_id = m_comms.RegisterForNotifications(this, path);
    }
    ~LeafWatcher() override { m_comms.UnregisterForNotifications(this); }

    void ProcessPayload(const TargetedPayload& payload) override
    {
        if (payload.m_targetId != m_id)
            return;
        m_body.assign(static_cast<const char*>(payload.GetBodyData()), (size_t)payload.GetBodySize());
        ++m_received;
    }

    template <typename Message> Message As() const
    {
        Message message;
        message.ParseFromString(m_body);
        return message;
    }

    std::string m_body;
    int m_received = 0;

private:
    CommsManager& m_comms;
    juce::int64 m_id = 0;
};

CommsManager::Settings TestSettings(int meterPort)
{
    CommsManager::Settings settings;
    settings.meterPort = meterPort;
    settings.shutDownProtobufLibrary = false;
    return settings;
}

class KeyEditorEndToEnd : public ::testing::Test
{
protected:
    KeyEditorEndToEnd()
        : m_core(true), m_comms(TestSettings(m_meterPort)), m_connector(m_comms), m_authorisation(m_comms)
    {
        m_comms.SetExpectedVersion(1, 0);
    }

    ~KeyEditorEndToEnd() override
    {
        if (m_editor != nullptr)
            m_editor->ReleasePage();
        m_editor.reset();
        m_area.reset();
        m_discovery.reset();
    }

    void Start(const juce::StringArray& extraArguments = {})
    {
        juce::StringArray arguments{"--announce-port", juce::String(m_announcePort), "--meter-port",
                                    juce::String(m_meterPort)};
        arguments.addArray(extraArguments);
        ASSERT_TRUE(m_core.Start(arguments));
        m_discovery = std::make_unique<VantorOrvoUDPBroadcastListener>(&m_comms, &m_connector, m_announcePort,
                                                                       &m_noLaunch);
        ASSERT_TRUE(PumpUntil([this] { return m_authorisation.m_authorised; })) << m_core.ReadLog();

        // As the shell lends it and the page points it once the page is built on an authorised link.
        m_editor = std::make_unique<CommandSelectionViewContainer>(m_comms, TestPageContext::Styles());
        m_editor->setBounds(0, 0, 1400, 1000);
        m_editor->m_pageArea = {0, 0, 1400, 1000};
        m_editor->resized();
        m_editor->m_view.SetPagePath(kPage);
        m_area = std::make_unique<DeckUserKeyArea>(VantorOrvoVmPath(kPage + ".FootSwitchKeys[0]"), m_tooltips,
                                                   1, 2, "FOOT SWITCHES", DeckUserKeyArea::NameFunction{},
                                                   false, 0, WithEditor(TestPageContext::Make(m_comms)));
        m_area->setBounds(0, 0, 800, 76);
        m_area->RegisterChildren();
        ASSERT_TRUE(PumpUntil([this] { return Key(0).GetFunctionSelectionInputValidity() == 2; }));
    }

    VantorOrvo::PageContext WithEditor(VantorOrvo::PageContext context) const
    {
        context.keyEditor = m_editor.get();
        return context;
    }

    DeckCustomisableKey& Key(int index) const { return *m_area->GetKeys()[index]; }
    CommandSelectionView& View() const { return m_editor->m_view; }

    /** The client's subscribes minus unsubscribes of `path`, once the core has read what was sent. */
    int Balance(const juce::String& path)
    {
        // The client's heartbeats follow its other packets: two more mean the core has read them.
        const auto heartbeats = [this]
        {
            const auto report = m_core.RequestReport(kWaitMs);
            if (auto* clients = report["clients"].getArray())
                for (const auto& client : *clients)
                    if ((bool)client["connected"])
                        return std::make_pair((int)client["heartbeats"], client);
            return std::make_pair(0, juce::var());
        };
        const auto first = heartbeats().first;
        std::pair<int, juce::var> now;
        EXPECT_TRUE(PumpUntil([&] { return (now = heartbeats()).first >= first + 2; }));
        return (int)now.second["balance"][juce::Identifier(path)];
    }

    const int m_announcePort = FreeUdpPort();
    const int m_meterPort = FreeUdpPort();
    CoreProcess m_core;
    VantorOrvoCommsManager m_comms;
    Connector m_connector;
    Authorisation m_authorisation;
    NoLaunch m_noLaunch;
    Vantor::TooltipManager m_tooltips;
    std::unique_ptr<CommandSelectionViewContainer> m_editor;
    std::unique_ptr<DeckUserKeyArea> m_area;
    std::unique_ptr<VantorOrvoUDPBroadcastListener> m_discovery;
};
} // namespace

TEST_F(KeyEditorEndToEnd, ChoosesACommandRecordsAMacroAndClosesCleanly)
{
    Start();
    auto& key = Key(0);
    const auto path = key.GetKeyPath();
    LeafWatcher name(m_comms, path.Extend("UserKeyName.StringDisplay").GetPath());

    // A left press on the key's function opens the editor for it.
    key.mouseDown(TestMouse::Event(key.GetFunctionLabel(), {5.0f, 5.0f}));
    ASSERT_TRUE(m_editor->isVisible());
    ASSERT_EQ(View().GetCurrentKey(), &key);

    // DAW command: the list comes once the core says so; a click on a row names the key.
    View().mouseDown(TestMouse::Event(View().GetDawCommandButton(), {5.0f, 5.0f}));
    ASSERT_TRUE(PumpUntil([this] { return View().GetCommandList().isVisible(); }));
    ASSERT_TRUE(PumpUntil([this] { return View().GetCommandListModel().getNumRows() > 3; }));
    const auto chosen = View().GetCommandListModel().GetCommandNames()[3];
    View().GetCommandList().selectRow(3);
    ASSERT_TRUE(PumpUntil(
        [&]
        { return name.As<Vantor::ZelProperties::ZelProperty_String>().m_value() == chosen.toStdString(); }));

    // Keyboard macro: a keystroke captured in the entry row comes back as the macro's first row.
    View().mouseDown(TestMouse::Event(View().GetKeyboardMacroButton(), {5.0f, 5.0f}));
    ASSERT_TRUE(PumpUntil([this] { return View().GetMacroView().isVisible(); }));
    ASSERT_TRUE(PumpUntil([this] { return View().GetMacroView().HasKeyArrayArrived(); }));
    View().GetMacroView().GetEntryRow().HandleKeyPressed('c', Wire::Command);
    ASSERT_TRUE(PumpUntil([this] { return View().GetMacroView().GetNumRows() == 1; }));
    EXPECT_EQ(View().GetMacroView().GetRow(0)->GetCommandField().getText(), "command + C");
    ASSERT_TRUE(PumpUntil(
        [&]
        { return name.As<Vantor::ZelProperties::ZelProperty_String>().m_value() == "Keyboard macro (1)"; }));

    // A short label typed in the editor reaches the key's own label through the core.
    auto* shortLabel = View().GetShortLabel();
    ASSERT_NE(shortLabel, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return shortLabel->isEnabled(); }));
    shortLabel->showEditor();
    ASSERT_NE(shortLabel->getCurrentTextEditor(), nullptr);
    shortLabel->getCurrentTextEditor()->setText("Rec", false);
    shortLabel->hideEditor(false);
    EXPECT_TRUE(PumpUntil([&] { return key.GetCustomNameLabel().getText() == "Rec"; }));

    // CLOSE takes back the function leaf and the shortcut list.
    View().GetCloseButton().triggerClick();
    TestMessagePump::RunPending();
    EXPECT_FALSE(m_editor->isVisible());
    EXPECT_EQ(Balance(path.Extend("FunctionalitySelection.EnumValue").GetPath()), 0);
    EXPECT_EQ(Balance(kPage + ".PredefinedShortcuts.KeyCommandArray"), 0);
}

TEST_F(KeyEditorEndToEnd, SteppingFasterThanASlowCoreKeepsEachKeysMacro)
{
    Start({"--answer-delay", "600"});
    auto& a = Key(0);
    auto& b = Key(1);
    m_editor->RebuildControlList({&a, &b});
    LeafWatcher macroA(m_comms, a.GetKeyPath().Extend("KeyCommand.KeyCommandArray").GetPath());

    View().ConfigureForKey(&a);
    m_editor->setVisible(true);
    ASSERT_TRUE(PumpUntil([this] { return View().GetMacroView().HasKeyArrayArrived(); }));
    View().GetMacroView().GetEntryRow().HandleKeyPressed('a', 0);
    ASSERT_TRUE(PumpUntil([this] { return View().GetMacroView().GetNumRows() == 1; }));

    // B's macro is first subscribed here, so A to B and CLOSE all come before the core answers
    // it: nothing runs the message loop in between, and the core waits 600 ms.
    LeafWatcher macroB(m_comms, b.GetKeyPath().Extend("KeyCommand.KeyCommandArray").GetPath());
    View().mouseDown(TestMouse::Event(View().GetNextArrow(), {5.0f, 5.0f}));
    ASSERT_EQ(View().GetCurrentKey(), &b);
    View().GetCloseButton().triggerClick();
    ASSERT_TRUE(CoreRoundTrip::Wait(m_comms, kRoundTripPath, kWaitMs)) << "the core's answers to it all";

    using Array = Vantor::ZelProperties::ZelKeyCommandArray;
    EXPECT_EQ(macroA.As<Array>().m_value_size(), 1);
    EXPECT_EQ(macroB.As<Array>().m_value_size(), 0);
    EXPECT_EQ(macroB.m_received, 1)
        << "the one answer to B's one subscription, which the editor waited for with the watcher, and "
           "no echo of a value sent to B";
}
