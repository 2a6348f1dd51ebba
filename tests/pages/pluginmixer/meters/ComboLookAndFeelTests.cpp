// The meter window's drop-down look: the box and its triangle, dimming when disabled, the popup
// (background, items by state, sizes, options) and the label that shows a title beside the
// chosen item. Everything is painted headless into images.
#include "ComboLookAndFeel.h"
#include "MeterPluginTestHelpers.h"

#include "ComponentImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The colours the look is expected to use, as ARGB. kBox does double duty: it fills the box and
// the popup, and it letters an active ticked item. kDisabledText is half transparent (alpha 0x80),
// so on a filled item it has to be compared after blending, not as it stands.
constexpr juce::uint32 kBox = 0xff101213, kText = 0xffbac6dc, kTickedFill = 0xff848d9d,
                       kHighlightedFill = 0xff252728, kDisabledText = 0x806a6e73;

juce::Font ItemFont()
{
    return TestPageContext::Styles().GetFont("latobold").withPointHeight(11.0f);
}

juce::Font TitleFont()
{
    return TestPageContext::Styles().GetFont("latoregular").withPointHeight(11.0f);
}

/** The smallest rectangle holding every pixel in which the two images differ. */
juce::Rectangle<int> DifferingArea(const juce::Image& a, const juce::Image& b)
{
    // Stays empty when the images are equal. Both images need the same size, as the loops walk the
    // bounds of `a`. An empty result sits at 0, 0, so a caller that asks whether a region
    // elsewhere contains it gets false.
    juce::Rectangle<int> area;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                area = area.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : area.getUnion({x, y, 1, 1});
    return area;
}

/** The pixel of `area` that differs most from `ground`: the most covered pixel of what was drawn on it. */
juce::Colour Ink(const juce::Image& image, juce::Rectangle<int> area, juce::Colour ground)
{
    juce::Colour ink = ground;
    // Starts below zero, so the first pixel is taken even when it equals the ground. Later ones
    // must differ by more, so ties keep the first found. An empty area returns the ground itself.
    int most = -1;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt(x, y);
            const auto distance =
                ground.isTransparent() ? (int)pixel.getAlpha() : ComponentImage::Distance(pixel, ground);
            if (distance > most)
            {
                most = distance;
                ink = pixel;
            }
        }
    return ink;
}

/** The leftmost and rightmost columns (one past) holding a pixel that is not fully transparent. */
juce::Range<int> InkedColumns(const juce::Image& image)
{
    // The start values lie crossed over (first at the width, last at 0), so an image without ink
    // leaves first above last and the function returns an empty range.
    int first = image.getWidth(), last = 0;
    for (int x = 0; x < image.getWidth(); ++x)
        if (!ComponentImage::IsClear(image, {x, 0, 1, image.getHeight()}))
        {
            first = juce::jmin(first, x);
            last = x + 1;
        }
    return first < last ? juce::Range<int>(first, last) : juce::Range<int>();
}

// Calls the look's drawing methods directly with images as targets, so no window or open popup is
// needed.
class ComboLook : public ::testing::Test
{
protected:
    // The image stays at 160 x 40 whatever the box's size, so paint that goes past the box can be
    // seen. The whole box is passed as the button area too, and the button counts as not pressed.
    juce::Image DrawBox(juce::ComboBox& box)
    {
        return ComponentImage::Draw(160, 40,
                                    [&](juce::Graphics& g)
                                    {
                                        m_combo.drawComboBox(g, box.getWidth(), box.getHeight(), false, 0, 0,
                                                             box.getWidth(), box.getHeight(), box);
                                    });
    }

    juce::Image DrawItem(const juce::String& text, bool active, bool highlighted, bool ticked,
                         bool separator = false, bool subMenu = false, const juce::String& shortcut = {},
                         const juce::Drawable* icon = nullptr, const juce::Colour* colour = nullptr)
    {
        return ComponentImage::Draw(92, 19,
                                    [&](juce::Graphics& g)
                                    {
                                        m_combo.drawPopupMenuItem(g, {0, 0, 92, 19}, separator, active,
                                                                  highlighted, ticked, subMenu, text,
                                                                  shortcut, icon, colour);
                                    });
    }

