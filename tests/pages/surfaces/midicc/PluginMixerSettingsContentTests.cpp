// The plug-in mixer settings of both surfaces: heights and layout, the bound tick boxes and
// hybrid-mode rows, and the rows' second button captioned with the linked DAW's name.
#include "PluginMixerSettingsContent.h"
#include "RecordingCommsManager.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kLinkedName = DeckFactoryHybridModeToggleRow::kLinkedDawNamePath;

struct PluginMixerFixture : ::testing::Test
{
    RecordingCommsManager comms;
};

using R = juce::Rectangle<int>;
} // namespace

// The hybrid area starts 38 below the global rows: 19 + 5 * 38 + 38 = 247 on the Talon and 19 + 2
// * 38 + 38 = 133 on the Spire. It ends 57 below its last band top, so it is 190 + 57 = 247 or 310
// + 57 = 367 high, and the content ends with it at 494 or 500.
TEST_F(PluginMixerFixture, BothSurfacesHeightsLayoutAndPaths)
{
    struct Case
    {
        const char* surface;
        // The content is built inside the loop when its case is reached, so one surface's content
        // is gone before the next is made.
        std::function<std::unique_ptr<PluginMixerSettingsContent>()> make;
        int height;
        int rows;
        R globalArea, hybridArea;
        // There is one band top per hybrid-mode row, so the length of this list also sets how many
        // rows are checked. Bands are 95 apart except the first of the Spire, which takes 120.
        std::vector<int> bandTops;
        juce::String firstTickbox, lastHybridRow;
    };
    const Case cases[] = {
        {"Talon",
         [&]
         {
             return std::make_unique<TalonPluginMixerSettingsContent>(VantorOrvoVmPath("DataRoot.TalonPage"),
                                                                      TestPageContext::Make(comms));
         },
         494,
         5,
         R(190, 19, 910, 190),
         R(0, 247, 1100, 247),
         {0, 95, 190},
         "DataRoot.TalonPage.PluginMixerGlobalSettings.AutoScrollPluginMixer",
         "DataRoot.TalonPage.PluginMixerGlobalSettings.TalonPluginMixerUseDawSoftKeys"},
        {"Spire",
         [&]
         {
             return std::make_unique<SpirePluginMixerSettingsContent>(VantorOrvoVmPath("DataRoot.SpirePage"),
                                                                      TestPageContext::Make(comms));
         },
         500,
         2,
         R(190, 19, 910, 76),
         R(0, 133, 1100, 367),
         {0, 120, 215, 310},
         "DataRoot.SpirePage.PluginMixerGlobalSettings.SpireFollowsSelectedPluginMixerChannel",
         "DataRoot.SpirePage.PluginMixerGlobalSettings.SpirePluginMixerShouldUseDawScrubShuttle"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.surface);
        auto content = c.make();
        EXPECT_EQ(content->GetContentHeight(), c.height);
        content->setBounds(0, 0, 1100, c.height);
        EXPECT_EQ(content->GetHeader().getBounds(), R(0, 0, 190, 57));
        EXPECT_EQ(content->GetHeader().GetTitleLabel().getText(), "PLUG-IN MIXER");

        auto& global = content->GetGlobalArea();
        EXPECT_EQ(global.getBounds(), c.globalArea);
        EXPECT_EQ(global.GetTitleLabel().getText(), "GLOBAL");
        EXPECT_EQ(global.GetTitleLabel().getBounds(), R(0, 0, 114, 38));
        // The row count must match before the loop runs, since the loop fetches tick boxes and
        // descriptions by index.
        ASSERT_EQ(global.GetNumRows(), c.rows);
        for (int i = 0; i < c.rows; ++i)
        {
            EXPECT_EQ(global.GetTickbox(i).getBounds(), R(153, 38 * i, 38, 38));
            // The description starts where the 38-pixel tick box ends, 153 + 38 = 191, and runs to
            // the area's edge at 910.
            EXPECT_EQ(global.GetDescription(i).getBounds(), R(191, 38 * i, 719, 38));
        }
        EXPECT_EQ(global.GetTickbox(0).GetBasePath().GetPath(), c.firstTickbox);

        auto& hybrid = content->GetHybridModeArea();
        EXPECT_EQ(hybrid.getBounds(), c.hybridArea);
        for (size_t i = 0; i < c.bandTops.size(); ++i)
        {
            auto& header = hybrid.GetHeader(static_cast<int>(i));
            EXPECT_EQ(header.getY(), c.bandTops[i]);
            EXPECT_EQ(hybrid.GetRow(static_cast<int>(i)).getBounds(), R(220, c.bandTops[i] + 10, 880, 38));
        }
        auto& last = hybrid.GetRow(static_cast<int>(c.bandTops.size()) - 1);
        EXPECT_EQ(last.GetFactoryButton().GetBasePath().GetPath(), c.lastHybridRow);

        // A narrow area gives its rows no width rather than a negative one.
        hybrid.setSize(200, hybrid.getHeight());
        // Rows start at x 220, which is already beyond the area's width of 200.
        EXPECT_EQ(last.getWidth(), 0);
    }
}

TEST_F(PluginMixerFixture, HybridRowsAreCaptionedWithTheLinkedDawsName)
{
    TalonPluginMixerSettingsContent content(VantorOrvoVmPath("DataRoot.TalonPage"),
                                            TestPageContext::Make(comms));
    content.setBounds(0, 0, 1100, 494);
    // RegisterChildren is not called in this test, so the captions depend on the subscription the
    // constructor makes.
    EXPECT_EQ(comms.Subscribed().indexOf(kLinkedName) >= 0, true)
        << "subscribed at construction, shown or not";

    auto& row = content.GetHybridModeArea().GetRow(1);
    auto& second = row.GetUserButton();
    EXPECT_EQ(second.getButtonText(), "");
    const int narrow = second.getWidth();
    // The second button is as wide as its caption needs, even when that is empty, while the first
    // keeps 120. This width is held to compare with once the name has been cleared again.
    EXPECT_EQ(narrow, second.getBestWidthForHeight(second.getHeight()));
    EXPECT_EQ(row.GetFactoryButton().getWidth(), 120);

    comms.InjectString(kLinkedName, "Logic Pro (MCU)");
    EXPECT_EQ(second.getButtonText(), "Logic Pro (MCU)");
    // The test sets no bounds after the message, so the new caption itself must make the row lay
    // its button out again.
    EXPECT_GT(second.getWidth(), narrow);
    EXPECT_EQ(content.GetHybridModeArea().GetRow(2).GetUserButton().getButtonText(), "Logic Pro (MCU)");

    comms.InjectBody(kLinkedName, "\xff\xff\xff");
    EXPECT_EQ(second.getButtonText(), "Logic Pro (MCU)") << "a body that does not parse changes nothing";
    // An empty body counts as an empty name, so caption and width return to where they started.
    comms.InjectBody(kLinkedName, "");
    EXPECT_EQ(second.getButtonText(), "");
    EXPECT_EQ(second.getWidth(), narrow);
}
