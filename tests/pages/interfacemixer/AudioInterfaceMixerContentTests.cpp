/*
 * Drives a whole AudioInterfaceMixerContent through a recording comms manager and checks both what
 * the page shows and what it sends back. Tests built on ContentTest start from a Brisa page in a
 * window-sized zone, inject values at paths below it, then read visibility, bounds, scroll
 * position or the recorded log. The scrolling and fader tests first call ShowStrips and assert
 * that the strips are wider than their viewport. The remaining pages are made by the tests
 * themselves: one of another model, one on the desktop for keyboard focus, and one per model for
 * counting typeface lookups.
 */
#include "AIMFaderSection.h"
#include "AIMOutputBusStrip.h"
#include "AIMSettingsPanel.h"
#include "AIMStrip.h"
#include "AIMStripContainer.h"
#include "BinaryData.h"
#include "DesktopMouse.h"
#include "FontNames.h"
#include "InterfaceMixerTestFixture.h"
#include "ManualDisplayRefresh.h"
#include "VantorOrvoLabel.h"
#include "VantorOrvoStyleManager.h"

#include <gtest/gtest.h>

using namespace AIMGUIConstants;

namespace
{
/** The visible bus strips, by type, with their x. */
std::vector<std::pair<int, int>> VisibleBuses(const AudioInterfaceMixerContent& content)
{
    // The result keeps the order of GetBusStrips, so comparing it with a literal list checks type,
    // position and order at once.
    std::vector<std::pair<int, int>> buses;
    for (auto* strip : content.GetBusStrips())
        if (strip->isVisible())
            buses.emplace_back(strip->GetBusType(), strip->getX());
    return buses;
}

// InterfaceMixerFixture is a base, so test bodies use comms, zone and content as their own
// members. Googletest makes a new object for each test, so no injected value carries over.
struct ContentTest : ::testing::Test, InterfaceMixerFixture
{
    ContentTest() : InterfaceMixerFixture(Brisa) {}
};
} // namespace

TEST_F(ContentTest, ShowsOnlyItsBackgroundUntilTheFirstDspReportThenTheNotConnectedTextOrTheMixer)
{
    // A page that has heard nothing is in a third state: it shows neither the mixer nor the claim
    // that no device is there.
    EXPECT_FALSE(content->GetNotConnectedLabel().isVisible());
    EXPECT_FALSE(content->GetStripViewport().isVisible());
    EXPECT_FALSE(content->GetSettingsPanel().isVisible());
    EXPECT_TRUE(VisibleBuses(*content).empty());

    // The first report is applied even though it repeats the starting value.
    Bool("IsAudioInterfaceMixerDspConnected.BoolValue", false);
    EXPECT_TRUE(content->GetNotConnectedLabel().isVisible());
    EXPECT_EQ(content->GetNotConnectedLabel().getText(), "NO Brisa CONNECTED");
    EXPECT_FALSE(content->GetStripViewport().isVisible());

    Bool("IsAudioInterfaceMixerDspConnected.BoolValue", true);
    EXPECT_FALSE(content->GetNotConnectedLabel().isVisible());
    EXPECT_TRUE(content->GetStripViewport().isVisible());
    EXPECT_TRUE(content->GetSettingsPanel().isVisible());
    // With a page of 1192 by 810 the settings column is at x 1092, 100 wide and 798 high.
    EXPECT_EQ(content->GetSettingsPanel().getBounds(),
              juce::Rectangle<int>(kWidth - 100, 0, 100, kHeight - 12));
}