    /** A label set up as the combo box sets up its own, 96 x 19. */
    juce::Image DrawLabel(const juce::String& title, const juce::String& text, bool enabled = true)
    {
        // The parent is declared first so that the label, its child, is destroyed before it.
        // Disabling goes through the parent: JUCE reports a child of a disabled parent as
        // disabled, and that is the state the look has to notice.
        juce::Component parent;
        juce::Label label;
        parent.addAndMakeVisible(label);
        label.setBounds(0, 0, 96, 19);
        label.setFont(ItemFont());
        label.setBorderSize({});
        label.setJustificationType(juce::Justification::centred);
        label.setMinimumHorizontalScale(1.0f);
        label.setTitle(title);
        label.setText(text, juce::dontSendNotification);
        parent.setEnabled(enabled);
        return ComponentImage::Draw(96, 19, [&](juce::Graphics& g) { m_combo.drawLabel(g, label); });
    }

    MeterPluginsOrvo::ComboLookAndFeel m_combo{TestPageContext::Styles()};
};
} // namespace

TEST_F(ComboLook, TheBoxFillsItsSizeAndTheTriangleKeepsItsDesignedPlace)
{
    // Every size fits the 160 x 40 image. At 60 x 12 and 40 x 40 the triangle's fixed place, x 90
    // to 93, lies outside the box, which shows that it does not move with the width.
    for (const auto& [w, h] : {std::pair{96, 19}, std::pair{150, 30}, std::pair{60, 12}, std::pair{40, 40}})
    {
        SCOPED_TRACE(juce::String(w) + " x " + juce::String(h));
        juce::ComboBox box;
        box.setSize(w, h);
        // The same box is drawn once with a red arrow and once with a clear one. Whatever differs
        // between the two images is the triangle, and the second image shows the box alone.
        box.setColour(juce::ComboBox::arrowColourId, juce::Colour(0xffff0000));
        const auto withTriangle = DrawBox(box);
        box.setColour(juce::ComboBox::arrowColourId, juce::Colours::transparentBlack);
        const auto without = DrawBox(box);

        // Fails as well when nothing differs, because the empty rectangle at 0, 0 is not inside
        // this one. So a missing triangle cannot pass.
        EXPECT_TRUE(juce::Rectangle<int>(90, 13, 4, 4).contains(DifferingArea(withTriangle, without)))
            << DifferingArea(withTriangle, without).toString();
        EXPECT_EQ(withTriangle.getPixelAt(93, 15).getARGB(), 0xffff0000u) << "inside the triangle";
        // This pixel is in the triangle's 4 x 4 square but not covered by it, which tells a
        // triangle from a filled square.
        EXPECT_EQ(withTriangle.getPixelAt(91, 14), without.getPixelAt(91, 14)) << "above its slope";

        EXPECT_EQ(without.getPixelAt(5, 5).getARGB(), kBox);
        EXPECT_EQ(without.getPixelAt(w / 2, h - 1).getARGB(), kBox) << "the fill reaches the bottom edge";
        EXPECT_LT(without.getPixelAt(0, 0).getAlpha(), 0xff) << "rounded corner";
        EXPECT_TRUE(ComponentImage::IsClear(without, {w, 0, 160 - w, 40}));
        EXPECT_TRUE(ComponentImage::IsClear(without, {0, h, 160, 40 - h}));
    }

    // The look's own arrow colour, as a box without a colour of its own finds it.
    juce::ComboBox box;
    // The box sets no arrow colour here, so findColour goes on to the look attached to it and
    // finds the default. The look is detached again at the end so that the box keeps no link to
    // it.
    box.setLookAndFeel(&m_combo);
    box.setSize(96, 19);
    EXPECT_EQ(DrawBox(box).getPixelAt(93, 15).getARGB(), kText);
    box.setLookAndFeel(nullptr);
}

