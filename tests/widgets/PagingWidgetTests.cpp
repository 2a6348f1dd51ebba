/*
 * Checks three ways of stepping through pages: a pair of arrows around a legend, a row of numbered
 * page areas and a strip of tabs between two arrows. Most tests build a control on a node path,
 * register it, inject values as the core would, and then compare its layout or state with what it
 * sent back. Registration has to come before injection, and sent values pile up in the recorder,
 * so later checks look at the count or the last entry. Layout tests of the numbered row set its
 * page fields directly and need no comms object. Extreme ranges and overlong lists are included
 * because page arithmetic there can overflow or create far too many areas.
 */
#include "ComponentImage.h"
#include "ConnectivityTestHelpers.h"
#include "IncDecScroller.h"
#include "RecordingCommsManager.h"
#include "VantorCommsNumberedPageControl.h"
#include "VantorPagingControl.h"
#include "WidgetLibraryTestHelpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

using namespace Vantor::ZelProperties;
using WidgetTest::Left;
using WidgetTest::Mouse;

namespace
{
using WidgetTest::Strings;
} // namespace

//==============================================================================
TEST(IncDecScroller, NarrowLayoutsGiveTheArrowsWhatThereIs)
{
    RecordingCommsManager comms;
    VantorOrvo::IncDecScroller scroller("DataRoot.Loudness.ScrollLoudnessHistory", &comms);
    // Each row holds the widths of the left arrow, the right arrow and the legend. The left arrow
    // takes up to 14 px, the right one up to 14 of what remains, and the legend the rest: 20 px
    // gives 14, 6 and 0.
    const std::pair<int, std::array<int, 3>> cases[] = {
        {100, {14, 14, 72}}, {20, {14, 6, 0}}, {10, {10, 0, 0}}};
    for (const auto& [width, widths] : cases)
    {
        scroller.setBounds(0, 0, width, 20);
        EXPECT_EQ(scroller.m_decrementButton.getWidth(), widths[0]) << width;
        EXPECT_EQ(scroller.m_incrementButton.getWidth(), widths[1]) << width;
        EXPECT_EQ(scroller.m_legendLabel.getWidth(), widths[2]) << width;
        // The right arrow ends at the control's edge at every width, even when it is 0 px wide, so
        // the legend lies between the arrows.
        EXPECT_EQ(scroller.m_incrementButton.getRight(), width);
    }
}

TEST(IncDecScroller, ShowsTheLastLegendThatFitsAndSendsSteps)
{
    RecordingCommsManager comms;
    const juce::String path{"DataRoot.Loudness.ScrollLoudnessHistory"};
    VantorOrvo::IncDecScroller scroller(path, &comms);
    scroller.RegisterForNotifications();
    const auto font = scroller.m_legendLabel.getFont();
    // Rounded up to whole pixels, so that the two layouts below differ by exactly the one pixel
    // that decides whether the long legend fits.
    const auto longWidth = (int)std::ceil(font.getStringWidthFloat("A very long legend"));

    // The 28 is the two 14 px arrows. This leaves the legend one pixel too few for the long text,
    // so the choice falls back to the shorter entry.
    scroller.setBounds(0, 0, 28 + longWidth - 1, 20);
    comms.Inject(path + ".FunctionLegends", Strings({"Short", "A very long legend"}));
    EXPECT_EQ(scroller.m_legendLabel.getText(), "Short");

    scroller.setBounds(0, 0, 28 + longWidth, 20);
    EXPECT_EQ(scroller.m_legendLabel.getText(), "A very long legend");

    // Only 2 px remain for the legend here, too few for either text.
    scroller.setBounds(0, 0, 30, 20);
    EXPECT_EQ(scroller.m_legendLabel.getText(), "A very long legend") << "nothing fits: the text stays";

    // An empty body clears the stored legends but leaves the label's text alone, so the two can
    // differ afterwards.
    comms.InjectBody(path + ".FunctionLegends", {});
    EXPECT_TRUE(scroller.m_legends.isEmpty());
    EXPECT_EQ(scroller.m_legendLabel.getText(), "A very long legend");

    scroller.m_decrementButton.triggerClick();
    scroller.m_incrementButton.triggerClick();
    scroller.m_incrementButton.triggerClick();
    // triggerClick posts the click instead of running it, so nothing is sent until the messages
    // are pumped.
    WidgetTest::Pump();
    // Each click sends a step of -1 or 1, not a position, and equal steps in a row are all sent.
    EXPECT_EQ(comms.SentInts(path + ".ScrollValue"), (std::vector<int>{-1, 1, 1}));

    comms.InjectValidity(path + ".InputValid", 1);
    EXPECT_FALSE(scroller.isEnabled());
}

