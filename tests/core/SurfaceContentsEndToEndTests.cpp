// The surface pages' MIDI CC numbers, MIDI CC pages, options panel and scripting restart against
// the real stand-in core with its demo studio, over loopback, with real profile files.
#include "CoreProcess.h"
#include "LayerConfigOptionsPanel.h"
#include "PageContentContainer.h"
#include "PluginMixerSettingsContent.h"
#include "PropertyTypes.pb.h"
#include "RecordingFileDialogs.h"
#include "RecordingMessageBoxes.h"
#include "TCPClientConnection.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "TestPageContext.h"
#include "VantorCommsNumericLabel.h"
#include "VantorOrvoCommsManager.h"

#include <gtest/gtest.h>

namespace Messages = Vantor::ZelProperties;

namespace
{
// Upper limit in milliseconds for the waits below, not a fixed delay: Until is given a condition
// and this limit.
constexpr int kWaitMs = 10000;
const juce::String kTalon = "DataRoot.TalonPage";
// Indexes in paths count from zero, so MidiCcControls[1] is the unit the first test calls unit 2.
const juce::String kChannel = kTalon + ".MidiCcControls[1].Control[26].MidiChannelNumber";
const juce::String kMidiPage = kTalon + ".MidiCcUserBanks.SelectedOption.IntValue";
using NumberLabel = VantorCommsNumericLabel<int, Messages::ZelProperty_Int32>;

// Binding to port 0 makes the system pick an unused port, which is then read back. The probe
// socket closes on return, so the caller can bind the number itself. TCP and UDP ports are
// separate, hence the two kinds of probe.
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

// Each test gets its own core process, profile folder and client side. Connect comes first in a
// test; ChannelLabel and OpenThePanel then build the components that follow the core through
// m_comms.
class SurfaceContentsEndToEndTest : public ::testing::Test
{
protected:
    // createTempFile only picks a name, so the folder has to be created here before a core is
    // started with it. The recorders replace the dialogs and message boxes in the context, which
    // lets a test answer a file dialog and count the boxes; the context holds plain pointers to
    // them.
    SurfaceContentsEndToEndTest() : m_comms(Settings())
    {
        m_comms.SetExpectedVersion(1, 0);
        m_folder.createDirectory();
        m_context.fileDialogs = &m_dialogs;
        m_context.messageBoxes = &m_boxes;
    }

    ~SurfaceContentsEndToEndTest() override
    {
        // Deregistration comes first because m_registered holds raw pointers, one of them to the
        // panel that is deleted next.
        for (auto* container : m_registered)
            container->DeregisterChildren();
        m_panel.reset();
        m_label.reset();
        m_folder.deleteRecursively();
    }

    // Static, because the constructor calls it in its initialiser list to build m_comms.
    static CommsManager::Settings Settings()
    {
        CommsManager::Settings settings;
        settings.meterPort = FreePort(false);
        // Shutting protobuf down is final for the whole process, and every test here builds
        // another fixture that still needs it.
        settings.shutDownProtobufLibrary = false;
        return settings;
    }

    /** Starts the core (its demo studio) on ports of its own and connects as the client does. */
    bool Connect()
    {
        // Kept in a variable because the core listens on this port and the client connects to the
        // same one further down.
        const auto port = FreePort(true);
        if (!m_core.Start({"--port", juce::String(port), "--announce-port", juce::String(FreePort(false)),
                           "--meter-port", juce::String(FreePort(false)), "--profile-folder",
                           m_folder.getFullPathName(), "--time-scale", "4"}))
            return false;
        // A started process is not listening yet; connecting before this log line could be
        // refused.
        if (!m_core.WaitForLog("Listening on", kWaitMs))
            return false;
        m_comms.BeginConnectAttempt();
        // The connection stays owned here until the socket is open, so a failed attempt destroys
        // it on return. AdoptConnection then takes ownership.
        auto connection = std::make_unique<TCPClientConnection>(m_comms);
        if (!connection->connectToSocket("127.0.0.1", port, 1000))
            return false;
        m_comms.AdoptConnection(std::move(connection));
        m_comms.SendClientCapabilities(1);
        // The id is zero until the core has given one, and it can only arrive while Until lets
        // messages run.
        return Until([this] { return m_comms.GetClientId() != 0; });
    }