TEST_F(ComboLook, ATriangleAndLabelInsideADisabledBoxOrParentAreDimmed)
{
    // Alpha halved, halves rounded to even: 0x81 / 2 = 64.5 -> 64, 0x83 / 2 = 65.5 -> 66.
    struct Case
    {
        const char* what;
        juce::uint8 alpha;
        bool boxEnabled, parentEnabled;
        juce::uint8 drawn;
    };
    // 0xff is halved to 127.5 and rounds to the even 128, hence 0x80. A disabled box and a
    // disabled parent must dim alike, and an enabled box must pass the alpha through unchanged.
    for (const auto& c :
         {Case{"enabled", 0xff, true, true, 0xff}, Case{"disabled box", 0xff, false, true, 0x80},
          Case{"disabled parent", 0xff, true, false, 0x80}, Case{"disabled, 0x81", 0x81, false, true, 0x40},
          Case{"disabled, 0x83", 0x83, false, true, 0x42}, Case{"enabled, 0x83", 0x83, true, true, 0x83}})
    {
        SCOPED_TRACE(c.what);
        juce::Component parent;
        juce::ComboBox box;
        parent.addAndMakeVisible(box);
        // Narrower than the triangle's place, so the triangle is drawn on a transparent ground.
        box.setSize(60, 12);
        box.setColour(juce::ComboBox::arrowColourId, juce::Colour(0x00bac6dc).withAlpha(c.alpha));
        box.setEnabled(c.boxEnabled);
        parent.setEnabled(c.parentEnabled);
        const auto pixel = DrawBox(box).getPixelAt(93, 15);
        EXPECT_EQ(pixel.getAlpha(), c.drawn);
        // Half-transparent pixels are stored premultiplied: their colour comes back a little off.
        EXPECT_LE(ComponentImage::Distance(pixel.withAlpha((juce::uint8)0xff), juce::Colour(kText)), 3);
    }

    // The label's text colour is the look's own, halved in alpha inside a disabled parent.
    const auto enabled = DrawLabel({}, "Hold", true);
    const auto disabled = DrawLabel({}, "Hold", false);
    const auto bright = Ink(enabled, enabled.getBounds(), juce::Colours::transparentBlack);
    const auto dim = Ink(disabled, disabled.getBounds(), juce::Colours::transparentBlack);
    EXPECT_LE(ComponentImage::Distance(bright.withAlpha((juce::uint8)0xff), juce::Colour(kText)), 2);
    EXPECT_GT(bright.getAlpha(), 0xe0);
    EXPECT_NEAR(dim.getAlpha(), std::nearbyint(bright.getAlpha() * 0.5), 1);
}

TEST_F(ComboLook, PopupItemsAreFilledAndLetteredByTheirState)
{
    struct Case
    {
        const char* what;
        bool active, highlighted, ticked;
        juce::uint32 fill; // 0: nothing filled
        juce::uint32 text;
    };
    // A tick wins over the highlight for the fill. The text turns to kBox on the ticked fill only
    // while the item is active; an inactive item keeps kDisabledText whatever its fill.
    for (const auto& c : {Case{"plain", true, false, false, 0, kText},
                          Case{"highlighted", true, true, false, kHighlightedFill, kText},
                          Case{"ticked", true, false, true, kTickedFill, kBox},
                          Case{"ticked and highlighted", true, true, true, kTickedFill, kBox},
                          Case{"inactive", false, false, false, 0, kDisabledText},
                          Case{"inactive, highlighted", false, true, false, kHighlightedFill, kDisabledText},
                          Case{"inactive, ticked", false, false, true, kTickedFill, kDisabledText}})
    {
        SCOPED_TRACE(c.what);
        const auto image = DrawItem("Hold", c.active, c.highlighted, c.ticked);
        const juce::Colour fill(c.fill), text(c.text);
        // Two opposite corners, clear of the centred lettering, show that the fill spans the item.
        // Without a fill both have to read as 0, fully transparent.
        EXPECT_EQ(image.getPixelAt(1, 1).getARGB(), c.fill);
        EXPECT_EQ(image.getPixelAt(90, 17).getARGB(), c.fill);

        // The most covered pixel of the lettering is the text colour laid over the fill.
        const auto ink = Ink(image, image.getBounds(), fill);
        // Without a fill the ink carries the text's own alpha times the coverage. It cannot go
        // above that alpha and must reach 7/8 of it: for kDisabledText that is between 112 and
        // 128.
        if (c.fill == 0)
        {
            EXPECT_LE(
                ComponentImage::Distance(ink.withAlpha((juce::uint8)0xff), text.withAlpha((juce::uint8)0xff)),
                3);
            EXPECT_LE(ink.getAlpha(), text.getAlpha());
            EXPECT_GE(ink.getAlpha(), text.getAlpha() * 7 / 8);
        }
        else
        {
            // On an opaque fill a fully covered pixel is the text blended over it. Opaque text
            // gives the text colour itself, kDisabledText roughly the midpoint between text and
            // fill.
            EXPECT_LE(ComponentImage::Distance(ink, fill.overlaidWith(text)), 3) << ink.toDisplayString(true);
        }

        // Lettering centred in the item.
        const auto columns = InkedColumns(DrawItem("Hold", c.active, false, false));
        // The item is drawn again without tick or highlight, since a fill would ink every column.
        // Centred means equal gaps: lettering from 35 to 57 leaves 35 px on both sides.
        EXPECT_NEAR(columns.getStart(), 92 - columns.getEnd(), 2);
    }

    // Separators, sub-menu arrows, icons, shortcut texts and a colour asked for are not drawn.
    juce::DrawableRectangle icon;
    icon.setRectangle(juce::Parallelogram<float>({0.0f, 0.0f, 10.0f, 10.0f}));
    icon.setFill(juce::Colours::red);
    const auto red = juce::Colours::red;
    for (const auto ticked : {false, true})
        EXPECT_TRUE(
            ComponentImage::Same(DrawItem("Hold", true, false, ticked, true, true, "Ctrl+H", &icon, &red),
                                 DrawItem("Hold", true, false, ticked)))
            << "ticked " << ticked;
}

