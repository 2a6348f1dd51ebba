// The transport panel: the computer keys it turns into transport commands, the
// time display and its format switch, the transport bar switch and the layout
// of its three groups.
#include "DawCommandButtons.h"
#include "RecordingCommsManager.h"
#include "RepaintCounter.h"
#include "TestKeyState.h"
#include "TestMouse.h"
#include "TestPageContext.h"
#include "TransportPanel.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kPage{"DataRoot.PluginMixer"};
const juce::String kTransport{kPage + ".Transport"};
const juce::String kTime{kTransport + ".TimePosition.StringDisplay"};
const juce::String kShowBar{kPage + ".ShowTransportBar.BoolLedState"};
constexpr int kHeight = 56;
constexpr int kSquare = 56; // the bus-compressor key's square at the right end

// The panel is given keys to ask which computer keys are down, so a test sets their state there
// and then calls keyStateChanged itself. The page is the panel's parent, which lets a test move
// the focus within the page or away from it.
struct TransportPanelTest : ::testing::Test
{
    std::unique_ptr<TransportPanel> Make()
    {
        auto panel = std::make_unique<TransportPanel>(kPage, context, keys);
        page.addAndMakeVisible(*panel);
        return panel;
    }

    // Makes a single keyStateChanged call on a cleared log, so the result is what that one call
    // sent. Change keys before it: the panel compares what is down now with what it saw last.
    juce::StringArray KeyCommands(TransportPanel& panel)
    {
        comms.ClearLog();
        panel.keyStateChanged(true);
        return comms.Commands();
    }

    RecordingCommsManager comms;
    VantorOrvo::PageContext context = TestPageContext::Make(comms);
    TestKeyState keys;
    juce::Component page;
};
} // namespace

TEST_F(TransportPanelTest, HeldKeysSendOnePressAndOneRelease)
{
    auto panel = Make();
    struct Step
    {
        const char* what;
        std::function<void()> change;
        juce::StringArray commands;
    };
    // The steps run on one panel and build on each other: "z still held" means something only
    // after "z down". An empty list expects that the call sends nothing.
    const Step steps[] = {
        {"z down", [&] { keys.Press('z'); }, {kTransport + ".Rewind.SendPressOnly"}},
        {"z still held", [] {}, {}},
        {"z released", [&] { keys.Release('z'); }, {kTransport + ".Rewind.SendRelease"}},
        {"x down", [&] { keys.Press('x'); }, {kTransport + ".Forward.SendPressOnly"}},
        {"x released", [&] { keys.Release('x'); }, {kTransport + ".Forward.SendRelease"}},
        {"space down", [&] { keys.Press(' '); }, {kTransport + ".ToggleStopPlay.SendPressRelease"}},
        {"space released: no command", [&] { keys.Release(' '); }, {}},
        {"r and l down together, checked in order",
         [&]
         {
             // l goes down first, yet Record is expected before Loop: the order comes from the
             // panel's own check, not from the order of pressing.
             keys.Press('l');
             keys.Press('r');
         },
         {kTransport + ".Record.SendPressRelease", kTransport + ".Loop.SendPressRelease"}},
        {"r and l released", [&] { keys.Release('r'), keys.Release('l'); }, {}},
        {"another key", [&] { keys.Press('q'); }, {}},
    };

    for (const auto& step : steps)
    {
        step.change();
        EXPECT_EQ(KeyCommands(*panel), step.commands) << step.what;
    }

    comms.ClearLog();
    keys.Press('z');
    // JUCE takes the return value as "this key change was used", so it is checked for a call that
    // sends a command and for one that does not.
    EXPECT_TRUE(panel->keyStateChanged(false)) << "the argument is not used; a sent command is reported";
    EXPECT_FALSE(panel->keyStateChanged(true)) << "nothing changed, nothing sent";
}