    /** A channel label of a MIDI CC row, as the rows make theirs, registered. */
    NumberLabel& ChannelLabel()
    {
        // Call this once per test: a second call would replace the label and list the holder
        // twice. The lambda turns empty text into -1, which keeps "no channel" apart from any
        // number typed.
        m_label = std::make_unique<NumberLabel>(
            &m_comms, VantorOrvoVmPath(kChannel),
            [](const juce::String& text)
            { return text.isEmpty() ? -1 : VantorOrvo::ParseLeadingDigitsSaturating(text); },
            "0123456789");
        m_labelHolder.addAndMakeVisible(*m_label);
        m_label->setBounds(0, 0, 70, 28);
        // One click opens the editor, a double click does not, and losing the focus keeps the
        // typed text instead of discarding it.
        m_label->setEditable(true, false, false);
        m_labelHolder.setBounds(0, 0, 100, 40);
        // Registration goes through the holder's children, so the label has to be added before
        // this call. Listing the holder lets the destructor undo it.
        m_labelHolder.RegisterChildren();
        m_registered.push_back(&m_labelHolder);
        return *m_label;
    }

    LayerConfigOptionsPanel& OpenThePanel()
    {
        // Call this once per test, since m_registered keeps a raw pointer to the panel. The panel
        // and the page share the zone side by side: 136 for the panel and 864 for the page make up
        // its width of 1000.
        m_panel = std::make_unique<LayerConfigOptionsPanel>(kTalon, "Talon", m_context);
        m_zone.setBounds(0, 0, 1000, 700);
        m_zone.addAndMakeVisible(m_page);
        m_page.setBounds(136, 0, 864, 700);
        m_zone.addAndMakeVisible(*m_panel);
        m_panel->setBounds(0, 0, 136, 700);
        m_panel->RegisterChildren();
        m_registered.push_back(m_panel.get());
        return *m_panel;
    }

    // Writes a value to the core without going through any component, so a label can only learn of
    // the effect from the core's answer.
    void SendInt(const juce::String& path, int value)
    {
        auto message = std::make_unique<Messages::ZelProperty_Int32>();
        message->set_m_value(value);
        m_comms.SendValueChangedMsg(path, std::move(message));
    }

    /** Commits `text` as typed text that the range filter never saw (digits deleted, say). */
    static void Commit(NumberLabel& label, const juce::String& text)
    {
        // The text is set without a change notification and bypasses the editor's input filter.
        // Passing false to hideEditor keeps the contents, so closing the editor is what commits
        // them.
        label.showEditor();
        label.getCurrentTextEditor()->setText(text, false);
        label.hideEditor(false);
    }

    static bool Until(const std::function<bool()>& done) { return TestMessagePump::RunUntil(done, kWaitMs); }

    juce::File m_folder = juce::File::createTempFile("surface-e2e");
    CoreProcess m_core;
    // Declared before the context, the label and the panel that refer to it. Members are destroyed
    // in reverse order, so it outlives them; m_context is also initialised from it.
    VantorOrvoCommsManager m_comms;
    RecordingFileDialogs m_dialogs;
    RecordingMessageBoxes m_boxes;
    VantorOrvo::PageContext m_context = TestPageContext::Make(m_comms);
    // Declared before m_label, so the label goes before its parent.
    VantorOrvo::ContentContainer m_labelHolder;
    std::unique_ptr<NumberLabel> m_label;
    juce::Component m_zone;
    PageContentContainer m_page;
    std::unique_ptr<LayerConfigOptionsPanel> m_panel;
    std::vector<VantorOrvo::ContentContainer*> m_registered;
};
} // namespace

