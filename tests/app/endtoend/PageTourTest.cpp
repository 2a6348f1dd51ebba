// The page tour: the real client against the real stand-in core, under the test's display, visits
// every page as a user would, through the page menu and through the core's page commands. For
// every page it keeps a screenshot in build/screenshots/<page>.png and checks that the page
// subscribed no path the studio does not declare, that leaving it takes back every subscription
// it made, and that neither program logged a warning or an error.
//
// A page that gets its own classes extends the tour in the table below: its `shows` check says
// what its screenshot must show, and the studio data gains the paths it subscribes.
#include "ClientProcess.h"
#include "ComponentImage.h"
#include "CoreProcess.h"
#include "MainWindowOnScreen.h"
#include "PaintRecordExpectations.h"
#include "TextOnGround.h"
#include "XDisplay.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>

using namespace EndToEnd;

namespace
{
/** One page as the tour reaches it: its page value, its name (the screenshot's file name), its
    button's slot in the page menu and the core's command that shows it. `shows` checks what the
    screenshot of the window (1328 x 810, the page menu at its left) shows of the page, e.g.
    `[](const juce::Image& window) { EXPECT_EQ(window.getPixelAt(700, 40), ...); }`. */
struct TourPage
{
    int value;
    const char* name;
    int menuSlot;
    const char* command;
    std::function<void(const juce::Image& window)> shows;
    /** On a surface page, the layer tab (from 1) clicked once the page is shown, so that its
        settings content is checked (the layer stays selected: such pages come last). 0 clicks none. */
    int layerTab = 0;
    /** Where the page holds still once every value is in (no meters, no moving history), in the
        window: it is waited for before the screenshot, so that it does not catch a part still
        filling in. Empty: nothing to wait for. */
    std::function<juce::Rectangle<int>(const juce::Image& window)> stillArea = {};
};

/** How many pixels of `area` are within `tolerance` of `colour` in every channel. */
int CountPixelsNear(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    int count = 0;
    area = area.getIntersection(image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt(x, y);
            count += std::abs(pixel.getRed() - colour.getRed()) <= tolerance &&
                             std::abs(pixel.getGreen() - colour.getGreen()) <= tolerance &&
                             std::abs(pixel.getBlue() - colour.getBlue()) <= tolerance
                         ? 1
                         : 0;
        }
    return count;
}

/** The home page of the demo studio: the software update bar's orange button under the logo,
    and the device cards with their names and serial numbers. */
void ShowsTheDeviceArea(const juce::Image& window)
{
    constexpr int kOptionsPanelWidth = 136;
    const auto page = window.getBounds().withTrimmedLeft(MainWindowOnScreen::kMenuWidth + kOptionsPanelWidth);
    const juce::Colour orange(0xffffb366), deviceText(0xffb5b5b5);
    EXPECT_GT(CountPixelsNear(window, page.withHeight(240), orange, 6), 1000)
        << "no update bar under the logo";
    EXPECT_GT(CountPixelsNear(window, page.withTrimmedTop(240), deviceText, 8), 300) << "no device cards";
}

/** The home page: its device area, and beside it the options panel (x 56 to 192) with the three
    site links, the three social links in their own colour, and ABOUT at the bottom. */
void ShowsTheHomePage(const juce::Image& window)
{
    ShowsTheDeviceArea(window);
    const juce::Colour primary(0xff464a4e), secondary(0xff3f4a55);
    const juce::Rectangle<int> panel(MainWindowOnScreen::kMenuWidth, 0, 136, window.getHeight());
    EXPECT_GT(CountPixelsNear(window, panel.withY(70).withHeight(110), primary, 2), 6000) << "no site links";
    EXPECT_GT(CountPixelsNear(window, panel.withY(235).withHeight(110), secondary, 2), 6000)
        << "no social links";
    EXPECT_GT(CountPixelsNear(window, panel.withY(window.getHeight() - 70).withHeight(36), primary, 2), 2000)
        << "no ABOUT button";
}

/** The options panel (x 56 to 192) shows its sections in a column from y 70: the PROFILE
    section and, on the surface pages, the MIDI CC section below it (on the mixer pages, DEVICE). */
std::function<void(const juce::Image&)> ShowsProfileSections(int count)
{
    return [count](const juce::Image& window)
    {
        const juce::Colour section{0xff333638}, panel{0xff27292b};
        EXPECT_EQ(window.getPixelAt(70, 130), section) << "the PROFILE section";
        EXPECT_EQ(window.getPixelAt(70, 300), count > 1 ? section : panel) << "the second section";
    };
}

/** The control setup page: a rule along the top of each of its three sections, and the core's
    entries in its drop-downs, three columns of them (the third transport column is empty). */
void ShowsTheControlSetupGrid(const juce::Image& window)
{
    const juce::Colour background{0xff27292b}, rule{0xff232426};
    const int page = MainWindowOnScreen::kMenuWidth;
    for (const int y : {38, 238, 438})
    {
        EXPECT_EQ(window.getPixelAt(page + 540, y), rule) << "the rule of the section at " << y;
        EXPECT_EQ(window.getPixelAt(page + 540, y + 2), background) << "below the rule at " << y;
    }

    // Each control row: the drop-downs' texts (or the sleep timeout's tick box and number),
    // counted inside their outlines.
    const auto lightPixels = [&](int x, int y)
    {
        int count = 0;
        for (int py = y + 4; py < y + 21; ++py)
            for (int px = x + 4; px < x + 150; ++px)
                count += window.getPixelAt(page + px, py).getBrightness() > 0.47f ? 1 : 0;
        return count;
    };
    for (const int y : {88, 288, 488, 588})
        for (const int x : {260, 460, 660})
        {
            const bool empty = y == 288 && x == 660;
            if (empty)
                EXPECT_EQ(lightPixels(x, y), 0) << "the third transport column is empty";
            else
                EXPECT_GT(lightPixels(x, y), 20) << "nothing shown at " << x << ", " << y;
        }
}

const juce::Colour kSettingsPanel{0xff414345};

/** A surface page (from x 192, right of the options panel): the three layer tabs from y 38 to 182,
    the first selected and joined to the settings panel below them, the others darker; the DAW
    layer settings of the first layer, whose section headers are shaded blocks down the left of
    the panel and whose soft keys show the core's commands and LED colours (key 2: red); and its
    profile sections. */
void ShowsTheLayerTabs(const juce::Image& window)
{
    ShowsProfileSections(2)(window);
    const juce::Colour unselectedTab{0xff323436};
    EXPECT_EQ(window.getPixelAt(192 + 38 + 5, 38 + 100), kSettingsPanel) << "the first tab, selected";
    EXPECT_EQ(window.getPixelAt(192 + 289 + 5, 38 + 5), unselectedTab) << "the second tab";
    EXPECT_EQ(window.getPixelAt(192 + 540 + 5, 38 + 5), unselectedTab) << "the third tab";
    EXPECT_EQ(window.getPixelAt(192 + 25, 300), kSettingsPanel) << "the settings panel";
    EXPECT_GT(CountPixelsNear(window, {192 + 38, 182 + 38, 190, 400}, juce::Colour(0xff3b3c3e), 4), 5000)
        << "no section headers of the DAW layer settings";
    EXPECT_GT(CountPixelsNear(window, {1140, 470, 60, 32}, juce::Colour(0xffff0000), 10), 1000)
        << "no red LED colour on soft key 2";
    EXPECT_GT(CountPixelsNear(window, {663, 470, 240, 32}, juce::Colour(0xffb4b4b4), 80), 20)
        << "no command name on soft key 2";
    EXPECT_GT(CountPixelsNear(window, {192 + 38, 38, 213, 40}, juce::Colour(0xffb4b4b4), 60), 20)
        << "no LAYER 1 header";
}

/** A surface page with the given layer (from 1) selected: its tab joined to the settings panel
    below it, whose content shows section headers, shaded, at the left of the panel. */
std::function<void(const juce::Image&)> ShowsTheSelectedLayersContent(int layer)
{
    return [layer](const juce::Image& window)
    {
        EXPECT_EQ(window.getPixelAt(192 + 38 + 251 * (layer - 1) + 5, 38 + 100), kSettingsPanel)
            << "the selected tab";
        EXPECT_EQ(window.getPixelAt(192 + 38 + 5, 38 + 5), juce::Colour(0xff323436))
            << "the first tab, not selected";
        const auto shaded = kSettingsPanel.overlaidWith(juce::Colour(0x19000000));
        EXPECT_GT(CountPixelsNear(window, {192 + 38, 260, 190, 200}, shaded, 2), 2000) << "no section header";
        if (layer == 2)
        {
            // The MIDI CC content's PAGE selector shows the core's page numbers beside its arrows.
            int light = 0;
            for (int y = 208; y < 232; ++y)
                for (int x = 645; x < 740; ++x)
                    light += window.getPixelAt(x, y).getBrightness() > 0.6f ? 1 : 0;
            EXPECT_GT(light, 30) << "no page numbers in the PAGE selector";
        }
    };
}

/** A mixer page (from x 192): the settings column at the right edge, the monitor bus beside it, and
    in the strip area the group captions over the strips, each strip with its meter section at the
    top and its scribble strip above the fader; the options panel shows its profile section. */
void ShowsTheMixerStrips(const juce::Image& window)
{
    ShowsProfileSections(2)(window);
    const juce::Colour settings{0xff101010}, meterSection{0xff151617}, scribble{0xff101010};
    EXPECT_EQ(window.getPixelAt(1328 - 96, 512), settings) << "the settings column's button row";
    EXPECT_EQ(window.getPixelAt(1228 - 2 - 50, 400), meterSection) << "the monitor bus";
    EXPECT_GT(CountPixelsNear(window, {192, 40, 900, 100}, meterSection, 2), 9 * 50 * 100)
        << "no meter sections of nine strips";
    EXPECT_GT(CountPixelsNear(window, {192, 40, 900, 100}, juce::Colour(0xff49cf22), 40), 9 * 4 * 40)
        << "no moving meter bars";
    EXPECT_GT(CountPixelsNear(window, {192, 502, 900, 20}, scribble, 2), 9 * 80 * 15) << "no scribble strips";
    // Every strip in view has its name once the core's values are in (strips are 102 px apart).
    for (int strip = 0; strip < 9; ++strip)
        EXPECT_GT(CountPixelsNear(window, {192 + strip * 102 + 4, 502, 94, 20}, juce::Colour(0xccccecff), 60),
                  10)
            << "no channel name on strip " << strip + 1;
    EXPECT_GT(CountPixelsNear(window, {192, 0, 500, 16}, juce::Colour(0xff95a0a6), 40), 40) << "no caption";
}

/** The plug-in mixer (from x 192): the row sidebars with their expand buttons in the first 73
    pixels, the strips built from the core's slots in their plug-in kinds' colours (not only the
    grey outlines of the placeholders that stand there first), and the centre column at the right
    edge, as wide as the bus compressors need, headed by the transport panel, with the meter window
    above the selected compressor and the thumbnails of the others. */
void ShowsTheStripGrid(const juce::Image& window)
{
    const juce::Rectangle<int> sidebar(192, 0, 73, window.getHeight());
    int labels = 0;
    for (int y = sidebar.getY(); y < sidebar.getBottom(); ++y)
        for (int x = sidebar.getX(); x < sidebar.getRight(); ++x)
            labels += window.getPixelAt(x, y).getBrightness() > 0.55f ? 1 : 0;
    EXPECT_GT(labels, 100) << "no sidebar buttons";

    // Each strip in full view between the sidebars and the centre column.
    const auto centreColumn = 508;
    const auto stripsInView = (window.getWidth() - centreColumn - 265) / 107;
    EXPECT_GE(stripsInView, 4);
    for (int strip = 0; strip < stripsInView; ++strip)
    {
        int coloured = 0;
        for (int y = 0; y < 780; ++y)
            for (int x = 265 + strip * 107; x < 265 + (strip + 1) * 107; ++x)
            {
                const auto pixel = window.getPixelAt(x, y);
                coloured += pixel.getSaturation() > 0.3f && pixel.getBrightness() > 0.3f ? 1 : 0;
            }
        EXPECT_GT(coloured, 300) << "strip " << strip + 1 << " is not in its plug-in's colours";

        // Its output row below the track row: the light knob markings, solo and cut keys, the
        // fader's cap and scale and the level read-outs (about 350-1,500 such pixels a strip).
        int light = 0;
        for (int y = 480; y < juce::jmin(786, window.getHeight()); ++y)
            for (int x = 265 + strip * 107; x < 265 + (strip + 1) * 107; ++x)
            {
                const auto pixel = window.getPixelAt(x, y);
                light += pixel.getBrightness() > 0.6f && pixel.getSaturation() < 0.15f ? 1 : 0;
            }
        EXPECT_GT(light, 150) << "strip " << strip + 1 << " shows no output row";

        // Its track name in the track row, once the core's values are in.
        int name = 0;
        for (int y = 455; y < 473; ++y)
            for (int x = 265 + strip * 107 + 22; x < 265 + (strip + 1) * 107 - 4; ++x)
                name += window.getPixelAt(x, y).getBrightness() > 0.8f ? 1 : 0;
        EXPECT_GT(name, 20) << "strip " << strip + 1 << " shows no track name";
    }
    // The centre column: the meter window over the bus compressors, whose lit VU faces are cream.
    const juce::Rectangle<int> column(window.getWidth() - centreColumn, 56, centreColumn,
                                      window.getHeight() - 56);
    EXPECT_GT(CountPixelsNear(window, column, juce::Colour(0xffd5c49b), 30), 8 * 60 * 40)
        << "no bus compressors in the centre column";
}

/** The strip grid's rows below the meters (sections, colours, names and the output row), as far
    as the centre column: nothing there moves once every strip in view is built and has its values. */
juce::Rectangle<int> TheStripGridsLowerRows(const juce::Image& window)
{
    return {192, 170, juce::jmax(0, window.getWidth() - 508 - 192),
            juce::jmin(786, window.getHeight()) - 170};
}

/** An interface mixer's column of settings right of its monitor meters (view keys, user keys, the
    device's drop-downs, monitoring keys and knobs): it holds still once the core's values are in. */
juce::Rectangle<int> TheInterfaceMixersSettingsColumn(const juce::Image& window)
{
    return {juce::jmax(0, window.getWidth() - 100), 0, juce::jmin(100, window.getWidth()),
            window.getHeight()};
}

/** The plug-in mixer's strip grid at its zoom: the width of the first strip's track colour bar,
    read along the row of the grid that shows the most strongly coloured pixels (the colour row);
    0 when no bar is found. */
int FirstColourBarWidth(const juce::Image& window)
{
    const auto coloured = [&](int x, int y)
    {
        const auto pixel = window.getPixelAt(x, y);
        return pixel.getSaturation() > 0.5f && pixel.getBrightness() > 0.5f;
    };
    const int left = 192, right = juce::jmin(window.getWidth() - 508, window.getWidth());
    int bestRow = -1, bestCount = 0;
    for (int y = 0; y < window.getHeight(); ++y)
    {
        int count = 0;
        for (int x = left; x < right; ++x)
            count += coloured(x, y) ? 1 : 0;
        if (count > bestCount)
            bestCount = count, bestRow = y;
    }
    if (bestRow < 0)
        return 0;
    for (int x = left; x < right;)
    {
        // A run of one colour: neighbouring bars touch, each in its own colour.
        const auto first = window.getPixelAt(x, bestRow);
        const auto same = [&](int at)
        {
            const auto pixel = window.getPixelAt(at, bestRow);
            return std::abs(pixel.getRed() - first.getRed()) + std::abs(pixel.getGreen() - first.getGreen()) +
                       std::abs(pixel.getBlue() - first.getBlue()) <
                   60;
        };
        int run = 0;
        while (x + run < right && coloured(x + run, bestRow) && same(x + run))
            ++run;
        if (run >= 40 && x + run < right)
            return run;
        x += juce::jmax(run, 1);
    }
    return 0;
}

/** Every page, the home page first. */
const std::vector<TourPage>& Pages()
{
    static const std::vector<TourPage> pages{
        {1, "home", 0, "GoToHome", ShowsTheHomePage},
        {2, "control-setup", 1, "GoToControlSetup", ShowsTheControlSetupGrid},
        {5, "plugin-mixer", 2, "GoToPluginMixer", ShowsTheStripGrid, 0, TheStripGridsLowerRows},
        {6, "brisa", 3, "GoToBrisaMixer", ShowsTheMixerStrips, 0, TheInterfaceMixersSettingsColumn},
        {7, "mistral", 4, "GoToMistralMixer", ShowsTheMixerStrips, 0, TheInterfaceMixersSettingsColumn},
        {3, "talon", 5, "GoToTalonLayerConfig", ShowsTheLayerTabs},
        {4, "spire", 6, "GoToSpireLayerConfig", ShowsTheLayerTabs},
        {3, "talon-midi-cc", 5, "GoToTalonLayerConfig", ShowsTheSelectedLayersContent(2), 2},
        {3, "talon-plugin-mixer", 5, "GoToTalonLayerConfig", ShowsTheSelectedLayersContent(3), 3},
    };
    return pages;
}

const TourPage& Home()
{
    return Pages().front();
}

/** The pages the tour goes to from the home page and back. */
std::vector<TourPage> OtherPages()
{
    return {Pages().begin() + 1, Pages().end()};
}

enum class Way
{
    Menu,
    Command
};

juce::String Describe(const TourPage& page, Way way)
{
    return juce::String(page.name) +
           (way == Way::Menu ? " through the page menu" : " through a page command");
}

using Balance = std::map<juce::String, int>;

/** What changed from one balance to another, path by path ("DataRoot.X.Value 0 -> 1"). */
juce::String DescribeChange(const Balance& from, const Balance& to)
{
    std::set<juce::String> paths;
    for (const auto* balance : {&from, &to})
        for (const auto& entry : *balance)
            paths.insert(entry.first);

    const auto count = [](const Balance& balance, const juce::String& path)
    {
        const auto it = balance.find(path);
        return it == balance.end() ? 0 : it->second;
    };
    juce::StringArray lines;
    for (const auto& path : paths)
        if (count(from, path) != count(to, path))
            lines.add(path + " " + juce::String(count(from, path)) + " -> " + juce::String(count(to, path)));
    return lines.joinIntoString(", ");
}

/** A meter view's settings strip: the core's leaf of the page it shows (its "IntValue"), and
    how many pages of three controls the strip holds. */
struct MeterSettings
{
    const char* pagePath;
    int pages;
};

const MeterSettings kOverviewSettings{"DataRoot.PluginMixer.MeterPluginOverviewParamPage", 3},
    kVuPpmSettings{"DataRoot.PluginMixer.MeterPluginAnalogueMetersParamPage", 3},
    kRtaSettings{"DataRoot.PluginMixer.MeterPluginRtaParamPage", 3},
    kLoudnessSettings{"DataRoot.PluginMixer.MeterPluginLoudnessParamPage", 10};

constexpr int kShowTimeoutMs = 30000;
constexpr int kReportTimeoutMs = 15000;
constexpr int kSettleTimeoutMs = 30000;

class PageTour : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto why = WhyTheClientCannotRunHere(); why.isNotEmpty())
            GTEST_SKIP() << why;

        // The core first, so the client finds it by its announcement and launches none. It holds
        // the channel strips' meters still, so that the plug-in mixer looks alike from run to run.
        ASSERT_TRUE(m_core.Start({"--still-meters"}));
        ASSERT_TRUE(
            WaitFor([this] { return m_core.ReadReport()["request"].toString() == "start"; }, kShowTimeoutMs))
            << m_core.ReadLog();
        ASSERT_TRUE(m_client.Start());
        ASSERT_TRUE(m_client.WaitForRunLog("Varnix GUI connected to Core", kShowTimeoutMs))
            << m_client.ReadRunLog();

        // Authorised, the menu shows every page of the studio's devices, home selected.
        juce::Image screen;
        ASSERT_TRUE(WaitFor(
            [&]
            {
                screen = CaptureScreen();
                m_window = MainWindowOnScreen::Find(screen);
                if (!m_window)
                    return false;
                const auto window = screen.getClippedImage(m_window->GetArea());
                for (const auto& page : OtherPages())
                    if (!MainWindowOnScreen::HasButton(window, page.menuSlot))
                        return false;
                return MainWindowOnScreen::GetSelectedSlot(window) == Home().menuSlot;
            },
            kShowTimeoutMs))
            << "no page menu with every page's button on screen";

        // The home page as the client starts with it.
        const auto report = Synced();
        ExpectNoNewUnknownPaths(report);
        ExpectOneSubscriptionPerPath(report, "with the home page");
        m_baseline = GetBalance(report);
    }

    void TearDown() override
    {
        // The core's log as the tour leaves it: once the client is killed, a write the core
        // still makes to it fails and is logged, which is the kill's doing, not the pages'.
        const auto coreLines = WarningAndErrorLines(m_core.ReadLog());
        m_client.Stop();
        m_core.Kill();
        if (HasFailure())
            std::cerr << "The client's run log:\n"
                      << m_client.ReadRunLog() << "\nThe core's log:\n"
                      << m_core.ReadLog() << std::endl;
        if (!HasFatalFailure() && !IsSkipped())
        {
            // On a machine loaded by other work the client may fall behind the core's meter
            // datagrams for a while: it drops the oldest and says so, as it is meant to. Any
            // other warning or error is a fault of the tour's pages.
            juce::StringArray clientLines;
            for (const auto& line : WarningAndErrorLines(m_client.ReadRunLog()))
                if (!line.contains(" meter datagrams dropped: "))
                    clientLines.add(line);
            EXPECT_TRUE(clientLines.isEmpty()) << "the client logged:\n" << clientLines.joinIntoString("\n");
            EXPECT_TRUE(coreLines.isEmpty()) << "the core logged:\n" << coreLines.joinIntoString("\n");
        }
    }

    /** Goes to the page as a user would: a click on its menu button (the pointer then rests
        where it shows no help), or the core's command for it. */
    void Reach(const TourPage& page, Way way)
    {
        if (way == Way::Menu)
        {
            // As a user clicks again when nothing happened: under load a click can be lost.
            ClickUntil(
                m_window->GetButton(page.menuSlot).getCentre(),
                [&] {
                    return MainWindowOnScreen::GetSelectedSlot(CaptureScreen(m_window->GetArea())) ==
                           page.menuSlot;
                },
                kShowTimeoutMs);
            ASSERT_TRUE(MovePointer(m_window->GetRestingPoint()));
        }
        else
            ASSERT_TRUE(m_core.Instruct("page-command " + juce::String(page.command)));
    }

    /** Waits until the window shows the page (its menu button selected, twice in a row, so the
        page drawn with it is on screen too) and gives the window's picture; an invalid image when
        the page does not come. */
    juce::Image WaitUntilShown(const TourPage& page)
    {
        juce::Image window;
        int selectedInARow = 0;
        const auto shown = WaitFor(
            [&]
            {
                window = CaptureScreen(m_window->GetArea());
                const auto selected = MainWindowOnScreen::GetSelectedSlot(window) == page.menuSlot;
                selectedInARow = selected ? selectedInARow + 1 : 0;
                return selectedInARow == 2;
            },
            kShowTimeoutMs);
        EXPECT_TRUE(shown) << page.name << " is not shown";
        return shown ? window : juce::Image();
    }

    /** A page fills in as the core's values arrive: runs the page's `shows` check quietly on
        fresh pictures of the window until it passes or the time is up, leaving `window` the
        last picture taken. */
    void WaitUntilItShows(const TourPage& page, juce::Image& window)
    {
        WaitFor(
            [&]
            {
                testing::TestPartResultArray failures;
                {
                    testing::ScopedFakeTestPartResultReporter quiet(
                        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
                    page.shows(window);
                }
                if (failures.size() == 0)
                    return true;
                window = CaptureScreen(m_window->GetArea());
                return false;
            },
            kShowTimeoutMs);
    }

    /** The tour's one check of a page on screen: what its screenshot shows (saved the first
        time), and, when `checkSubscriptions`, that it subscribed no path the studio lacks. */
    void ExpectShown(const TourPage& page, Way way, bool checkSubscriptions)
    {
        SCOPED_TRACE(Describe(page, way));
        Reach(page, way);
        if (HasFatalFailure())
            return;
        auto window = WaitUntilShown(page);
        if (!window.isValid())
            return;
        if (page.layerTab > 0)
            window = SelectLayer(page, page.layerTab);
        if (page.shows)
            WaitUntilItShows(page, window);
        if (page.stillArea)
        {
            // On with what it shows if it never settles: the checks below say what is wrong.
            WaitUntilStill(page.stillArea(window) + m_window->GetArea().getPosition(), kShowTimeoutMs);
            window = CaptureScreen(m_window->GetArea());
        }
        if (m_saved.insert(page.name).second)
        {
            Save(window, page.name);
            ExpectTextsWholeAndControlsClear(page.name);
        }

        // Something beside the menu: a page that draws nothing at all is broken.
        const auto content = window.getBounds().withTrimmedLeft(MainWindowOnScreen::kMenuWidth);
        EXPECT_TRUE(ShowsMoreThanOneColour(window, content)) << "an empty page";
        if (page.shows)
            page.shows(window);

        if (checkSubscriptions)
        {
            const auto report = Synced();
            ExpectNoNewUnknownPaths(report);
            ExpectOneSubscriptionPerPath(report, "with " + Describe(page, way) + " shown");
        }
    }

    void ExpectTextsWholeAndControlsClear(const juce::String& view, const PaintRecordCheck::Scope& scope = {})
    {
        EndToEnd::ExpectTextsWholeAndControlsClear(m_client, view, scope);
    }

    /** Every page of a meter view's settings strip (under the view in the meter window at the
        head of the centre column) holds its texts whole and its controls clear, the first one
        as shown. The pages are set through the core, one after another, so that none is skipped
        as a second click on the strip's arrow could; the view then goes back to its first page,
        where the next instance's view of its kind starts (the core keeps one settings page for
        all of them). */
    void ExpectEverySettingsPageReads(const juce::String& view, const MeterSettings& settings)
    {
        const auto area = m_window->GetArea();
        const juce::Rectangle<int> strip(area.getWidth() - 508 + 14 + 132, 70 + 247, 326, 25);
        const auto stripShown = [&] { return CaptureScreen(strip + area.getPosition()); };
        ExpectTextsWholeAndControlsClear(view);
        for (int page = 2; page <= settings.pages + 1; ++page)
        {
            const auto shown = page <= settings.pages ? page : 1;
            const auto before = stripShown();
            ASSERT_TRUE(m_core.Instruct("set " + juce::String(settings.pagePath) +
                                        ".IntValue=" + juce::String(shown)));
            EXPECT_TRUE(WaitFor([&] { return !ComponentImage::Same(stripShown(), before); }, kShowTimeoutMs))
                << view << ": the strip does not move to settings page " << shown;
            WaitUntilStill(strip + area.getPosition(), kShowTimeoutMs);
            if (shown == 1)
                break;
            const auto name = view + "-settings-" + juce::String(page);
            if (page == 2)
                Save(CaptureScreen(area), name);
            ExpectTextsWholeAndControlsClear(name);
        }
    }

    /** Goes to the plug-in mixer through the page menu and gives the window's picture once the
        page has filled in; an invalid image (and a failure) when it does not come. */
    juce::Image ShowThePluginMixer()
    {
        // A copy of the list: a reference into the temporary one would dangle.
        const auto pages = OtherPages();
        const auto& mixer = pages[1];
        EXPECT_STREQ(mixer.name, "plugin-mixer");
        Reach(mixer, Way::Menu);
        if (HasFatalFailure())
            return {};
        auto window = WaitUntilShown(mixer);
        if (window.isValid())
            WaitUntilItShows(mixer, window);
        return window;
    }

    /** Clicks a layer tab of the surface page shown (from 1) and gives the window's picture. */
    juce::Image SelectLayer(const TourPage& page, int layer)
    {
        const auto tab =
            m_window->GetArea().getPosition() + juce::Point<int>(192 + 38 + 251 * (layer - 1) + 100, 38 + 20);
        // The tab joins the settings panel below it once it is selected.
        const juce::Point<int> joined(192 + 38 + 251 * (layer - 1) + 5, 38 + 100);
        EXPECT_TRUE(ClickUntil(
            tab,
            [&]
            { return CaptureScreen(m_window->GetArea()).getPixelAt(joined.x, joined.y) == kSettingsPanel; },
            kShowTimeoutMs));
        EXPECT_TRUE(MovePointer(m_window->GetRestingPoint()));
        return WaitUntilShown(page);
    }

    /** The paths the studio lacks that the client subscribed since the last check. */
    void ExpectNoNewUnknownPaths(const juce::var& report)
    {
        juce::StringArray fresh;
        for (const auto& path : GetUnknownPaths(report))
            if (m_reportedUnknownPaths.insert(path).second)
                fresh.add(path);
        EXPECT_TRUE(fresh.isEmpty()) << "subscribed paths the studio does not declare: "
                                     << fresh.joinIntoString(", ");
    }

    /** Waits until the client's subscriptions are back where they were before the page was shown.
        A page that keeps some is reported once: what it kept is the next page's baseline. */
    void ExpectBalanceBackToBaseline(const juce::String& when)
    {
        Balance balance;
        const auto back =
            WaitFor([&] { return (balance = GetBalance(Report())) == m_baseline; }, kSettleTimeoutMs);
        EXPECT_TRUE(back) << when << ", subscribes minus unsubscribes changed: "
                          << DescribeChange(m_baseline, balance);
        ExpectOneSubscriptionPerPath(Report(), when);
        m_baseline = balance;
    }

    /** Goes home through the page menu and expects the subscriptions back where they were. */
    void LeaveForHomeAndExpectBalance(const juce::String& when)
    {
        Reach(Home(), Way::Menu);
        if (!WaitUntilShown(Home()).isValid())
        {
            ADD_FAILURE() << "the home page does not show " << when;
            return;
        }
        ExpectBalanceBackToBaseline(when);
    }

    /** The client keeps one subscription per path, however many of its widgets show the path:
        no path was subscribed again while still subscribed (each such path is reported once),
        and the report balances: no path stands above one subscription, or below none (an
        unsubscribe without its subscribe). */
    void ExpectOneSubscriptionPerPath(const juce::var& report, const juce::String& when)
    {
        juce::StringArray fresh;
        if (auto* list = ClientOf(report)["subscribedTwice"].getArray())
            for (const auto& path : *list)
                if (m_reportedTwice.insert(path.toString()).second)
                    fresh.add(path.toString());
        EXPECT_TRUE(fresh.isEmpty()) << when
                                     << ", paths subscribed twice at once: " << fresh.joinIntoString(", ");

        juce::StringArray outOfBalance;
        for (const auto& [path, count] : GetBalance(report))
            if (count < 0 || count > 1)
                outOfBalance.add(path + " " + juce::String(count));
        EXPECT_TRUE(outOfBalance.isEmpty())
            << when << ", subscriptions out of balance: " << outOfBalance.joinIntoString(", ");
    }

    //==============================================================================
    juce::var Report() { return m_core.RequestReport(kReportTimeoutMs); }

    /** The client's entry in a report: the one connected client; void when there is none. */
    static juce::var ClientOf(const juce::var& report)
    {
        juce::Array<juce::var> connected;
        if (auto* clients = report["clients"].getArray())
            for (const auto& entry : *clients)
                if (static_cast<bool>(entry["connected"]))
                    connected.add(entry);
        return connected.size() == 1 ? connected.getReference(0) : juce::var();
    }

    /** A report that counts everything the client sent before the call: the client's heartbeats
        follow its other packets on the one connection, so two more heartbeats than now mean
        that the core has read what was on its way. */
    juce::var Synced()
    {
        const auto heartbeats = [this](const juce::var& report)
        { return static_cast<int>(ClientOf(report)["heartbeats"]); };

        juce::var report = Report();
        const auto first = heartbeats(report);
        const auto synced =
            WaitFor([&] { return heartbeats(report = Report()) >= first + 2; }, kSettleTimeoutMs);
        EXPECT_TRUE(synced) << "the client's heartbeats stopped; the core reports "
                            << juce::JSON::toString(report);
        return report;
    }

    static Balance GetBalance(const juce::var& report)
    {
        Balance balance;
        if (auto* object = ClientOf(report)["balance"].getDynamicObject())
            for (const auto& property : object->getProperties())
                balance[property.name.toString()] = static_cast<int>(property.value);
        return balance;
    }

    static juce::StringArray GetUnknownPaths(const juce::var& report)
    {
        juce::StringArray paths;
        if (auto* list = ClientOf(report)["unknownPaths"].getArray())
            for (const auto& path : *list)
                paths.add(path.toString());
        return paths;
    }

    static bool ShowsMoreThanOneColour(const juce::Image& image, juce::Rectangle<int> area)
    {
        area = area.getIntersection(image.getBounds());
        if (area.isEmpty())
            return false;
        const auto first = image.getPixelAt(area.getX(), area.getY());
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt(x, y) != first)
                    return true;
        return false;
    }

    static void Save(const juce::Image& window, const juce::String& name)
    {
        const auto file = juce::File(VANTOR_SCREENSHOT_FOLDER).getChildFile(name + ".png");
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream stream(file);
        EXPECT_TRUE(stream.openedOk() && juce::PNGImageFormat().writeImageToStream(window, stream))
            << file.getFullPathName();
    }

    CoreProcess m_core{true};
    ClientProcess m_client;
    std::optional<MainWindowOnScreen> m_window;
    Balance m_baseline;
    std::set<juce::String> m_saved;
    std::set<juce::String> m_reportedUnknownPaths;
    std::set<juce::String> m_reportedTwice;
};
} // namespace

