// Every page switch as the window shows it, frame by frame: the real client against the stand-in
// core, each picture the display reports drawn during a switch recorded. Every frame of a switch
// must show the page left as it was, or the new page as it settles: a frame that shows anything
// else (a page half built, a section that later pushes others aside, a strip area still
// filling in) fails. What moves on a page at rest (the interface mixers' meters) is left out of
// the comparison, as seen in the frames of the page at rest. Right after the click on the new page's menu
// button the test clicks where the page left has its monitoring CUT button; back on that page, CUT is as it
// was.
#include "ClientProcess.h"
#include "CoreProcess.h"
#include "MainWindowOnScreen.h"
#include "PaintRecorder.h"
#include "XDisplay.h"

#include <gtest/gtest.h>
#include <iostream>
#include <juce_gui_basics/juce_gui_basics.h>

using namespace EndToEnd;

namespace
{
constexpr int kWaitMs = 30000;

struct SwitchTarget
{
    const char* name;
    int menuSlot;
};

// The plug-in mixer too: its strips beyond the view grow in place once it is shown, unseen.
const SwitchTarget kHome{"home", 0}, kControlSetup{"control-setup", 1}, kPluginMixer{"plugin-mixer", 2},
    kBrisa{"brisa", 3}, kMistral{"mistral", 4}, kTalon{"talon", 5}, kSpire{"spire", 6};

// Where the interface mixers have their monitoring CUT button, in the window.
const juce::Point<int> kCutButton{1299, 552};
// The 8-fader surface's page starts right of its options panel; its layer tabs are 213 wide from x
// 38, 289 and 540 of the page, from y 38. A selected tab is lit in its top left corner.
constexpr int kSurfacePageLeft = MainWindowOnScreen::kMenuWidth + 136;
const juce::Point<int> kLayerTab[] = {{kSurfacePageLeft + 38 + 100, 38 + 20},
                                      {kSurfacePageLeft + 289 + 100, 38 + 20},
                                      {kSurfacePageLeft + 540 + 100, 38 + 20}};
const juce::Colour kSelectedTab{0xff414345};
// The pointer is drawn into the screen's pictures: the square around the click is not compared.
constexpr int kPointerBox = 48;
// Pixels that may differ between two pictures of one still page (none should).
constexpr int kNoise = 40;

/** Which pixels of the window change by themselves on a page at rest. */
using MovingPixels = std::vector<bool>;

bool Differ(const juce::uint8* p, const juce::uint8* q)
{
    return std::abs(p[0] - q[0]) > 24 || std::abs(p[1] - q[1]) > 24 || std::abs(p[2] - q[2]) > 24;
}

/** The columns of pixels in which any of `frames` differs from `still`: a meter that moves at rest
    rises from nothing over its whole height when its page comes, as the first values arrive. */
MovingPixels Moving(const std::vector<juce::Image>& frames, const juce::Image& still)
{
    MovingPixels moving(static_cast<size_t>(still.getWidth() * still.getHeight()), false);
    const juce::Image::BitmapData right(still, juce::Image::BitmapData::readOnly);
    for (const auto& frame : frames)
    {
        if (frame.getBounds() != still.getBounds())
            continue;
        const juce::Image::BitmapData left(frame, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < still.getHeight(); ++y)
            for (int x = 0; x < still.getWidth(); ++x)
                if (Differ(left.getPixelPointer(x, y), right.getPixelPointer(x, y)))
                    for (int row = 0; row < still.getHeight(); ++row)
                        moving[static_cast<size_t>(row * still.getWidth() + x)] = true;
    }
    return moving;
}

/** The content zone of a picture of the window: right of the page menu. */
juce::Rectangle<int> ContentZone(const juce::Image& window)
{
    return window.getBounds().withTrimmedLeft(MainWindowOnScreen::kMenuWidth);
}

/** The pixels of `area` that differ between two pictures of the window, leaving out the square
    the pointer passed through and what moves by itself; all of them when `leaveOutPointer` is
    false. */
int Differences(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area,
                bool leaveOutPointer = true, const MovingPixels* moving = nullptr,
                juce::Rectangle<int> leftOut = {})
{
    if (!a.isValid() || !b.isValid() || a.getBounds() != b.getBounds())
        return a.getWidth() * a.getHeight();
    area = area.getIntersection(a.getBounds());
    const auto pointer = juce::Rectangle<int>(kPointerBox, kPointerBox)
                             .withCentre(kCutButton + juce::Point<int>(kPointerBox / 4, kPointerBox / 4));
    const juce::Image::BitmapData left(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData right(b, juce::Image::BitmapData::readOnly);
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        const auto* l = left.getLinePointer(y);
        const auto* r = right.getLinePointer(y);
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto* p = l + x * left.pixelStride;
            const auto* q = r + x * right.pixelStride;
            if (Differ(p, q) && !(leaveOutPointer && pointer.contains(x, y)) && !leftOut.contains(x, y) &&
                !(moving != nullptr && (*moving)[static_cast<size_t>(y * a.getWidth() + x)]))
                ++count;
        }
    }
    return count;
}