TEST(IncDecScroller, EachArrowIsATrianglePointingOutwardsThatFillsItsButtonInsideTheBorder)
{
    RecordingCommsManager comms;
    VantorOrvo::IncDecScroller scroller("DataRoot.Loudness.ScrollLoudnessHistory", &comms);
    scroller.setBounds(0, 0, 106, 25);
    const auto image = ComponentImage::Render(scroller);

    for (auto* button : {&scroller.m_decrementButton, &scroller.m_incrementButton})
    {
        const auto outwardsLeft = button == &scroller.m_decrementButton;
        SCOPED_TRACE(outwardsLeft ? "left arrow" : "right arrow");
        // Inside the 4 px side and 2 px top and bottom border, a side-6 triangle on its side
        // scales to about 6 x 7 px.
        const auto inside = button->getBounds().reduced(4, 2);
        juce::Rectangle<int> lit;
        // Counts lit pixels by x position in the scroller's image; a column without any reads as
        // 0.
        std::map<int, int> litInColumn;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = button->getX(); x < button->getRight(); ++x)
                if (image.getPixelAt(x, y).getAlpha() >= 0x60)
                {
                    lit = lit.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : lit.getUnion({x, y, 1, 1});
                    ++litInColumn[x];
                }
        EXPECT_GE(lit.getWidth(), 5) << lit.toString();
        EXPECT_GE(lit.getHeight(), 6) << lit.toString();
        EXPECT_TRUE(inside.contains(lit)) << lit.toString() << " outside " << inside.toString();
        // The apex points away from the legend: its column holds the fewest lit pixels.
        const auto apex = outwardsLeft ? lit.getX() : lit.getRight() - 1;
        // getRight() lies one past the last lit column, hence the -1. The base is the edge
        // opposite the apex.
        const auto base = outwardsLeft ? lit.getRight() - 1 : lit.getX();
        EXPECT_LT(litInColumn[apex], litInColumn[base]);
    }
}

//==============================================================================
TEST(NumberedPageControl, SharesTheWidthWithAtLeastSixteenPixelsForTheSelectedPage)
{
    Vantor::NumberedPageControl control;
    control.m_lastPage = 5;
    // Setting the bounds lays the row out, so the last page must be set first. Five pages then
    // share 100 px at 20 px each.
    control.setBounds(0, 0, 100, 20);
    ASSERT_EQ(control.m_pageAreas.size(), 5);
    for (const auto& area : control.m_pageAreas)
        EXPECT_FLOAT_EQ(area.getWidth(), 20.0f);

    control.m_lastPage = 10;
    // Selecting a page also lays the row out again, which brings in the new last page.
    control.SetSelectedPageNumber(3);
    ASSERT_EQ(control.m_pageAreas.size(), 10);
    // An even share would be 10 px, so page 3, at index 2, is raised to 16 and the other nine
    // split the remaining 84.
    EXPECT_FLOAT_EQ(control.m_pageAreas[2].getWidth(), 16.0f);
    EXPECT_FLOAT_EQ(control.m_pageAreas[0].getWidth(), 84.0f / 9.0f);

    // A first page past the last is an empty range and leaves no areas. Writing the fields does
    // not update the row; RedrawButtons does.
    control.m_firstPage = 11;
    control.RedrawButtons();
    EXPECT_TRUE(control.m_pageAreas.isEmpty());

    control.m_firstPage = control.m_lastPage = 1;
    // The only page is also the selected one, so no other pages are left to divide the remaining
    // width among.
    control.RedrawButtons();
    ASSERT_EQ(control.m_pageAreas.size(), 1) << "one page: no division by zero";
    EXPECT_FLOAT_EQ(control.m_pageAreas[0].getWidth(), 100.0f);
}

