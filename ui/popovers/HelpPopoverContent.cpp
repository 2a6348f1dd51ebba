/*
 * Holds the title and up to three pages of a help popover, fills the placeholders in their texts,
 * and lays out and paints the current page. The replacers work on copies of the details before a
 * content is made from them. Layout is put off until the popover is about to show: the text is
 * then measured, the component takes its size from it, and the title and dot areas follow from the
 * resulting bounds. A flag records that the size matches the texts, and new texts clear it.
 */
#include "HelpPopoverContent.h"

#include "FontCache.h"

#include <BinaryData.h>

#include <cmath>
#include <regex>
#include <string>

namespace Vantor
{
namespace
{
// The texts are filled in for every strip a page builds, so the common replacements ("$&" and "$$"
// aside, plain text) are done by a scan; anything else in the replacement goes through the regex,
// compiled once, so that its meaning stays the regex's own.
bool IsPlainReplacement(const juce::String& replacement)
{
    // A dollar sign is judged together with the character after it: "$&" and "$$" pass, "$1" does
    // not. A dollar at the very end is followed by the terminator, so it also fails, and the loop
    // returns before reading further.
    for (auto p = replacement.getCharPointer(); !p.isEmpty();)
        if (p.getAndAdvance() == '$')
        {
            const auto next = p.getAndAdvance();
            if (next != '&' && next != '$')
                return false;
        }
    return true;
}

std::string Expand(const std::string& replacement, const std::string& match)
{
    std::string out;
    out.reserve(replacement.size() + match.size());
    for (size_t i = 0; i < replacement.size(); ++i)
    {
        // With the match "<A>", the replacement "$& $$5" becomes "<A> $5". The caller has already
        // ruled out other dollar sequences, so whatever is not '&' here is a second dollar.
        if (replacement[i] == '$' && i + 1 < replacement.size())
        {
            ++i;
            if (replacement[i] == '&')
                out += match;
            else
                out += '$';
            continue;
        }
        out += replacement[i];
    }
    return out;
}

juce::String ReplaceAll(const juce::String& text, const char* pattern, const juce::String& replacement)
{
    if (text.isEmpty())
        return text;
    // Only the first character of the pattern counts: '<' selects angle brackets, and anything
    // else is closed by ']'.
    const auto open = pattern[0];
    const auto close = open == '<' ? '>' : ']';
    const auto source = text.toStdString();
    // A text without an opening bracket is returned as it came, which spares both the scan and the
    // conversion back.
    if (source.find(open) == std::string::npos)
        return text;

    if (!IsPlainReplacement(replacement))
    {
        static const std::regex angle("<.*?>", std::regex::ECMAScript);
        static const std::regex square("\\[.*?\\]", std::regex::ECMAScript);
        const auto result =
            std::regex_replace(source, open == '<' ? angle : square, replacement.toStdString());
        return juce::String::fromUTF8(result.c_str(), static_cast<int>(result.size()));
    }

    // A placeholder is the shortest run from an opening bracket to the next closing one on the same
    // line; an opening bracket with no close before the line ends stays as it is.
    const auto with = replacement.toStdString();
    // Bytes can be compared directly because the brackets, line ends and dollar are ASCII, which
    // never occurs inside a multi-byte UTF-8 character.
    const auto expands = with.find('$') != std::string::npos;
    std::string result;
    result.reserve(source.size() + with.size());
    size_t i = 0;
    while (i < source.size())
    {
        const auto start = source.find(open, i);
        if (start == std::string::npos)
            break;
        result.append(source, i, start - i);
        // The search stops at a closing bracket or a line end, whichever comes first. In "a <b> c"
        // the bracket opens at 2 and closes at 4, so three characters are replaced and the scan
        // goes on at 5.
        const auto end = source.find_first_of(std::string{close, '\n', '\r'}, start + 1);
        if (end == std::string::npos || source[end] != close)
        {
            // Moving on by one character lets a later bracket, perhaps on the next line, still
            // start a placeholder.
            result += open;
            i = start + 1;
            continue;
        }
        result += expands ? Expand(with, source.substr(start, end + 1 - start)) : with;
        // The scan continues behind the placeholder in the source, so brackets brought in by the
        // replacement are not replaced in turn.
        i = end + 1;
    }
    // Copies what follows the last placeholder; when the loop ran to the end, i equals the size
    // and this adds nothing.
    result.append(source, i, std::string::npos);
    return juce::String::fromUTF8(result.c_str(), static_cast<int>(result.size()));
}

} // namespace

HelpPopoverContent::HelpDetails
HelpPopoverContent::HelpDetails::WithAngleBracketsReplacedInTitle(const juce::String& replacement) const
{
    auto copy = *this;
    copy.m_title = ReplaceAll(m_title, "<", replacement);
    return copy;
}

HelpPopoverContent::HelpDetails
HelpPopoverContent::HelpDetails::WithAngleBracketsReplacedInPages(const juce::String& replacement) const
{
    auto copy = *this;
    for (auto* page : {&copy.m_page1Text, &copy.m_page2Text, &copy.m_page3Text})
        *page = ReplaceAll(*page, "<", replacement);
    return copy;
}

HelpPopoverContent::HelpDetails
HelpPopoverContent::HelpDetails::WithSquareBracketsReplacedInPages(const juce::String& replacement) const
{
    auto copy = *this;
    for (auto* page : {&copy.m_page1Text, &copy.m_page2Text, &copy.m_page3Text})
        *page = ReplaceAll(*page, "[", replacement);
    return copy;
}

// A page makes a help popover for nearly every control it has: each takes a copy of one font
// made once, rather than sizing a font of its own.
juce::Font HelpPopoverContent::DefaultTitleFont()
{
    static const juce::Font font =
        FontCache::GetFont(BinaryData::LatoBlack_ttf, static_cast<size_t>(BinaryData::LatoBlack_ttfSize))
            .withPointHeight(12.0f);
    return font;
}

juce::Font HelpPopoverContent::DefaultBodyFont()
{
    static const juce::Font font =
        FontCache::GetFont(BinaryData::LatoRegular_ttf, static_cast<size_t>(BinaryData::LatoRegular_ttfSize))
            .withPointHeight(12.0f);
    return font;
}

HelpPopoverContent::HelpPopoverContent(const HelpDetails& details, int extraWidth)
    : m_title(details.m_title),
      m_pageCount(juce::jlimit(0, 3, details.m_pageCount)), m_pages{details.m_page1Text, details.m_page2Text,
                                                                    details.m_page3Text},
      m_extraWidth(extraWidth)
{
    // Popover::TryPlace reads this height to decide where the arrow points and whether it takes
    // the header's colour.
    m_headerHeight = static_cast<float>(kHeaderHeight);
    SetupBodyGlyphArrangements();
}

HelpPopoverContent::~HelpPopoverContent() = default;

juce::String HelpPopoverContent::GetPageText(int index) const
{
    return juce::isPositiveAndBelow(index, 3) ? m_pages[index] : juce::String();
}

void HelpPopoverContent::SetHelpDetails(const HelpDetails& details)
{
    // The count is limited to 0 to 3 as in the constructor, because it bounds the indexes used on
    // the page array.
    const auto newCount = juce::jlimit(0, 3, details.m_pageCount);
    const auto countChanged = newCount != m_pageCount;
    m_title = details.m_title;
    m_pageCount = newCount;
    m_pages[0] = details.m_page1Text;
    m_pages[1] = details.m_page2Text;
    m_pages[2] = details.m_page3Text;
    // Arrangements are dropped only when their number changes; otherwise SetSizeFromHelpText
    // clears and refills the existing ones.
    if (countChanged)
        SetupBodyGlyphArrangements();
    m_isSized = false;

    if (m_popover != nullptr && m_popover->isVisible())
    {
        // A visible popover gets no further about-to-be-shown call, so the new size has to be
        // worked out here.
        SetSizeFromHelpText();
        repaint();
    }
}

void HelpPopoverContent::SetupBodyGlyphArrangements()
{
    // The pages are laid out when the popover is sized, before it first shows: most popovers of a
    // page are never shown, and an arrangement costs an allocation of its own.
    m_pageGlyphs.clear();
    // The reader stays on the current page if it still exists and goes back to the first if it
    // does not.
    if (m_currentPage >= m_pageCount)
        m_currentPage = 0;
}

void HelpPopoverContent::OnPopoverAboutToBeShown()
{
    SetSizeFromHelpText();
}

void HelpPopoverContent::SetSizeFromHelpText()
{
    if (m_isSized)
        return;

    auto titleRow = static_cast<int>(std::ceil(m_titleFont.getStringWidthFloat(m_title))) + 5;
    // The 9 is a dot's diameter of 7 plus its spacing of 2, and the 1 is the right margin of 3
    // less the one spacing too many. Three pages need 28 pixels: 21 for dots, 4 between them and 3
    // at the right, besides the gap of 20.
    if (m_pageCount >= 2)
        titleRow += m_titleToDotsGap + 9 * m_pageCount + 1;

    // A title row of 124 with an extra width of 30 wraps the text at 180, because the minimum of
    // 150 applies before the extra is added. A negative extra width counts as 0.
    const auto wrapWidth = juce::jmax(titleRow, kMinimumWrapWidth) + juce::jmax(m_extraWidth, 0);
    const auto baseline = static_cast<float>(kHeaderHeight) + m_verticalMargin + m_bodyFont.getAscent();

    int widest = 0, tallest = 0;
    // The array only needs to grow here: a changed page count has emptied it, so from this point
    // its size equals the count.
    while (m_pageGlyphs.size() < m_pageCount)
        m_pageGlyphs.add(new juce::GlyphArrangement());
    for (int i = 0; i < m_pageGlyphs.size(); ++i)
    {
        auto& glyphs = *m_pageGlyphs[i];
        glyphs.clear();
        glyphs.addJustifiedText(m_bodyFont, m_pages[i], m_textInset, baseline, static_cast<float>(wrapWidth),
                                juce::Justification::left);
        const auto box = glyphs.getBoundingBox(0, -1, true).getSmallestIntegerContainer();
        // The size covers the largest of the pages, not just the current one, so turning a page
        // needs no resize.
        widest = juce::jmax(widest, box.getWidth());
        tallest = juce::jmax(tallest, box.getHeight());
    }

    const auto width = juce::jmax(titleRow, widest) + 11;
    // The 25 equals the header's 17 pixels plus the vertical margin of 4 above and below the text.
    const auto height = m_pageCount > 0 ? tallest + 25 : 25;

    // Resizing makes the popover place itself again around the new size.
    if (width == getWidth() && height == getHeight())
        SetInternalSizesFromBounds();
    else
        setSize(width, height);
    m_isSized = true;
}

void HelpPopoverContent::SetInternalSizesFromBounds()
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    m_bounds = {0.0f, 0.0f, w, h};
    const auto header = juce::jmin(h, static_cast<float>(kHeaderHeight));

