/*
 * Feeds the bank indicator bar values through a recording comms manager, renders it off screen and
 * checks what it drew pixel by pixel. A rendered row is reduced to runs of one pill colour, and
 * the runs are compared with positions worked out from the strip width. A strip is 107 pixels
 * wide, a bank is eight strips (856 pixels), and a pill stops 2 pixels short of its bank at both
 * ends, which leaves 852. The rectangles that the bar hands to its scroll callback are collected
 * in the fixture and checked the same way.
 */
#include "ComponentImage.h"
#include "PluginMixerConstants.h"
#include "RecordingCommsManager.h"
#include "TileBanksIndicator.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
const juce::String kGrid = "DataRoot.PluginMixer.";
const juce::String kStart = kGrid + "VisiblePluginStripsStartIndex.IntValue";
const juce::String kCount = kGrid + "VisiblePluginStripsCount.IntValue";
const juce::String kSpireSelected = kGrid + "SpireSelectedChannelStripSlotIndex.IntValue";
const juce::String kAutoScroll =
    "DataRoot.TalonPage.PluginMixerGlobalSettings.AutoScrollPluginMixer.BoolLedState";
const juce::String kSpireFollows =
    "DataRoot.SpirePage.PluginMixerGlobalSettings.SpireFollowsSelectedPluginMixerChannel.BoolLedState";
const juce::String kSpireDevices = "DataRoot.HomePage.NumSpireDevices";

constexpr int kStrip = 107;
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

/** A run of pill-coloured pixels along one row: [first, first + width). */
struct PixelRun
{
    int first, width;
    bool operator==(const PixelRun& o) const { return first == o.first && width == o.width; }
};

// Lets gtest print a failed run comparison as "[430 +852]" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const PixelRun& r)
{
    return os << "[" << r.first << " +" << r.width << "]";
}

/** The runs of a row where a pixel is nearer `pill` than the bar's ground. */
std::vector<PixelRun> Runs(const juce::Image& image, int y, juce::Colour pill)
{
    // A pixel as near to the ground as to the pill counts as ground. Pixels of a third colour,
    // such as the other pill's, go through the same comparison and may be counted too.
    const auto ground = PluginMixerConstants::TileBankIndicatorBgColour;
    std::vector<PixelRun> runs;
    for (int x = 0; x < image.getWidth(); ++x)
    {
        const auto c = image.getPixelAt(x, y);
        if (ComponentImage::Distance(c, pill) >= ComponentImage::Distance(c, ground))
            continue;
        // The run grows only if it ends exactly at x, so a single ground pixel is enough to split
        // two pills.
        if (!runs.empty() && runs.back().first + runs.back().width == x)
            ++runs.back().width;
        else
            runs.push_back({x, 1});
    }
    return runs;
}

/** The bar as the grid makes it, 20 strips wide and 10 high. */
struct TileBanksIndicatorTest : ::testing::Test
{
    TileBanksIndicatorTest() { bar.setBounds(0, 0, 20 * kStrip, 10); }

    // Row 5 is the middle of the pill, which covers rows 3 to 7 in a bar 10 high.
    std::vector<PixelRun> TalonRuns() { return Runs(ComponentImage::Render(bar), 5, Talon()); }
    std::vector<PixelRun> SpireRuns() { return Runs(ComponentImage::Render(bar), 5, Spire()); }
    static juce::Colour Talon() { return PluginMixerConstants::TalonIndicatorBankColour; }
    static juce::Colour Spire() { return PluginMixerConstants::SpireIndicatorBankColour; }

    // The count goes in before the start, so with auto-scroll on the bar may briefly combine the
    // new count with the previous start.
    void Banks(int slots, int count, int start)
    {
        bar.SetNumSlots(slots);
        bar.UpdateTalonIndicatorSize();
        comms.InjectInt(kCount, count);
        comms.InjectInt(kStart, start);
    }

    // The bar holds on to both members above it, so it must be declared last: it is then built
    // after them and destroyed before them.
    RecordingCommsManager comms;
    std::vector<juce::Rectangle<int>> scrolls;
    TileBanksIndicator bar{comms, "DataRoot", [this](juce::Rectangle<int> r) { scrolls.push_back(r); }};
};
} // namespace