TEST_F(ComboLook, ThePopupHasTheDesignedItemSizeFontsAndOptions)
{
    for (const auto& [text, standardHeight] :
         {std::pair{"", 0}, std::pair{"I", 40}, std::pair{"A much longer item text than fits", 12}})
    {
        int width = 0, height = 0;
        m_combo.getIdealPopupMenuItemSize(text, false, standardHeight, width, height);
        EXPECT_EQ(width, 92) << text;
        EXPECT_EQ(height, 19) << text;
    }
    EXPECT_EQ(m_combo.getPopupMenuBorderSize(), 2);

    juce::ComboBox box;
    EXPECT_EQ(m_combo.getPopupMenuFont(), ItemFont());
    EXPECT_EQ(m_combo.getComboBoxFont(box), ItemFont());
    // JUCE can give a popup a see-through window when this colour is not opaque, and the rounded
    // corners painted below need that.
    EXPECT_EQ(m_combo.findColour(juce::PopupMenu::backgroundColourId).getARGB(), 0x00000000u);
    EXPECT_EQ(m_combo.findColour(juce::ComboBox::arrowColourId).getARGB(), kText);

    const auto background =
        ComponentImage::Draw(60, 40, [&](juce::Graphics& g) { m_combo.drawPopupMenuBackground(g, 60, 40); });
    EXPECT_EQ(background.getPixelAt(30, 20).getARGB(), kBox);
    EXPECT_EQ(background.getPixelAt(57, 37).getARGB(), kBox);
    EXPECT_LT(background.getPixelAt(0, 0).getAlpha(), 0xff) << "rounded corner";

    // 120 x 25 differs from the 96 x 19 used elsewhere, so the options show which values are fixed
    // (the minimum width of 96) and which follow the box (the item height of 25). Item ids count
    // from 1, so id 3 is "K20".
    box.setSize(120, 25);
    box.addItemList({"Peak", "RMS", "K20"}, 1);
    box.setSelectedId(3, juce::dontSendNotification);
    juce::Label label;
    const auto options = m_combo.getOptionsForComboBoxPopupMenu(box, label);
    EXPECT_EQ(options.getTargetComponent(), &box);
    EXPECT_EQ(options.getInitiallySelectedItemId(), 3);
    EXPECT_EQ(options.getMinimumWidth(), 96);
    EXPECT_EQ(options.getMaximumNumColumns(), 1);
    EXPECT_EQ(options.getStandardItemHeight(), 25) << "the box's own height";
}