TEST_F(PageTour, EveryPageThroughThePageMenuAndThroughPageCommands)
{
    // The subscriptions of a page are checked once; the home page's when it is first built again.
    bool homeChecked = false;
    for (const auto& page : OtherPages())
        for (const auto way : {Way::Menu, Way::Command})
        {
            ExpectShown(page, way, way == Way::Menu);
            ExpectShown(Home(), way, !homeChecked);
            homeChecked = true;
            ExpectBalanceBackToBaseline("after leaving " + Describe(page, way));
        }
}

TEST_F(PageTour, TwentyPageSwitchesLeaveTheSubscriptionsAsTheyWere)
{
    const auto pages = OtherPages();
    for (int i = 0; i < 20; ++i)
    {
        const auto& page = i == 19 ? Home() : pages[static_cast<size_t>(i) % pages.size()];
        const auto way = i % 2 == 0 ? Way::Menu : Way::Command;
        SCOPED_TRACE("switch " + juce::String(i + 1) + " to " + Describe(page, way));
        Reach(page, way);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(WaitUntilShown(page).isValid());
        ExpectOneSubscriptionPerPath(Report(), "after switch " + juce::String(i + 1));
    }

    const auto report = Synced();
    ExpectNoNewUnknownPaths(report);
    ExpectOneSubscriptionPerPath(report, "after the last switch");
    const auto balance = GetBalance(report);
    EXPECT_TRUE(balance == m_baseline)
        << "subscribes minus unsubscribes changed: " << DescribeChange(m_baseline, balance);
}