TEST_F(TransportPanelTest, AKeyDownAtConstructionSendsOnlyItsRelease)
{
    // Keys already down when the panel is made count as seen, so no press is sent for them.
    // Letting go of z still sends its release, while space has no release command and adds
    // nothing.
    keys.Press('z');
    keys.Press(' ');
    auto panel = Make();
    EXPECT_TRUE(KeyCommands(*panel).isEmpty());

    keys.Release('z');
    keys.Release(' ');
    EXPECT_EQ(KeyCommands(*panel), juce::StringArray{kTransport + ".Rewind.SendRelease"});
}

TEST_F(TransportPanelTest, FocusLeavingThePageReleasesHeldRewindAndForward)
{
    auto panel = Make();
    // onPage becomes a child of the page; elsewhere has no parent, so focus on it has left the
    // page.
    juce::Component onPage, elsewhere;
    page.addAndMakeVisible(onPage);

    keys.Press('z');
    keys.Press('x');
    keys.Press('r');
    // Lets the panel see the three keys go down; without this call it would hold nothing to
    // release below.
    KeyCommands(*panel);

    comms.ClearLog();
    panel->globalFocusChanged(&onPage);
    EXPECT_TRUE(comms.Commands().isEmpty()) << "focus moving within the page changes nothing";

    // Rewind and Forward last as long as their key is held. Record was sent whole on its press, so
    // the held r adds no release.
    panel->globalFocusChanged(&elsewhere);
    EXPECT_EQ(comms.Commands(),
              juce::StringArray(kTransport + ".Rewind.SendRelease", kTransport + ".Forward.SendRelease"));

    comms.ClearLog();
    // JUCE passes null when no component has the focus. z and x are still down in keys at this
    // point, so the panel must remember that it has released them already.
    panel->globalFocusChanged(nullptr);
    EXPECT_TRUE(comms.Commands().isEmpty()) << "released once only";

    // The keys let go elsewhere: back on the page nothing is released twice.
    keys.Release('z');
    keys.Release('x');
    keys.Release('r');
    EXPECT_TRUE(KeyCommands(*panel).isEmpty());
    page.removeChildComponent(&onPage);
}

TEST_F(TransportPanelTest, SubscribesItsTwoLeavesAtOnceAndItsKeysWithThePage)
{
    {
        // The panel ends with this block, so the check after it runs when both its children's
        // subscriptions and its own two should be gone.
        auto panel = Make();
        EXPECT_TRUE(comms.Subscribed().contains(kTime));
        EXPECT_TRUE(comms.Subscribed().contains(kShowBar));

        comms.ClearLog();
        panel->RegisterChildren();
        const auto subscribed = comms.Subscribed();
        for (const auto* key : {"Rewind", "Forward", "Stop", "Play", "Record", "Loop"})
            for (const auto* leaf : {".BoolLedState", ".InputValid", ".OutputValid"})
                EXPECT_TRUE(subscribed.contains(kTransport + "." + key + leaf)) << key << leaf;
        EXPECT_TRUE(subscribed.contains(kPage + ".ShowBusCompPanel.BoolLedState"));
        EXPECT_TRUE(subscribed.contains(kPage + ".CustomisableKey1.BoolLedState"));
        EXPECT_TRUE(subscribed.contains(kPage + ".CustomisableKeysPageNumber.MaxVal"));
        panel->DeregisterChildren();
    }
    EXPECT_TRUE(comms.DescribeRegistrationsLeft().isEmpty())
        << comms.DescribeRegistrationsLeft().joinIntoString("\n");
}