TEST_F(TileBanksIndicatorTest, SubscribesTheBankRangeAndTheSurfaceSettingsInOrder)
{
    // No registration call is made here; constructing the bar is enough to subscribe. The
    // comparison is sensitive to order.
    EXPECT_EQ(comms.Subscribed(),
              juce::StringArray(kStart, kCount, kSpireSelected, kAutoScroll, kSpireFollows, kSpireDevices));
}

TEST_F(TileBanksIndicatorTest, EachFullBankOfEightGetsAPillInsetTwoPixels)
{
    Banks(20, 16, 4);
    // Start 4 gives x = 4 * 107 = 428 and 16 strips give 1712, which ends exactly at the bar's
    // right edge, 2140. The second pill starts one bank after the first, at 430 + 856 = 1286.
    EXPECT_EQ(bar.GetBankArea(), juce::Rectangle<int>(428, 0, 1712, 10));
    EXPECT_EQ(TalonRuns(), (std::vector<PixelRun>{{430, 852}, {1286, 852}}));

    // Five pixels high from y 3; the top line is the edge colour.
    const auto image = ComponentImage::Render(bar);
    // Column 800 lies inside the first pill, which runs from 430 to 1281.
    for (int y = 0; y < 10; ++y)
    {
        const auto expected = y == 0             ? PluginMixerConstants::TileBankIndicatorEdgeColour
                              : y >= 3 && y <= 7 ? Talon()
                                                 : PluginMixerConstants::TileBankIndicatorBgColour;
        EXPECT_EQ(image.getPixelAt(800, y), expected) << "y " << y;
    }
}

TEST_F(TileBanksIndicatorTest, APartialBankGetsAShorterPill)
{
    Banks(5, 8, 0);
    // Only five of the eight visible strips have slots, so the pill is 535 - 4 = 531 wide.
    EXPECT_EQ(TalonRuns(), (std::vector<PixelRun>{{2, 5 * kStrip - 4}}));
}

TEST_F(TileBanksIndicatorTest, NoSlotsOrNoVisibleStripsDrawOnlyGroundAndEdge)
{
    struct Case
    {
        int slots, count;
    };
    for (const auto c : {Case{0, 8}, Case{5, 0}})
    {
        Banks(c.slots, c.count, 0);
        EXPECT_FALSE(bar.IsTalonIndicatorShown());
        const auto image = ComponentImage::Render(bar);
        // Row 0 is left out because it carries the edge colour.
        for (int y = 1; y < 10; ++y)
            for (int x = 0; x < image.getWidth(); x += 7)
                ASSERT_EQ(image.getPixelAt(x, y), PluginMixerConstants::TileBankIndicatorBgColour)
                    << c.slots << " slots, " << c.count << " visible, at " << x << ", " << y;
    }
}

TEST_F(TileBanksIndicatorTest, ABarFivePixelsHighOrLessShowsNoVisiblePill)
{
    // In a bar 10 high the pill has three rows above it and two below, and a height of 5 leaves
    // nothing between them. At height 1 the row loop is empty, so that case only exercises the
    // rendering.
    for (const int height : {5, 3, 1})
    {
        bar.setSize(bar.getWidth(), height);
        Banks(20, 16, 0);
        bar.SetNumSlots(20);
        comms.InjectInt(kSpireDevices, 1);
        const auto image = ComponentImage::Render(bar);
        for (int y = 1; y < height; ++y)
            for (int x = 0; x < image.getWidth(); x += 5)
                ASSERT_EQ(image.getPixelAt(x, y), PluginMixerConstants::TileBankIndicatorBgColour)
                    << "height " << height << " at " << x << ", " << y;
    }
}