TEST_F(PageTour, TheHomePagesAboutPopupOpensOverTheWholeContentZone)
{
    // ABOUT sits at the bottom of the home options panel; its popup covers the page and the panel.
    const auto window = m_window->GetArea();
    const juce::Point<int> about(MainWindowOnScreen::kMenuWidth + 68, MainWindowOnScreen::kHeight - 33 - 18);
    ASSERT_TRUE(Click(window.getPosition() + about));
    ASSERT_TRUE(MovePointer(m_window->GetRestingPoint()));

    const juce::Colour panel(0xff27292b);
    const juce::Rectangle<int> middle(window.getWidth() / 2 - 150, 300, 300, 200);
    // Open once it covers the middle and has stopped fading in (two captures alike).
    juce::Image shown;
    int last = -1;
    const auto opened = WaitFor(
        [&]
        {
            shown = CaptureScreen(window);
            const auto count = CountPixelsNear(shown, middle, panel, 2);
            const auto settled = count == last;
            last = count;
            return settled && count > middle.getWidth() * middle.getHeight() / 2;
        },
        kShowTimeoutMs);
    ASSERT_TRUE(opened) << "no about popup in the middle of the window";
    Save(shown, "home-about");
    ExpectTextsWholeAndControlsClear("home-about", {"AboutPopup"});

    // A click beside the popup's panel, over the options panel, closes it.
    ASSERT_TRUE(Click(window.getPosition() + about));
    ASSERT_TRUE(MovePointer(m_window->GetRestingPoint()));
    EXPECT_TRUE(WaitFor(
        [&] { return CountPixelsNear(CaptureScreen(window), middle, panel, 2) < middle.getWidth() * 10; },
        kShowTimeoutMs))
        << "the popup stays open";
    ExpectNoNewUnknownPaths(Synced());
}

