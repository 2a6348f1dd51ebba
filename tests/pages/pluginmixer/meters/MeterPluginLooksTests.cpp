// The meter window's button look: text button fills and captions by state (the drop-down's look
// has tests of its own).
#include "MeterPluginLookAndFeel.h"
#include "MeterPluginTestHelpers.h"

#include "ComponentImage.h"

#include <gtest/gtest.h>

namespace
{
// Shares one button between all cases. m_look is declared ahead of m_button, so the button is
// destroyed before the look it uses.
class MeterLooks : public ::testing::Test
{
protected:
    MeterLooks()
    {
        m_button.setLookAndFeel(&m_look);
        m_button.setBounds(0, 0, 60, 20);
    }
    // A JUCE component does not own its look, so the link is undone before either of them goes.
    ~MeterLooks() override { m_button.setLookAndFeel(nullptr); }

    MeterPluginLookAndFeel m_look{TestPageContext::Styles()};
    juce::TextButton m_button{"Peak"};
};
} // namespace

TEST_F(MeterLooks, TextButtonsTakeTheirFillAndCaptionColoursFromTheirState)
{
    struct Case
    {
        const char* what;
        // The button's own background colour, which also becomes the caption colour once it is
        // toggled on.
        juce::uint32 offColour;
        bool toggled, enabled, highlighted, down;
        // A fill of 0 means that the fill is not compared.
        juce::uint32 fill, text;
    };
    // Disabling keeps the normal caption colour and halves its alpha: 0xff7e8698 becomes
    // 0x807e8698.
    for (const auto& c : {
             Case{"normal", 0xff2b2b2b, false, true, false, false, 0xff2b2b2b, 0xff7e8698},
             Case{"on", 0xff2b2b2b, true, true, false, false, 0xff9dbdfd, 0xff2b2b2b},
             Case{"pressed", 0xff2b2b2b, false, true, true, true, 0, 0xffcfd2d8},
             Case{"under the mouse", 0xff2b2b2b, false, true, true, false, 0, 0xffb3b7c2},
             Case{"on under the mouse", 0xff2b2b2b, true, true, true, false, 0, 0xff2b2b2b},
             Case{"disabled", 0xff2b2b2b, false, false, false, false, 0xff2b2b2b, 0x807e8698},
             Case{"transparent under the mouse", 0x00000000, false, true, true, false, 0x0d000000,
                  0xffb3b7c2},
             Case{"transparent", 0x00000000, false, true, false, false, 0x00000000, 0xff7e8698},
         })
    {
        // The same button serves every row, so colour, toggle and enabled state are set again each
        // time.
        m_button.setColour(juce::TextButton::buttonColourId, juce::Colour(c.offColour));
        m_button.setToggleState(c.toggled, juce::dontSendNotification);
        m_button.setEnabled(c.enabled);
        // The plain transparent row also has 0 as its true fill and is skipped with the others;
        // the rendering below covers it.
        if (c.fill != 0)
        {
            EXPECT_EQ(MeterPluginLookAndFeel::BackgroundColourFor(m_button, c.highlighted).getARGB(), c.fill)
                << c.what;
        }
        // Highlight and press are passed as arguments, so no mouse has to be simulated.
        EXPECT_EQ(MeterPluginLookAndFeel::TextColourFor(m_button, c.highlighted, c.down).getARGB(), c.text)
            << c.what;
    }

    // A transparent button draws no fill at all; an opaque one fills to its rounded corners.
    m_button.setEnabled(true);
    // The last row left a transparent button colour, and the first rendering relies on it.
    m_button.setToggleState(false, juce::dontSendNotification);
    // A caption would leave pixels of its own and hide whether the fill is clear.
    m_button.setButtonText({});
    const auto transparent = ComponentImage::Render(m_button);
    EXPECT_TRUE(ComponentImage::IsClear(transparent, m_button.getLocalBounds()));
    m_button.setColour(juce::TextButton::buttonColourId, juce::Colour(0xff2b2b2b));
    const auto filled = ComponentImage::Render(m_button);
    EXPECT_EQ(filled.getPixelAt(30, 10).getARGB(), 0xff2b2b2bu);
    // Rounding covers the corner pixel partly at most, so its alpha stays below full.
    EXPECT_LT(filled.getPixelAt(0, 0).getAlpha(), 0xff) << "rounded corner";
}