TEST_F(TransportPanelTest, TheTimeDisplayFollowsTheCoreAndRepaintsOnlyItself)
{
    auto panel = Make();
    panel->setBounds(0, 0, 1600, kHeight);
    // Shown before the counter goes in, so that the repaints of the appearing bar are not counted.
    comms.InjectBool(kShowBar, true);
    auto& counter = RepaintCounter::InstallOn(*panel);

    comms.InjectString(kTime, "01:00:12:05");
    EXPECT_EQ(panel->GetTimeDisplay().getText(), "01:00:12:05");
    // The display's bounds are in its container's coordinates and the counted areas in the
    // panel's, hence the conversion.
    const auto label =
        panel->getLocalArea(&panel->GetTransportContainer(), panel->GetTimeDisplay().getBounds());
    // Without this the loop would pass with no repaint at all.
    ASSERT_FALSE(counter.areas.empty());
    for (const auto& area : counter.areas)
        EXPECT_TRUE(label.contains(area)) << area.toString();

    comms.InjectBody(kTime, {});
    EXPECT_EQ(panel->GetTimeDisplay().getText(), "") << "an empty body clears the display";
    // A text is put back first, so that "unchanged" can be told from "cleared".
    comms.InjectString(kTime, "13|2|1|000");
    comms.InjectBody(kTime, std::string("\x0a\xff", 2));
    EXPECT_EQ(panel->GetTimeDisplay().getText(), "13|2|1|000")
        << "a body that does not parse changes nothing";
}

TEST_F(TransportPanelTest, TheOpaqueTimeDisplayLooksAsTheLcdsLayersWouldBehindAndOverIt)
{
    auto panel = Make();
    panel->setBounds(0, 0, 1600, kHeight);
    comms.InjectBool(kShowBar, true);
    auto& display = panel->GetTimeDisplay();
    // JUCE does not paint what lies behind an opaque component, so the display has to draw that
    // background itself. The two snapshots below compare its own drawing with the real layers.
    ASSERT_TRUE(display.isOpaque()) << "nothing behind the display should repaint with the digits";
    const auto area = panel->getLocalArea(&panel->GetTransportContainer(), display.getBounds());

    // Without digits, the display's own paint must give what the panel, the LCD's
    // glass and its gloss give with the display taken away.
    const auto painted = panel->createComponentSnapshot(area, false);
    display.setVisible(false);
    const auto layered = panel->createComponentSnapshot(area, false);
    display.setVisible(true);
    // The largest difference in one colour channel over all pixels of the display; a difference of
    // 1 is let through as rounding.
    int worst = 0;
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto a = painted.getPixelAt(x, y), b = layered.getPixelAt(x, y);
            worst = std::max({worst, std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                              std::abs(a.getBlue() - b.getBlue())});
        }
    EXPECT_LE(worst, 1);

    comms.InjectString(kTime, "01:00:12:05");
    EXPECT_NE(
        panel->createComponentSnapshot(area, false).getPixelAt(area.getWidth() - 20, area.getHeight() / 2),
        layered.getPixelAt(area.getWidth() - 20, area.getHeight() / 2))
        << "the digits are drawn over the glass";
}

TEST_F(TransportPanelTest, TheTransportBarShowsOnlyOnAChangeOfTheSwitch)
{
    auto panel = Make();
    panel->setBounds(0, 0, 1600, kHeight);
    // Installed after setBounds, so that the repaints of the first layout stay out of the count.
    auto& counter = RepaintCounter::InstallOn(*panel);

    comms.InjectBool(kShowBar, false);
    EXPECT_TRUE(counter.areas.empty()) << "the initial false is no change";
    EXPECT_FALSE(panel->GetTransportContainer().isVisible());

    comms.InjectBool(kShowBar, true);
    EXPECT_TRUE(panel->GetTransportContainer().isVisible());
    EXPECT_TRUE(panel->IsTransportBarShown());
    EXPECT_FALSE(counter.areas.empty());

    counter.Clear();
    comms.InjectBool(kShowBar, true);
    EXPECT_TRUE(counter.areas.empty());
}