TEST_F(ComboLook, TheBoxLaysItsLabelOverItselfWithItsTitle)
{
    struct Case
    {
        const char* what;
        bool boxEnabled, parentEnabled;
        juce::MouseCursor::StandardCursorType cursor;
    };
    for (const auto& c : {Case{"enabled", true, true, juce::MouseCursor::PointingHandCursor},
                          Case{"disabled", false, true, juce::MouseCursor::NormalCursor},
                          Case{"disabled parent", true, false, juce::MouseCursor::NormalCursor}})
    {
        SCOPED_TRACE(c.what);
        juce::Component parent;
        juce::ComboBox box;
        parent.addAndMakeVisible(box);
        // The box sits away from its parent's origin, so label bounds that start at 0, 0 must be
        // in the box's own coordinates.
        box.setBounds(30, 40, 130, 24);
        box.setTitle("Source");
        box.setEnabled(c.boxEnabled);
        parent.setEnabled(c.parentEnabled);
        juce::Label label;
        label.setBorderSize({3, 4, 3, 4});
        label.setMinimumHorizontalScale(0.5f);
        m_combo.positionComboBoxText(box, label);

        EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(0, 0, 130, 24));
        EXPECT_EQ(label.getFont(), ItemFont());
        EXPECT_EQ(label.getBorderSize(), juce::BorderSize<int>());
        EXPECT_EQ(label.getJustificationType(), juce::Justification::centred);
        EXPECT_EQ(label.getTitle(), "Source");
        EXPECT_EQ(label.getMinimumHorizontalScale(), 1.0f);
        EXPECT_TRUE(label.getMouseCursor() == c.cursor);
    }
}

TEST_F(ComboLook, ATitledComboLabelCutsItsTitleToHalfTheTextArea)
{
    const auto titleFont = TitleFont();
    const juce::String longTitle = "Analysis Source Long";
    // A precondition for the case below: the title has to be wider than half the text area, or
    // nothing would be cut. The label's 96 px lose 8 at either side, which leaves 80, and half of
    // that is 40.
    ASSERT_GE(titleFont.getStringWidthFloat(longTitle), 52.0f);
    const auto cut = m_combo.GetTitledAreas(longTitle, {0, 0, 96, 19});
    EXPECT_EQ(cut.title, juce::Rectangle<int>(8, 0, 40, 19));
    EXPECT_EQ(cut.value, juce::Rectangle<int>(48, 0, 40, 19));

    const juce::String shortTitle = "In";
    // A title that fits gets its own width, rounded up to whole pixels, and the value gets the
    // rest. A title 9.3 px wide would take 10 px from x = 8, leaving the value 70 px from x = 18.
    const auto t = (int)std::ceil(titleFont.getStringWidthFloat(shortTitle));
    const auto fits = m_combo.GetTitledAreas(shortTitle, {0, 0, 96, 19});
    EXPECT_EQ(fits.title, juce::Rectangle<int>(8, 0, t, 19));
    EXPECT_EQ(fits.value, juce::Rectangle<int>(8 + t, 0, 80 - t, 19));

    // Drawn: the title in its area from the left, the value right-aligned in the rest, nothing
    // in the 8 px borders and no background.
    struct Case
    {
        juce::String title;
        int titleEnd;
    };
    for (const auto& c : {Case{longTitle, 48}, Case{shortTitle, 8 + t}})
    {
        SCOPED_TRACE(c.title);
        const auto titleOnly = InkedColumns(DrawLabel(c.title, {}));
        EXPECT_GE(titleOnly.getStart(), 8);
        EXPECT_LE(titleOnly.getStart(), 10);
        EXPECT_LE(titleOnly.getEnd(), c.titleEnd);

        const auto both = DrawLabel(c.title, "Out");
        const auto value = DifferingArea(both, DrawLabel(c.title, {}));
        EXPECT_GE(value.getX(), c.titleEnd);
        EXPECT_LE(value.getRight(), 88);
        EXPECT_GE(value.getRight(), 86) << "right-aligned";
        EXPECT_EQ(InkedColumns(both).getEnd(), value.getRight());
        EXPECT_TRUE(ComponentImage::IsClear(both, {0, 0, 8, 19}));
        EXPECT_TRUE(ComponentImage::IsClear(both, {88, 0, 8, 19}));
    }

    // A label without a title uses its own border and justification.
    const auto untitled = InkedColumns(DrawLabel({}, "Out"));
    EXPECT_NEAR(untitled.getStart(), 96 - untitled.getEnd(), 2) << "centred across the whole label";
}