TEST_F(ContentTest, BusesStandRightAlignedIn102PixelStepsByViewAndLink)
{
    Bool("IsAudioInterfaceMixerDspConnected.BoolValue", true);
    // The buses are stacked leftwards from the settings column's edge at 1192 - 100 = 1092, so the
    // monitor bus stands at 1092 - 102 = 990.
    const auto right = kWidth - 100;
    struct Step
    {
        const char* what;
        const char* path;
        bool value;
        std::vector<std::pair<int, int>> buses;
    };
    // The steps run on one page and build on each other: unlinking shows five buses only because
    // the aux view is still on. The leftmost bus goes from 990 to 684 (four buses), to 582 (five)
    // and back to 990.
    const std::vector<Step> steps{
        {"the monitor bus alone", nullptr, false, {{MonitorOut0, right - 102}}},
        {"aux view: LINE 4 folded into LINE 3-4, linked from the start",
         "ViewState.AuxMastersView.BoolLedState",
         true,
         {{HeadphoneOut0, right - 4 * 102},
          {HeadphoneOut2, right - 3 * 102},
          {LineOut0, right - 2 * 102},
          {MonitorOut0, right - 102}}},
        {"LINE 3-4 unlinked",
         "MasterSection.PerBrisaLineOut[1].Stereo.BoolLedState",
         false,
         {{HeadphoneOut0, right - 5 * 102},
          {HeadphoneOut2, right - 4 * 102},
          {LineOut0, right - 3 * 102},
          {LineOut1, right - 2 * 102},
          {MonitorOut0, right - 102}}},
        {"aux view off", "ViewState.AuxMastersView.BoolLedState", false, {{MonitorOut0, right - 102}}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        // The first step has no path and checks what the connection report alone has produced.
        if (step.path != nullptr)
            Bool(step.path, step.value);
        EXPECT_EQ(VisibleBuses(*content), step.buses);
        // Each expected list ascends in x, so its front is the leftmost bus. The lists must not be
        // empty, or front() would be undefined.
        EXPECT_EQ(content->GetStripViewport().getWidth(), step.buses.front().second)
            << "up to the leftmost bus";
    }
}

TEST_F(ContentTest, DspLossHidesTheMixerClosesThePopupAndTheOverlayNeedsBothFlags)
{
    auto* overlay = content->GetOverlay();
    ASSERT_NE(overlay, nullptr);

    // The I/O mode flag arrives before the connection, so the page has to remember it: the DSP
    // report below must bring the overlay up without the flag being sent again.
    Bool("IOModeButton.BoolLedState", true);
    EXPECT_FALSE(overlay->isVisible()) << "no overlay while the DSP is away";
    EXPECT_FALSE(content->GetSettingsPanel().GetSoloClearButton().isEnabled())
        << "solo clear follows at once";

    Bool("IsAudioInterfaceMixerDspConnected.BoolValue", true);
    EXPECT_TRUE(overlay->isVisible());
    // Only m_shown is written; the settings button's toggle state has to follow it without a
    // click.
    content->GetPopupFrame().m_shown = true;
    EXPECT_TRUE(content->GetSettingsPanel().GetSettingsButton().getToggleState())
        << "the button shows the popup";

    // The I/O mode flag is still true here, so it is the lost connection alone that takes the
    // overlay away.
    Bool("IsAudioInterfaceMixerDspConnected.BoolValue", false);
    EXPECT_FALSE(static_cast<bool>(content->GetPopupFrame().m_shown.getValue()));
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(content->GetStripViewport().isVisible());
    EXPECT_TRUE(VisibleBuses(*content).empty());

    // Now the overlay stays hidden for the other reason: the DSP is back, but the I/O mode is off.
    Bool("IsAudioInterfaceMixerDspConnected.BoolValue", true);
    Bool("IOModeButton.BoolLedState", false);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(content->GetSettingsPanel().GetSoloClearButton().isEnabled());
}

TEST_F(ContentTest, ThePopupFrameLivesInTheContentZoneAndCoversIt)
{
    // The frame is a child of the zone and not of the page, so its bounds are compared in the
    // zone's coordinates.
    EXPECT_EQ(content->GetPopupFrame().getParentComponent(), &zone);
    EXPECT_EQ(content->GetPopupFrame().getBounds(), zone.getLocalBounds());
}

TEST_F(ContentTest, TheMKeySendsTheWheelCommandOnceAndOtherKeysPassOn)
{
    // Emptied so that the commands compared below come from the keys and not from building the
    // page.
    comms.ClearLog();
    EXPECT_TRUE(content->keyPressed(juce::KeyPress('m')));
    EXPECT_EQ(comms.Commands(),
              juce::StringArray("DataRoot.PluginMixer.MixerViewMouseScrollEnabled.SendPressRelease"));
    // A false result passes the key on. The capital M is refused as well, so the match is
    // case-sensitive, and the count staying at 1 shows that neither refused key sent a command.
    EXPECT_FALSE(content->keyPressed(juce::KeyPress('n')));
    EXPECT_FALSE(content->keyPressed(juce::KeyPress('M')));
    EXPECT_EQ(comms.Commands().size(), 1);
}

TEST_F(ContentTest, WithTheWheelOptionOffTheWheelDoesNotScrollTheStrips)
{
    ShowStrips();
    auto& viewport = content->GetStripViewport();
    // If all strips fitted, the view could not move and the check with the option off would prove
    // nothing.
    ASSERT_GT(content->GetStripContainer().getWidth(), viewport.getWidth());

    juce::MouseWheelDetails wheel{};
    // A negative deltaX moves the view to the right. From position 0 a positive one would be
    // stopped at the left end, and the two option states would look the same.
    wheel.deltaX = -0.5f;
    wheel.deltaY = 0.0f;
    const auto event = juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {10.0f, 10.0f},
                                        juce::ModifierKeys(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &viewport,
                                        &viewport, juce::Time::getCurrentTime(), {10.0f, 10.0f},
                                        juce::Time::getCurrentTime(), 1, false);

    // This path is not below the page, so it goes to comms directly; Bool would put the page path
    // in front.
    comms.InjectBool("DataRoot.PluginMixer.MixerViewMouseScrollEnabled.BoolLedState", false);
    viewport.mouseWheelMove(event, wheel);
    EXPECT_EQ(viewport.getViewPositionX(), 0);

    comms.InjectBool("DataRoot.PluginMixer.MixerViewMouseScrollEnabled.BoolLedState", true);
    viewport.mouseWheelMove(event, wheel);
    EXPECT_GT(viewport.getViewPositionX(), 0);
}

TEST_F(ContentTest, AFaderTakesAPlainWheelOnlyWhileTheStripsDoNotScrollByWheel)
{
    content->RegisterChildren();
    ShowStrips();
    const auto strip = Page() + ".PerBrisaAnalogueInput[0]";
    Bool("PerBrisaAnalogueInput[0].SourceValid.BoolLedState", true);
    comms.InjectValidity(strip + ".Fader.InputValid", 2);
    comms.InjectValidity(strip + ".Fader.OutputValid", 2);
    auto& fader = content->GetStripContainer().GetGroup(0)[0]->GetFaderSection().GetFaderControl();
    auto& viewport = content->GetStripViewport();
    // A disabled fader would ignore the wheel whatever the option says, so the source flag and
    // both validities must have taken effect before the cases run.
    ASSERT_TRUE(fader.isEnabled() && fader.getParentComponent()->isEnabled());
    ASSERT_GT(content->GetStripContainer().getWidth(), viewport.getWidth());

    struct Wheel
    {
        const char* what;
        bool scrolling;
        juce::ModifierKeys mods;
        bool moves;
    };
    // The fader moves when Ctrl is held or scrolling is off. Only the first case has neither, and
    // there no position may be sent.
    const std::vector<Wheel> wheels{
        {"scrolling strips keep a plain wheel from the fader", true, {}, false},
        {"Ctrl moves the fader while the strips scroll", true, juce::ModifierKeys::ctrlModifier, true},
        {"with scrolling off the fader takes a plain wheel", false, {}, true},
    };
    juce::MouseWheelDetails details{};
    details.deltaY = 0.5f;
    const auto at = fader.getLocalBounds().getCentre().toFloat();
    auto time = juce::Time::getCurrentTime();
    for (const auto& wheel : wheels)
    {
        SCOPED_TRACE(wheel.what);
        comms.InjectBool("DataRoot.PluginMixer.MixerViewMouseScrollEnabled.BoolLedState", wheel.scrolling);
        // Cleared after the option is injected and before the wheel, so a value line found below
        // belongs to this case.
        comms.ClearLog();
        // The slider takes one wheel event per event time.
        time += juce::RelativeTime::seconds(1.0);
        fader.mouseWheelMove(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                                              wheel.mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &fader, &fader, time,
                                              at, time, 0, false),
                             details);
        // A moved fader sends its new position, then shows the core's until the core answers.
        EXPECT_EQ(comms.Lines("value").contains(strip + ".Fader.Value.ControlPosition"), wheel.moves);
        EXPECT_EQ(viewport.getViewPositionX(), 0) << "the wheel over a fader never scrolls the strips";
    }
    // Balances RegisterChildren at the top while the page still exists; the fixture deletes it
    // afterwards.
    content->DeregisterChildren();
}

