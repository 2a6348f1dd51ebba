/*
 * Checks the software update display from its parts upwards: the plain widget with its message,
 * button and progress bar, then the bar that sets up this widget from the core's updater state,
 * and separately the spinning drawing. The widget is tested by size and by rendered pixels,
 * without a connection. The bar gets its input as injected messages, and its output is read from
 * the widget and from the recorded commands. The spinner is given explicit times, so its pictures
 * can be compared without waiting.
 */
#include "ComponentImage.h"
#include "RecordingCommsManager.h"
#include "SoftwareUpdateBar.h"
#include "SpinningDrawable.h"
#include "TestPageContext.h"
#include "UpdateWidget.h"
#include "VarnixGUICommon.h"

#include <gtest/gtest.h>

using Vantor::ZelProperties::UpdaterState;

namespace
{
const juce::String kUpdater = "DataRoot.HomePage.VersionUpdater";

// Wraps the state in its message type and delivers it on the updater's path, so the bar has to
// parse it as it would a message from the core.
void InjectState(RecordingCommsManager& comms, UpdaterState state)
{
    Vantor::ZelProperties::ZelProperty_UpdaterState message;
    message.set_m_value(state);
    comms.Inject(kUpdater + ".UpdaterState", message);
}

// Time stands still until a test writes seconds, which keeps the spinner's angle repeatable.
class FixedClock : public Vantor::HighResolutionClock
{
public:
    double GetSeconds() const override { return seconds; }
    double seconds = 0.0;
};
} // namespace

TEST(UpdateWidget, LaysOutTheButtonAtTheBottomAndTheMessageAbove)
{
    UpdateWidget widget(TestPageContext::Styles(), VarnixGUICommon::OrangeWidgetColour, "Message", "Button");
    struct Case
    {
        int height;
        juce::Rectangle<int> button, label;
    };
    // The button keeps 5 at each side and 8 below, so at height 70 it starts at 70 - 8 - 24 = 38,
    // and the label ends 8 above it, at 30. At height 30 the button is squeezed to 30 - 8 = 22 and
    // the label to nothing. At height 5 both heights stop at zero instead of going negative.
    for (const auto c : {Case{70, {5, 38, 150, 24}, {0, 0, 160, 30}},
                         Case{30, {5, 0, 150, 22}, {0, 0, 160, 0}}, Case{5, {5, 0, 150, 0}, {0, 0, 160, 0}}})
    {
        widget.setSize(160, c.height);
        EXPECT_EQ(widget.GetButton().getBounds(), c.button) << c.height;
        EXPECT_EQ(widget.GetLabel().getBounds(), c.label) << c.height;
    }

    // Both flags start as true, so the check passes only if the label really writes false to them.
    bool self = true, children = true;
    widget.GetLabel().getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self || children) << "the message lets clicks through";
}

TEST(UpdateWidget, HiddenButtonShowsTheProgressClampedToAPercentage)
{
    UpdateWidget widget(TestPageContext::Styles(), juce::Colour(0xffffb366), "Downloading", "");
    widget.setSize(160, 70);
    // The widget paints its progress bar only while the button is hidden, in the place the button
    // would take.
    widget.GetButton().setVisible(false);

    struct Case
    {
        int progress;
        const char* text;
        float filled; // of the bar's inner width
    };
    for (const auto c : {Case{-5, "0%", 0.0f}, Case{0, "0%", 0.0f}, Case{42, "42%", 0.42f},
                         Case{100, "100%", 1.0f}, Case{150, "100%", 1.0f}})
    {
        widget.SetProgress(c.progress);
        EXPECT_EQ(widget.GetProgressText(c.progress), c.text);

        const auto image = ComponentImage::Render(widget);
        // Sample a row near the bar's bottom, clear of the centred text.
        const auto y = 38 + 24 - 4;
        // The fill starts 5 + 1.5 from the left and its full width is 150 - 3 = 147. For 42% it
        // ends at 6.5 + 61.74 = 68.24, so pixel 65 must be painted and pixel 71 clear. The two
        // conditions skip the filled sample on an empty bar and the clear sample on a full one,
        // where no such pixel exists.
        const auto end = 5.0f + 1.5f + c.filled * 147.0f;
        if (c.filled > 0.05f)
        {
            EXPECT_GT(image.getPixelAt(juce::roundToInt(end) - 3, y).getAlpha(), 100) << c.progress;
        }
        if (c.filled < 0.95f)
        {
            EXPECT_EQ(image.getPixelAt(juce::roundToInt(end) + 3, y).getAlpha(), 0) << c.progress;
        }
    }

    // A function set here replaces the percentage text altogether, so the progress value no longer
    // shows in it.
    widget.m_progressText = [](int) { return juce::String("Installing Firmware"); };
    EXPECT_EQ(widget.GetProgressText(42), "Installing Firmware");

    // With its button shown the widget draws nothing of its own.
    widget.GetButton().setVisible(true);
    // A fully transparent button leaves no pixels of its own, so anything found in its strip would
    // come from the widget.
    widget.GetButton().setAlpha(0.0f);
    EXPECT_TRUE(ComponentImage::IsClear(ComponentImage::Render(widget), {0, 38, 160, 24}));
}