TEST_F(PageTour, ThePluginMixersZoomKeysTransportBarOptionAndSpaceBarGoThroughTheCore)
{
    auto window = ShowThePluginMixer();
    ASSERT_TRUE(window.isValid());
    const auto area = m_window->GetArea();

    // "2" asks the core for the overview zoom and "1" for the default one; the grid follows the
    // core's answer, its strips drawn at three quarters of their width and back. One press each:
    // a key must act at once, even on a page where nothing else moves.
    const auto pressAndSeeBarWidthBecome = [&](const char* key, int low, int high)
    {
        return PressKey(key) && WaitFor(
                                    [&]
                                    {
                                        const auto width = FirstColourBarWidth(CaptureScreen(area));
                                        return width >= low && width <= high;
                                    },
                                    kShowTimeoutMs);
    };
    // The strips' colour bars are drawn as the strips are built, one after another.
    auto fullWidth = FirstColourBarWidth(window);
    WaitFor([&] { return (fullWidth = FirstColourBarWidth(window = CaptureScreen(area))) >= 95; },
            kShowTimeoutMs);
    EXPECT_GE(fullWidth, 95) << "the default zoom";
    EXPECT_TRUE(pressAndSeeBarWidthBecome("2", fullWidth * 3 / 4 - 4, fullWidth * 3 / 4 + 4))
        << "the overview zoom: " << FirstColourBarWidth(CaptureScreen(area)) << " from " << fullWidth;
    EXPECT_TRUE(pressAndSeeBarWidthBecome("1", fullWidth - 2, fullWidth + 2))
        << "the default zoom again: " << FirstColourBarWidth(CaptureScreen(area));

    // The options panel's Transport Bar switch moves the transport from the centre column's head
    // to a bar across the whole page, with its time display (a dark green glass) over the strips,
    // and back. One click each: the switch toggles, so a second click would undo the first.
    const juce::Point<int> transportBarOption(100, 496);
    const auto glassPixels = [&](const juce::Image& picture)
    {
        int count = 0;
        for (int y = 0; y < 56; ++y)
            for (int x = 192; x < picture.getWidth() - 508; ++x)
            {
                const auto p = picture.getPixelAt(x, y);
                count += p.getGreen() > p.getRed() + 6 && p.getGreen() > p.getBlue() + 4 &&
                                 p.getBrightness() < 0.2f
                             ? 1
                             : 0;
            }
        return count;
    };
    constexpr int kGlass = 3000; // of the display's 280 x 35 glass
    EXPECT_LT(glassPixels(window), kGlass);
    ASSERT_TRUE(Click(area.getPosition() + transportBarOption));
    ASSERT_TRUE(MovePointer(m_window->GetRestingPoint()));
    EXPECT_TRUE(WaitFor([&] { return glassPixels(window = CaptureScreen(area)) > kGlass; }, kShowTimeoutMs))
        << "no time display across the page: " << glassPixels(window);
    if (auto still = WaitUntilStill(area, kShowTimeoutMs); still.isValid())
        window = still;
    Save(window, "plugin-mixer-transport-bar");

    // The space bar plays through the core, whose clock then runs in the time display; a
    // second press stops it.
    const juce::Rectangle<int> timeDisplay(192, 0, 320, 56);
    const auto timeShown = CaptureScreen(timeDisplay + area.getPosition());
    ASSERT_TRUE(PressKey("space"));
    EXPECT_TRUE(WaitFor(
        [&]
        {
            const auto now = CaptureScreen(timeDisplay + area.getPosition());
            for (int y = 0; y < now.getHeight(); ++y)
                for (int x = 0; x < now.getWidth(); ++x)
                    if (now.getPixelAt(x, y) != timeShown.getPixelAt(x, y))
                        return true;
            return false;
        },
        kShowTimeoutMs))
        << "the time does not run after the space bar";
    ASSERT_TRUE(PressKey("space"));
    EXPECT_TRUE(WaitUntilStill(timeDisplay + area.getPosition(), kShowTimeoutMs).isValid())
        << "the time still runs after the second press";
    ASSERT_TRUE(Click(area.getPosition() + transportBarOption));
    ASSERT_TRUE(MovePointer(m_window->GetRestingPoint()));
    EXPECT_TRUE(WaitFor([&] { return glassPixels(window = CaptureScreen(area)) < kGlass; }, kShowTimeoutMs))
        << "the transport bar stays: " << glassPixels(window);

    const auto report = Synced();
    ExpectNoNewUnknownPaths(report);
    ExpectOneSubscriptionPerPath(report, "with the plug-in mixer's zoom and transport bar switched");
    LeaveForHomeAndExpectBalance("after leaving the plug-in mixer");
}