// Page numbers at the integer limits leave no room for a count such as last - first + 1, or for a
// loop that steps past the last page, to be worked out in plain int.
TEST(NumberedPageControl, RangesAtTheEndsOfTheIntegersAreLaidOutAndEnd)
{
    constexpr int kLast = std::numeric_limits<int>::max();
    constexpr int kFirst = std::numeric_limits<int>::min();
    struct Case
    {
        int first, last, selected;
        // A negative count means that no exact number is expected, only an upper bound.
        int areas;
    };
    // The first row runs from 2147483640 to 2147483647, which is 8 pages; stepping once past its
    // last page would overflow an int.
    const Case cases[] = {
        {kLast - 7, kLast, kLast, 8},
        {kLast, kLast, kLast, 1},
        {kFirst, kFirst + 3, kFirst, 4},
        // Every integer there is: the row ends once its width is shared out.
        {kFirst, kLast, 0, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.first) + " to " + juce::String(c.last));
        Vantor::NumberedPageControl control;
        control.m_firstPage = c.first;
        control.m_lastPage = c.last;
        control.SetSelectedPageNumber(c.selected);
        control.setBounds(0, 0, 200, 20);
        if (c.areas >= 0)
            EXPECT_EQ(control.m_pageAreas.size(), c.areas);
        else
            EXPECT_LE(control.m_pageAreas.size(), 4096);
        // Drawing walks the row as well, so the snapshot shows that painting also copes with these
        // ranges.
        const auto image = control.createComponentSnapshot(control.getLocalBounds());
        EXPECT_TRUE(image.isValid());
    }
}

TEST(CommsNumberedPageControl, SelectsAtOnceSendsAndFollowsTheCore)
{
    RecordingCommsManager comms;
    const juce::String path{"DataRoot.Centre.BusCompPage"};
    VantorCommsNumberedPageControl control(path, &comms);
    control.setBounds(0, 0, 100, 20);
    control.RegisterForNotifications();

    // The range 3 to 3 keeps the control disabled even though the input validity that follows is
    // the enabling one.
    comms.InjectInt(path + ".MinVal", 3);
    comms.InjectInt(path + ".MaxVal", 3);
    comms.InjectValidity(path + ".InputValid", 2);
    EXPECT_FALSE(control.isEnabled()) << "a single page";

    comms.InjectInt(path + ".MinVal", 1);
    comms.InjectInt(path + ".MaxVal", 4);
    EXPECT_TRUE(control.isEnabled());

    // Index 1 in the range 1 to 4 is page 2. The selection changes at once, before the core has
    // answered.
    control.mouseDown(Mouse(control, control.m_pageAreas[1].getCentre(), Left()));
    EXPECT_EQ((int)control.m_selectedPage.getValue(), 2);
    EXPECT_EQ(comms.SentInts(path + ".IntValue"), std::vector<int>{2});

    // The first injection confirms the click and the second moves the selection on. Neither may
    // cause a send, or the control and the core would echo each other.
    comms.InjectInt(path + ".IntValue", 2);
    comms.InjectInt(path + ".IntValue", 3);
    EXPECT_EQ((int)control.m_selectedPage.getValue(), 3);
    EXPECT_EQ(comms.SentInts(path + ".IntValue").size(), 1u) << "values from the core are not sent back";

    control.mouseDown(Mouse(control, control.m_pageAreas[2].getCentre(), Left()));
    EXPECT_EQ(comms.SentInts(path + ".IntValue").size(), 1u) << "the selected page";

    // A JUCE component starts out invisible, so without this line the check for hiding would pass
    // by itself.
    control.setVisible(true);
    comms.InjectValidity(path + ".OutputValid", 1);
    EXPECT_FALSE(control.isVisible());
}

