// The compressor-mode drop-down's look: chip colours, sizes and the closed box.
#include "CompModeDropDownLookAndFeel.h"
#include "PluginMixerConstants.h"
#include "StripTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Renders one menu item into a clear 48 by 17 image and returns the colour of one pixel. The item
// has no text, shortcut or icon, so the probe reads the chip alone; the default (6, 8) lies near
// its left end at mid height.
juce::Colour DrawItem(CompModeDropDownLookAndFeel& look, bool active, bool highlighted, bool ticked,
                      juce::Point<int> probe = {6, 8})
{
    juce::Image image(juce::Image::ARGB, 48, 17, true);
    {
        // The inner block ends the Graphics before the pixel is read, so no drawing is still
        // pending.
        juce::Graphics g(image);
        look.drawPopupMenuItem(g, {0, 0, 48, 17}, false, active, highlighted, ticked, false, {}, {}, nullptr,
                               nullptr);
    }
    return image.getPixelAt(probe.x, probe.y);
}
} // namespace

TEST(CompModeDropDownLookTest, ChipsShowTickedHighlightedAndPlainItems)
{
    StripTest::LoadStripFonts();
    CompModeDropDownLookAndFeel look(
        VantorOrvoStyleManager::GetInstance().GetFont("synchro").withHeight(10.0f));
    EXPECT_EQ(DrawItem(look, true, false, true).getARGB(), 0xFFB0B2B4u);
    // Hovering the ticked item keeps it light.
    EXPECT_EQ(DrawItem(look, true, true, true).getARGB(), 0xFFB0B2B4u);
    EXPECT_EQ(DrawItem(look, true, true, false).getARGB(), 0xFF4B4D4Fu);
    EXPECT_EQ(DrawItem(look, true, false, false).getARGB(), 0xFF222426u);
    // The chip leaves two pixels free on each side.
    EXPECT_EQ(DrawItem(look, true, false, true, {0, 8}).getAlpha(), 0);

    int width = 0, height = 0;
    look.getIdealPopupMenuItemSize("COMP", false, 20, width, height);
    EXPECT_EQ(width, 48);
    EXPECT_EQ(height, 17);
    // A separator asks for one pixel of height although 20 is passed as the standard height.
    look.getIdealPopupMenuItemSize({}, true, 20, width, height);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(look.getPopupMenuBorderSize(), 0);

    std::unique_ptr<juce::PopupMenu::CustomComponent> separators[] = {look.CreateStartCustomSeparator(),
                                                                      look.CreateEndCustomSeparator()};
    for (auto& separator : separators)
    {
        separator->getIdealSize(width, height);
        EXPECT_EQ(width, 48);
        EXPECT_EQ(height, 2);
        // A click on an automatically triggered component would pick it and close the menu; the
        // separators opt out of that.
        EXPECT_FALSE(separator->isTriggeredAutomatically());
    }

    juce::Image panel(juce::Image::ARGB, 60, 60, true);
    {
        juce::Graphics g(panel);
        look.drawPopupMenuBackground(g, 60, 60);
    }
    EXPECT_EQ(panel.getPixelAt(30, 30).getARGB(), 0xFF1A1A1Au);
    // The corner stays clear while the centre is opaque, so the panel does not fill its whole
    // rectangle.
    EXPECT_EQ(panel.getPixelAt(0, 0).getAlpha(), 0);
}

TEST(CompModeDropDownLookTest, TheClosedBoxIsATriangleInTheBypassedOrArrowColour)
{
    CompModeDropDownLookAndFeel look(juce::Font(10.0f));
    juce::ComboBox box;
    box.setSize(45, 23);
    box.setLookAndFeel(&look);
    for (bool bypassed : {false, true})
    {
        look.m_bypassed = bypassed;
        juce::Image image(juce::Image::ARGB, 45, 23, true);
        {
            juce::Graphics g(image);
            look.drawComboBox(g, 45, 23, false, 0, 0, 0, 0, box);
        }
        // Inside the triangle near its right angle, and nothing of a box elsewhere.
        const auto inside = image.getPixelAt(42, 17);
        const auto expected = bypassed ? PluginMixerConstants::Riz32uBypassedTextColour
                                       : PluginMixerConstants::Riz32uTextColour;
        // ARGB images hold premultiplied colour, so a translucent pixel may not read back exactly:
        // alpha may differ by one and red is checked against a floor.
        EXPECT_NEAR(inside.getAlpha(), expected.getAlpha(), 1);
        EXPECT_GE(inside.getRed(), 250);
        EXPECT_EQ(image.getPixelAt(5, 5).getAlpha(), 0);
    }
    // Detaches the local look before it goes out of scope.
    box.setLookAndFeel(nullptr);
}
