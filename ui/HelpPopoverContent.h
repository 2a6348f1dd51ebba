#pragma once

#include <juce_core/juce_core.h>

namespace Vantor
{
/** The content of a help popover: a title and up to three pages of text. */
class HelpPopoverContent
{
public:
    /** What a help popover shows; copied by value. */
    struct HelpDetails
    {
        juce::String m_title;
        int m_pageCount = 0;
        juce::String m_page1Text;
        juce::String m_page2Text;
        juce::String m_page3Text;
    };
};
} // namespace Vantor
