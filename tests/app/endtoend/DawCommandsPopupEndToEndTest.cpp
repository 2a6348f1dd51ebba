// The real client against the real stand-in core, driven with the pointer on the plug-in mixer's
// page: the DAW Commands popup stays whole on the screen and answers every click when the window
// grows, both while it is open and before it is opened again. The test display has no window
// manager, so the test moves and resizes the window as one would.
#include "ClientProcess.h"
#include "CoreProcess.h"
#include "MainWindowOnScreen.h"
#include "PaintRecordExpectations.h"
#include "XDisplay.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

using namespace EndToEnd;

namespace
{
constexpr int kWaitMs = 30000;
constexpr int kPluginMixerSlot = 2;
const juce::Colour kPopupBackground{0xff27292b};
/** The texts judged while the popup is open: its own, not those of the page it hides. */
const PaintRecordCheck::Scope kPopup{"VantorPopupWithContent"};
/** An open list, which opens inside the window and hides part of the popup while it shows. */
const PaintRecordCheck::Scope kList{"MenuWindow"};

// The popup's content, 925 x 420: its rows of controls from y 54, 40 apart, each control 32
// high; the columns and "Reset" at their x.
constexpr int kContentWidth = 925;
constexpr int kRowTop = 54, kRowStep = 40, kRowHeight = 32;
constexpr int kCommandColumn = 93, kCommandWidth = 420;
constexpr int kLabelColumn = 525, kLabelWidth = 270;
constexpr int kColourColumn = 807, kColourWidth = 54;
constexpr int kResetIconColumn = 880, kResetIconWidth = 22;
const juce::Rectangle<int> kResetAll{695, 377, 100, 32};
// The dialog's title bar above the content, with the close cross centred in its right square.
constexpr int kTitleHeight = 21;

/** The centre of the control of a row (from 0) in a column, on the screen. */
juce::Point<int> InRow(juce::Rectangle<int> content, int row, int column, int width)
{
    return content.getPosition() +
           juce::Point<int>(column + width / 2, kRowTop + kRowStep * row + kRowHeight / 2);
}

/** The settings key of the DAW-command keys, at the right of the centre column's head, on the
    screen: the keys' narrow form in the column's 508 px, the key 76 px from the window's right. */
juce::Point<int> SettingsKey(juce::Rectangle<int> window)
{
    return window.getTopRight() + juce::Point<int>(-76, 28);
}

/** The popup's content on the screen, found by its first rows, which show its background across
    its whole width below the title; empty while the window does not show the popup whole. */
juce::Rectangle<int> FindPopupContent(juce::Rectangle<int> window)
{
    const auto screen = CaptureScreen(window);
    for (int y = 0; y < screen.getHeight(); ++y)
        for (int x = 0, run = 0; x < screen.getWidth(); ++x)
        {
            run = screen.getPixelAt(x, y) == kPopupBackground ? run + 1 : 0;
            // The content's outline takes a few pixels of its width; it is two pixels wide at
            // its top and left.
            if (run == kContentWidth - 8)
                return juce::Rectangle<int>(x + 1 - run - 2, y - 2, kContentWidth, 420) +
                       window.getPosition();
        }
    return {};
}

/** The leftmost of the buttons an alert shows, in the picture's coordinates: the rows where a
    long run of about the buttons' colour starts furthest left (the warning sign beside the title
    has their colour too, in shorter runs). */
juce::Rectangle<int> FindLeftButton(const juce::Image& picture)
{
    const juce::Colour buttonColour{0xffa4a8ad};
    constexpr int kLongRun = 50;
    juce::Rectangle<int> button;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0, run = 0; x < picture.getWidth(); ++x)
        {
            const auto p = picture.getPixelAt(x, y);
            const auto near = std::abs(p.getRed() - buttonColour.getRed()) <= 6 &&
                              std::abs(p.getGreen() - buttonColour.getGreen()) <= 6 &&
                              std::abs(p.getBlue() - buttonColour.getBlue()) <= 6;
            run = near ? run + 1 : 0;
            if (run == kLongRun)
            {
                const juce::Rectangle<int> row(x + 1 - run, y, run, 1);
                if (button.isEmpty() || row.getX() < button.getX() - 4)
                    button = row;
                else if (std::abs(row.getX() - button.getX()) <= 4)
                    button = button.getUnion(row);
                break;
            }
        }
    return button;
}

/** Whether two pictures of one area show something different: more than a few pixels changed
    clearly. Edges drawn again in a repaint of part of the popup may come out a shade apart. */
bool Differs(const juce::Image& a, const juce::Image& b)
{
    int changed = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt(x, y), q = b.getPixelAt(x, y);
            const auto distance =
                juce::jmax(std::abs(p.getRed() - q.getRed()), std::abs(p.getGreen() - q.getGreen()),
                           std::abs(p.getBlue() - q.getBlue()));
            changed += distance > 24 ? 1 : 0;
        }
    return changed > 20;
}