TEST_F(PageTour, ThePluginMixersTopRowHoldsEveryStripsMetersStill)
{
    // The tour's core holds the strips' meters at one moment of their programme, so the top row
    // of every strip shows its lit meter bars and stays exactly as it is.
    ASSERT_TRUE(ShowThePluginMixer().isValid());
    const auto area = m_window->GetArea();
    const juce::Rectangle<int> topRow(265, 0, area.getWidth() - 508 - 265, 170);
    // Every strip with a part in the row: the last one stands partly behind the centre column,
    // its meter bars (at its left) in view once 20 pixels of it are.
    const auto strips = topRow.getWidth() / 107 + (topRow.getWidth() % 107 >= 20 ? 1 : 0);

    // The meter bars stand at the left of each strip, under its name bar.
    const auto litPixels = [](const juce::Image& row, int strip)
    {
        int lit = 0;
        for (int y = 28; y < 150; ++y)
            for (int x = strip * 107; x < juce::jmin(strip * 107 + 40, row.getWidth()); ++x)
            {
                const auto pixel = row.getPixelAt(x, y);
                lit +=
                    pixel.getGreen() > pixel.getRed() + 40 && pixel.getGreen() > pixel.getBlue() + 40 ? 1 : 0;
            }
        return lit;
    };
    const auto everyStripLit = [&](const juce::Image& row)
    {
        for (int strip = 0; strip < strips; ++strip)
            if (litPixels(row, strip) <= 400)
                return false;
        return true;
    };
    // The row is dark, and as still, until the first meter values have come: the bars first. The
    // grid builds its strips one after another, each lighting once its values come, and a loaded
    // machine spreads those repaints further apart than two looks at the screen: the row counts
    // as settled once every strip in it is lit and it has not changed for a second, many of the
    // core's meter periods.
    WaitFor([&] { return everyStripLit(CaptureScreen(topRow + area.getPosition())); }, kShowTimeoutMs);
    const auto still = WaitUntilStill(topRow + area.getPosition(), kShowTimeoutMs, 1000);
    ASSERT_TRUE(still.isValid()) << "the top row does not hold still";
    Save(CaptureScreen(area), "plugin-mixer-top-row");
    for (int strip = 0; strip < strips; ++strip)
        EXPECT_GT(litPixels(still, strip), 400) << "strip " << strip + 1 << " shows no lit meters";

    // Longer than a few of the core's meter periods: still meters send the same values each time.
    juce::Thread::sleep(1500);
    const auto later = CaptureScreen(topRow + area.getPosition());
    int changed = 0;
    juce::Rectangle<int> where;
    for (int y = 0; y < later.getHeight(); ++y)
        for (int x = 0; x < later.getWidth(); ++x)
            if (later.getPixelAt(x, y) != still.getPixelAt(x, y))
                ++changed, where = where.getUnion({x, y, 1, 1});
    EXPECT_EQ(changed, 0) << "the top row moved, within " << where.toString() << " of it";
    if (changed != 0)
    {
        Save(still, "plugin-mixer-top-row-still");
        Save(later, "plugin-mixer-top-row-later");
    }

    const auto report = Synced();
    ExpectNoNewUnknownPaths(report);
    ExpectOneSubscriptionPerPath(report, "with the plug-in mixer's top row");
    LeaveForHomeAndExpectBalance("after leaving the plug-in mixer's top row");
}

TEST_F(PageTour, TheMeterWindowStepsThroughTheViewsOfMixBusAndDrumBus)
{
    // The meter window's selector strip shows below it only where the centre column has room for
    // the whole meter panel above the bus compressors: the window is made taller for it, as a
    // user would drag its frame.
    const juce::Rectangle<int> taller(m_window->GetArea().getX(), 40, MainWindowOnScreen::kWidth, 1000);
    ASSERT_TRUE(MoveAndResizeWindowAt(m_window->GetArea().getCentre(), taller));
    ASSERT_TRUE(WaitFor(
        [&]
        {
            m_window = MainWindowOnScreen::Find(CaptureScreen());
            return m_window && m_window->GetArea().getPosition() == taller.getPosition();
        },
        kShowTimeoutMs))
        << "the window does not move";

    auto window = ShowThePluginMixer();
    ASSERT_TRUE(window.isValid());
    const auto area = m_window->GetArea();

    // The meter window heads the centre column: the view's name between two arrows at its top,
    // the instance's track name between two arrows at its foot, the view's body between them.
    const auto column = window.getWidth() - 508;
    const juce::Rectangle<int> viewName(column + 33, 70, 82, 17), trackName(column + 50, 320, 80, 17);
    const juce::Rectangle<int> body(column + 14, 90, 480, 222);
    const juce::Rectangle<int> meterWindow(column + 14, 70, 480, 272),
        selectorStrip(column, 56 + 297, 508, 80);
    const juce::Point<int> previousView(column + 20, 78), nextView(column + 123, 78);
    const juce::Point<int> previousInstance(column + 42, 328);
    const auto differs = [](const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return true;
        return false;
    };

    // The meter window draws its keys and switches in its own flat look: a key in the
    // framework's look would be ringed in its grey outline, whose straight edges are runs of that
    // grey (a letter's or a needle's edge has a pixel or two of it at most). Below the window, the
    // selector strip frames the selected instance's 118 x 28 thumbnail.
    const auto outlineEdges = [&](const juce::Image& shown)
    {
        const juce::Colour outline{0xff8e989b};
        int edges = 0;
        for (int y = meterWindow.getY(); y < meterWindow.getBottom(); ++y)
            for (int x = meterWindow.getX(), run = 0; x < meterWindow.getRight(); ++x)
            {
                run = CountPixelsNear(shown, {x, y, 1, 1}, outline, 3) == 1 ? run + 1 : 0;
                edges += run == 6 ? 1 : 0;
            }
        return edges;
    };
    const auto expectTheMeterLook = [&](const juce::Image& shown)
    {
        EXPECT_EQ(outlineEdges(shown), 0) << "a key or switch in the framework's look";
        EXPECT_GT(CountPixelsNear(shown, selectorStrip, juce::Colour(0xff19aada), 10), 500)
            << "no selector strip with the selected instance framed";
    };

    // One click on an arrow changes the name beside it (a second click would step on again).
    const auto step = [&](juce::Point<int> arrow, juce::Rectangle<int> name, const juce::String& screenshot,
                          const MeterSettings& settings, std::function<bool(const juce::Image&)> shows = {})
    {
        SCOPED_TRACE(screenshot.toStdString());
        const auto before = CaptureScreen(name + area.getPosition());
        EXPECT_TRUE(ClickUntil(
            area.getPosition() + arrow,
            [&] { return differs(CaptureScreen(name + area.getPosition()), before); }, kShowTimeoutMs))
            << "the name beside the arrow stays";
        EXPECT_TRUE(MovePointer(m_window->GetRestingPoint()));
        // The new view fills in from the core's answers; its head then stays as it is.
        EXPECT_TRUE(WaitUntilStill(viewName + area.getPosition(), kShowTimeoutMs).isValid());
        EXPECT_TRUE(WaitUntilStill(trackName + area.getPosition(), kShowTimeoutMs).isValid());
        // The view's body can draw a moment after its head settles (its pictures decode on first
        // draw): wait for what it must show before judging it.
        const auto bodyShown = [&](const juce::Image& picture)
        { return ShowsMoreThanOneColour(picture, body) && (!shows || shows(picture)); };
        juce::Image shown;
        WaitFor([&] { return bodyShown(shown = CaptureScreen(area)); }, kShowTimeoutMs);
        EXPECT_TRUE(ShowsMoreThanOneColour(shown, body)) << "an empty meter view";
        if (shows)
        {
            EXPECT_TRUE(shows(shown)) << "the view never showed what it must";
        }
        Save(shown, screenshot);
        expectTheMeterLook(shown);
        ExpectEverySettingsPageReads(screenshot, settings);
        const auto report = Synced();
        ExpectNoNewUnknownPaths(report);
        ExpectOneSubscriptionPerPath(report, "with the meter window's " + screenshot);
    };

    // "Mix Bus" (the professional meter, on its loudness view) steps back through its views.
    // The VU/PPM view shows a cream needle-meter face for each of the two channels.
    const auto showsTwoVuFaces = [&](const juce::Image& shown)
    { return CountPixelsNear(shown, body, juce::Colour(0xffe9dcb4), 40) > 2 * 150 * 70; };
    // It opens on its loudness view: the history graph's curve and its now line in light blue,
    // drawn once the core's blocks have come.
    {
        const auto history = [&](const juce::Image& picture)
        { return CountPixelsNear(picture, body, juce::Colour(0xffc5d2ec), 12); };
        juce::Image shown;
        WaitFor([&] { return history(shown = CaptureScreen(area)) > 100; }, kShowTimeoutMs);
        EXPECT_GT(history(shown), 100) << "no loudness history";
        Save(shown, "meter-mix-bus-loudness");
        expectTheMeterLook(shown);
        // Its ten settings pages are read in a case of their own.
        ExpectTextsWholeAndControlsClear("meter-mix-bus-loudness");
    }
    step(previousView, viewName, "meter-mix-bus-rta", kRtaSettings);
    step(previousView, viewName, "meter-mix-bus-vu-ppm", kVuPpmSettings, showsTwoVuFaces);
    step(previousView, viewName, "meter-mix-bus-overview", kOverviewSettings);
    // "Drum Bus" (the meter plug-in) steps forward from the overview it keeps.
    step(previousInstance, trackName, "meter-drum-bus-overview", kOverviewSettings);
    step(nextView, viewName, "meter-drum-bus-vu-ppm", kVuPpmSettings, showsTwoVuFaces);
    step(nextView, viewName, "meter-drum-bus-rta", kRtaSettings);

    LeaveForHomeAndExpectBalance("after leaving the plug-in mixer's meter views");
}

