/*
 * Draws popup menus, labels, scroll bars and image buttons through four look-and-feel classes and
 * checks the pixels. Nothing is put on screen: the drawing methods are called directly on a
 * cleared image, so an alpha of 0 means that nothing was painted there. Most tests run a table of
 * cases with the state to set, the places to sample and the colours or alphas expected. Text is
 * judged by its strongest pixels, since the edges of glyphs are blended.
 */
#include "AIMGroupLabelLookAndFeel.h"
#include "AIMMainLookAndFeel.h"
#include "DrawnSizeImages.h"
#include "FontCache.h"
#include "SimpleLabelLookAndFeel.h"
#include "TooltipsLookAndFeel.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The image starts fully transparent, and the callback paints it through a graphics context of its
// own.
juce::Image Draw(int w, int h, const std::function<void(juce::Graphics&)>& draw)
{
    juce::Image image(juce::Image::ARGB, w, h, true);
    juce::Graphics g(image);
    draw(g);
    return image;
}

/** The most extreme pixel (by brightness) of an area: the core of the text's strokes. */
juce::Colour Extreme(const juce::Image& image, juce::Rectangle<int> area, bool brightest)
{
    // Starts at the opposite end of the scale so that the first opaque pixel of the text can
    // replace it. An area without opaque pixels returns this starting colour.
    juce::Colour best = brightest ? juce::Colours::black : juce::Colours::white;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt(x, y);
            // Pixels that are not fully opaque are blended edges, whose colour says little about
            // the one the text was drawn in.
            if (c.getAlpha() == 255 && (brightest ? c.getBrightness() > best.getBrightness()
                                                  : c.getBrightness() < best.getBrightness()))
                best = c;
        }
    return best;
}

// Allows each channel, alpha included, to differ by a few steps. Translucent colours are stored
// premultiplied and lose precision: 0xA4 (164) at alpha 0x40 is kept as about 41 and reads back as
// about 163.
bool Near(juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance &&
           std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance &&
           std::abs(a.getAlpha() - b.getAlpha()) <= tolerance;
}
} // namespace