/** Keeps a screenshot of the window beside the page tour's. */
void SaveScreenshot(const char* name, juce::Rectangle<int> window)
{
    const auto shot = juce::File(VANTOR_SCREENSHOT_FOLDER).getChildFile(name);
    shot.getParentDirectory().createDirectory();
    shot.deleteFile();
    juce::FileOutputStream stream(shot);
    juce::PNGImageFormat().writeImageToStream(CaptureScreen(window), stream);
}

class DawCommandsPopupEndToEnd : public ::testing::Test
{
protected:
    /** Starts the core and the client and opens the plug-in mixer's page through its menu button. */
    void OpenThePluginMixer()
    {
        // Still meters: the page behind the popup keeps its picture, so a change is the popup's.
        ASSERT_TRUE(m_core.Start({"--still-meters"}));
        ASSERT_TRUE(m_client.Start());
        ASSERT_TRUE(m_client.WaitForRunLog("Varnix GUI connected to Core", kWaitMs)) << m_client.ReadRunLog();
        m_window = MainWindowOnScreen::WaitForButton(kPluginMixerSlot, kWaitMs);
        ASSERT_TRUE(m_window.has_value());
        m_area = m_window->GetArea();
        ASSERT_TRUE(ClickUntil(
            m_window->GetButton(kPluginMixerSlot).getCentre(),
            [&] { return MainWindowOnScreen::GetSelectedSlot(CaptureScreen(m_area)) == kPluginMixerSlot; },
            kWaitMs));
        ASSERT_TRUE(MovePointer(m_window->GetRestingPoint()));
        ASSERT_TRUE(WaitUntilStill(m_area, kWaitMs).isValid()) << "the page keeps moving";
    }

    /** Moves and resizes the window as a window manager would, and waits until it shows itself
        at its new place and size. */
    void MoveWindowTo(juce::Rectangle<int> bounds)
    {
        ASSERT_TRUE(MoveAndResizeWindowAt(m_area.getCentre(), bounds));
        m_area = bounds;
        ASSERT_TRUE(WaitFor(
            [&]
            {
                m_window = MainWindowOnScreen::Find(CaptureScreen());
                return m_window.has_value() && m_window->GetArea().getPosition() == bounds.getPosition();
            },
            kWaitMs))
            << "the window is not at " << bounds.toString();
        ASSERT_TRUE(MovePointer(m_window->GetRestingPoint()));
        ASSERT_TRUE(WaitUntilStill(m_area, kWaitMs).isValid()) << "the window keeps moving";
    }

    /** Opens the popup with the settings key; gives its content on the screen. */
    juce::Rectangle<int> OpenThePopup()
    {
        juce::Rectangle<int> content;
        EXPECT_TRUE(ClickUntil(
            SettingsKey(m_area), [&] { return !(content = FindPopupContent(m_area)).isEmpty(); }, kWaitMs))
            << "the popup does not show whole in the window " << m_area.toString();
        Rest(content);
        return FindPopupContent(m_area);
    }

    /** The pointer at rest on the popup's own ground, and the popup no longer moving. */
    void Rest(juce::Rectangle<int> content)
    {
        EXPECT_TRUE(MovePointer(content.getPosition() + juce::Point<int>(5, 5)));
        EXPECT_TRUE(WaitUntilStill(m_area, kWaitMs).isValid()) << "the window keeps moving";
    }

    /** Clicks at a point and waits until the screen's `area` differs from what it showed. */
    static bool ClickAndSeeChange(juce::Point<int> at, juce::Rectangle<int> area)
    {
        const auto before = CaptureScreen(area);
        return ClickUntil(
            at, [&] { return Differs(before, CaptureScreen(area)); }, kWaitMs);
    }