void Save(const juce::Image& image, const juce::String& name)
{
    if (!image.isValid())
        return;
    const auto file =
        juce::File(VANTOR_SCREENSHOT_FOLDER).getChildFile("page-switch").getChildFile(name + ".png");
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream(file);
    juce::PNGImageFormat().writeImageToStream(image, stream);
}

class PageSwitchFrames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto why = WhyTheClientCannotRunHere(); why.isNotEmpty())
            GTEST_SKIP() << why;
        // Meters held still, so that a page on screen does not change by itself.
        ASSERT_TRUE(m_core.Start({"--still-meters", "--project-loaded"}));
        ASSERT_TRUE(m_client.Start());
        ASSERT_TRUE(m_client.WaitForRunLog("Varnix GUI connected to Core", kWaitMs)) << m_client.ReadRunLog();
        m_window = MainWindowOnScreen::WaitForButton(kSpire.menuSlot, kWaitMs);
        ASSERT_TRUE(m_window.has_value()) << "no page menu with every page";
        ASSERT_TRUE(MovePointer(m_window->GetRestingPoint()));
    }

    void TearDown() override
    {
        m_client.Stop();
        m_core.Kill();
    }

    /** The page at rest: a picture of the window, and what changed by itself in the frames
        recorded meanwhile. */
    juce::Image AtRest(FrameRecorder& recorder, MovingPixels& moving)
    {
        recorder.TakeFrames();
        juce::Thread::sleep(kRestMs);
        const auto frames = recorder.TakeFrames();
        auto picture = CaptureScreen(m_window->GetArea());
        moving = Moving(frames, picture);
        return picture;
    }

    juce::Image Still()
    {
        FrameRecorder recorder(m_window->GetArea());
        juce::Thread::sleep(kSettleMs);
        MovingPixels moving;
        return AtRest(recorder, moving);
    }

    static constexpr int kSettleMs = 1000, kRestMs = 600;
    /** How long the client waits at most for the core's answers before it shows a new meter
        view, and before a surface's new layer shows (its span includes the command's round trip). */
    static constexpr int kAnswerWaitMs = 150, kLayerWaitMs = 300;

    /** Switches from the page shown to `to` with a click on its menu button, and at once clicks
        the place of the page left's CUT button; judges every frame recorded meanwhile. */
    void Switch(const char* from, const SwitchTarget& to)
    {
        Judge(
            juce::String(from) + "-to-" + to.name,
            [&]
            {
                ASSERT_TRUE(Click(m_window->GetButton(to.menuSlot).getCentre()));
                ASSERT_TRUE(Click(m_window->GetArea().getPosition() + kCutButton));
            },
            [&] {
                return MainWindowOnScreen::GetSelectedSlot(CaptureScreen(m_window->GetArea())) == to.menuSlot;
            },
            [] {
                return std::pair<juce::Rectangle<int>, juce::String>{{}, "page"};
            });
    }

    /** Does `act` and judges every frame recorded until `arrived` and a while after: each must
        show the area judged (what `judgedPart` gives once the window has settled, with a name for
        it; the content zone when empty) as it was before, or as it settles, leaving out the
        control `clicked` (in the window). */
    void Judge(const juce::String& name, const std::function<void()>& act,
               const std::function<bool()>& arrived,
               const std::function<std::pair<juce::Rectangle<int>, juce::String>()>& judgedPart,
               juce::Rectangle<int> clicked = {}, int waitLimitMs = 0)
    {
        SCOPED_TRACE(name);
        FrameRecorder recorder(m_window->GetArea());
        ASSERT_TRUE(recorder.IsRecording()) << "the display reports no damage";
        juce::Thread::sleep(kSettleMs);
        MovingPixels movingBefore, movingAfter;
        const auto before = AtRest(recorder, movingBefore);

        const auto acted = juce::Time::getMillisecondCounter();
        ASSERT_NO_FATAL_FAILURE(act());
        ASSERT_TRUE(MovePointer(m_window->GetRestingPoint()));
        ASSERT_TRUE(WaitFor(arrived, kWaitMs)) << name << ": what it leads to is not shown";
        // What waits for the core's answers shows itself anyway once its wait has run out: on a
        // machine too busy for the answers to come within it, a frame filling in is that limit
        // at work, not a fault.
        const auto tooBusy =
            waitLimitMs > 0 && juce::Time::getMillisecondCounter() - acted >= (juce::uint32)waitLimitMs;
        // Whatever a page still does once it has come (the plug-in mixer grows its strips) ends here.
        juce::Thread::sleep(kSettleMs);
        const auto frames = recorder.TakeFrames();
        const auto after = AtRest(recorder, movingAfter);
        EXPECT_GT(frames.size(), 0u) << "no frame recorded";
        const auto [part, partName] = judgedPart();
        const auto judged = part.isEmpty() ? ContentZone(after) : part;

        int framesOfNeither = 0;
        for (size_t index = 0; index < frames.size(); ++index)
        {
            const auto& frame = frames[index];
            // A control clicked lights up under the pointer, before what it does comes.
            const auto asLeft = Differences(frame, before, judged, true, &movingBefore, clicked);
            const auto asNew = Differences(frame, after, judged, true, &movingAfter, clicked);
            if (asLeft <= kNoise || asNew <= kNoise)
                continue;
            ++framesOfNeither;
            Save(frame, name + "-frame-" + juce::String((int)index));
            if (tooBusy)
            {
                std::cout << name << ": frame " << index << " of " << frames.size() << " shows neither "
                          << partName << " whole, after the wait for the core's answers had run out\n";
                continue;
            }
            ADD_FAILURE() << "frame " << index << " of " << frames.size() << " shows neither " << partName
                          << " whole (" << asLeft << " pixels from before, " << asNew << " from after)";
        }
        if (framesOfNeither > 0)
        {
            Save(before, name + "-before");
            Save(after, name + "-after");
        }
    }

    /** Where the window paints the first component of a class, in the window; empty when it
        paints none. */
    juce::Rectangle<int> FindPainted(const char* type)
    {
        const auto windows = m_client.RecordPaint(juce::String("page-switch-") + type);
        if (!windows.isArray())
            return {};
        for (const auto& window : *windows.getArray())
            for (const auto& painted : Vantor::PaintRecorder::Record::FromVar(window).components)
                if (painted.type == type)
                    return painted.shown;
        return {};
    }

    /** On an interface mixer: whether its CUT button is lit, as a picture of the window shows it. */
    juce::Image CutButton(const juce::Image& window)
    {
        return window.getClippedImage(juce::Rectangle<int>(36, 30).withCentre(kCutButton)).createCopy();
    }

    CoreProcess m_core{true};
    ClientProcess m_client;
    std::optional<MainWindowOnScreen> m_window;
};
} // namespace