TEST_F(ContentTest, DraggingTheStripsScrollsThemAndTheScrollbarsStaySeeThrough)
{
    ShowStrips();
    auto& viewport = content->GetStripViewport();
    ASSERT_GT(content->GetStripContainer().getWidth(), viewport.getWidth());
    EXPECT_FALSE(viewport.getHorizontalScrollBar().isOpaque()) << "the page's look draws only the thumb";

    ManualDisplayRefresh refresh;
    // With a refresh that ticks by hand, the drag is applied at a known moment instead of at the
    // screen's own pace.
    viewport.SetDisplayRefresh(refresh);
    DesktopMouse mouse(zone);
    const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
    const juce::Point<float> start{300.0f, 40.0f};
    mouse.Send(start, left);
    ASSERT_TRUE(viewport.IsDragging());
    // Pulling the strips from x 300 to x 150 uncovers what lies 150 further right, so the view
    // goes from 0 to 150.
    mouse.Send(start - juce::Point<float>(150.0f, 0.0f), left);
    refresh.Tick();
    EXPECT_EQ(viewport.getViewPositionX(), 150);
    // Empty modifiers release the button. The point is the last one of the drag, so the release
    // adds no movement.
    mouse.Send(start - juce::Point<float>(150.0f, 0.0f), {});
    EXPECT_EQ(viewport.getViewPositionX(), 150);
}

