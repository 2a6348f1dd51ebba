// The meter window's looks: text button fills and captions by state, the drop-down's box,
// triangle, popup items and titled label.
#include "ComboLookAndFeel.h"
#include "MeterPluginLookAndFeel.h"
#include "MeterPluginTestHelpers.h"

#include "ComponentImage.h"

#include <gtest/gtest.h>

namespace
{
class MeterLooks : public ::testing::Test
{
protected:
    MeterLooks()
    {
        m_button.setLookAndFeel(&m_look);
        m_button.setBounds(0, 0, 60, 20);
    }
    ~MeterLooks() override { m_button.setLookAndFeel(nullptr); }

    MeterPluginLookAndFeel m_look{TestPageContext::Styles()};
    MeterPluginsOrvo::ComboLookAndFeel m_combo{TestPageContext::Styles()};
    juce::TextButton m_button{"Peak"};
};
} // namespace

TEST_F(MeterLooks, TextButtonsTakeTheirFillAndCaptionColoursFromTheirState)
{
    struct Case
    {
        const char* what;
        juce::uint32 offColour;
        bool toggled, enabled, highlighted, down;
        juce::uint32 fill, text;
    };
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
        m_button.setColour(juce::TextButton::buttonColourId, juce::Colour(c.offColour));
        m_button.setToggleState(c.toggled, juce::dontSendNotification);
        m_button.setEnabled(c.enabled);
        if (c.fill != 0)
        {
            EXPECT_EQ(MeterPluginLookAndFeel::BackgroundColourFor(m_button, c.highlighted).getARGB(), c.fill)
                << c.what;
        }
        EXPECT_EQ(MeterPluginLookAndFeel::TextColourFor(m_button, c.highlighted, c.down).getARGB(), c.text)
            << c.what;
    }

    // A transparent button draws no fill at all; an opaque one fills to its rounded corners.
    m_button.setEnabled(true);
    m_button.setToggleState(false, juce::dontSendNotification);
    m_button.setButtonText({});
    const auto transparent = ComponentImage::Render(m_button);
    EXPECT_TRUE(ComponentImage::IsClear(transparent, m_button.getLocalBounds()));
    m_button.setColour(juce::TextButton::buttonColourId, juce::Colour(0xff2b2b2b));
    const auto filled = ComponentImage::Render(m_button);
    EXPECT_EQ(filled.getPixelAt(30, 10).getARGB(), 0xff2b2b2bu);
    EXPECT_LT(filled.getPixelAt(0, 0).getAlpha(), 0xff) << "rounded corner";
}

TEST_F(MeterLooks, TheComboTriangleStaysInTheDesignedBoxWhateverTheSize)
{
    for (const auto& [w, h] : {std::pair{96, 19}, std::pair{150, 30}, std::pair{60, 12}})
    {
        juce::ComboBox box;
        box.setLookAndFeel(&m_combo);
        box.setSize(w, h);
        const auto image = ComponentImage::Draw(juce::jmax(w, 100), juce::jmax(h, 20),
                                                [&](juce::Graphics& g)
                                                { m_combo.drawComboBox(g, w, h, false, 0, 0, w, h, box); });
        box.setLookAndFeel(nullptr);
        SCOPED_TRACE(juce::String(w) + " x " + juce::String(h));
        EXPECT_EQ(image.getPixelAt(93, 15).getARGB(), 0xffbac6dcu) << "inside the triangle";
        EXPECT_EQ(image.getPixelAt(93, 12).getAlpha() == 0 ||
                      image.getPixelAt(93, 12).getARGB() == 0xff101213u,
                  true)
            << "above it: box or nothing";
        EXPECT_EQ(image.getPixelAt(5, 5).getARGB(), 0xff101213u);
        EXPECT_EQ(image.getPixelAt(85, 15).getAlpha() == 0 ||
                      image.getPixelAt(85, 15).getARGB() == 0xff101213u,
                  true)
            << "left of it: box or nothing";
    }

    // Popup items: one fixed size, and the ticked one dark on its lighter fill.
    int width = 0, height = 0;
    m_combo.getIdealPopupMenuItemSize("A much longer item text than fits", false, 40, width, height);
    EXPECT_EQ(width, 92);
    EXPECT_EQ(height, 19);
    const auto ticked =
        ComponentImage::Draw(92, 19,
                             [&](juce::Graphics& g)
                             {
                                 m_combo.drawPopupMenuItem(g, {0, 0, 92, 19}, false, true, false, true, false,
                                                           "I", {}, nullptr, nullptr);
                             });
    EXPECT_EQ(ticked.getPixelAt(2, 2).getARGB(), 0xff848d9du);
}

TEST_F(MeterLooks, ATitledComboLabelCutsItsTitleToHalfTheTextArea)
{
    const auto titleFont = TestPageContext::Styles().GetFont("latoregular").withPointHeight(11.0f);
    const juce::String longTitle = "Analysis Source Long";
    ASSERT_GE(titleFont.getStringWidthFloat(longTitle), 52.0f);
    const auto cut = m_combo.GetTitledAreas(longTitle, {0, 0, 96, 19});
    EXPECT_EQ(cut.title, juce::Rectangle<int>(8, 0, 40, 19));
    EXPECT_EQ(cut.value, juce::Rectangle<int>(48, 0, 40, 19));

    const juce::String shortTitle = "In";
    const auto t = (int)std::ceil(titleFont.getStringWidthFloat(shortTitle));
    const auto fits = m_combo.GetTitledAreas(shortTitle, {0, 0, 96, 19});
    EXPECT_EQ(fits.title, juce::Rectangle<int>(8, 0, t, 19));
    EXPECT_EQ(fits.value, juce::Rectangle<int>(8 + t, 0, 80 - t, 19));
}
