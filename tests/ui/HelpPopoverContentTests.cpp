/*
 * Checks how a help popover sizes itself, turns its pages, paints its title strip and body, and
 * fills placeholders in its texts. Each popover is built from a title, a page count and three page
 * texts, and takes its size and layout from SetSizeFromHelpText, which has to run again after
 * SetHelpDetails changes the texts. Mouse presses go straight to mouseDown, without a window. The
 * placeholder test works on the details alone and needs no popover.
 */
#include "HelpPopoverContent.h"
#include "PopoverTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Vantor::HelpPopoverContent;
using Details = HelpPopoverContent::HelpDetails;

// Width the title takes up, measured with the popover's own font and rounded up to whole pixels,
// so the expected sizes follow the font instead of being fixed numbers.
int TitleRowWidth(const juce::String& title)
{
    return static_cast<int>(std::ceil(HelpPopoverContent::DefaultTitleFont().getStringWidthFloat(title))) + 5;
}
} // namespace

TEST(HelpPopoverContent, SizesItselfFromTitleAndPages)
{
    HelpPopoverContent empty({"TITLE", 0, {}, {}, {}}, 0);
    empty.SetSizeFromHelpText();
    EXPECT_EQ(empty.getHeight(), 25) << "no pages: just the strip and margins";
    EXPECT_EQ(empty.getWidth(), TitleRowWidth("TITLE") + 11);

    HelpPopoverContent one({"HOME", 1, "Overview & Updates", {}, {}}, 0);
    one.SetSizeFromHelpText();
    EXPECT_TRUE(one.IsSized());
    EXPECT_TRUE(one.GetOuterDots().isEmpty());
    EXPECT_GT(one.getWidth(), TitleRowWidth("HOME") + 11) << "the page is wider than the title";
    // A short text stays below the wrap width of 150, to which 11 is added outside the text.
    EXPECT_LT(one.getWidth(), 150 + 11);
    EXPECT_GT(one.getHeight(), 25);

    // A long page wraps at the minimum width and so grows downwards.
    const juce::String longText = juce::String("word ").repeatedString("word ", 40);
    // longText is 40 copies of "word ", 200 characters, far more than one line of 150 pixels can
    // hold.
    HelpPopoverContent wrapped({"T", 1, longText, {}, {}}, 0);
    wrapped.SetSizeFromHelpText();
    EXPECT_LE(wrapped.getWidth(), 150 + 11);
    EXPECT_GT(wrapped.getHeight(), 2 * one.getHeight());

    // Extra width widens the wrap.
    HelpPopoverContent wider({"T", 1, longText, {}, {}}, 100);
    wider.SetSizeFromHelpText();
    // Only half of the extra 100 is demanded, since the width reached depends on where the words
    // happen to break.
    EXPECT_GT(wider.getWidth(), wrapped.getWidth() + 50);
    EXPECT_LT(wider.getHeight(), wrapped.getHeight());
}

TEST(HelpPopoverContent, SeveralPagesShowDotsAndClicksOnTheBodyCycleThem)
{
    HelpPopoverContent content({"PAN", 3, "one", "two", "three"}, 0);
    content.SetSizeFromHelpText();
    // Several pages need room for the dots beside the title, so the minimum is wider than that of
    // a popover with one page.
    EXPECT_GE(content.getWidth(), TitleRowWidth("PAN") + 20 + 28 + 11);

    const auto& dots = content.GetOuterDots();
    ASSERT_EQ(dots.size(), 3);
    // The dots are placed from the right edge: the last ends 3 pixels before it, neighbours are 2
    // apart, and the title area must end before the first.
    EXPECT_FLOAT_EQ(dots.getLast().getRight(), static_cast<float>(content.getWidth()) - 3.0f);
    EXPECT_FLOAT_EQ(dots[1].getX() - dots[0].getRight(), 2.0f);
    EXPECT_LE(content.GetTitleArea().getRight(), dots[0].getX());

    juce::Component anchor;
    content.mouseDown(PopoverTest::Event(anchor));
    EXPECT_EQ(content.GetCurrentPage(), 0) << "presses on the anchor do not turn pages";
    // The third press wraps from the last page to the first.
    for (const auto expected : {1, 2, 0})
    {
        content.mouseDown(PopoverTest::Event(content));
        EXPECT_EQ(content.GetCurrentPage(), expected);
    }
}