    m_outerDots.clearQuick();
    m_innerDots.clearQuick();

    if (m_pageCount < 2)
    {
        const auto inset = juce::jmin(m_textInset, w);
        m_titleArea = {inset, 0.0f, w - inset, header};
        return;
    }

    const auto n = static_cast<float>(m_pageCount);
    const auto remaining = juce::jmax(0.0f, w - m_dotRowRightMargin);
    // With a width of 200 and three pages, 197 pixels remain left of the margin and the row takes
    // 25 of them. The dots start at 172, 181 and 190, the last one ending at 197.
    const auto rowWidth = juce::jmin(remaining, m_dotDiameter * n + m_dotSpacing * (n - 1.0f));
    juce::Rectangle<float> row(remaining - rowWidth, 0.0f, rowWidth, header);

    // Centre the dots on the strip including the popover's frame above it.
    const auto border = m_popover != nullptr ? static_cast<float>(m_popover->GetBorder()) : 0.0f;
    // With a border of 2 the row's centre moves from 8.5 up to 7.5.
    if (border > 0.0f)
        row = row.withY(-border).withHeight(header + border);

    auto x = row.getX();
    const auto y = row.getCentreY() - m_dotDiameter / 2.0f;
    for (int i = 0; i < m_pageCount; ++i)
    {
        const juce::Rectangle<float> outer(x, y, m_dotDiameter, m_dotDiameter);
        m_outerDots.add(outer);
        m_innerDots.add(outer.reduced(m_dotRingWidth));
        x += m_dotDiameter + m_dotSpacing;
    }

