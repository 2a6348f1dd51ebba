/*
 * Checks the sizes, colours and menu placement of the drop-down looks by calling their drawing and
 * layout methods directly and reading back pixels, sizes and menu options. Pictures are drawn into
 * a transparent image, so a pixel with alpha 0 is one the look left untouched. A small wrapper
 * builds a real combo box around a look, because the layout methods need the box and its inner
 * label. One test opens a real menu with a mouse click, and the last one judges a recording of the
 * painting instead of single pixels. Each test makes its own looks, so members set on one look do
 * not reach the next test; fonts go to the process-wide style manager and stay loaded.
 */
#include "AIMBlockerDropDownLookAndFeel.h"
#include "AIMContextMenuLookAndFeel.h"
#include "AIMMirrorDropDownLookAndFeel.h"
#include "DesktopMouse.h"
#include "FontNames.h"
#include "PaintRecordCheck.h"
#include "PaintRecorder.h"
#include "TestMessagePump.h"
#include "VantorOrvoStyleManager.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
juce::Image Draw(int w, int h, const std::function<void(juce::Graphics&)>& draw)
{
    // The last argument clears the image to transparent. The alpha checks in the tests depend on
    // this, since they take alpha 0 to mean that nothing was painted there.
    juce::Image image(juce::Image::ARGB, w, h, true);
    juce::Graphics g(image);
    draw(g);
    return image;
}

// Draws one ordinary menu item that fills the whole picture: no separator, submenu arrow, shortcut
// text, icon or colour of its own. Only the text and the three state flags can therefore change
// the result.
juce::Image DrawItem(juce::LookAndFeel& look, int w, int h, const juce::String& text, bool active,
                     bool highlighted, bool ticked)
{
    return Draw(w, h,
                [&](juce::Graphics& g)
                {
                    look.drawPopupMenuItem(g, {0, 0, w, h}, false, active, highlighted, ticked, false, text,
                                           {}, nullptr, nullptr);
                });
}

/** A combo box with a label child, as the framework builds it. */
struct Box
{
    explicit Box(juce::LookAndFeel& look)
    {
        // The look is set before the bounds, since the box lays out its label through the look
        // when it is resized.
        box.setLookAndFeel(&look);
        box.setBounds(0, 0, 120, 20);
        box.addItem("First", 1);
        box.addItem("Second", 2);
        // Id 2 is selected so that a test can tell a menu that scrolls to the current item from
        // one that starts at the first.
        box.setSelectedId(2, juce::dontSendNotification);
    }
    // Detaches the look before the box is destroyed. JUCE asserts when a look is deleted while a
    // component still uses it, so the look must also be declared before its Box and outlive it.
    ~Box() { box.setLookAndFeel(nullptr); }

    // The framework keeps the label private, so it is found among the box's children. Don't hold
    // the reference across a change of look: the framework then replaces the label with a new one.
    juce::Label& Label()
    {
        for (auto* child : box.getChildren())
            if (auto* label = dynamic_cast<juce::Label*>(child))
                return *label;
        throw std::logic_error("a combo box has a label");
    }

    juce::ComboBox box;
};
} // namespace

TEST(AIMDropDownLookTest, AMirrorItemGrowsToHoldItsWholeNameAndTheListIsCentredOnItsBox)
{
    AIMMirrorDropDownLookAndFeel mirror;
    for (const bool large : {false, true})
    {
        SCOPED_TRACE(large ? "large items" : "one-row items");
        mirror.m_largeItems = large;
        // The index runs against intuition: entry 0 is the width for large items and entry 1 the
        // width for one-row items.
        const auto base = mirror.m_itemWidths[large ? 0 : 1];
        const juce::String name = "Line Output 9 + 10 (the output with the longest name)";
        int width = 0, height = 0;
        mirror.getIdealPopupMenuItemSize(name + "<--Analogue 1#Analogue 1", false, 30, width, height);
        // The radio, badge and chevron columns and the insets come before the name.
        const auto nameRoom = width - 2 * (mirror.m_separatorHeight + 1) - (30 + 52 + 3 * 6);
        // With a separator height of 2, the width must exceed the name by 2 * 3 + 30 + 52 + 18 =
        // 106 pixels. A name this long pushes the item past its base width, which the next check
        // confirms.
        EXPECT_GE((float)nameRoom, mirror.getPopupMenuFont().getStringWidthFloat(name));
        EXPECT_GT(width, base);

        Box box(mirror);
        box.box.setBounds(0, 0, 100, 16);
        // Drops the wrapper's own two items, so that the long name is the widest one. It is added
        // without the badge suffix, yet the width measured with the suffix is expected to fit, so
        // badges must not widen an item.
        box.box.clear(juce::dontSendNotification);
        box.box.addItem("Off", 1);
        box.box.addItem(name, 2);
        // The item is wider than the 100-pixel box, so the shift is negative and the menu sticks
        // out on both sides: a width of 300 would start it 100 pixels left of the box.
        const auto options = mirror.getOptionsForComboBoxPopupMenu(box.box, box.Label());
        EXPECT_EQ(options.getTargetScreenArea().getX(), box.box.getScreenX() + (100 - width) / 2)
            << "centred on the box at the width of its widest item";
    }
}