TEST_F(TransportPanelTest, LaysOutTheGroupsByTheWidthLeftOfTheBusCompressorKey)
{
    auto panel = Make();
    auto& keysGroup = panel->GetDawCommandButtons();
    struct Row
    {
        bool bar;
        int available;
        bool keysShown;
        juce::Rectangle<int> keys;
        int containerX;
    };
    // available is the width left of the 56 pixel square. The keys need 446 pixels, so 445 hides
    // them. What is shown is centred: 1000 gives (1000 - 446) / 2 = 277. With the bar, its 602
    // pixels and a gap of 10 come first: (1460 - 612 - 446) / 2 = 201. One pixel more and the wide
    // keys of 841 are used, with (1461 - 612 - 841) / 2 = 4 left on either side.
    const Row rows[] = {
        {false, 445, false, {}, 0},
        {false, 446, true, {0, 7, 446, 41}, 0},
        {false, 1000, true, {277, 7, 446, 41}, 0},
        {true, 1460, true, {201 + 612, 7, 446, 41}, 201},
        {true, 1461, true, {4 + 612, 7, 841, 41}, 4},
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.available);
        comms.InjectBool(kShowBar, row.bar);
        panel->setBounds(0, 0, row.available + kSquare, kHeight);
        EXPECT_EQ(keysGroup.isVisible(), row.keysShown);
        if (row.keysShown)
        {
            EXPECT_EQ(keysGroup.getBounds(), row.keys);
        }
        if (row.bar)
        {
            EXPECT_EQ(panel->GetTransportContainer().getBounds(),
                      juce::Rectangle<int>(row.containerX, 0, 602, kHeight));
        }
        // (56 - 22) / 2 = 17, so the key stands 17 pixels inside its square on all four sides.
        EXPECT_EQ(panel->GetBusCompKey().getBounds(),
                  juce::Rectangle<int>(row.available + (kSquare - 22) / 2, (kHeight - 22) / 2, 22, 22));
    }

    // The transport keys stand 52 pixels apart from x 292.
    int x = 292;
    for (auto* key : panel->GetTransportKeys())
    {
        EXPECT_EQ(key->getBounds(), juce::Rectangle<int>(x, -5, 52, 69)) << key->getName();
        x += 52;
    }
    EXPECT_EQ(panel->GetTimeDisplay().getBounds(), juce::Rectangle<int>(9, 14, 240, 30));
}

TEST_F(TransportPanelTest, APressOnTheTimeDisplaySwitchesItsFormatAndKeysSendOnlyTheirOwnCommands)
{
    auto panel = Make();
    panel->setBounds(0, 0, 1600, kHeight);
    comms.InjectBool(kShowBar, true);
    panel->RegisterChildren();

    comms.ClearLog();
    auto& overlay = panel->GetTimeDisplayOverlay();
    // mouseDown is called directly with the overlay as the event's component. That component is
    // what sets this press apart from the one on Play below, for which the same method must add no
    // command.
    panel->mouseDown(TestMouse::Event(overlay, {10.0f, 10.0f}));
    EXPECT_EQ(comms.Commands(), juce::StringArray{kTransport + ".ToggleSmpteBeats.SendPressRelease"});

    auto* play = panel->GetTransportKeys()[3];
    comms.InjectValidity(kTransport + ".Play.InputValid", 2);
    comms.ClearLog();
    TestMouse::Press(*play);
    panel->mouseDown(TestMouse::Event(*play, {10.0f, 10.0f}));
    EXPECT_EQ(comms.Commands(),
              juce::StringArray(kTransport + ".Play.SendPrePress", kTransport + ".Play.SendPressRelease"));

    auto* rewind = panel->GetTransportKeys()[0];
    comms.InjectValidity(kTransport + ".Rewind.InputValid", 2);
    comms.ClearLog();
    TestMouse::Press(*rewind);
    TestMouse::Release(*rewind);
    // Play needed no mouse release to send both its commands. Rewind runs for as long as it is
    // held, so letting the mouse go has a command of its own.
    EXPECT_EQ(comms.Commands(),
              juce::StringArray(kTransport + ".Rewind.SendPrePress", kTransport + ".Rewind.SendPressOnly",
                                kTransport + ".Rewind.SendRelease"));
    panel->DeregisterChildren();
}