TEST_F(PageTour, EverySettingsPageOfTheLoudnessViewReads)
{
    // The meter window opens on the professional meter's loudness view, whose settings strip
    // runs to ten pages; the other views are read as the window steps through them.
    ASSERT_TRUE(ShowThePluginMixer().isValid());
    const auto area = m_window->GetArea();
    const juce::Rectangle<int> body(area.getWidth() - 508 + 14, 90, 480, 222);
    WaitFor([&] { return CountPixelsNear(CaptureScreen(area), body, juce::Colour(0xffc5d2ec), 12) > 100; },
            kShowTimeoutMs);
    ExpectEverySettingsPageReads("meter-loudness", kLoudnessSettings);

    LeaveForHomeAndExpectBalance("after leaving the loudness view's settings pages");
}

TEST_F(PageTour, TheCollapsedPluginListsReadWhole)
{
    // The options panel's Collapse shows, in each strip's meter section, the plug-ins of its
    // track in place of its routing picture.
    auto window = ShowThePluginMixer();
    ASSERT_TRUE(window.isValid());
    const auto area = m_window->GetArea();
    const juce::Rectangle<int> routing(265, 28, 5 * 107, 120);
    WaitUntilStill(routing + area.getPosition(), kShowTimeoutMs);
    const auto before = CaptureScreen(routing + area.getPosition());
    const juce::Point<int> collapse(110, 264);
    ASSERT_TRUE(ClickUntil(
        area.getPosition() + collapse,
        [&] { return !ComponentImage::Same(CaptureScreen(routing + area.getPosition()), before); },
        kShowTimeoutMs))
        << "the routing pictures stay";
    ASSERT_TRUE(MovePointer(m_window->GetRestingPoint()));
    WaitUntilStill(routing + area.getPosition(), kShowTimeoutMs);
    Save(CaptureScreen(area), "plugin-mixer-collapsed");
    ExpectTextsWholeAndControlsClear("plugin-mixer-collapsed");

    ExpectNoNewUnknownPaths(Synced());
    LeaveForHomeAndExpectBalance("after leaving the collapsed plug-in mixer");
}

TEST_F(PageTour, TheInterfaceMixersPopupsOverlaysMirrorListAndInsertKeyRead)
{
    const auto pages = OtherPages(); // a reference into a temporary list would dangle
    const auto area = m_window->GetArea();
    // The I/O Mode option of the options panel's DEVICE section lays the routing picture over the
    // mixer; its USB block is the one large patch of this blue.
    const juce::Point<int> ioMode(115, 345);
    const juce::Colour usb(0xff2c3e4a);
    const auto usbPixels = [&](juce::Rectangle<int> where)
    { return CountPixelsNear(CaptureScreen(area), where, usb, 3); };
    const auto page = area.withZeroOrigin();
    const auto showPage = [&](const TourPage& shown)
    {
        Reach(shown, Way::Menu);
        auto window = WaitUntilShown(shown);
        if (window.isValid())
            WaitUntilItShows(shown, window);
        return window.isValid();
    };
    // The picture lies over a veiled mixer, whose texts it hides on purpose: only the picture's
    // own texts and controls are judged (the mixer is judged without it).
    const auto switchIOMode = [&](bool on, const juce::String& view, const PaintRecordCheck::Scope& picture)
    {
        ASSERT_TRUE(ClickUntil(
            area.getPosition() + ioMode, [&] { return (usbPixels(page) > 15000) == on; }, kShowTimeoutMs))
            << view << (on ? ": no I/O mode picture" : ": the I/O mode picture stays");
        ASSERT_TRUE(MovePointer(m_window->GetRestingPoint()));
        if (!on)
            return;
        Save(CaptureScreen(area), view);
        ExpectTextsWholeAndControlsClear(view, picture);
    };
    const PaintRecordCheck::Scope brisaPicture{"BrisaMixerBlocker"}, mistralPicture{"MistralMixerBlocker"};
    // SETTINGS in the same section opens the device settings popup over the middle of the mixer;
    // Escape closes it.
    const juce::Point<int> settings(115, 318);
    const juce::Rectangle<int> popupMiddle(450, 250, 620, 300);
    const auto expectTheSettingsPopupReads = [&](const juce::String& view)
    {
        const auto closed = CaptureScreen(popupMiddle + area.getPosition());
        ASSERT_TRUE(ClickUntil(
            area.getPosition() + settings,
            [&] { return !ComponentImage::Same(CaptureScreen(popupMiddle + area.getPosition()), closed); },
            kShowTimeoutMs))
            << view << ": no settings popup";
        ASSERT_TRUE(MovePointer(m_window->GetRestingPoint()));
        // It grows in from its button; the meters behind it keep moving, so only its middle settles.
        juce::Thread::sleep(500);
        WaitUntilStill(popupMiddle.reduced(60) + area.getPosition(), kShowTimeoutMs);
        Save(CaptureScreen(area), view);
        ExpectTextsWholeAndControlsClear(view, {"VantorPopupWithContent"});
        ASSERT_TRUE(PressKey("Escape"));
        juce::Thread::sleep(500);
    };

    ASSERT_STREQ(pages[2].name, "brisa");
    ASSERT_TRUE(showPage(pages[2]));
    switchIOMode(true, "brisa-io-mode", brisaPicture);
    switchIOMode(false, "brisa-io-mode", brisaPicture);
    expectTheSettingsPopupReads("brisa-settings-popup");

    ASSERT_STREQ(pages[3].name, "mistral");
    ASSERT_TRUE(showPage(pages[3]));
    // The studio's strips have no insert; the host can give the first one its insert, whose
    // key and "INSERT" caption then show above its MON key.
    const juce::Rectangle<int> insertKey(196, 670, 40, 45);
    const auto noInsert = CaptureScreen(insertKey + area.getPosition());
    for (const auto* leaf : {"InputValid", "OutputValid"})
        ASSERT_TRUE(m_core.Instruct("set DataRoot.MistralPage.PerMistralAnalogueInput[0].InsertSwitch." +
                                    juce::String(leaf) + "=2"));
    EXPECT_TRUE(WaitFor(
        [&] { return !ComponentImage::Same(CaptureScreen(insertKey + area.getPosition()), noInsert); },
        kShowTimeoutMs))
        << "no insert key on the first strip";
    WaitUntilStill(insertKey + area.getPosition(), kShowTimeoutMs);
    Save(CaptureScreen(area), "mistral-insert");
    ExpectTextsWholeAndControlsClear("mistral-insert");

    // At 48 kHz and, chosen in the settings column's SAMPLE RATE list, at 96 kHz, whose picture
    // has fewer inputs: its USB block starts lower.
    switchIOMode(true, "mistral-io-mode-48k", mistralPicture);
    const juce::Rectangle<int> usbTopAt48k(517, 190, 56, 20);
    const juce::Point<int> sampleRate(1277, 325), rate96k(1278, 386);
    ASSERT_TRUE(Click(area.getPosition() + sampleRate));
    juce::Thread::sleep(500); // the list opens and shows first
    ASSERT_TRUE(ClickUntil(
        area.getPosition() + rate96k, [&] { return usbPixels(usbTopAt48k) == 0; }, kShowTimeoutMs))
        << "the picture of 96 kHz does not come";
    ASSERT_TRUE(MovePointer(m_window->GetRestingPoint()));
    EXPECT_TRUE(WaitFor([&] { return usbPixels(page) > 15000; }, kShowTimeoutMs));
    Save(CaptureScreen(area), "mistral-io-mode-96k");
    ExpectTextsWholeAndControlsClear("mistral-io-mode-96k", mistralPicture);
    switchIOMode(false, "mistral-io-mode-96k", mistralPicture);
    expectTheSettingsPopupReads("mistral-settings-popup");

    // The first strip's MIRROR OUT box opens the list of outputs, inside the window over the strip
    // and the options panel, which it hides in part while it shows: the list's own texts are judged.
    const juce::Rectangle<int> list(140, 610, 200, 160);
    WaitUntilStill(list + area.getPosition(), kShowTimeoutMs);
    const auto noList = CaptureScreen(list + area.getPosition());
    const juce::Point<int> mirrorBox(240, 790);
    ASSERT_TRUE(ClickUntil(
        area.getPosition() + mirrorBox,
        [&] { return !ComponentImage::Same(CaptureScreen(list + area.getPosition()), noList); },
        kShowTimeoutMs))
        << "no mirror list";
    WaitUntilStill(list + area.getPosition(), kShowTimeoutMs);
    Save(CaptureScreen(area), "mistral-mirror-list");
    ExpectTextsWholeAndControlsClear("mistral-mirror-list", PaintRecordCheck::Scope{"MenuWindow"});
    ASSERT_TRUE(PressKey("Escape"));
    EXPECT_TRUE(WaitFor([&]
                        { return ComponentImage::Same(CaptureScreen(list + area.getPosition()), noList); },
                        kShowTimeoutMs))
        << "the mirror list stays open";

    ExpectNoNewUnknownPaths(Synced());
    LeaveForHomeAndExpectBalance("after leaving the interface mixers' popups");
}