TEST_F(SurfaceContentsEndToEndTest, NumbersComeBackClampedAndEachMidiCcPageKeepsItsOwn)
{
    ASSERT_TRUE(Connect());
    auto& label = ChannelLabel();
    // The maximum is awaited together with the text, so that the core's range has reached the
    // label before a number outside it is committed.
    ASSERT_TRUE(Until([&] { return label.GetMaximum() == 16 && label.getText() == "2"; }))
        << "unit 2 starts on channel 2";

    // A number out of the range that the editor never filtered comes back clamped.
    Commit(label, "40");
    ASSERT_TRUE(Until([&] { return label.GetValue() == 16 && label.getText() == "16"; }));
    // Empty text becomes -1 in the label's lambda. The expected result is still -1 with nothing
    // shown, so this value is exempt from the clamping that turned 40 into 16.
    Commit(label, "");
    ASSERT_TRUE(Until([&] { return label.GetValue() == -1 && label.getText() == ""; })) << "unset is kept";
    // Leaves page 1 on 9, which differs from the starting 2 and from the 5 used on page 2, so each
    // later wait can tell the pages apart.
    Commit(label, "9");
    ASSERT_TRUE(Until([&] { return label.GetValue() == 9; }));

    // Page 2 brings its own values; an edit there stays with page 2.
    SendInt(kMidiPage, 2);
    ASSERT_TRUE(Until([&] { return label.GetValue() == 2; }));
    Commit(label, "5");
    ASSERT_TRUE(Until([&] { return label.GetValue() == 5; }));
    // The label goes 9, 2, 5 and then back to 9 and 5. The second visit to page 2 proves that its
    // 5 was stored and not merely displayed.
    SendInt(kMidiPage, 1);
    ASSERT_TRUE(Until([&] { return label.GetValue() == 9; }));
    SendInt(kMidiPage, 2);
    ASSERT_TRUE(Until([&] { return label.GetValue() == 5; }));
}

TEST_F(SurfaceContentsEndToEndTest, MidiCcProfilesSavedEditedAndLoadedBackAndBadFilesChangeNothing)
{
    ASSERT_TRUE(Connect());
    auto& label = ChannelLabel();
    auto& panel = OpenThePanel();
    auto& midi = *panel.GetMidiCcProfileSection();
    ASSERT_TRUE(Until([&] { return label.GetValue() == 2; }));

    Commit(label, "7");
    // Waiting for the unsaved mark as well shows that the edit counts as a change to the profile
    // before it is saved.
    ASSERT_TRUE(Until([&] { return label.GetValue() == 7 && midi.GetUnsavedChangesLabel().isVisible(); }));
    const auto file = m_folder.getChildFile("Midi A.xml");
    midi.GetSaveAsButton().triggerClick();
    // The click only opens the dialog once messages run, and Choose answers the last open one, so
    // the wait has to come first.
    ASSERT_TRUE(Until([&] { return m_dialogs.IsLastOpen(); }));
    m_dialogs.Choose(file);
    // The profile takes its name from the file name without the extension.
    ASSERT_TRUE(Until([&] { return midi.GetProfileNameLabel().getText() == "Midi A"; }));

    // APPLY DEFAULTS asks; YES reverts; loading the file brings the value back.
    midi.GetApplyDefaultsButton().triggerClick();
    // triggerClick posts its click, so pending messages have to run before the popup can be
    // checked.
    TestMessagePump::RunPending();
    auto* popup = panel.GetConfirmationPopup();
    ASSERT_TRUE(static_cast<bool>(popup->m_shown.getValue()));
    // Index 1 is the YES button.
    popup->GetActionButton(1)->triggerClick();
    // The value must really be back at 2 here; otherwise the wait for 7 after loading would pass
    // without the file having done anything.
    ASSERT_TRUE(Until([&] { return label.GetValue() == 2; }));

    midi.GetLoadButton().triggerClick();
    ASSERT_TRUE(Until([&] { return m_dialogs.IsLastOpen(); }));
    m_dialogs.Choose(file);
    ASSERT_TRUE(Until([&] { return label.GetValue() == 7; }));

    const auto corrupt = m_folder.getChildFile("corrupt.xml");
    // The text breaks off inside a tag, so it cannot be parsed as XML. The other file of the loop
    // is never created.
    corrupt.replaceWithText("<VantorOrvoProfile kind=\"MidiCc\" version=\"1\"><Setting path=");
    for (const auto& bad : {corrupt, m_folder.getChildFile("missing.xml")})
    {
        SCOPED_TRACE(bad.getFileName());
        // Counted before the click, so each bad file must add exactly one message box. Once that
        // box is recorded the load has been dealt with, and the value and name checks that follow
        // are not made too early.
        const auto shown = m_boxes.m_shown.size();
        midi.GetLoadButton().triggerClick();
        ASSERT_TRUE(Until([&] { return m_dialogs.IsLastOpen(); }));
        m_dialogs.Choose(bad);
        ASSERT_TRUE(Until([&] { return m_boxes.m_shown.size() == shown + 1; }));
        EXPECT_EQ(label.GetValue(), 7);
        EXPECT_EQ(midi.GetProfileNameLabel().getText(), "Midi A");
    }
}