TEST_F(ContentTest, AnotherModelGetsNoBusesNoOverlayAndTheGenericTexts)
{
    // Declared before the page, so it is destroyed after the page that uses it.
    RecordingCommsManager other;
    AudioInterfaceMixerContent page("DataRoot", static_cast<AudioInterfaceType>(2),
                                    TestPageContext::Make(other));
    // An unlisted model value still gets the Brisa path, but no buses and a null overlay, so
    // callers of GetOverlay have to check the pointer. BuildNextPart is not called here; all of
    // this holds straight after construction.
    EXPECT_EQ(page.GetPagePath().GetPath(), "DataRoot.BrisaPage");
    EXPECT_TRUE(page.GetBusStrips().isEmpty());
    EXPECT_EQ(page.GetOverlay(), nullptr);
    EXPECT_EQ(page.GetNotConnectedLabel().getText(), "NO DEVICE CONNECTED");
}

TEST_F(ContentTest, EveryPathItSubscribedIsUnsubscribedWhenItGoes)
{
    const auto subscribed = comms.Subscribed();
    // 21 * 6 = 126 is a lower bound. Without it, two empty lists would compare equal and the test
    // would pass on a page that subscribed nothing.
    EXPECT_GT(subscribed.size(), 21 * 6);
    // The fixture's destructor resets the same pointer later, which does nothing once it is null.
    content.reset();
    auto unsubscribed = comms.Unsubscribed();
    auto expected = subscribed;
    // The order of unsubscribing does not matter, hence the sorting. Repeats do matter: a path
    // subscribed twice has to be unsubscribed twice for the lists to match.
    unsubscribed.sort(false);
    expected.sort(false);
    EXPECT_EQ(unsubscribed, expected);
}

TEST(AudioInterfaceMixerFocus, ARelayoutWhileANameIsTypedLeavesTheEditorFocusedAndCommitsNothing)
{
    InterfaceMixerFixture page(Brisa);
    // Keyboard focus needs a native window, so the zone itself goes on the desktop.
    page.zone.addToDesktop(0);
    page.zone.setVisible(true);
    page.content->RegisterChildren();
    page.ShowStrips();
    const auto strip = page.Page() + ".PerBrisaAnalogueInput[0]";
    page.Bool("PerBrisaAnalogueInput[0].SourceValid.BoolLedState", true);
    page.comms.InjectValidity(strip + ".ScribbleStrip.InputValid", 2);
    page.comms.InjectValidity(strip + ".ScribbleStrip.OutputValid", 2);
    page.comms.InjectString(strip + ".ScribbleStrip.LabelDisplayText", "Analogue 1");

    auto& name = page.content->GetStripContainer().GetGroup(0)[0]->GetScribbleStrip();
    name.showEditor();
    auto* editor = name.getCurrentTextEditor();
    // The skip returns from the test at once, so the children have to be deregistered before it.
    if (editor == nullptr || !editor->hasKeyboardFocus(true))
    {
        page.content->DeregisterChildren();
        GTEST_SKIP() << "the display gives no keyboard focus";
    }
    // The false argument suppresses the change notification, leaving the text typed but not
    // announced.
    editor->setText("Half", false);
    page.comms.ClearLog();

    // A payload that lays the page out again.
    page.Bool("ViewState.AuxMastersView.BoolLedState", true);
    EXPECT_TRUE(name.isBeingEdited());
    EXPECT_TRUE(editor->hasKeyboardFocus(true));
    EXPECT_TRUE(page.comms.Lines("value").isEmpty()) << "half-typed text was committed";

    // True discards the typed text, so closing the editor does not commit "Half" either.
    name.hideEditor(true);
    page.content->DeregisterChildren();
}

