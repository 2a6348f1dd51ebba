#pragma once

#include "Popover.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vantor
{
/** The content of a help popover: a light title strip with the title (and,
    for more than one page, a row of page dots) above the current page of text
    on a dark body. A click on the content turns the page. */
class HelpPopoverContent : public Popover::Content
{
public:
    /** What a help popover shows; copied by value. Texts may hold placeholders
        ("<SECTION TITLE>", "[this channel]") that the replacers fill, so one
        help text serves every strip and bus. */
    struct HelpDetails
    {
        juce::String m_title;
        int m_pageCount = 0;
        juce::String m_page1Text;
        juce::String m_page2Text;
        juce::String m_page3Text;

        /** Replaces every "<...>" in the title; the replacement is an ECMAScript
            replacement pattern ("$&" stands for the placeholder itself). */
        HelpDetails WithAngleBracketsReplacedInTitle(const juce::String& replacement) const;
        /** Replaces every "<...>" in the pages. */
        HelpDetails WithAngleBracketsReplacedInPages(const juce::String& replacement) const;
        /** Replaces every "[...]" in the pages. */
        HelpDetails WithSquareBracketsReplacedInPages(const juce::String& replacement) const;
    };

    static constexpr int kHeaderHeight = 17;
    static constexpr int kMinimumWrapWidth = 150;

    /** Lato at 12 pt from the font cache: black for the title, regular for the pages. */
    static juce::Font DefaultTitleFont();
    static juce::Font DefaultBodyFont();

    HelpPopoverContent(const HelpDetails& details, int extraWidth);
    ~HelpPopoverContent() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void OnPopoverAboutToBeShown() override;

    /** Replaces the texts; a shown popover is resized at once, a hidden one at its next Show. */
    void SetHelpDetails(const HelpDetails& details);

    void SetupBodyGlyphArrangements();
    void SetSizeFromHelpText();
    void SetInternalSizesFromBounds();

    int GetCurrentPage() const noexcept { return m_currentPage; }
    int GetPageCount() const noexcept { return m_pageCount; }
    const juce::String& GetTitle() const noexcept { return m_title; }
    juce::String GetPageText(int index) const;
    bool IsSized() const noexcept { return m_isSized; }
    juce::Rectangle<float> GetTitleArea() const noexcept { return m_titleArea; }
    const juce::Array<juce::Rectangle<float>>& GetOuterDots() const noexcept { return m_outerDots; }

private:
    juce::String m_title;
    int m_pageCount = 0;
    juce::String m_pages[3];
    int m_currentPage = 0;
    bool m_isSized = false;
    int m_extraWidth = 0;

    const float m_cornerSize = 2.0f;
    const float m_textInset = 5.0f;
    const float m_verticalMargin = 4.0f;
    const float m_dotDiameter = 7.0f;
    const float m_dotRingWidth = 1.0f;
    const float m_dotRowRightMargin = 3.0f;
    const float m_dotSpacing = 2.0f;
    const int m_titleToDotsGap = 20;

    juce::Colour m_headerColour = Popover::LightGrey;
    juce::Colour m_titleColour = Popover::DarkGrey;
    juce::Colour m_dotColour = Popover::DarkGrey;
    juce::Colour m_backgroundColour = Popover::DarkGrey;
    juce::Colour m_bodyTextColour = Popover::LightGrey;
    juce::Font m_titleFont = DefaultTitleFont();
    juce::Font m_bodyFont = DefaultBodyFont();

    juce::Rectangle<float> m_bounds, m_titleArea;
    juce::Array<juce::Rectangle<float>> m_outerDots, m_innerDots;
    juce::OwnedArray<juce::GlyphArrangement> m_pageGlyphs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HelpPopoverContent)
};
} // namespace Vantor