TEST_F(SurfaceContentsEndToEndTest, TheScriptingRestartShowsConnectingThenActive)
{
    ASSERT_TRUE(Connect());
    auto& panel = OpenThePanel();
    // A profile name shows that the core's first values have arrived. Without this wait the HUI
    // check below could pass just because nothing had been received.
    ASSERT_TRUE(
        Until([&] { return panel.GetMidiCcProfileSection()->GetProfileNameLabel().getText().isNotEmpty(); }));
    EXPECT_FALSE(panel.GetHuiSection()->isVisible()) << "no layer uses HUI yet";

    // DAW 2 (the target of the Talon's layer 2) becomes HUI on the control setup page.
    auto message = std::make_unique<Messages::ZelProperty_DawType>();
    // Value 1 is the type that makes the HUI section appear; index [1] in the path is DAW 2.
    message->set_m_value(static_cast<Messages::DawType>(1));
    m_comms.SendValueChangedMsg("DataRoot.ControlSetupPage.DawConfigurationSelection[1].EnumValue",
                                std::move(message));
    ASSERT_TRUE(
        Until([&] { return panel.GetHuiSection()->isVisible() && panel.GetRestartButton()->isEnabled(); }));
    ASSERT_TRUE(Until([&] { return panel.GetRestartButton()->getButtonText() == "PTSL Active"; }));

    TestMouse::Press(*panel.GetRestartButton());
    TestMouse::Release(*panel.GetRestartButton());
    // The button already reads "PTSL Active" before the click, so "Connecting" has to be seen
    // first; waiting for the final text alone would succeed at once.
    ASSERT_TRUE(Until([&] { return panel.GetRestartButton()->getButtonText() == "Connecting"; }));
    ASSERT_TRUE(Until([&] { return panel.GetRestartButton()->getButtonText() == "PTSL Active"; }));
}

TEST_F(SurfaceContentsEndToEndTest, ATransportLinkChangedOnTheControlSetupPageRenamesBothSurfacesRows)
{
    ASSERT_TRUE(Connect());
    // Both contents get a context made from the same m_comms, so one change in the core has to
    // reach them over one connection. As locals they are destroyed before the fixture's members.
    TalonPluginMixerSettingsContent talon(VantorOrvoVmPath(kTalon), TestPageContext::Make(m_comms));
    SpirePluginMixerSettingsContent spire(VantorOrvoVmPath("DataRoot.SpirePage"),
                                          TestPageContext::Make(m_comms));
    talon.setBounds(0, 0, 1100, talon.GetContentHeight());
    spire.setBounds(0, 0, 1100, spire.GetContentHeight());
    // True only when both surfaces show the name at the same time. The same transport button sits
    // in row 0 on the Talon and in row 3 on the Spire.
    const auto captions = [&](const juce::String& name)
    {
        return talon.GetHybridModeArea().GetRow(0).GetUserButton().getButtonText() == name &&
               spire.GetHybridModeArea().GetRow(3).GetUserButton().getButtonText() == name;
    };
    ASSERT_TRUE(Until([&] { return captions("Logic Pro (MCU)"); })) << "DAW 1 of the demo studio";

    // The control setup page links the transport to DAW 2, then changes DAW 2's type.
    const juce::String transport = "DataRoot.ControlSetupPage.PluginMixerTransportSetup.EnumValue";
    // The link moves first and the type second. "MIDI CC" is the type DAW 2 already has, so the
    // second step shows that the captions also follow a change to the linked DAW, not only a
    // change of the link.
    auto link = std::make_unique<Messages::ZelProperty_ConfiguredDawInstance>();
    link->set_m_value(Messages::Daw2);
    m_comms.SendValueChangedMsg(transport, std::move(link));
    ASSERT_TRUE(Until([&] { return captions("MIDI CC"); }));
    auto type = std::make_unique<Messages::ZelProperty_DawType>();
    type->set_m_value(static_cast<Messages::DawType>(4));
    m_comms.SendValueChangedMsg("DataRoot.ControlSetupPage.DawConfigurationSelection[1].EnumValue",
                                std::move(type));
    ASSERT_TRUE(Until([&] { return captions("Ableton Live (MCU)"); }));
}