TEST(TooltipsLookAndFeelTest, DrawsAFramedPanelAndItemsByState)
{
    Vantor::TooltipsLookAndFeel look;
    EXPECT_EQ(look.findColour(juce::PopupMenu::backgroundColourId), juce::Colour(0x00FFFFFF));
    EXPECT_EQ(look.getPopupMenuBorderSize(), 0);
    int w = 0, h = 0;
    // Neither the length of the text nor the standard height of 40 passed in changes the fixed
    // item size.
    look.getIdealPopupMenuItemSize("a very long item text that does not fit", false, 40, w, h);
    EXPECT_EQ(juce::Point<int>(w, h), juce::Point<int>(120, 24));
    const auto font = look.getPopupMenuFont();
    // Compares typeface pointers, so the menu must use the very typeface the cache holds, not
    // merely one of the same name.
    EXPECT_EQ(font.getTypefacePtr(),
              Vantor::FontCache::GetFont(BinaryData::LatoBold_ttf,
                                         static_cast<size_t>(BinaryData::LatoBold_ttfSize))
                  .getTypefacePtr());

    const auto panel = Draw(130, 50, [&](juce::Graphics& g) { look.drawPopupMenuBackground(g, 130, 50); });
    // Halfway down the left edge, away from the rounded corners.
    EXPECT_EQ(panel.getPixelAt(0, 25), juce::Colour(0xFFA4A4A4)) << "one-pixel light frame";
    EXPECT_EQ(panel.getPixelAt(5, 25), juce::Colour(0xFF1A1A1A));
    EXPECT_LT(panel.getPixelAt(0, 0).getAlpha(), 255) << "rounded corners";

    struct Case
    {
        const char* name;
        bool active, highlighted, ticked;
        juce::Colour fill;
        juce::Colour text;
        // Tells Extreme which way to search: light text on a dark panel is its brightest pixel,
        // dark text on a light fill its darkest.
        bool textIsBright;
    };
    // The fill and text of an item that is ticked but not enabled keep their colours and drop to
    // alpha 0x40, about a quarter.
    const Case cases[] = {
        {"plain", true, false, false, juce::Colours::transparentBlack, juce::Colour(0xFFA6A6A6), true},
        {"highlighted", true, true, false, juce::Colour(0xFF2B2B2B), juce::Colour(0xFFC3C3C3), true},
        {"ticked", true, false, true, juce::Colour(0xFFA4A4A4), juce::Colour(0xFF1A1A1A), false},
        {"ticked and highlighted", true, true, true, juce::Colour(0xFFB3B3B3), juce::Colour(0xFF1A1A1A),
         false},
        {"ticked but not enabled", false, false, true, juce::Colour(0x40A4A4A4), juce::Colour(0x401A1A1A),
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto item = Draw(130, 24,
                               [&](juce::Graphics& g)
                               {
                                   look.drawPopupMenuItem(g, {0, 0, 130, 24}, false, c.active, c.highlighted,
                                                          c.ticked, false, "Item", {}, nullptr, nullptr);
                               });
        // Sampled near the top left, inside the fill but clear of the text.
        EXPECT_TRUE(Near(item.getPixelAt(4, 2), c.fill)) << item.getPixelAt(4, 2).toDisplayString(true);
        EXPECT_EQ(item.getPixelAt(1, 2).getAlpha(), 0) << "the fill leaves the frame free";
        EXPECT_EQ(item.getPixelAt(64, 23).getAlpha(), 0) << "and the last row";
        // Extreme accepts opaque pixels only, and an item that is not enabled is drawn
        // translucent, so it would find nothing to compare there.
        if (c.active)
        {
            EXPECT_TRUE(Near(Extreme(item, {40, 2, 50, 20}, c.textIsBright), c.text));
        }
    }

    const auto header = Draw(130, 24,
                             [&](juce::Graphics& g) {
                                 look.drawPopupMenuSectionHeader(g, {0, 0, 130, 24}, "Options");
                             });
    EXPECT_EQ(header.getPixelAt(4, 12), juce::Colour(0xFFA4A4A4)) << "a light strip";
    EXPECT_EQ(header.getPixelAt(4, 23).getAlpha(), 0) << "one outline thickness short of the item";
    // The strip is light, so the title is the darkest pixel in the middle of it.
    EXPECT_TRUE(Near(Extreme(header, {30, 2, 70, 20}, false), juce::Colour(0xFF1A1A1A))) << "dark title";
}

TEST(AIMGroupLabelLookAndFeelTest, RulesLeaveAGapAroundTheText)
{
    AIMGroupLabelLookAndFeel look;
    juce::Label label;
    label.setLookAndFeel(&look);
    label.setColour(juce::Label::textColourId, juce::Colours::white);
    label.setBounds(0, 0, 200, 21); // the rules lie on y 11.5: one whole pixel row
    // Row 11 spans y 11 to 12, whose middle is the 11.5 the rules lie on.
    const auto ruleAt = [](const juce::Image& image, int x) { return image.getPixelAt(x, 11).getAlpha(); };
    // Measures the text the label has at the time of the call, so it is valid only after the
    // case's text has been set.
    const auto textWidth = [&] { return look.getLabelFont(label).getStringWidthFloat(label.getText()); };

    struct Case
    {
        const char* name;
        const char* text;
        juce::Justification justification;
        // With -1 the label's own border counts, with 0 there is none. A juce::Label has 5 pixels
        // on the left by default, which is why the text starts at 25 in one case and at 20 in the
        // other.
        int borderSize;
        // A function instead of a list, because one position depends on the text width and can be
        // worked out only once the label holds the case's text.
        std::function<std::vector<std::pair<float, bool>>()> rule; // x, whether a rule passes there
        int textStart;                                             // first column holding text, -1 for none
    };
    // For "MIX" a short rule runs from about 5 to 15, the gap reaches from there past the end of
    // the text, and the second rule goes on to 195. An empty centred text still leaves a gap
    // around the middle of the 200 pixels, from 97 to 103.
    const Case cases[] = {
        {"left-justified", "MIX", juce::Justification::centredLeft, -1,
         [&]
         {
             return std::vector<std::pair<float, bool>>{
                 {3, false}, {5, true}, {15, true}, {17, false}, {24 + textWidth() + 1, true}, {196, false}};
         },
         25},
        {"without the label's border", "MIX", juce::Justification::centredLeft, 0,
         [&] {
             return std::vector<std::pair<float, bool>>{{5, true}, {17, false}};
         },
         20},
        {"centred and empty", "", juce::Justification::centred, -1,
         [&]
         {
             return std::vector<std::pair<float, bool>>{{95, true},  {97, false}, {100, false}, {103, false},
                                                        {104, true}, {195, true}, {196, false}};
         },
         -1},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        label.setText(c.text, juce::dontSendNotification);
        label.setJustificationType(c.justification);
        look.m_borderSize = c.borderSize;
        const auto image = Draw(200, 21, [&](juce::Graphics& g) { look.drawLabel(g, label); });
        for (const auto& [x, expected] : c.rule())
            EXPECT_EQ(ruleAt(image, static_cast<int>(x)) > 0, expected) << "x " << x;

        // Looks for the first column with ink in rows 2 to 8 only. The rules lie on row 11, so
        // they are not mistaken for text; without text the result stays -1.
        int first = -1;
        for (int x = 0; x < 200 && first < 0; ++x)
            for (int y = 2; y < 9; ++y)
                if (image.getPixelAt(x, y).getAlpha() > 0)
                    first = x;
        EXPECT_NEAR(first, c.textStart, 1);
    }

    label.setText("MIX", juce::dontSendNotification);
    label.setJustificationType(juce::Justification::centredLeft);
    juce::Component parent;
    parent.addAndMakeVisible(label);
    // Only the parent is disabled. A component counts as enabled only if its parents are too, so
    // the label must dim although its own flag is unchanged.
    parent.setEnabled(false);
    const auto dim = Draw(200, 21, [&](juce::Graphics& g) { look.drawLabel(g, label); });
    // Column 10 lies within the left rule, which is opaque when enabled; half of 255 is about 128.
    EXPECT_NEAR(ruleAt(dim, 10), 128, 2) << "a label in a disabled parent draws at half alpha";
    label.setLookAndFeel(nullptr);
}

TEST(AIMMainLookAndFeelTest, DrawsOnlyASlimRoundedThumb)
{
    AIMMainLookAndFeel look;
    juce::ScrollBar bar(true);
    bar.setLookAndFeel(&look);

    struct Case
    {
        const char* name;
        bool vertical;
        bool over;
        juce::Rectangle<int> inside; // pixels of the thumb
        juce::Point<int> outside[3]; // pixels beside it
        juce::Colour colour;
    };
    // A thumb at 10 with a length of 40 ends at 50; 3 in from each end leaves 13 to 47. Five
    // pixels centred across 9 are 2 to 6, so 1 and 7 must stay clear, as must 11 and 48 along the
    // bar. The area checked inside runs from 16 to 43, which leaves out the rounded ends.
    const Case cases[] = {
        {"vertical at rest",
         true,
         false,
         {2, 16, 5, 28},
         {{1, 30}, {7, 30}, {4, 11}},
         juce::Colour(0xFF3C3E40)},
        {"vertical under the mouse",
         true,
         true,
         {2, 16, 5, 28},
         {{1, 30}, {7, 30}, {4, 48}},
         juce::Colour(0xFF636466)},
        {"horizontal", false, false, {16, 2, 28, 5}, {{30, 1}, {30, 7}, {11, 4}}, juce::Colour(0xFF3C3E40)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A bar 9 across whose thumb is reported at 10, 40 long: drawn 3 in from
        // each end and 5 thick in the middle of the bar.
        const auto w = c.vertical ? 9 : 100, h = c.vertical ? 100 : 9;
        const auto image = Draw(w, h,
                                [&](juce::Graphics& g) {
                                    // The last argument says that the mouse button is not down, so
                                    // only the hover state varies.
                                    look.drawScrollbar(g, bar, 0, 0, w, h, c.vertical, 10, 40, c.over, false);
                                });
        for (int y = c.inside.getY(); y < c.inside.getBottom(); ++y)
            for (int x = c.inside.getX(); x < c.inside.getRight(); ++x)
                ASSERT_EQ(image.getPixelAt(x, y), c.colour) << x << ", " << y;
        for (const auto& p : c.outside)
            EXPECT_EQ(image.getPixelAt(p.x, p.y).getAlpha(), 0) << p.x << ", " << p.y;
    }
    bar.setLookAndFeel(nullptr);
}

TEST(AIMMainLookAndFeelTest, DrawsAnImageButtonsFrameFromItsDrawnSizeCopyAsTheFrameworkDrawsIt)
{
    // A film strip stored at twice its drawn size, with soft edges and a clear border, over a
    // background that shows any difference in blending.
    juce::Image strip(juce::Image::ARGB, 40, 96, true);
    {
        juce::Graphics g(strip);
        for (int frame = 0; frame < 3; ++frame)
        {
            // Each frame has its own hue, so drawing the wrong frame shows up. The alpha of 0.85
            // makes the background matter in the inside of the shape as well as at its edges.
            g.setColour(juce::Colour::fromHSV(0.3f * (float)frame, 0.7f, 0.9f, 0.85f));
            // Reaches from 2.5 to 29.5 within a frame 32 high, so no colour touches the
            // neighbouring frames.
            g.fillEllipse(juce::Rectangle<float>(3.5f, 32.0f * (float)frame + 2.5f, 33.0f, 27.0f));
            g.setColour(juce::Colours::white);
            g.fillRect(10, 32 * frame + 12, 20, 4);
        }
    }
    AIMMainLookAndFeel look;
    juce::LookAndFeel_V4 framework;
    juce::ImageButton button;
    const auto background = [](juce::Graphics& g)
    {
        g.setGradientFill(juce::ColourGradient(juce::Colours::darkred, 0.0f, 0.0f, juce::Colours::navy, 40.0f,
                                               30.0f, false));
        g.fillAll();
    };
    // Read before any drawing, because the check at the end compares the counter with this value
    // instead of expecting a fixed number.
    const auto madeBefore = Vantor::DrawnSizeImages::CountMadeWhileDrawing();
    for (const auto enabled : {true, false})
        for (const auto opacity : {1.0f, 0.8f})
            for (int frame = 0; frame < 3; ++frame)
            {
                SCOPED_TRACE(juce::String(enabled ? "enabled" : "disabled") + " at " + juce::String(opacity) +
                             ", frame " + juce::String(frame));
                button.setEnabled(enabled);
                // Shares its pixels with the strip instead of copying them, so the button's
                // picture is a section of a larger image.
                auto picture = strip.getClippedImage({0, 32 * frame, 40, 32});
                const auto draw = [&](juce::LookAndFeel& with)
                {
                    return Draw(40, 30,
                                [&](juce::Graphics& g)
                                {
                                    background(g);
                                    // A frame of 40 x 32 is drawn at 20 x 16, half its size. The
                                    // transparent overlay colour adds no tint, which leaves
                                    // scaling, opacity and the enabled state to compare.
                                    with.drawImageButton(g, &picture, 7, 5, 20, 16,
                                                         juce::Colours::transparentBlack, opacity, button);
                                });
                };
                // Both looks paint over their own copy of the same background, so any difference
                // between the images comes from the button.
                const auto expected = draw(framework), drawn = draw(look);
                for (int y = 0; y < 30; ++y)
                    for (int x = 0; x < 40; ++x)
                        ASSERT_EQ(drawn.getPixelAt(x, y), expected.getPixelAt(x, y)) << x << ", " << y;
            }
    // Equal pixels alone would also come out if the look handed the drawing to the framework; the
    // higher count shows that drawn-size copies were made.
    EXPECT_GT(Vantor::DrawnSizeImages::CountMadeWhileDrawing(), madeBefore) << "drawn from the copies";
}

TEST(SimpleLabelLookAndFeelTest, AFilledBoxAndOneLineOfText)
{
    juce::Label label({}, "LEVEL");
    label.setBounds(0, 0, 60, 20);
    label.setColour(juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType(juce::Justification::centred);

    struct Case
    {
        const char* name;
        float radius;
        juce::Colour background;
        bool enabled;
        bool editing;
        int cornerAlpha;   // pixel (0, 0)
        int strongestText; // the text's most opaque pixel, -1 for no text
    };
    // A corner of -1 stands for a partly covered pixel, as rounding leaves it, while the square
    // box fills it fully. Disabled text is drawn at about half alpha, 128 of 255.
    const Case cases[] = {
        {"transparent background", 2.0f, juce::Colours::transparentBlack, true, false, 0, 255},
        {"rounded box", 2.0f, juce::Colour(0xFF102030), true, false, -1, 255},
        {"square box", 0.0f, juce::Colour(0xFF102030), true, false, 255, 255},
        {"disabled", 0.0f, juce::Colours::transparentBlack, false, false, 0, 128},
        {"being edited", 0.0f, juce::Colour(0xFF102030), true, true, 255, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The radius is given at construction, so each case needs a look of its own.
        Vantor::SimpleLabelLookAndFeel look(c.radius);
        label.setLookAndFeel(&look);
        label.setColour(juce::Label::backgroundColourId, c.background);
        label.setEnabled(c.enabled);
        if (c.editing)
            label.showEditor();

        // Only drawLabel is called, so an open editor, which is a child component, does not appear
        // in the image.
        const auto image = Draw(60, 20, [&](juce::Graphics& g) { look.drawLabel(g, label); });
        const auto corner = image.getPixelAt(0, 0).getAlpha();
        if (c.cornerAlpha < 0)
        {
            EXPECT_GT(corner, 0);
            EXPECT_LT(corner, 255);
        }
        else
        {
            EXPECT_EQ(corner, c.cornerAlpha);
        }

        int strongest = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
            {
                const auto p = image.getPixelAt(x, y);
                // Keeps the opaque box from counting as text: the brightness of 0xFF102030 is 48
                // of 255, about 0.19, while white text stays bright even at half alpha.
                if (p.getBrightness() > 0.5f)
                    strongest = juce::jmax(strongest, static_cast<int>(p.getAlpha()));
            }
        if (c.strongestText < 0)
        {
            EXPECT_EQ(strongest, 0) << "the editor shows the text";
        }
        else
        {
            EXPECT_NEAR(strongest, c.strongestText, 2);
        }

        // Closes the editor and discards its content, so that the next case does not start in the
        // middle of an edit.
        label.hideEditor(true);
        // The look is destroyed at the end of this pass but the label lives on, so it has to let
        // go of the look first.
        label.setLookAndFeel(nullptr);
    }
}