TEST_F(PageSwitchFrames, EveryPageShowsWholeInItsFirstFrameAndThePageLeftTakesNoClick)
{
    // From the Brisa mixer to every other page and back: a click at its CUT button right after
    // each switch click reaches nothing, so CUT is still off when the page is back.
    ASSERT_NO_FATAL_FAILURE(Switch("home", kBrisa));
    const auto cutBefore = CutButton(Still());
    for (const auto* to : {&kHome, &kControlSetup, &kTalon, &kSpire, &kPluginMixer, &kMistral})
    {
        ASSERT_NO_FATAL_FAILURE(Switch("brisa", *to));
        ASSERT_NO_FATAL_FAILURE(Switch(to->name, kBrisa));
        EXPECT_EQ(Differences(CutButton(Still()), cutBefore, cutBefore.getBounds(), false), 0)
            << "CUT changed by the click after leaving for " << to->name;
    }
}

TEST_F(PageSwitchFrames, TheMidiCcLayerShowsWholeInItsFirstFrameOnATabClickAndWithItsPage)
{
    // The 8-fader surface's second layer drives the MIDI CC DAW: a click on its tab brings the
    // MIDI CC rows and the PAGE selector above them, whole at once.
    ASSERT_NO_FATAL_FAILURE(Switch("home", kTalon));
    const auto tabSelected = [&](int tab)
    {
        const auto corner = m_window->GetArea().getPosition() + kLayerTab[tab] - juce::Point<int>(95, 15);
        return CaptureScreen().getPixelAt(corner.x, corner.y) == kSelectedTab;
    };
    ASSERT_TRUE(tabSelected(0)) << "the first layer selected";
    ASSERT_NO_FATAL_FAILURE(Judge(
        "talon-to-midi-cc-layer",
        [&] { ASSERT_TRUE(Click(m_window->GetArea().getPosition() + kLayerTab[1])); },
        [&] { return tabSelected(1); },
        [] {
            return std::pair<juce::Rectangle<int>, juce::String>{{}, "layer"};
        },
        {}, kLayerWaitMs));

    // The page comes back with the MIDI CC layer, whole.
    ASSERT_NO_FATAL_FAILURE(Switch("talon-midi-cc", kHome));
    ASSERT_NO_FATAL_FAILURE(Switch("home-again", kTalon));
    EXPECT_TRUE(tabSelected(1)) << "the MIDI CC layer still selected";
}