    /** Every column of the popup, a reset icon, "Reset" and the close cross, inside the window and
        answering clicks; the popup is closed at the end. */
    void ExpectThePopupWholeAndAnswering(juce::Rectangle<int> content, const char* when)
    {
        SCOPED_TRACE(when);
        ASSERT_FALSE(content.isEmpty());
        EXPECT_TRUE(m_area.contains(content.withTop(content.getY() - kTitleHeight)))
            << content.toString() << " beyond the window " << m_area.toString();
        const auto rest = content.getPosition() + juce::Point<int>(5, 5);

        // The command drop-down of key 1 opens its list below it; a click on the popup's ground
        // closes the list again.
        const auto dropDown = InRow(content, 0, kCommandColumn, kCommandWidth);
        const juce::Rectangle<int> belowDropDown(dropDown.x - 100, dropDown.y + 20, 200, 120);
        const auto closedList = CaptureScreen(belowDropDown);
        ExpectTextsWholeAndControlsClear(m_client, "daw-commands-popup", kPopup);
        EXPECT_TRUE(ClickAndSeeChange(dropDown, belowDropDown)) << "no command list";
        ExpectTextsWholeAndControlsClear(m_client, "daw-commands-list", kList);
        EXPECT_TRUE(ClickUntil(
            rest, [&] { return !Differs(closedList, CaptureScreen(belowDropDown)); }, kWaitMs))
            << "the command list stays open";

        // Key 2's label takes a typed name, which reaches the core and comes back; its reset icon
        // gives the key its defaults back through the core.
        const auto label = InRow(content, 1, kLabelColumn, kLabelWidth);
        // The label's text, inside its outline, whose corners show its focus.
        const auto labelArea = juce::Rectangle<int>(kLabelWidth - 12, kRowHeight - 12).withCentre(label);
        Rest(content);
        const auto defaultName = CaptureScreen(labelArea);
        EXPECT_TRUE(Click(label));
        EXPECT_TRUE(PressKey("q") && PressKey("Return"));
        Rest(content);
        EXPECT_TRUE(WaitFor([&] { return Differs(defaultName, CaptureScreen(labelArea)); }, kWaitMs))
            << "the typed name does not show";
        EXPECT_TRUE(Click(InRow(content, 1, kResetIconColumn, kResetIconWidth)));
        Rest(content);
        EXPECT_TRUE(WaitFor([&] { return !Differs(defaultName, CaptureScreen(labelArea)); }, kWaitMs))
            << "the reset icon does not give the key its name back";

        // Key 2's colour opens its palette below it; a click on the popup's ground closes it.
        // Pictures are taken with the pointer at rest, so that no control shows a hover.
        const auto colour = InRow(content, 1, kColourColumn, kColourWidth);
        const juce::Rectangle<int> belowColour(colour.x - 80, colour.y + 24, 160, 140);
        Rest(content);
        const auto closedPalette = CaptureScreen(belowColour);
        EXPECT_TRUE(Click(colour));
        Rest(content);
        EXPECT_TRUE(WaitFor([&] { return Differs(closedPalette, CaptureScreen(belowColour)); }, kWaitMs))
            << "no colour palette";
        ExpectTextsWholeAndControlsClear(m_client, "daw-commands-colour-palette", {"VantorColourPalette"});
        EXPECT_TRUE(Click(rest));
        Rest(content);
        EXPECT_TRUE(WaitFor([&] { return !Differs(closedPalette, CaptureScreen(belowColour)); }, kWaitMs))
            << "the colour palette stays open";

        // "Reset" asks first, over the middle of the popup; its CANCEL button, the question's
        // left one, sends nothing and closes it.
        const auto middle = juce::Rectangle<int>(300, 160).withCentre(content.getCentre());
        const auto unasked = CaptureScreen(middle);
        EXPECT_TRUE(Click((kResetAll + content.getPosition()).getCentre()));
        Rest(content);
        EXPECT_TRUE(WaitFor([&] { return Differs(unasked, CaptureScreen(middle)); }, kWaitMs))
            << "Reset asks nothing";
        ExpectTextsWholeAndControlsClear(m_client, "daw-commands-reset-question", kPopup);
        const auto cancel = FindLeftButton(CaptureScreen(middle));
        ASSERT_FALSE(cancel.isEmpty()) << "no buttons on the question";
        EXPECT_TRUE(Click(middle.getPosition() + cancel.getCentre()));
        Rest(content);
        EXPECT_TRUE(WaitFor([&] { return !Differs(unasked, CaptureScreen(middle)); }, kWaitMs))
            << "the question stays";

        // The close cross in the title bar's right square closes the popup.
        const auto cross = content.getTopRight() + juce::Point<int>(-kTitleHeight / 2, -kTitleHeight / 2);
        EXPECT_TRUE(ClickUntil(
            cross, [&] { return FindPopupContent(m_area).isEmpty(); }, kWaitMs))
            << "the close cross does not close the popup";
        EXPECT_TRUE(MovePointer(m_window->GetRestingPoint()));
        EXPECT_TRUE(WaitUntilStill(m_area, kWaitMs).isValid());
    }

    CoreProcess m_core;
    ClientProcess m_client;
    std::optional<MainWindowOnScreen> m_window;
    juce::Rectangle<int> m_area;
};
} // namespace

TEST_F(DawCommandsPopupEndToEnd, ThePopupStaysWholeAndAnswersWhenTheWindowGrows)
{
    if (const auto why = WhyTheClientCannotRunHere(); why.isNotEmpty())
        GTEST_SKIP() << why;
    ASSERT_NO_FATAL_FAILURE(OpenThePluginMixer());

    // Opened at the window's first size, then the window grows under it.
    const auto content = OpenThePopup();
    ASSERT_FALSE(content.isEmpty());
    ASSERT_NO_FATAL_FAILURE(MoveWindowTo({100, 60, 1700, 980}));
    ExpectThePopupWholeAndAnswering(FindPopupContent(m_area), "enlarged while open");

    // The window fills the screen, as when maximised, before the popup is opened again.
    const auto screen = CaptureScreen().getBounds();
    ASSERT_NO_FATAL_FAILURE(MoveWindowTo(screen));
    const auto reopened = OpenThePopup();
    SaveScreenshot("plugin-mixer-daw-commands-maximised.png", m_area);
    ExpectThePopupWholeAndAnswering(reopened, "opened after maximising");

    m_client.Stop();
    EXPECT_TRUE(WarningAndErrorLines(m_client.ReadRunLog()).isEmpty())
        << WarningAndErrorLines(m_client.ReadRunLog()).joinIntoString("\n");
}