namespace
{
/** While it lives: the strips' caption face is the one compiled into the program, as in the
    program, and the default look notes every font whose typeface the framework has to make,
    the stand-in for characters a face lacks under a name of its own (the first typeface made
    from the system's fonts lists every installed font: tens of milliseconds). */
struct StandInLookups : juce::LookAndFeel_V4
{
    static constexpr const char* kStandIn = "Stand-in for a missing glyph";

    // The old name is read in the initialiser, before the body replaces it, so that the destructor
    // can restore it.
    StandInLookups() : m_standInBefore(juce::Font::getFallbackFontName())
    {
        auto& styles = VantorOrvoStyleManager::GetInstance();
        // Remembers whether the face was missing, so the destructor leaves a face alone that was
        // loaded before this object existed.
        m_loadedHere = styles.GetTypeface(VantorOrvo::FontNames::LatoBold) == nullptr;
        if (m_loadedHere)
            styles.LoadFont(BinaryData::LatoBold_ttf, BinaryData::LatoBold_ttfSize,
                            VantorOrvo::FontNames::LatoBold);
        juce::Font::setFallbackFontName(kStandIn);
        juce::LookAndFeel::setDefaultLookAndFeel(this);
        // Cached typefaces are served without asking the look, so the cache is emptied once the
        // name and the look are in place; otherwise lookups could go uncounted.
        juce::Typeface::clearTypefaceCache();
    }
    ~StandInLookups() override
    {
        // The look must stop being the default before it is destroyed; null brings back JUCE's own
        // default.
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        juce::Font::setFallbackFontName(m_standInBefore);
        juce::Typeface::clearTypefaceCache();
        if (m_loadedHere)
            VantorOrvoStyleManager::GetInstance().LoadFont(nullptr, 0, VantorOrvo::FontNames::LatoBold);
    }

    // The base class still makes the typeface, so counting does not change what is drawn.
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override
    {
        if (font.getTypefaceName() == kStandIn)
            ++count;
        return juce::LookAndFeel_V4::getTypefaceForFont(font);
    }

    int count = 0;
    const juce::String m_standInBefore;
    bool m_loadedHere = false;
};
} // namespace

TEST(InterfaceMixerContentTypefaces, BuildingLayingOutAndPaintingEitherPageLooksUpNoStandInTypeface)
{
    // The two-line playback caption is laid out line by line: its face has no glyph for a line
    // break, and the system's stand-in would be looked up for one.
    for (const auto model : {Brisa, Mistral})
    {
        // Made before the page and destroyed after it, so one count covers building, layout and
        // painting, and each model starts from 0.
        StandInLookups lookups;
        RecordingCommsManager comms;
        TestMixerZone zone;
        zone.setSize(InterfaceMixerFixture::kWidth, InterfaceMixerFixture::kHeight);
        auto content =
            std::make_unique<AudioInterfaceMixerContent>("DataRoot", model, TestPageContext::Make(comms));
        while (content->BuildNextPart())
        {
        }
        zone.addAndMakeVisible(*content);
        content->setBounds(zone.getLocalBounds());
        const auto page = content->GetPagePath().GetPath();
        // Hidden components are not painted, so without the connection and the three views the
        // strips' captions would never be drawn.
        comms.InjectBool(page + ".IsAudioInterfaceMixerDspConnected.BoolValue", true);
        for (const auto* view : {"AnalogueInputsView", "DigitalInputsView", "PlaybackReturnsView"})
            comms.InjectBool(page + ".ViewState." + view + ".BoolLedState", true);
        juce::Image image(juce::Image::ARGB, zone.getWidth(), zone.getHeight(), true);
        {
            juce::Graphics g(image);
            // Paints the zone and its visible children into the image at once, without a window or
            // a message loop.
            zone.paintEntireComponent(g, false);
        }
        EXPECT_EQ(lookups.count, 0) << model;
        content.reset();
    }
}