TEST_F(PageSwitchFrames, ALayerTheCoreSelectsShowsWholeInItsFirstFrame)
{
    // The surface itself (here the core's control pipe, as the surface's keys would) selects
    // another layer: the tabs change with the settings below them, never over the old layer's
    // settings or an emptied panel. Each surface's layers in turn: another kind of settings (the
    // plug-in mixer's, the MIDI CC rows with their PAGE selector), none, and a DAW's again.
    struct Step
    {
        const SwitchTarget* page;
        const char* pagePath;
        int layer;
    };
    const Step steps[] = {{&kTalon, "TalonPage", 2}, {&kTalon, "TalonPage", 1}, {&kTalon, "TalonPage", 0},
                          {&kSpire, "SpirePage", 2}, {&kSpire, "SpirePage", 1}, {&kSpire, "SpirePage", 0}};
    const auto tabSelected = [&](int tab)
    {
        const auto corner = m_window->GetArea().getPosition() + kLayerTab[tab] - juce::Point<int>(95, 15);
        return CaptureScreen().getPixelAt(corner.x, corner.y) == kSelectedTab;
    };
    const char* shown = "home";
    for (const auto& step : steps)
    {
        if (juce::String(shown) != step.page->name)
        {
            // The page switch itself is judged by the test of every page.
            ASSERT_TRUE(Click(m_window->GetButton(step.page->menuSlot).getCentre()));
            ASSERT_TRUE(WaitFor(
                [&] {
                    return MainWindowOnScreen::GetSelectedSlot(CaptureScreen(m_window->GetArea())) ==
                           step.page->menuSlot;
                },
                kWaitMs));
            shown = step.page->name;
            ASSERT_TRUE(WaitFor([&] { return tabSelected(0); }, kWaitMs))
                << shown << ": the first layer selected";
        }
        const auto command = juce::String("invoke DataRoot.") + step.pagePath + ".LayerHeaders[" +
                             juce::String(step.layer) + "].IsSelected.SendPressRelease";
        ASSERT_NO_FATAL_FAILURE(Judge(
            juce::String(shown) + "-core-selects-layer-" + juce::String(step.layer + 1),
            [&] { ASSERT_TRUE(m_core.Instruct(command)); }, [&] { return tabSelected(step.layer); },
            [] {
                return std::pair<juce::Rectangle<int>, juce::String>{{}, "layer"};
            },
            {}, kLayerWaitMs));
    }
}

TEST_F(PageSwitchFrames, TheMeterWindowShowsANewViewWholeInItsFirstFrame)
{
    // On the plug-in mixer the meter window's view scroller steps to the next view: the window
    // shows the view left or the new one whole, never one filling in.
    ASSERT_NO_FATAL_FAILURE(Switch("home", kPluginMixer));
    const auto meterWindow = FindPainted("MeterViewContainer");
    ASSERT_FALSE(meterWindow.isEmpty());
    // The scroller's right arrow, at the right end of the window's top left cell.
    const auto arrow = juce::Rectangle<int>(103, 0, 14, 19) + meterWindow.getPosition();
    const auto nextView = m_window->GetArea().getPosition() + arrow.getCentre();
    for (int step = 0; step < 4; ++step)
    {
        const auto shown = CaptureScreen(m_window->GetArea());
        ASSERT_NO_FATAL_FAILURE(Judge(
            "meter-view-" + juce::String(step), [&] { ASSERT_TRUE(Click(nextView)); },
            [&] { return Differences(CaptureScreen(m_window->GetArea()), shown, meterWindow, false) > 2000; },
            [&] {
                return std::pair<juce::Rectangle<int>, juce::String>{meterWindow, "the meter window"};
            },
            arrow, kAnswerWaitMs));
    }
}