TEST(SoftwareUpdateBar, FollowsEveryUpdaterState)
{
    RecordingCommsManager comms;
    SoftwareUpdateBar bar(comms, TestPageContext::Styles(), kUpdater);
    // Starting hidden means the first case can pass only if the bar shows itself when the state
    // arrives.
    bar.setVisible(false);
    bar.setSize(160, 70);
    EXPECT_TRUE(comms.Subscribed().contains(kUpdater + ".UpdaterState"));
    EXPECT_TRUE(comms.Subscribed().contains(kUpdater + ".ProgressPercentage"));

    const auto orange = VarnixGUICommon::OrangeWidgetColour, green = VarnixGUICommon::GreenWidgetColour;
    struct Case
    {
        UpdaterState state;
        bool barShown;
        const char* label;
        juce::String button;
        juce::Colour colour;
        bool buttonShown, buttonTakesClicks;
        const char* command; // sent by a click, or nullptr
    };
    // One bar runs through the cases in this order, so each state must also undo what the one
    // before it set. After InstallerReady, for example, Installing has to drop the start command
    // and stop taking clicks.
    const Case cases[] = {
        {Vantor::ZelProperties::DownloadAvailable, true,
         "Software update available!\nClick to start download...",
         juce::CharPointer_UTF8("Download Orvo\xc2\xb0 Update"), orange, true, true,
         "StartDownloadingInstaller"},
        {Vantor::ZelProperties::Downloading, true, "Downloading Update", "", orange, false, true,
         "StartDownloadingInstaller"},
        {Vantor::ZelProperties::InstallerReady, true,
         juce::CharPointer_UTF8("Vantor Orvo\xc2\xb0 download complete.\nClick to install..."),
         juce::CharPointer_UTF8("Install Orvo\xc2\xb0 Update"), green, true, true, "StartInstaller"},
        {Vantor::ZelProperties::Installing, true, "", "Installing...", green, true, false, nullptr},
        {Vantor::ZelProperties::UpToDate, false, "Update Complete", "", green, true, false, nullptr},
        {Vantor::ZelProperties::Checking, false, "Checking...", "", green, true, false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.state));
        InjectState(comms, c.state);
        auto& widget = bar.GetWidget();
        auto& button = widget.GetButton();
        EXPECT_EQ(bar.GetState(), c.state);
        EXPECT_EQ(bar.isVisible(), c.barShown);
        EXPECT_EQ(widget.GetLabel().getText(), c.label);
        EXPECT_EQ(button.getButtonText(), c.button);
        EXPECT_EQ(widget.GetColour(), c.colour);
        EXPECT_EQ(button.findColour(juce::TextButton::buttonColourId), c.colour);
        EXPECT_EQ(widget.GetLabel().findColour(juce::Label::textColourId), c.colour);
        EXPECT_EQ(button.isVisible(), c.buttonShown);
        bool self = false, children = false;
        button.getInterceptsMouseClicks(self, children);
        EXPECT_EQ(self, c.buttonTakesClicks);

        // The commands are compared exactly below, so those of earlier cases must be gone.
        comms.ClearLog();
        // The handler is called directly, which tests it even where the button is hidden or
        // refuses clicks. A state may leave it unset, and calling an empty std::function would
        // throw.
        if (button.onClick)
            button.onClick();
        if (c.command != nullptr)
            EXPECT_EQ(comms.Commands(), juce::StringArray(kUpdater + "." + c.command));
        else
            EXPECT_TRUE(comms.Commands().isEmpty());
    }
}