TEST(AIMDropDownLookTest, SizesItsMenusAndBoxesFromItsMembers)
{
    AIMDropDownLookAndFeel look;
    AIMBlockerDropDownLookAndFeel blocker;
    AIMMirrorDropDownLookAndFeel mirror;

    struct Case
    {
        const char* name;
        // A reference, so that both mirror cases share one object and differ only in the flag set
        // at the start of each round.
        AIMDropDownLookAndFeel& look;
        bool large;
        juce::Point<int> item, separator;
        int customSeparator, border;
    };
    const Case cases[] = {
        {"base", look, false, {82, 15}, {82, 1}, 2, 0},
        {"blocker", blocker, false, {78, 19}, {78, 1}, 2, 2},
        {"mirror", mirror, false, {166, 20}, {166, 2}, 3, 0},
        {"mirror, large items", mirror, true, {183, 40}, {183, 2}, 3, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        mirror.m_largeItems = c.large;
        juce::Point<int> item, separator;
        // The standard height passed in is 30, which equals none of the expected heights, so a
        // look that simply handed it back would fail.
        c.look.getIdealPopupMenuItemSize("Off", false, 30, item.x, item.y);
        c.look.getIdealPopupMenuItemSize({}, true, 30, separator.x, separator.y);
        EXPECT_EQ(item, c.item);
        EXPECT_EQ(separator, c.separator);
        EXPECT_EQ(c.look.getPopupMenuBorderSize(), c.border);

        for (auto end : {false, true})
        {
            auto band = end ? c.look.CreateEndCustomSeparator() : c.look.CreateStartCustomSeparator();
            // The width starts at 50 and must come back as 50, while the height starts at 0 and
            // must be filled in by the band.
            int w = 50, h = 0;
            band->getIdealSize(w, h);
            EXPECT_EQ(band->m_isEnd, end);
            EXPECT_EQ(juce::Point<int>(w, h), juce::Point<int>(50, c.customSeparator)) << "width unchanged";
        }

        Box box(c.look);
        auto& label = box.Label();
        if (&c.look == &mirror)
        {
            // The route's name keeps clear of the pre/post dot at the left, centred on the face.
            EXPECT_GE(label.getX(), (box.box.getHeight() - 5) / 2 + 5) << "clear of the dot";
            // Equal margins on both sides. The box is 20 high, so the dot's limit is (20 - 5) / 2
            // + 5 = 12 in whole numbers; a label starting at 12 would have to end at 108 of 120.
            EXPECT_EQ(label.getX(), box.box.getWidth() - label.getRight()) << "centred";
            EXPECT_EQ(label.getHeight(), box.box.getHeight());
        }
        else
        {
            EXPECT_EQ(label.getBounds(), box.box.getLocalBounds()) << "the label covers the box";
        }
        EXPECT_NEAR(label.getFont().getHeight(), c.look.getComboBoxFont(box.box).getHeight(), 1.0e-3);
        const auto options = c.look.getOptionsForComboBoxPopupMenu(box.box, label);
        EXPECT_EQ(options.getMaximumNumColumns(), 1);
        // Item heights 20 and 40 belong to the two mirror cases, which expect 15; the base and
        // blocker looks expect their own item heights, 15 and 19.
        EXPECT_EQ(options.getStandardItemHeight(), c.item.y == 40 || c.item.y == 20 ? 15 : c.item.y)
            << "the mirror keeps the base's item height for its menus";
    }
}

TEST(AIMDropDownLookTest, ItemsAreFilledBarsByState)
{
    AIMDropDownLookAndFeel look;
    struct Case
    {
        const char* name;
        bool active, highlighted, ticked;
        juce::Colour fill;
    };
    // Highlighting counts only on an enabled item, and a ticked item keeps a light fill of its own
    // that darkens slightly under the highlight.
    const Case cases[] = {
        {"plain", true, false, false, juce::Colour(0xFF222426)},
        {"highlighted", true, true, false, juce::Colour(0xFF4B4D4F)},
        {"highlighted but not enabled", false, true, false, juce::Colour(0xFF222426)},
        {"ticked", true, false, true, juce::Colour(0xFFB0B2B4)},
        {"ticked and highlighted", true, true, true, juce::Colour(0xFFA2A4A6)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The text is empty so that no letter can cover the sampled pixels. In an item 82 wide,
        // the bar runs from x 2 to x 79, and the pixels just outside must stay transparent.
        const auto image = DrawItem(look, 82, 15, "", c.active, c.highlighted, c.ticked);
        EXPECT_EQ(image.getPixelAt(2, 7), c.fill);
        EXPECT_EQ(image.getPixelAt(79, 7), c.fill);
        EXPECT_EQ(image.getPixelAt(1, 7).getAlpha(), 0) << "two pixels free at either side";
        EXPECT_EQ(image.getPixelAt(80, 7).getAlpha(), 0);
    }

    juce::Label orphan({}, "text");
    orphan.setBounds(0, 0, 60, 20);
    AIMBlockerDropDownLookAndFeel blocker;
    AIMMirrorDropDownLookAndFeel mirror;
    // The casts give the braced list a single pointer type; without them the loop would not
    // compile.
    for (AIMDropDownLookAndFeel* l : {&look, static_cast<AIMDropDownLookAndFeel*>(&blocker),
                                      static_cast<AIMDropDownLookAndFeel*>(&mirror)})
    {
        const auto image = Draw(60, 20, [&](juce::Graphics& g) { l->drawLabel(g, orphan); });
        int drawn = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
                drawn += image.getPixelAt(x, y).getAlpha() != 0 ? 1 : 0;
        EXPECT_EQ(drawn, 0) << "a combo label without parent draws nothing";
    }

    // The provider, when set, replaces the label's own text; clearing it brings that text back.
    look.m_comboLabelTextProvider = [](juce::Label& label) { return "<" + label.getText() + ">"; };
    EXPECT_EQ(look.GetTextForComboLabel(orphan), "<text>");
    look.m_comboLabelTextProvider = nullptr;
    EXPECT_EQ(look.GetTextForComboLabel(orphan), "text");
}

TEST(AIMDropDownLookTest, TheBlockerBoxMergesWithItsOpenMenu)
{
    AIMBlockerDropDownLookAndFeel look;
    const auto menu = Draw(78, 40, [&](juce::Graphics& g) { look.drawPopupMenuBackground(g, 78, 40); });
    EXPECT_EQ(menu.getPixelAt(0, 0).getAlpha(), 255) << "square top corners";
    // A rounded corner may still be partly covered by its soft edge, so the check asks for reduced
    // alpha instead of 0.
    EXPECT_LT(menu.getPixelAt(0, 39).getAlpha(), 200) << "rounded bottom corners";

    juce::Component root;
    root.setBounds(0, 0, 200, 100);
    Box box(look);
    root.addAndMakeVisible(box.box);
    // Paints afresh at each call, so the same code shows the box both closed and open. The text
    // colour is read after each painting.
    const auto drawBox = [&]
    {
        return Draw(120, 20,
                    [&](juce::Graphics& g) { look.drawComboBox(g, 120, 20, false, 0, 0, 0, 0, box.box); });
    };

    const auto closed = drawBox();
    EXPECT_LT(closed.getPixelAt(0, 19).getAlpha(), 200) << "closed: all corners rounded";
    EXPECT_EQ(closed.getPixelAt(60, 10), juce::Colour(0xFFA6A6A6));
    EXPECT_EQ(look.findColour(juce::ComboBox::textColourId), juce::Colour(0xFF222426))
        << "dark text while closed";

    DesktopMouse mouse(root);
    mouse.Click(box.box, juce::ModifierKeys::leftButtonModifier);
    // Stops the test here if the click opened no menu, since the checks below only make sense for
    // an open one.
    ASSERT_TRUE(box.box.isPopupActive());
    const auto open = drawBox();
    EXPECT_EQ(open.getPixelAt(0, 19), juce::Colour(0xFF5E6164)) << "open: square bottom corners";
    EXPECT_EQ(look.findColour(juce::ComboBox::textColourId), juce::Colour(0xFFE2E6E9))
        << "light text while open";

    // Menus finish closing through queued messages. Running the queue here lets that happen while
    // the box, its parent and the look still exist.
    box.box.hidePopup();
    juce::PopupMenu::dismissAllActiveMenus();
    TestMessagePump::RunPending();
}

TEST(AIMDropDownLookTest, TheContextMenuLookOpensAtThePointer)
{
    AIMContextMenuLookAndFeel look;
    Box box(look);
    const auto options = look.getOptionsForComboBoxPopupMenu(box.box, box.Label());
    // An empty rectangle at the pointer, with no target component, so the menu is not tied to the
    // box. The minimum width of 110 also differs from the box's 120.
    EXPECT_EQ(options.getTargetScreenArea(),
              juce::Rectangle<int>().withPosition(juce::Desktop::getMousePosition()));
    EXPECT_EQ(options.getTargetComponent(), nullptr);
    // The item selected by the wrapper, id 2.
    EXPECT_EQ(options.getItemThatMustBeVisible(), 2);
    EXPECT_EQ(options.getMinimumWidth(), 110);
    EXPECT_EQ(options.getStandardItemHeight(), 24);
    EXPECT_EQ(options.getPreferredPopupDirection(), juce::PopupMenu::Options::PopupDirection::downwards);
}

TEST(AIMDropDownLookTest, MirrorItemsShowTheirRouteBadges)
{
    AIMMirrorDropDownLookAndFeel look;
    const auto fill = juce::Colour(0xFF222426);
    // Item 166 wide: the fill starts 3 in; the radio slot is 30, the badge slot
    // 52 (x 33 to 85), the chevron sits in x 91 to 97.
    struct Case
    {
        const char* text;
        bool large;
        juce::StringArray badges;
        std::vector<int> pillRows; // rows at x 40 that a pill covers
        std::vector<int> bareRows; // rows at x 40 left bare
        bool chevron;
    };
    // Text after the arrow mark is split at the hash into two badges, and "None" in either case
    // becomes an empty one. Without the mark there are no badges at all. A one-row item covers
    // rows 5 and 15 with its pill; a large item has two covered areas, rows 8 to 18 and 22 to 32,
    // with row 20 bare between them, even when the second badge is empty.
    const Case cases[] = {
        {"Main mix", false, {}, {}, {10}, false},
        {"Main mix<--None#none", false, {"", ""}, {}, {10}, false},
        {"Main mix<--Out 1#Out 2", false, {"Out 1", "Out 2"}, {5, 15}, {3, 17}, true},
        {"Main mix<--Out 1#None", true, {"Out 1", ""}, {8, 18, 22, 32}, {6, 20, 34}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        look.m_largeItems = c.large;
        EXPECT_EQ(look.SplitItemText(c.text).badges, c.badges);
        EXPECT_EQ(look.SplitItemText(c.text).name, "Main mix");

        const auto h = c.large ? 40 : 20;
        const auto image = DrawItem(look, 172, h, c.text, true, false, false);
        for (auto row : c.pillRows)
            EXPECT_NE(image.getPixelAt(40, row), fill) << "pill at row " << row;
        for (auto row : c.bareRows)
            EXPECT_EQ(image.getPixelAt(40, row), fill) << "no pill at row " << row;

        // Any pixel in columns 91 to 97 that differs from the fill counts as the chevron. The name
        // cannot be mistaken for it: the columns and insets before it take 3 + 100 = 103 pixels.
        bool chevron = false;
        for (int y = 0; y < h; ++y)
            for (int x = 91; x < 98; ++x)
                chevron = chevron || image.getPixelAt(x, y) != fill;
        EXPECT_EQ(chevron, c.chevron);
    }

    const auto ticked = DrawItem(look, 172, 20, "Main mix", true, false, true);
    EXPECT_EQ(ticked.getPixelAt(3, 2), juce::Colour(0xFF5F686D));
    // The middle of the radio slot: it starts at x 3 and is 30 wide, so its centre is at 18, and
    // row 10 is half the item's height.
    EXPECT_EQ(ticked.getPixelAt(18, 10), juce::Colour(0xFFF2F2F2)) << "the radio's dot";
}

TEST(AIMDropDownLookTest, ADimmedMirrorBoxFadesItsTextAndHidesTheDot)
{
    // Loaded before the look is used, because the dimmed label is expected to report the italic
    // style.
    VantorOrvoStyleManager::GetInstance().LoadFont(BinaryData::LatoItalic_ttf, BinaryData::LatoItalic_ttfSize,
                                                   VantorOrvo::FontNames::LatoItalic);
    AIMMirrorDropDownLookAndFeel look;
    look.m_indicatorColour = juce::Colour(0xFFE19898);
    Box box(look);
    const auto drawBox = [&]
    {
        return Draw(120, 20,
                    [&](juce::Graphics& g) { look.drawComboBox(g, 120, 20, false, 0, 0, 0, 0, box.box); });
    };

    // The dot is 5 wide and starts at (20 - 5) / 2 = 7.5, so it reaches 12.5 and covers pixel 9
    // entirely, clear of its soft edge.
    EXPECT_EQ(drawBox().getPixelAt(9, 9), juce::Colour(0xFFE19898)) << "the dot at (7.5, 7.5)";
    EXPECT_FLOAT_EQ(box.Label().getAlpha(), 1.0f);

    look.m_dimmed = true;
    // Setting the flag tells the box nothing. A new layout is requested by hand so that the label
    // takes its faded alpha and italic font.
    box.box.resized();
    EXPECT_NEAR(box.Label().getAlpha(), 0.5f, 0.01f);
    EXPECT_EQ(box.Label().getFont().getTypefaceStyle(), "Italic");
    EXPECT_NE(drawBox().getPixelAt(9, 9), juce::Colour(0xFFE19898));

    const auto options = look.getOptionsForComboBoxPopupMenu(box.box, box.Label());
    EXPECT_EQ(options.getPreferredPopupDirection(), juce::PopupMenu::Options::PopupDirection::upwards);
    // Both item names are short, so the menu keeps its base width of 166 and shifts by (120 - 166)
    // / 2 = -23; only the horizontal position changes.
    EXPECT_EQ(options.getTargetScreenArea(), box.box.getScreenBounds().translated((120 - 166) / 2, 0));
}

TEST(AIMDropDownLookTest, AMirrorBoxShowsTheRouteNameClearOfItsDotAndArrow)
{
    auto& styles = VantorOrvoStyleManager::GetInstance();
    styles.LoadFont(BinaryData::LatoSemibold_ttf, BinaryData::LatoSemibold_ttfSize,
                    VantorOrvo::FontNames::LatoSemibold);
    styles.LoadFont(BinaryData::LatoBold_ttf, BinaryData::LatoBold_ttfSize, VantorOrvo::FontNames::LatoBold);
    AIMMirrorDropDownLookAndFeel look;
    look.m_indicatorColour = juce::Colour(0xFFE19898);
    // The face as the strips give it: 100 x 16, the route name the core sends as its empty text.
    for (const auto* name : {"Line Output 3 + 4", "Headphones A", "-"})
    {
        SCOPED_TRACE(name);
        Box box(look);
        box.box.setBounds(0, 0, 100, 16);
        // Id 0 means no selection, so the name is not one of the box's items. It is set both as
        // the placeholder and in the label, then laid out again for the new text.
        box.box.setSelectedId(0, juce::dontSendNotification);
        box.box.setTextWhenNothingSelected(name);
        box.Label().setText(name, juce::dontSendNotification);
        box.box.resized();
        // Judges the recorded painting of the whole box, label included. An empty list is a pass;
        // otherwise the failure message shows each finding on a line of its own.
        const auto findings = PaintRecordCheck::Judge(Vantor::PaintRecorder::Paint(box.box));
        EXPECT_TRUE(findings.isEmpty()) << findings.joinIntoString("\n");
    }
}