    // The title ends where the dots begin: in the example of width 200 it starts at 5, is 167 wide
    // and ends at 172.
    m_titleArea = {m_textInset, 0.0f, w - m_dotRowRightMargin - rowWidth - m_textInset, header};
}

void HelpPopoverContent::resized()
{
    SetInternalSizesFromBounds();
}

void HelpPopoverContent::mouseDown(const juce::MouseEvent& event)
{
    // The content also hears the anchor's presses; only its own turn the page.
    if (event.eventComponent != this || m_pageCount < 2)
        return;
    // The modulo leads from the last page back to the first.
    m_currentPage = (m_currentPage + 1) % m_pageCount;
    repaint();
}

void HelpPopoverContent::paint(juce::Graphics& g)
{
    g.setColour(m_backgroundColour);
    g.fillRoundedRectangle(m_bounds, m_cornerSize);

    g.setColour(m_headerColour);
    g.fillRect(0, 0, getWidth(), juce::jmin(getHeight(), kHeaderHeight));

    g.setColour(m_titleColour);
    g.setFont(m_titleFont);
    g.drawText(m_title, m_titleArea, juce::Justification::centredLeft, false);

    if (m_pageCount >= 2)
    {
        for (int i = 0; i < m_outerDots.size(); ++i)
        {
            g.setColour(m_dotColour);
            g.fillEllipse(m_outerDots[i]);
            // The dots of the other pages get their inside painted over in the header's colour,
            // which leaves a ring one pixel wide; the current page's dot stays solid.
            if (i != m_currentPage)
            {
                g.setColour(m_headerColour);
                g.fillEllipse(m_innerDots[i]);
            }
        }
    }

    // The array gives null for an index out of range, so nothing is drawn when there are no pages
    // or they are not laid out yet.
    if (auto* glyphs = m_pageGlyphs[m_currentPage])
    {
        g.setColour(m_bodyTextColour);
        glyphs->draw(g);
    }
}
} // namespace Vantor