TEST(SoftwareUpdateBar, ProgressAndBodiesThatDoNotParse)
{
    RecordingCommsManager comms;
    SoftwareUpdateBar bar(comms, TestPageContext::Styles(), kUpdater);
    InjectState(comms, Vantor::ZelProperties::Downloading);
    comms.InjectInt(kUpdater + ".ProgressPercentage", 42);
    EXPECT_EQ(bar.GetWidget().GetProgress(), 42);
    // A percentage that does not parse is dropped and leaves the last good value, 42, in place.
    comms.InjectBody(kUpdater + ".ProgressPercentage", "\xff\xff");
    EXPECT_EQ(bar.GetWidget().GetProgress(), 42);

    // A state that does not parse keeps the last one, and the bar still shows it.
    bar.setVisible(false);
    comms.InjectBody(kUpdater + ".UpdaterState", "\x08\xff");
    EXPECT_EQ(bar.GetState(), Vantor::ZelProperties::Downloading);
    EXPECT_TRUE(bar.isVisible());

    // An empty body is the default value: up to date.
    comms.InjectBody(kUpdater + ".UpdaterState", "");
    EXPECT_EQ(bar.GetState(), Vantor::ZelProperties::UpToDate);
    EXPECT_FALSE(bar.isVisible());
}

TEST(SpinningDrawable, TurnsOneAndAHalfTimesASecondAndFollowsRefreshesOnlyWhileShown)
{
    // The angle is 1.5 turns per second with whole turns removed: 0.5 s gives 0.75 of a turn, 1 s
    // gives 1.5 and so 0.5, and 2 s gives 3 and so 0.
    EXPECT_DOUBLE_EQ(SpinningDrawable::AngleAt(0.0), 0.0);
    EXPECT_NEAR(SpinningDrawable::AngleAt(0.5), 0.75 * juce::MathConstants<double>::twoPi, 1e-9);
    EXPECT_NEAR(SpinningDrawable::AngleAt(1.0), 0.5 * juce::MathConstants<double>::twoPi, 1e-9);
    EXPECT_NEAR(SpinningDrawable::AngleAt(2.0), 0.0, 1e-9);

    FixedClock clock;
    SpinningDrawable spinner(clock);
    ASSERT_NE(spinner.GetDrawable(), nullptr);
    spinner.setVisible(false);
    EXPECT_FALSE(spinner.FollowsRefreshes());
    spinner.setSize(40, 40);

    // Visibility alone decides whether the spinner follows screen refreshes, so a hidden one costs
    // no repaints.
    spinner.setVisible(true);
    EXPECT_TRUE(spinner.FollowsRefreshes());
    spinner.setVisible(false);
    EXPECT_FALSE(spinner.FollowsRefreshes());

    // The drawing fills the spinner and turns with the clock.
    spinner.setVisible(true);
    spinner.setSize(80, 80);
    clock.seconds = 0.0;
    spinner.UpdateForTime(clock.seconds);
    const auto still = ComponentImage::Render(spinner);
    EXPECT_FALSE(ComponentImage::IsClear(still, {0, 0, 80, 8})) << "the ring reaches the top edge";
    // 1.5 turns per second for a sixth of a second is 0.25 of a turn. The picture must differ
    // here, otherwise the match after three whole turns would prove nothing.
    spinner.UpdateForTime(1.0 / 6.0); // a quarter turn
    EXPECT_FALSE(ComponentImage::Same(still, ComponentImage::Render(spinner)));
    spinner.UpdateForTime(2.0); // three whole turns
    EXPECT_TRUE(ComponentImage::Same(still, ComponentImage::Render(spinner)));
}