TEST(HelpPopoverContent, PagesLaidOutOnlyWhenSizedShowWhatAFreshPopoverWithTheTextsShows)
{
    // Laid out on its first showing, after the texts have changed page count twice: the popover
    // is the size, and paints the pixels, of one made with the last texts.
    const Details last{"PAN", 3, "first page of text", "second page, a good deal longer than the first",
                       "third"};
    HelpPopoverContent changed({"PAN", 1, "one", {}, {}}, 0);
    changed.SetHelpDetails({"PAN", 2, "a", "b", {}});
    changed.SetHelpDetails(last);
    // New texts only mark the layout as out of date; nothing is measured until the next call that
    // sizes the popover.
    EXPECT_FALSE(changed.IsSized());
    changed.SetSizeFromHelpText();

    HelpPopoverContent fresh(last, 0);
    fresh.SetSizeFromHelpText();
    // Stops the test on a difference, because the pixel loop below reads both snapshots at the
    // same coordinates.
    ASSERT_EQ(changed.getBounds(), fresh.getBounds());
    for (int page = 0; page < 3; ++page)
    {
        const auto a = changed.createComponentSnapshot(changed.getLocalBounds());
        const auto b = fresh.createComponentSnapshot(fresh.getLocalBounds());
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                ASSERT_EQ(a.getPixelAt(x, y), b.getPixelAt(x, y))
                    << "page " << page << " at " << x << "," << y;
        // Both popovers turn together after the comparison, so pass 0 compares the first page,
        // pass 1 the second and pass 2 the third.
        changed.mouseDown(PopoverTest::Event(changed));
        fresh.mouseDown(PopoverTest::Event(fresh));
    }

    // Fewer pages later: the popover shows the pages it has now.
    changed.SetHelpDetails({"PAN", 1, "only", {}, {}});
    changed.SetSizeFromHelpText();
    HelpPopoverContent single({"PAN", 1, "only", {}, {}}, 0);
    single.SetSizeFromHelpText();
    EXPECT_EQ(changed.getBounds(), single.getBounds());
    EXPECT_EQ(changed.GetCurrentPage(), 0);
}

TEST(HelpPopoverContent, PaintsALightTitleStripOverADarkBody)
{
    HelpPopoverContent content({"HOME", 1, "Overview & Updates", {}, {}}, 0);
    content.SetSizeFromHelpText();
    // With a single page there are no dots, so the right end of the strip shows its plain colour.
    EXPECT_EQ(PopoverTest::PixelAt(content, content.getWidth() - 2, 8), Vantor::Popover::LightGrey);
    EXPECT_EQ(PopoverTest::PixelAt(content, content.getWidth() - 2, content.getHeight() - 3),
              Vantor::Popover::DarkGrey);
}

TEST(HelpPopoverContent, ReplacersFillTheirOwnPlaceholders)
{
    // The second page has two square placeholders on one line, which a greedy match would swallow
    // as one, and an angle pair split by a line break, which must not match at all.
    const Details details{
        "<SECTION TITLE> PAN", 2, "Mutes [this channel] to <SECTION TITLE>.", "[a] and [b]\n<x\ny>", {}};
    struct Case
    {
        const char* name;
        Details result;
        juce::String title, page1, page2;
    };
    // Replacement texts follow regex format rules. For $` the inserted text is what lies between
    // the previous match and this one: in "[a] and [b]" the first match has nothing before it and
    // the second has " and ", giving " and  and ". In "<a <b> c>" the match runs from the first
    // opening bracket to the nearest closing one, so "<a <b>" is replaced and " c>" stays.
    const Case cases[] = {
        {"title only", details.WithAngleBracketsReplacedInTitle("BUS 1"), "BUS 1 PAN", details.m_page1Text,
         details.m_page2Text},
        {"angle brackets in pages; never across lines", details.WithAngleBracketsReplacedInPages("BUS 1"),
         details.m_title, "Mutes [this channel] to BUS 1.", "[a] and [b]\n<x\ny>"},
        {"square brackets in pages, lazily", details.WithSquareBracketsReplacedInPages("Kick"),
         details.m_title, "Mutes Kick to <SECTION TITLE>.", "Kick and Kick\n<x\ny>"},
        {"$& inserts the placeholder itself", details.WithAngleBracketsReplacedInTitle("($&)"),
         "(<SECTION TITLE>) PAN", details.m_page1Text, details.m_page2Text},
        {"$$ is one dollar", details.WithSquareBracketsReplacedInPages("$$5"), details.m_title,
         "Mutes $5 to <SECTION TITLE>.", "$5 and $5\n<x\ny>"},
        {"an unclosed bracket stays; the next placeholder is still filled",
         Details{"<a <b> c>", 2, "[x\n[y] [", {}, {}}.WithAngleBracketsReplacedInTitle("T"),
         "T c>",
         "[x\n[y] [",
         {}},
        {"an unclosed bracket in the pages",
         Details{"t", 2, "[x\n[y] [", "no placeholder", {}}.WithSquareBracketsReplacedInPages("$&!"), "t",
         "[x\n[y]! [", "no placeholder"},
        {"other $ forms keep their regex meaning", details.WithSquareBracketsReplacedInPages("$`"),
         details.m_title, "Mutes Mutes  to <SECTION TITLE>.", " and  and \n<x\ny>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.m_title, c.title);
        EXPECT_EQ(c.result.m_pageCount, 2);
        EXPECT_EQ(c.result.m_page1Text, c.page1);
        EXPECT_EQ(c.result.m_page2Text, c.page2);
        // None of the inputs has a third page, and replacing must not create one.
        EXPECT_TRUE(c.result.m_page3Text.isEmpty());
    }
}