TEST_F(TileBanksIndicatorTest, TheSingleFaderPillFollowsItsDeviceAndSetting)
{
    bar.SetNumSlots(20);
    comms.InjectInt(kSpireSelected, 3);
    EXPECT_TRUE(SpireRuns().empty()) << "no device";

    comms.InjectInt(kSpireDevices, 1);
    EXPECT_EQ(SpireRuns(), (std::vector<PixelRun>{{3 * kStrip + 2, kStrip - 4}}));

    comms.InjectBool(kSpireFollows, true);
    EXPECT_TRUE(SpireRuns().empty()) << "hidden while following the selected channel";
    // The index changes while the pill is hidden and must still be taken in: on return the pill is
    // at 5 * 107 + 2 = 537, not at the old 323.
    comms.InjectInt(kSpireSelected, 5);
    comms.InjectBool(kSpireFollows, false);
    EXPECT_EQ(SpireRuns(), (std::vector<PixelRun>{{5 * kStrip + 2, kStrip - 4}})) << "shown again at once";

    bar.SetNumSlots(0);
    bar.UpdateIndicatorVisibility();
    EXPECT_TRUE(SpireRuns().empty()) << "no slots";
}

TEST_F(TileBanksIndicatorTest, AutoScrollAsksTheGridToShowTheBank)
{
    Banks(20, 16, 4);
    EXPECT_TRUE(scrolls.empty()) << "auto-scroll is off";

    // Switching the setting on asks for the current bank at once, without waiting for the range to
    // change.
    comms.InjectBool(kAutoScroll, true);
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls.back(), juce::Rectangle<int>(428, 0, 1712, 10));

    comms.InjectInt(kStart, 2);
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(scrolls.back(), juce::Rectangle<int>(214, 0, 1712, 10));

    comms.InjectInt(kCount, 8);
    ASSERT_EQ(scrolls.size(), 3u);
    EXPECT_EQ(scrolls.back(), juce::Rectangle<int>(214, 0, 856, 10));

    // With a count of 0, neither this change nor the later move of the start may reach the
    // callback.
    comms.InjectInt(kCount, 0);
    comms.InjectInt(kStart, 6);
    EXPECT_EQ(scrolls.size(), 3u) << "an empty bank asks nothing";
}

TEST_F(TileBanksIndicatorTest, HostileIndicesDrawNothingOffTheRowAndNeverOverflow)
{
    struct Case
    {
        const char* name;
        int slots, count, start;
        std::vector<PixelRun> runs;
    };
    // For start -5 the first bank spans -535 to 321, so its pill is cut at the left edge and ends
    // at 319; the next pill starts at 321 + 2 = 323. With a huge count the third pill starts at
    // 1714 and is cut at 2140, leaving 426.
    const Case cases[] = {
        {"start far right", 20, 16, kIntMax, {}},
        {"start far left", 20, 16, kIntMin, {}},
        {"start just left", 20, 16, -5, {{0, 319}, {323, 852}}},
        {"huge count from the origin", kIntMax, kIntMax, 0, {{2, 852}, {858, 852}, {1714, 426}}},
        {"huge count far left", kIntMax, kIntMax, kIntMin, {}},
        {"negative count", 20, kIntMin, 0, {}},
    };
    comms.InjectBool(kAutoScroll, true);
    for (const auto& c : cases)
    {
        scrolls.clear();
        Banks(c.slots, c.count, c.start);
        EXPECT_EQ(TalonRuns(), c.runs) << c.name;
        const auto bank = bar.GetBankArea();
        // The bank area must be clipped to the bar or be empty, even when start plus count would
        // not fit in an int.
        EXPECT_TRUE(bar.getLocalBounds().contains(bank) || bank.isEmpty()) << c.name;
        for (const auto& r : scrolls)
            EXPECT_TRUE(bar.getLocalBounds().contains(r) && !r.isEmpty()) << c.name;
    }

    bar.SetNumSlots(20);
    comms.InjectInt(kSpireDevices, 1);
    // Slot indices start at 0, so 20 is the first one past the end of 20 slots.
    for (const int index : {kIntMax, kIntMin, 20, -1})
    {
        comms.InjectInt(kSpireSelected, index);
        EXPECT_TRUE(SpireRuns().empty()) << index;
    }
}

TEST_F(TileBanksIndicatorTest, ABodyThatDoesNotParseIsIgnored)
{
    Banks(20, 16, 4);
    comms.InjectBody(kStart, "\xff\xff\xff");
    // The start is still 4, as 4 * 107 = 428; falling back to 0 would move the bank to the left
    // edge.
    EXPECT_EQ(bar.GetBankArea().getX(), 428);
}
