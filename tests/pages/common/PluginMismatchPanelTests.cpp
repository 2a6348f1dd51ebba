/*
 * Checks the banner that warns about mismatched or outdated plug-ins: which of its messages wins,
 * when it acts as a link, and how it is sized and painted. State reaches the banner as messages
 * injected into a recording comms manager, and a press that opens a link ends up in a recording
 * opener, so nothing leaves the test. Each test makes its banner first and injects afterwards,
 * which means the banner has to react to changes and not merely read a starting state.
 */
#include "ComponentImage.h"
#include "PluginMismatchPanel.h"
#include "RecordingCommsManager.h"
#include "RecordingLinkOpener.h"
#include "TestMouse.h"
#include "TestPageContext.h"
#include "VarnixGUICommon.h"

#include <gtest/gtest.h>

namespace
{
struct BannerFixture : ::testing::Test
{
    // The width of 1136 is what the centring test calculates with. The banner is handed references
    // to the fixture's comms and links; it lives inside the test body, so it is gone before they
    // are.
    std::unique_ptr<PluginMismatchPanel> Make(bool followMismatchText)
    {
        auto banner = std::make_unique<PluginMismatchPanel>(comms, TestPageContext::Styles(),
                                                            followMismatchText, &links);
        banner->setSize(1136, banner->GetPreferredHeight());
        return banner;
    }

    void Mismatch(const juce::String& text) { comms.InjectString(PluginMismatchPanel::kMismatchPath, text); }
    void PluginsOutOfDate(bool value) { comms.InjectBool(PluginMismatchPanel::kPluginsOutOfDatePath, value); }
    void CoreOutOfDate(bool value) { comms.InjectBool(PluginMismatchPanel::kCoreOutOfDatePath, value); }

    RecordingCommsManager comms;
    RecordingLinkOpener links;
};
} // namespace

// The arrays compare in order, so the sequence of subscriptions is checked as well as their set.
// The inner scope destroys the first banner, which must give back all three, and the log is
// cleared so that the second banner's two subscriptions stand alone.
TEST_F(BannerFixture, SubscribesTheMismatchTextOnlyWhenAskedAndTakesEverythingBack)
{
    {
        auto banner = Make(true);
        EXPECT_EQ(comms.Subscribed(), juce::StringArray({PluginMismatchPanel::kMismatchPath,
                                                         PluginMismatchPanel::kPluginsOutOfDatePath,
                                                         PluginMismatchPanel::kCoreOutOfDatePath}));
        EXPECT_FALSE(banner->isVisible()) << "a new banner has nothing to say";
    }
    EXPECT_EQ(comms.Unsubscribed().size(), 3);

    comms.ClearLog();
    auto banner = Make(false);
    EXPECT_EQ(comms.Subscribed(), juce::StringArray({PluginMismatchPanel::kPluginsOutOfDatePath,
                                                     PluginMismatchPanel::kCoreOutOfDatePath}));
    Mismatch("Channel strip 3 expects another plug-in type");
    EXPECT_FALSE(banner->isVisible()) << "a banner that does not follow the mismatch text never shows it";
}

// All three states are set before the first step, which changes nothing and so shows the top
// priority. The steps build on each other: each one takes away the state currently winning and
// uncovers the next, until an empty mismatch text hides the banner. Reordering them would break
// the expected texts.
TEST_F(BannerFixture, ThePlugInsStateWinsOverTheCoreStateWhichWinsOverAMismatchText)
{
    auto banner = Make(true);
    Mismatch("Mismatched plug-ins");
    CoreOutOfDate(true);
    PluginsOutOfDate(true);

    struct Step
    {
        std::function<void()> change;
        juce::String text;
        bool link;
    };
    const Step steps[] = {
        {[] {}, PluginMismatchPanel::pluginsOutOfDateContent, true},
        {[&] { PluginsOutOfDate(false); }, PluginMismatchPanel::coreOutOfDateContent, true},
        {[&] { CoreOutOfDate(false); }, "Mismatched plug-ins", false},
        {[&] { Mismatch({}); }, {}, false},
    };
    for (const auto& step : steps)
    {
        step.change();
        SCOPED_TRACE(step.text);
        EXPECT_EQ(banner->GetLabel().getText(), step.text);
        EXPECT_EQ(banner->isVisible(), step.text.isNotEmpty());
        EXPECT_EQ(banner->IsLink(), step.link);
        EXPECT_EQ(banner->getMouseCursor() == juce::MouseCursor(juce::MouseCursor::PointingHandCursor),
                  step.link);
    }
}

TEST_F(BannerFixture, OnlyTheOutOfDateStatesOpenTheReleaseNotes)
{
    auto banner = Make(true);
    const auto click = [&] { TestMouse::Press(*banner); };

    Mismatch("Mismatched plug-ins");
    click();
    EXPECT_TRUE(links.m_opened.isEmpty()) << "a mismatch text is no link";

    CoreOutOfDate(true);
    click();
    // Comparing the whole list also proves that the first press added nothing. The mismatch text
    // is still set at this point, so the link follows the state that wins.
    EXPECT_EQ(links.m_opened, juce::StringArray({VarnixGUICommon::ReleaseNotesUrl.toString(true)}));
}

// The content is the label's text width, rounded up to whole pixels, plus 40. For a content width
// of 500 it would start at (1136 - 500) / 2 = 318, and in a 200 px banner at (200 - 500) / 2 =
// -150, so the position must not be clamped to 0.
TEST_F(BannerFixture, TheContentIsCentredAndGrowsWithItsText)
{
    auto banner = Make(false);
    CoreOutOfDate(true);

    const auto& label = banner->GetLabel();
    const auto textWidth = (int)std::ceil(label.getFont().getStringWidthFloat(label.getText()));
    const auto& content = banner->GetContent();
    EXPECT_EQ(label.getWidth(), textWidth);
    EXPECT_EQ(content.getWidth(), 40 + textWidth);
    EXPECT_EQ(content.getHeight(), 32);
    EXPECT_EQ(content.getX(), (1136 - content.getWidth()) / 2);
    EXPECT_EQ(content.getY(), 12);

    // Narrower than its text: still centred, spilling over both edges.
    banner->setSize(200, 56);
    EXPECT_EQ(banner->GetContent().getX(), (200 - content.getWidth()) / 2);
    EXPECT_LT(banner->GetContent().getX(), 0);
}

// A body that fails to parse must leave the last good state standing, here the core warning, and
// not count as false.
TEST_F(BannerFixture, AnUnparsableBodyChangesNothing)
{
    auto banner = Make(false);
    CoreOutOfDate(true);
    comms.InjectBody(PluginMismatchPanel::kCoreOutOfDatePath, std::string("\xff\xff\xff", 3));
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->GetLabel().getText(), PluginMismatchPanel::coreOutOfDateContent);
}

TEST_F(BannerFixture, PaintsOnlyItsOwnBounds)
{
    juce::Component page;
    page.setSize(400, 120);
    auto banner = Make(false);
    page.addAndMakeVisible(*banner);
    banner->setBounds(0, 0, 400, 56);
    CoreOutOfDate(true);

    const auto image = ComponentImage::Render(page);
    // The content starts at y = 12, so this pixel shows the bare background and no text or icon.
    EXPECT_EQ(image.getPixelAt(2, 2), VarnixGUICommon::kWarningBackgroundFill);
    EXPECT_TRUE(ComponentImage::IsClear(image, {0, 56, 400, 64})) << "nothing painted under the banner";
}