// The shown range is a window of at most 1000 pages that follows the selection and is pushed back
// inside the reported limits.
TEST(CommsNumberedPageControl, ShowsAtMostAThousandPagesOfARunawayRangeAroundTheSelectedOne)
{
    // Created before the control so that lines logged while the range changes are captured.
    ConnectivityTest::CapturingLogger log;
    RecordingCommsManager comms;
    const juce::String path{"DataRoot.Centre.BusCompPage"};
    VantorCommsNumberedPageControl control(path, &comms);
    control.setBounds(0, 0, 206, 24);
    control.RegisterForNotifications();
    comms.InjectInt(path + ".MinVal", 1);
    comms.InjectInt(path + ".MaxVal", 2);
    comms.InjectInt(path + ".IntValue", 1);

    constexpr auto lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    struct Case
    {
        // The property under the node that receives the value; the fields after it hold the range
        // expected to be shown.
        const char* leaf;
        int value;
        int first, last;
        const char* line; // null: no line
    };
    // The rows build on each other, since each changes one property and keeps the rest. Page 50000
    // shows 49500 to 50499, that is 500 below to 499 above. Near an end the window shifts instead
    // of shrinking: with limits up to 3 and page 1 selected, it becomes -996 to 3. A range of
    // exactly 1000 pages is not reported, and neither is a changed selection.
    const Case cases[] = {
        {"MaxVal", highest, 1, 1000,
         "pages 1 to 2147483647 for DataRoot.Centre.BusCompPage.MaxVal; "
         "the page selector shows pages 1 to 1000"},
        {"MaxVal", 3, 1, 3, nullptr},
        {"MinVal", lowest, -996, 3,
         "pages -2147483648 to 3 for DataRoot.Centre.BusCompPage.MinVal; "
         "the page selector shows pages -996 to 3"},
        {"MinVal", 1, 1, 3, nullptr},
        {"MaxVal", 1000, 1, 1000, nullptr},
        {"MaxVal", 100000, 1, 1000, "pages 1 to 100000"},
        {"IntValue", 50000, 49500, 50499, nullptr},
        {"IntValue", highest, 99001, 100000, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.leaf) + " " + juce::String(c.value));
        // The count before the injection is also the index of the first new line, which the check
        // below reads.
        const auto before = log.Count("The core reported");
        comms.InjectInt(path + "." + c.leaf, c.value);
        EXPECT_EQ(control.m_firstPage, c.first);
        EXPECT_EQ(control.m_lastPage, c.last);
        EXPECT_LE(control.m_pageAreas.size(), VantorCommsNumberedPageControl::kMaxPages);
        const auto lines = log.Matching("The core reported");
        // Asserted rather than expected, because reading lines[before] is only valid once the new
        // line is there.
        ASSERT_EQ(lines.size(), before + (c.line != nullptr ? 1 : 0));
        if (c.line != nullptr)
        {
            EXPECT_TRUE(lines[before].contains(c.line)) << lines[before];
        }
    }

    // A click on the row, far from the selected page, selects the page it shows.
    control.mouseDown(Mouse(control, control.m_pageAreas[0].getCentre(), Left()));
    // Index 0 stands for the first page shown, 99001, not for the lower limit of 1. This is the
    // only send in the test, so shifting the window never reported a page to the core.
    EXPECT_EQ(comms.SentInts(path + ".IntValue"), std::vector<int>{99001});
}

//==============================================================================
namespace
{
// The control is declared last because it is built from the path and the comms object, and it is
// therefore destroyed before both.
struct PagingTest : ::testing::Test
{
    RecordingCommsManager comms;
    const juce::String path{"DataRoot.Talon.UserBanks"};
    VantorPagingControl control{path, &comms};

    PagingTest()
    {
        // The width of 10 is only a start, as the control sets its own width once options arrive.
        // The height of 30 matters: the arrows are square and so become 30 px wide.
        control.setBounds(0, 0, 10, 30);
        control.RegisterForNotifications();
    }