TEST_F(PageTour, LinkingAnalogue1FoldsStrip2OnTheBrisaMixer)
{
    const auto pages = OtherPages(); // a reference into a temporary list would dangle
    const auto& brisa = pages[2];
    ASSERT_STREQ(brisa.name, "brisa");
    Reach(brisa, Way::Menu);
    ASSERT_FALSE(HasFatalFailure());
    auto window = WaitUntilShown(brisa);
    ASSERT_TRUE(window.isValid());
    WaitUntilItShows(brisa, window);

    // Along the caption band: the gap after the ANALOGUE INPUTS caption (the page's background
    // between two caption blocks) stands 102 pixels further left once strip 2 folds away.
    const auto gapAt = [](const juce::Image& picture, int x)
    {
        const auto gap = picture.getPixelAt(192 + x, 3), caption = picture.getPixelAt(192 + x - 20, 3);
        return gap.getBrightness() > caption.getBrightness() + 0.02f;
    };
    EXPECT_TRUE(gapAt(window, 508)) << "five strips under ANALOGUE INPUTS";
    EXPECT_FALSE(gapAt(window, 406));

    // The name on the grey band at the top of the strip in a place (from 0, 102 pixels apart): how
    // wide its dark text is, so that "ANALOGUE 1-2" reads wider than "ANALOGUE 3".
    const auto nameWidth = [](const juce::Image& picture, int place)
    {
        int left = 100, right = -1;
        for (int y = 18; y < 29; ++y)
            for (int x = 3; x < 97; ++x)
                if (picture.getPixelAt(192 + 102 * place + x, y).getBrightness() < 0.3f)
                    left = std::min(left, x), right = std::max(right, x);
        return right < left ? 0 : right - left + 1;
    };
    // The level bars of the strip in a place: runs of columns lit green low in its meter area.
    const auto bars = [](const juce::Image& picture, int place)
    {
        const juce::Colour green(0xff49cf22);
        int runs = 0, run = 0;
        for (int x = 0; x < 52; ++x)
        {
            const juce::Rectangle<int> column(192 + 102 * place + x, 120, 1, 46);
            if (CountPixelsNear(picture, column, green, 40) >= 5)
                ++run;
            else
                runs += run >= 3 ? 1 : 0, run = 0;
        }
        return runs + (run >= 3 ? 1 : 0);
    };
    // The names and the bars come with the core's answers, each in its own time.
    WaitFor(
        [&]
        {
            window = CaptureScreen(m_window->GetArea());
            return bars(window, 0) == 1 && nameWidth(window, 0) > 40 &&
                   std::abs(nameWidth(window, 0) - nameWidth(window, 2)) <= 3;
        },
        kShowTimeoutMs);
    EXPECT_EQ(bars(window, 0), 1) << "one bar on the unlinked strip";
    EXPECT_GT(nameWidth(window, 0), 40) << "no name on the first strip";
    EXPECT_LE(std::abs(nameWidth(window, 0) - nameWidth(window, 2)), 3) << "ANALOGUE 1 and ANALOGUE 3";

    ASSERT_TRUE(
        m_core.Instruct("invoke DataRoot.BrisaPage.PerBrisaAnalogueInput[0].Stereo.SendPressRelease"));
    EXPECT_TRUE(WaitFor(
        [&]
        {
            window = CaptureScreen(m_window->GetArea());
            return gapAt(window, 406) && !gapAt(window, 508);
        },
        kShowTimeoutMs))
        << "strip 2 still shown";
    // Strip 3 now stands second: the pair's name and its two bars come with the folding.
    EXPECT_TRUE(WaitFor(
        [&]
        {
            window = CaptureScreen(m_window->GetArea());
            return nameWidth(window, 0) >= nameWidth(window, 1) + 8 && bars(window, 0) == 2 &&
                   bars(window, 1) == 1;
        },
        kShowTimeoutMs))
        << "ANALOGUE 1-2 is " << nameWidth(window, 0) << " pixels wide beside ANALOGUE 3's "
        << nameWidth(window, 1) << ", with " << bars(window, 0) << " bars";
    EXPECT_EQ(bars(window, 1), 1) << "ANALOGUE 3 keeps one bar";
    Save(window, "brisa-linked");
    ExpectNoNewUnknownPaths(Synced());
}

namespace
{
/** A legend of the generic strip as the screen shows it: the section it lies in (its place in the
    middle row's stack, or the fader section in the bottom row), the rows of its label that its
    letters take there and the text the core's legend shows (compacted to its width where it is
    longer). */
struct StripLegend
{
    int sectionTop; // in the middle row's stack, or -1 for the fader section
    juce::Rectangle<int> place;
    const char* text;
};

/** Every legend of the generic strip with every section expanded: beside each switch that has
    one (on the strip's side of it) and under each knob, as the core's legends name them. */
const std::vector<StripLegend>& GenericStripLegends()
{
    constexpr int input = 0, dynamics = 113, filters = 473, eq = 571, faders = -1;
    static const std::vector<StripLegend> legends{
        {input, {49, 17, 33, 10}, "PHSE"},    {input, {49, 85, 33, 10}, "SAT"},
        {input, {10, 47, 35, 9}, "TRIM"},     {input, {10, 101, 35, 9}, "SAT"},
        {dynamics, {49, 60, 33, 10}, "FAST"}, {dynamics, {49, 79, 33, 10}, "PEAK"},
        {dynamics, {25, 319, 33, 10}, "EXP"}, {dynamics, {25, 338, 33, 10}, "FAST"},
        {dynamics, {10, 113, 35, 9}, "RTIO"}, {dynamics, {61, 142, 35, 9}, "THRS"},
        {dynamics, {10, 171, 35, 9}, "RLSE"}, {dynamics, {10, 238, 35, 9}, "RNGE"},
        {dynamics, {61, 269, 35, 9}, "THRS"}, {dynamics, {10, 300, 35, 9}, "RLSE"},
        {dynamics, {61, 331, 35, 9}, "HLD"},  {filters, {10, 47, 35, 9}, "LPF"},
        {filters, {61, 80, 35, 9}, "HPF"},    {eq, {10, 49, 35, 9}, "HF"},
        {eq, {61, 82, 35, 9}, "FREQ"},        {eq, {10, 145, 35, 9}, "HMF"},
        {eq, {61, 174, 35, 9}, "FREQ"},       {eq, {10, 207, 35, 9}, "Q"},
        {eq, {10, 286, 35, 9}, "LMF"},        {eq, {61, 315, 35, 9}, "FREQ"},
        {eq, {10, 348, 35, 9}, "Q"},          {eq, {10, 445, 35, 9}, "LF"},
        {eq, {61, 412, 35, 9}, "FREQ"},       {faders, {10, 48, 35, 9}, "WDT"},
        {faders, {61, 48, 35, 9}, "PAN"},     {faders, {13, 236, 33, 10}, "S/C"},
        {faders, {8, 266, 39, 13}, "TRIM"}};
    return legends;
}

/** The runs of pixels along a row of the picture that differ by more than a shade from the
    ground (the typical colour of the row's `groundColumns`, where nothing stands), 8 pixels or
    longer: the keys that row crosses (not the faint letters of a section's title). */
std::vector<juce::Range<int>> KeysAlong(const juce::Image& picture, int y, juce::Range<int> columns,
                                        juce::Range<int> groundColumns)
{
    std::vector<juce::Colour> ground;
    for (int x = groundColumns.getStart(); x < groundColumns.getEnd(); ++x)
        ground.push_back(picture.getPixelAt(x, y));
    const auto g = TextOnGround::Detail::Typical(ground);
    std::vector<juce::Range<int>> runs;
    for (int x = columns.getStart(); x < columns.getEnd(); ++x)
    {
        const auto c = picture.getPixelAt(x, y);
        const auto differs = std::abs(c.getRed() - g.getRed()) + std::abs(c.getGreen() - g.getGreen()) +
                                 std::abs(c.getBlue() - g.getBlue()) >
                             30;
        if (!differs)
            continue;
        if (!runs.empty() && runs.back().getEnd() == x)
            runs.back().setEnd(x + 1);
        else
            runs.push_back({x, x + 1});
    }
    runs.erase(std::remove_if(runs.begin(), runs.end(), [](auto run) { return run.getLength() < 8; }),
               runs.end());
    return runs;
}
} // namespace