    void Options(const juce::StringArray& options)
    {
        comms.Inject(path + ".Options.ItemString", Strings(options));
    }
    // The minimum goes first, so the selection can be placed as soon as it arrives. A value
    // belongs to the tab at selected minus minimum: with minimum 1, value 2 is tab 1.
    void Select(int minimum, int selected)
    {
        comms.InjectInt(path + ".SelectedOption.MinVal", minimum);
        comms.InjectInt(path + ".SelectedOption.IntValue", selected);
    }
    void Press(juce::Component& component, juce::ModifierKeys mods = Left())
    {
        // The control handles presses for its children, so the event names the pressed child and
        // carries a position inside it.
        control.mouseDown(Mouse(component, {2.0f, 2.0f}, mods));
    }
    std::vector<int> Sent() const { return comms.SentInts(path + ".SelectedOption.IntValue"); }
};
} // namespace

TEST_F(PagingTest, SubscribesTheOptionNodeWithValidityBelowTheSelection)
{
    // The list is compared in full and in order. Validity is read below SelectedOption, not
    // directly below the control's own path.
    EXPECT_EQ(comms.Subscribed(),
              juce::StringArray(path + ".SelectedOption.InputValid", path + ".SelectedOption.OutputValid",
                                path + ".Options.ItemString", path + ".SelectedOption.IntValue",
                                path + ".SelectedOption.MinVal"));
}