TEST_F(PageTour, TheGenericAndHeritageGStripsReadWithEverySectionExpanded)
{
    ASSERT_TRUE(ShowThePluginMixer().isValid());
    const auto area = m_window->GetArea();
    // The meter and fader sections are expanded in the studio; the others are expanded as the
    // row sidebars' keys would, through the core.
    for (auto* section : {"Input", "Dynamics", "Filters", "EQ", "Sends", "Track"})
        ASSERT_TRUE(m_core.Instruct("invoke DataRoot.PluginMixer." + juce::String(section) +
                                    "Expanded.SendPressRelease"));

    // The generic strip is the studio's fourth, the Heritage G strip its fifth; the middle row's
    // view starts under the top row (the meters, 166 high) and ends at the bottom row's colour bar.
    constexpr int generic = 265 + 3 * 107, heritageG = 265 + 4 * 107, viewTop = 166;
    const auto colourBarTop = [&](const juce::Image& window)
    {
        for (int y = viewTop + 20; y < window.getHeight(); ++y)
        {
            int coloured = 0;
            for (int x = generic + 4; x < generic + 103; ++x)
            {
                const auto p = window.getPixelAt(x, y);
                coloured += p.getSaturation() > 0.45f && p.getBrightness() > 0.5f ? 1 : 0;
            }
            if (coloured > 90)
                return y;
        }
        return -1;
    };
    juce::Image window;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            window = CaptureScreen(area);
            // Expanded, the track row is 161 high: the colour bar stands that much higher.
            return colourBarTop(window) > 0 && colourBarTop(window) < 300;
        },
        kShowTimeoutMs))
        << "the sections do not expand";
    if (auto still = WaitUntilStill(area, kShowTimeoutMs); still.isValid())
        window = still;
    // Clear of the shade along the view's top edge and of the colour bar's margin.
    const auto viewBottom = colourBarTop(window) - 4, viewFirstRow = viewTop + 6;
    ASSERT_GT(viewBottom - viewTop, 60);
    Save(window, "plugin-mixer-expanded");
    ExpectTextsWholeAndControlsClear("plugin-mixer-expanded");

    // The fader section of the generic strip, found by the light strip its width and pan legends
    // read on: it ends 59 rows below the section's top (its letters and the knobs above take
    // some of its rows' light).
    const auto lightIn = [&](int y)
    {
        int light = 0;
        for (int x = generic + 10; x < generic + 96; ++x)
            light += ComponentImage::Distance(window.getPixelAt(x, y), juce::Colour(0xFFC9CED3)) < 16 ? 1 : 0;
        return light;
    };
    int faderTop = -1;
    for (int y = viewBottom + 150; y < window.getHeight() && faderTop < 0; ++y)
        if (lightIn(y) > 70)
        {
            while (y < window.getHeight() && lightIn(y) > 30)
                ++y;
            faderTop = y - 59;
        }
    ASSERT_GT(faderTop, 0) << "no light strip under the generic strip's width and pan knobs";

    std::map<const StripLegend*, TextOnGround::Verdict> verdicts;
    // The legends in view, judged on the picture; true when all can be read.
    const auto judge = [&](const juce::Image& picture, int scrolled)
    {
        bool all = true;
        for (const auto& legend : GenericStripLegends())
        {
            const auto top = legend.sectionTop < 0 ? faderTop : viewTop - scrolled + legend.sectionTop;
            const auto place = legend.place + juce::Point<int>(generic, top);
            const auto inView =
                legend.sectionTop < 0 || (place.getY() >= viewFirstRow && place.getBottom() <= viewBottom);
            if (!inView)
                continue;
            verdicts[&legend] = TextOnGround::JudgeArea(
                picture, place, juce::String(legend.text).removeCharacters(" ").length());
            all = all && verdicts[&legend].readable;
        }
        return all;
    };

    // The Heritage G strip's key pairs: two keys, apart, inside the strip, clear of the section's
    // bottom edge; and no "MIX" caption where the core hides the mix.
    const auto expectKeyPair = [&](const juce::Image& picture, int keyRow, const char* what)
    {
        const auto keys =
            KeysAlong(picture, keyRow, {heritageG + 45, heritageG + 107}, {heritageG + 45, heritageG + 54});
        ASSERT_EQ(keys.size(), 2u) << what << ": " << keys.size() << " keys along row " << keyRow;
        EXPECT_LT(keys[0].getEnd(), keys[1].getStart()) << what;
        EXPECT_LE(keys[1].getEnd(), heritageG + 106) << what << " reaches out of the strip";
    };
    bool inputPair = false, eqPair = false, noMix = false;

    // The middle row scrolls a third of its view a step; each step is measured on the screen, by
    // the rows it moved the two strips up, until it moves no more.
    int scrolled = 0, standingStill = 0;
    auto picture = window;
    for (int step = 0; step < 60; ++step)
    {
        // The legends of sections just shown come with the core's answers, a moment later.
        WaitFor(
            [&]
            {
                if (judge(picture, scrolled))
                    return true;
                picture = CaptureScreen(area);
                return false;
            },
            5000);
        judge(picture, scrolled);
        const auto inputTop = viewTop - scrolled, dynamicsTop = inputTop + 113, eqTop = inputTop + 571;
        if (!inputPair && inputTop + 75 >= viewFirstRow && inputTop + 113 <= viewBottom)
        {
            expectKeyPair(picture, inputTop + 75 + 5, "the input section's saturation and impedance keys");
            EXPECT_TRUE(KeysAlong(picture, inputTop + 110, {heritageG + 45, heritageG + 105},
                                  {heritageG + 45, heritageG + 54})
                            .empty())
                << "the input keys reach the section's bottom edge";
            inputPair = true;
        }
        if (!eqPair && eqTop + 210 >= viewFirstRow && eqTop + 240 <= viewBottom)
        {
            expectKeyPair(picture, eqTop + 210 + 5, "the EQ section's in and E keys");
            eqPair = true;
        }
        if (!noMix && dynamicsTop + 31 >= viewFirstRow && dynamicsTop + 49 <= viewBottom)
        {
            const auto verdict =
                TextOnGround::JudgeArea(picture, {heritageG + 12, dynamicsTop + 31, 86, 18}, 1);
            EXPECT_FALSE(verdict.readable) << "the Heritage G strip shows a mix or its caption";
            noMix = true;
        }

        const auto rows = juce::Rectangle<int>(generic, viewTop, 2 * 107, viewBottom - viewTop);
        const auto last = picture.getClippedImage(rows);
        // At the end of the row the view no longer moves, however often the key is pressed; on a
        // loaded machine a press can be lost, and a user presses again.
        bool moves = false;
        for (int press = 0; press < 3 && !moves; ++press)
        {
            ASSERT_TRUE(PressKey("Down"));
            moves = WaitFor(
                [&] { return !ComponentImage::Same(CaptureScreen(rows + area.getPosition()), last); }, 4000);
        }
        if (!moves || ++standingStill > 3)
            break;
        juce::Image next;
        WaitFor([&] { return (next = WaitUntilStill(rows + area.getPosition(), kShowTimeoutMs)).isValid(); },
                kShowTimeoutMs);
        // The shift that lines the new view up best with the last one (the shade along the view's
        // top edge stays where it is, over whatever scrolls under it).
        int moved = -1;
        double fewest = 0.08;
        for (int shift = 0; shift < rows.getHeight() - 8; ++shift)
        {
            int compared = 0, differing = 0;
            for (int y = 0; y + shift < rows.getHeight(); ++y)
                for (int x = 0; x < rows.getWidth(); x += 3)
                {
                    ++compared;
                    differing +=
                        ComponentImage::Distance(last.getPixelAt(x, y + shift), next.getPixelAt(x, y)) > 24;
                }
            if ((double)differing / compared < fewest)
                fewest = (double)differing / compared, moved = shift;
        }
        if (moved < 0)
        {
            Save(last, "debug-last");
            Save(next, "debug-next");
        }
        ASSERT_GE(moved, 0) << "the view moved by more than it shows, or changed";
        picture = CaptureScreen(area);
        // A meter in view changes the picture whether the press was taken or not: the view is at
        // its end only when several presses in a row leave it where it was.
        if (moved == 0)
            continue;
        standingStill = 0;
        scrolled += moved;
        Save(picture, "plugin-mixer-expanded-" + juce::String(step + 1));
    }

    EXPECT_TRUE(inputPair && eqPair && noMix) << "the Heritage G strip's sections were not all seen";
    for (const auto& legend : GenericStripLegends())
    {
        const auto found = verdicts.find(&legend);
        if (found == verdicts.end())
            ADD_FAILURE() << "the generic strip's legend " << legend.text << " was never in view";
        else
            EXPECT_TRUE(found->second.readable)
                << "the generic strip's legend " << legend.text << " cannot be read: " << found->second.why;
    }

    Reach(Home(), Way::Menu);
    ASSERT_TRUE(WaitUntilShown(Home()).isValid());
}