TEST_F(PagingTest, ArrowsAndTabsSendTheNewSelectionOnly)
{
    Options({"1", "2", "3"});
    Select(1, 2);
    EXPECT_TRUE(control.GetTab(1)->getToggleState());
    EXPECT_FALSE(control.GetTab(0)->getToggleState());
    EXPECT_EQ(control.GetSelectionBackground().getBounds(), control.GetTab(1)->getBounds());

    Press(control.GetRightArrow());
    EXPECT_EQ(Sent(), std::vector<int>{3});
    // Plays the core's answer, which makes 3 the selected value. With three tabs from minimum 1
    // that is the last one, so the next step right has nowhere to go.
    comms.InjectInt(path + ".SelectedOption.IntValue", 3);
    Press(control.GetRightArrow());
    EXPECT_EQ(Sent().size(), 1u) << "already at the last tab";

    comms.InjectInt(path + ".SelectedOption.IntValue", 1);
    Press(control.GetLeftArrow());
    EXPECT_EQ(Sent().size(), 1u) << "already at the minimum";

    Press(*control.GetTab(0));
    EXPECT_EQ(Sent().size(), 1u) << "the selected tab";
    // Tab 2 stands for 1 + 2 = 3, while the core's value is still 1, so this press is sent.
    Press(*control.GetTab(2));
    EXPECT_EQ(Sent().back(), 3);

    // Tab 1 is not the selected one, so a left press here would be sent; only the button makes the
    // difference.
    Press(*control.GetTab(1), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(PagingTest, SizesItselfToItsTabsAndHidesTheHighlightUntilBothValuesAreKnown)
{
    Options({});
    EXPECT_EQ(control.getWidth(), 60) << "two square arrows";
    EXPECT_EQ(control.GetNumTabs(), 0);

    Options({"A", "B"});
    // Two 30 px arrows plus at least 30 px for each tab; longer captions may need more.
    EXPECT_GE(control.getWidth(), 60 + 2 * 30);
    EXPECT_EQ(control.GetRightArrow().getRight(), control.getWidth());

    // Without the minimum a value cannot be turned into a tab index, so the highlight has no place
    // yet.
    comms.InjectInt(path + ".SelectedOption.IntValue", 1);
    EXPECT_FALSE(control.GetSelectionBackground().isVisible()) << "minimum still unknown";
    comms.InjectInt(path + ".SelectedOption.MinVal", 1);
    EXPECT_TRUE(control.GetSelectionBackground().isVisible());

    // With minimum 1, the value -1 gives index -2, which no tab has, so the highlight is hidden
    // again.
    comms.InjectInt(path + ".SelectedOption.IntValue", -1);
    EXPECT_FALSE(control.GetSelectionBackground().isVisible());

    comms.InjectBody(path + ".Options.ItemString", "\xff\xff");
    EXPECT_EQ(control.GetNumTabs(), 0) << "an unparsable list still removes the tabs";
}

TEST_F(PagingTest, ALaterSelectionGlidesAndARunningGlideIsReplaced)
{
    Options({"1", "2", "3"});
    Select(1, 1);
    const auto first = control.GetTab(0)->getBounds();
    EXPECT_EQ(control.GetSelectionBackground().getBounds(), first) << "the first placement is immediate";

    comms.InjectInt(path + ".SelectedOption.IntValue", 2);
    EXPECT_TRUE(control.isAnimating(&control.GetSelectionBackground()));
    // This arrives while the glide to the second tab is still running, so the glide has to take a
    // new target.
    comms.InjectInt(path + ".SelectedOption.IntValue", 3);
    EXPECT_TRUE(control.isAnimating(&control.GetSelectionBackground()));
    // The destination is where the glide will end, so it can be checked without waiting for the
    // animation.
    EXPECT_EQ(control.getComponentDestination(&control.GetSelectionBackground()),
              control.GetTab(2)->getBounds());

    // Passing true moves the highlight to its destination instead of leaving it part way.
    control.cancelAllAnimations(true);
    EXPECT_EQ(control.GetSelectionBackground().getBounds(), control.GetTab(2)->getBounds());
}

TEST_F(PagingTest, KeepsAHundredTabsOfARunawayListAndNeverStepsPastTheLastValue)
{
    ConnectivityTest::CapturingLogger log;
    juce::StringArray options;
    for (int i = 0; i < 150; ++i)
        options.add(juce::String(i));
    Options(options);
    EXPECT_EQ(control.GetNumTabs(), VantorPagingControl::kMaxOptions);
    ASSERT_EQ(log.Count("The core reported"), 1);
    EXPECT_TRUE(log.Matching("The core reported")[0].contains(
        "150 items for " + path + ".Options.ItemString; the list keeps the first 100"));

    // The last tab stands for the largest value there is: a step right goes nowhere.
    constexpr auto highest = std::numeric_limits<int>::max();
    // With 100 tabs, the minimum of highest - 99 puts the largest int on tab 99. Adding 1 to it
    // would overflow, so the end has to be detected before stepping.
    Select(highest - 99, highest);
    EXPECT_TRUE(control.GetTab(99)->getToggleState());
    Press(control.GetRightArrow());
    EXPECT_TRUE(Sent().empty());
    Press(control.GetLeftArrow());
    // The press to the right changed nothing, so the step left still starts from the largest
    // value.
    EXPECT_EQ(Sent(), std::vector<int>{highest - 1});
}

TEST_F(PagingTest, ANarrowControlClipsTheLastTabs)
{
    Options({"First", "Second", "Third"});
    // Replaces the width the control chose for itself. The left arrow takes 30 px and the earlier
    // tabs use up the other 60, so what follows gets a width of zero, not a negative one.
    control.setSize(90, 30);
    EXPECT_EQ(control.GetTab(0)->getX(), 30);
    EXPECT_EQ(control.GetTab(2)->getWidth(), 0);
    EXPECT_EQ(control.GetRightArrow().getWidth(), 0);
}

TEST_F(PagingTest, TheArrowsAreDrawnFaintAndBrightenUnderTheMouse)
{
    // The brightest pixel of an arrow drawn on a transparent ground is the
    // triangle's own white at the opacity the arrow is drawn with.
    auto brightest = [](juce::Component& arrow)
    {
        const auto image = ComponentImage::Render(arrow);
        juce::uint8 alpha = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                alpha = juce::jmax(alpha, image.getPixelAt(x, y).getAlpha());
        return (int)alpha;
    };

    Options({"1", "2"});
    auto& arrow = control.GetRightArrow();
    ASSERT_GE(arrow.getWidth(), 21);
    // An opacity of 0.33 is an alpha of about 84 out of 255, and 0.66 about 168. The tolerance of
    // 6 allows for rounding but keeps the two states well apart.
    EXPECT_NEAR(brightest(arrow), 0.33 * 255, 6);

    // Setting the button state stands in for a mouse over the arrow, so the test needs no real
    // pointer.
    arrow.setState(juce::Button::buttonOver);
    EXPECT_NEAR(brightest(arrow), 0.66 * 255, 6);
    arrow.setState(juce::Button::buttonNormal);
    EXPECT_NEAR(brightest(arrow), 0.33 * 255, 6);
}
