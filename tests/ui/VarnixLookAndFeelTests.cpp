/*
 * Paints with the Varnix look into off-screen images and reads pixels, colours and bounds back. A
 * test builds a local look, makes colours that would disturb the reading transparent, calls a
 * drawing or sizing method with plain JUCE components and compares the result with worked values.
 * Components that paint themselves get the look attached first and detached at the end. The alert
 * test installs its look as the process-wide default and has to put that back; the zoom test needs
 * a desktop window and the message pump.
 */
#include "ComponentImage.h"
#include "PlaceholderTextSource.h"
#include "TestMessagePump.h"
#include "VarnixDropDownLookAndFeel.h"
#include "VarnixLookAndFeel.h"

#include <gtest/gtest.h>

using ComponentImage::Distance;

namespace
{
// Opaque, so that an alpha below 255 read back from a button comes from the look and not from this
// colour.
const juce::Colour kFill{0xff406080};

juce::Colour CentreOf(const juce::Image& image)
{
    return image.getPixelAt(image.getWidth() / 2, image.getHeight() / 2);
}

/** A label with a placeholder, as the bound labels have. */
struct PlaceholderLabel : juce::Label, Vantor::PlaceholderTextSource
{
    juce::String GetPlaceholderText() const override { return "PLACEHOLDER"; }
};

// Counts pixels whose Distance from the ink is below 40. Paler antialiased edges fall out, so the
// result suits comparisons and lower limits, not exact glyph areas.
int CountInkPixels(const juce::Image& image, juce::Colour ink)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += Distance(image.getPixelAt(x, y), ink) < 40 ? 1 : 0;
    return count;
}
} // namespace

TEST(VarnixLookAndFeel, ButtonBackgroundTintsFollowHoverAndMousePressesOnly)
{
    VarnixLookAndFeel look;
    juce::TextButton button;
    button.setSize(40, 20);
    button.setColour(juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);

    // The look is expected to take a tenth off the saturation before it applies the hover tint, so
    // the expected colours start from this and not from kFill.
    const auto base = kFill.withMultipliedSaturation(0.9f);
    struct Case
    {
        const char* name;
        juce::Colour colour;
        bool highlighted, down;
        bool drawsNothing;
        juce::Colour expected;
    };
    // The fourth row combines hover and key press and must equal the plain hover tint: the down
    // flag adds nothing of its own while the mouse button is up. The last row's expected colour is
    // not read.
    const Case cases[] = {
        {"plain", kFill, false, false, false, base},
        {"hovered", kFill, true, false, false, base.brighter(0.5f)},
        // Drawn down without the left mouse button held: a press by key, no tint.
        {"key press", kFill, false, true, false, base},
        {"key press while hovered", kFill, true, true, false, base.brighter(0.5f)},
        {"transparent", juce::Colours::transparentBlack, true, true, true, {}},
    };
    for (const auto& c : cases)
    {
        const auto image =
            ComponentImage::Draw(40, 20,
                                 [&](juce::Graphics& g)
                                 { look.drawButtonBackground(g, button, c.colour, c.highlighted, c.down); });
        if (c.drawsNothing)
            EXPECT_TRUE(ComponentImage::IsClear(image, image.getBounds())) << c.name;
        else
            EXPECT_LE(Distance(CentreOf(image), c.expected), 1) << c.name;
    }

    button.setEnabled(false);
    const auto disabled = ComponentImage::Draw(
        40, 20, [&](juce::Graphics& g) { look.drawButtonBackground(g, button, kFill, false, false); });
    // Half of 255 is 127.5, so the tolerance accepts rounding in either direction.
    EXPECT_NEAR(CentreOf(disabled).getAlpha(), 128, 1);
}

TEST(VarnixLookAndFeel, ButtonOutlineIsDrawnAtHalfAlphaUnlessTransparent)
{
    VarnixLookAndFeel look;
    juce::TextButton button;
    button.setSize(40, 20);

    button.setColour(juce::ComboBox::outlineColourId, juce::Colour(0xffffffff));
    const auto outlined = ComponentImage::Draw(
        40, 20, [&](juce::Graphics& g) { look.drawButtonBackground(g, button, kFill, false, false); });
    button.setColour(juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    const auto plain = ComponentImage::Draw(
        40, 20, [&](juce::Graphics& g) { look.drawButtonBackground(g, button, kFill, false, false); });

    // The edge row mixes the outline in; the centre is the fill either way.
    EXPECT_GT(outlined.getPixelAt(20, 0).getBrightness(), plain.getPixelAt(20, 0).getBrightness() + 0.1f);
    EXPECT_EQ(CentreOf(outlined), CentreOf(plain));
}

TEST(VarnixLookAndFeel, ScrollbarThumbInsetDependsOnItsWidth)
{
    VarnixLookAndFeel look;
    // A clear track leaves alpha 0 beside the thumb, so alpha alone tells where the thumb begins
    // and ends.
    look.setColour(juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
    look.setColour(juce::ScrollBar::thumbColourId, juce::Colour(0xffffffff));
    juce::ScrollBar bar(true);
    bar.setLookAndFeel(&look);

    struct Case
    {
        int width, inset;
    };
    // Widths 6 and 7 lie on either side of the step from an inset of 1 to one of 2; 12 shows that
    // the inset does not grow on with the width.
    for (const auto c : {Case{6, 1}, Case{7, 2}, Case{12, 2}})
    {
        bar.setSize(c.width, 100);
        const auto image = ComponentImage::Draw(
            c.width, 100,
            [&](juce::Graphics& g)
            { look.drawScrollbar(g, bar, 0, 0, c.width, 100, true, 20, 60, false, false); });
        // Row 50 is the middle of a thumb that starts at 20 and is 60 long. At width 12 and inset
        // 2, columns 1 and 10 must be empty and columns 2 and 9 solid.
        EXPECT_EQ(image.getPixelAt(c.inset - 1, 50).getAlpha(), 0) << c.width;
        EXPECT_EQ(image.getPixelAt(c.inset, 50).getAlpha(), 255) << c.width;
        EXPECT_EQ(image.getPixelAt(c.width - c.inset - 1, 50).getAlpha(), 255) << c.width;
        EXPECT_EQ(image.getPixelAt(c.width - c.inset, 50).getAlpha(), 0) << c.width;
    }
    bar.setLookAndFeel(nullptr);
}

TEST(VarnixLookAndFeel, IdealMenuItemSizes)
{
    VarnixLookAndFeel look;
    int width = 0, height = 0;

    look.getIdealPopupMenuItemSize("Some item", false, 20, width, height);
    EXPECT_EQ(height, 21);
    // Repeats the look's font limit to arrive at the same width: for a row height of 20, a popup
    // font taller than 20 / 1.3 = 15.38 is set to 20 / 1.1 = 18.18 before the text is measured.
    auto font = look.getPopupMenuFont();
    if (font.getHeight() > 20.0f / 1.3f)
        font.setHeight(20.0f / 1.1f);
    EXPECT_EQ(width, (int)std::ceil(font.getStringWidthFloat("Some item")));

    // A separator is 50 wide. Its height follows the row height, 2 for 20, and falls back to 10
    // when the row height is 0, that is, not preset.
    look.getIdealPopupMenuItemSize({}, true, 20, width, height);
    EXPECT_EQ(width, 50);
    EXPECT_EQ(height, 2);
    look.getIdealPopupMenuItemSize({}, true, 0, width, height);
    EXPECT_EQ(height, 10);

    look.getIdealPopupMenuItemSize("Item", false, 0, width, height);
    EXPECT_EQ(height, juce::roundToInt(look.getPopupMenuFont().getHeight() * 1.3f));
}

TEST(VarnixLookAndFeel, ComboBoxTriangleShapesByStyle)
{
    VarnixLookAndFeel look;
    struct Case
    {
        // Styles 2 and 3 sit 3 px inside the top and bottom right corners: x = 100 - 10 - 3 = 87,
        // y = 3 or 40 - 10 - 3 = 27. Style 7 has no shape of its own and gets the default one.
        int style;
        juce::Rectangle<float> bounds; // of the triangle in a 100 x 40 box
    };
    // l = 0.25 * 40 = 10: the default triangle is 15 wide, 8.66 high, 8 px from the right edge.
    const Case cases[] = {
        {0, {77.0f, 15.67f, 15.0f, 8.66f}}, {1, {77.0f, 15.67f, 15.0f, 8.66f}},
        {2, {87.0f, 3.0f, 10.0f, 10.0f}},   {3, {87.0f, 27.0f, 10.0f, 10.0f}},
        {7, {77.0f, 15.67f, 15.0f, 8.66f}},
    };
    for (const auto& c : cases)
    {
        look.m_triangleStyle = c.style;
        // For the default shape, 1.5 * 10 = 15 is the width and 0.2 * 40 = 8 the right margin, so
        // x = 100 - 8 - 15 = 77. Centring gives y = (40 - 8.66) / 2 = 15.67.
        const auto bounds = look.GetComboBoxTriangle(100.0f, 40.0f, 0.25f, 1.5f, 0.2f).getBounds();
        EXPECT_NEAR(bounds.getX(), c.bounds.getX(), 0.01f) << c.style;
        EXPECT_NEAR(bounds.getY(), c.bounds.getY(), 0.01f) << c.style;
        EXPECT_NEAR(bounds.getWidth(), c.bounds.getWidth(), 0.01f) << c.style;
        EXPECT_NEAR(bounds.getHeight(), c.bounds.getHeight(), 0.01f) << c.style;
    }

    // Style 0 points down, style 1 up: compare where the apex row is filled.
    for (const auto style : {0, 1})
    {
        look.m_triangleStyle = style;
        const auto image =
            ComponentImage::Draw(100, 40,
                                 [&](juce::Graphics& g)
                                 {
                                     g.setColour(juce::Colours::white);
                                     g.fillPath(look.GetComboBoxTriangle(100.0f, 40.0f, 0.25f, 1.5f, 0.2f));
                                 });
        // The triangle spans x 77 to 92 and y 15.67 to 24.33, with its apex at x 84.5. In row 16 a
        // downward one begins at about 77.7, so (79, 16) is filled; an upward one is less than 2
        // px wide there and leaves it empty.
        const bool topRowWide = image.getPixelAt(79, 16).getAlpha() > 128;
        EXPECT_EQ(topRowWide, style == 0) << style;
    }
}

TEST(VarnixLookAndFeel, DisabledComboBoxHasNoTriangle)
{
    VarnixLookAndFeel look;
    look.setColour(juce::ComboBox::arrowColourId, juce::Colours::white);
    juce::ComboBox box;
    box.setSize(100, 40);
    const auto drawTriangle = [&]
    {
        return ComponentImage::Draw(
            100, 40, [&](juce::Graphics& g) { look.DrawTriangleForComboBox(g, box, 0.25f, 1.5f, 0.2f); });
    };
    // The enabled box comes first: without this check an arrow that is missing for some other
    // reason would pass the disabled check below.
    EXPECT_FALSE(ComponentImage::IsClear(drawTriangle(), {77, 15, 15, 9}));
    box.setEnabled(false);
    EXPECT_TRUE(ComponentImage::IsClear(drawTriangle(), {0, 0, 100, 40}));
}

TEST(VarnixLookAndFeel, EmptyLabelsShowTheirPlaceholderOnlyWhenTheyHaveOne)
{
    VarnixLookAndFeel look;
    const auto ink = juce::Colour(0xffffffff);
    look.setColour(juce::Label::textColourId, ink);
    look.setColour(juce::Label::outlineColourId, juce::Colours::transparentBlack);

    PlaceholderLabel withPlaceholder;
    juce::Label plain;
    // The cast gives both list entries the type juce::Label*; with two different pointer types the
    // list would not compile.
    for (auto* label : {static_cast<juce::Label*>(&withPlaceholder), &plain})
    {
        label->setLookAndFeel(&look);
        label->setSize(120, 24);
    }

    const auto placeholderInk = CountInkPixels(ComponentImage::Render(withPlaceholder), ink);
    EXPECT_GT(placeholderInk, 20);
    EXPECT_EQ(CountInkPixels(ComponentImage::Render(plain), ink), 0);

    // Its own text, once it has one, replaces the placeholder.
    withPlaceholder.setText("X", juce::dontSendNotification);
    const auto ownInk = CountInkPixels(ComponentImage::Render(withPlaceholder), ink);
    EXPECT_GT(ownInk, 0);
    // One letter must leave less ink than eleven. Had the text been drawn on top of the
    // placeholder, the count could not drop.
    EXPECT_LT(ownInk, placeholderInk);

    withPlaceholder.setLookAndFeel(nullptr);
    plain.setLookAndFeel(nullptr);
}

TEST(VarnixLookAndFeel, LabelBackgroundAndOutlineShowWhereTheirColoursDo)
{
    VarnixLookAndFeel look;
    const auto clear = juce::Colours::transparentBlack, white = juce::Colour(0xffffffff);
    struct Case
    {
        const char* name;
        juce::Colour background, outline;
        bool enabled;
        // Expected at the middle and on the top pixel row. With a clear outline the background
        // shows in the edge row too, hence kFill twice in the first case.
        juce::Colour centre, topEdge;
    };
    const Case cases[] = {
        {"background only", kFill, clear, true, kFill, kFill},
        {"outline only", clear, white, true, clear, white},
        {"outline of a disabled label, at half alpha", clear, white, false, clear, white.withAlpha(0.5f)},
        {"neither", clear, clear, true, clear, clear},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        juce::Label label;
        label.setSize(40, 20);
        label.setColour(juce::Label::backgroundColourId, c.background);
        label.setColour(juce::Label::outlineColourId, c.outline);
        label.setEnabled(c.enabled);
        const auto image = ComponentImage::Draw(40, 20, [&](juce::Graphics& g) { look.drawLabel(g, label); });
        EXPECT_LE(Distance(CentreOf(image), c.centre), 2);
        EXPECT_LE(Distance(image.getPixelAt(20, 0), c.topEdge), 2);
    }
}

TEST(VarnixLookAndFeel, ComboTextAreaLeavesRoomForTheTriangleExceptInDropDowns)
{
    juce::ComboBox box;
    box.setSize(120, 30);
    juce::Label label;

    VarnixLookAndFeel look;
    look.positionComboBoxText(box, label);
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(1, 1, 120 - 15 - 2, 28));

    VarnixDropDownLookAndFeel dropDown;
    dropDown.positionComboBoxText(box, label);
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(1, 0, 120, 30));

    // Too small for the margins: the width left after the borders and the triangle's room is
    // negative and must stop at 0. The height is 2 - 2 = 0.
    box.setSize(2, 2);
    look.positionComboBoxText(box, label);
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(1, 1, 0, 0));
}

TEST(VarnixLookAndFeel, AlertButtonsShareTheWidestWidthInARowAboveTheBottomEdge)
{
    // The alert window sizes its buttons with the default look, as the application installs it.
    VarnixLookAndFeel look;
    juce::LookAndFeel::setDefaultLookAndFeel(&look);
    std::unique_ptr<juce::AlertWindow> window(
        look.createAlertWindow("Title", "A message long enough to give the window some width.", "OK",
                               "LONGER", "NO", juce::MessageBoxIconType::NoIcon, 3, nullptr));

    // The position checks below rely on this child order.
    juce::Array<juce::TextButton*> buttons;
    for (auto* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
            buttons.add(button);
    ASSERT_EQ(buttons.size(), 3);

    const auto width = buttons[0]->getWidth();
    for (auto* button : buttons)
    {
        EXPECT_EQ(button->getWidth(), width);
        EXPECT_EQ(button->getBottom(), window->getHeight() - 20);
        EXPECT_EQ(button->findColour(juce::TextButton::buttonColourId), juce::Colour(0xffa4a8ad));
        EXPECT_TRUE(button->findColour(juce::ComboBox::outlineColourId).isTransparent());
    }

    // The first button ends up rightmost, the row centred in the window.
    EXPECT_GT(buttons[0]->getX(), buttons[1]->getX());
    EXPECT_GT(buttons[1]->getX(), buttons[2]->getX());
    // Three buttons and two gaps of a button's width make five widths, capped at the window less
    // 20 on each side. In a window 500 wide with buttons of 80, the row is 400 wide and starts at
    // 20 + (460 - 400) / 2 = 50.
    const auto rowWidth = juce::jmin(window->getWidth() - 40, 5 * width);
    EXPECT_NEAR(buttons[2]->getX(), 20 + (window->getWidth() - 40 - rowWidth) / 2, 1);
    EXPECT_NEAR(buttons[0]->getRight(), buttons[2]->getX() + rowWidth, 1);

    // The window goes while its look is still the default. The default is then put back, because
    // the look is a local and later tests would otherwise meet it after its end.
    window.reset();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

TEST(VarnixLookAndFeel, DocumentWindowButtons)
{
    VarnixLookAndFeel look;
    struct Case
    {
        // The framework's button flags are single bits, so 3 is minimise and maximise together and
        // names no single button.
        int type;
        const char* name; // nullptr: no button
    };
    for (const auto c : {Case{juce::DocumentWindow::closeButton, "close"},
                         Case{juce::DocumentWindow::minimiseButton, "minimise"},
                         Case{juce::DocumentWindow::maximiseButton, "maximise"}, Case{3, nullptr}})
    {
        std::unique_ptr<juce::Button> button(look.createDocumentWindowButton(c.type));
        if (c.name == nullptr)
        {
            EXPECT_EQ(button, nullptr);
            continue;
        }
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getName(), c.name);
    }

    // The maximise button changes its shape while toggled.
    std::unique_ptr<juce::Button> maximise(
        look.createDocumentWindowButton(juce::DocumentWindow::maximiseButton));
    maximise->setSize(30, 20);
    const auto normal = ComponentImage::Render(*maximise);
    maximise->setToggleState(true, juce::dontSendNotification);
    EXPECT_FALSE(ComponentImage::Same(normal, ComponentImage::Render(*maximise)));
}

TEST(VarnixLookAndFeel, LabelTextWithLineBreaksFitsEachLineIntoItsOwnRow)
{
    VarnixLookAndFeel look;
    const auto ink = juce::Colour(0xffffffff);
    look.setColour(juce::Label::textColourId, ink);
    look.setColour(juce::Label::outlineColourId, juce::Colours::transparentBlack);

    juce::Label label;
    label.setLookAndFeel(&look);
    label.setFont(juce::Font(14.0f));
    // Without a border the two lines share the full height evenly, which the counts over rows 0 to
    // 15 and 15 to 30 rely on.
    label.setBorderSize(juce::BorderSize<int>(0));
    label.setJustificationType(juce::Justification::centredBottom);
    // Each line is wider than the label: squeezed, not wrapped into more lines than fit.
    label.setText("WWWWWWWWWWWWWW\nMMMMMMMMMMMMMM", juce::dontSendNotification);

    const auto inkIn = [&](const juce::Image& image, int top, int bottom) {
        return CountInkPixels(image.getClippedImage({0, top, image.getWidth(), bottom - top}), ink);
    };
    label.setSize(100, 30);
    auto image = ComponentImage::Render(label);
    EXPECT_GT(inkIn(image, 0, 15), 20) << "the first line in the upper row";
    EXPECT_GT(inkIn(image, 15, 30), 20) << "the second line in the lower row";

    // Room for one line: the first one shows.
    label.setSize(100, 16);
    image = ComponentImage::Render(label);
    // Kept to compare with the first line set alone: an equal count means that the second line
    // left no ink and did not make the first any smaller.
    const auto oneLine = inkIn(image, 0, 16);
    label.setText("WWWWWWWWWWWWWW", juce::dontSendNotification);
    EXPECT_EQ(oneLine, inkIn(ComponentImage::Render(label), 0, 16));
    label.setLookAndFeel(nullptr);
}

TEST(VarnixLookAndFeel, AZoomedDropDownsListIsPartOfItsWindowAtTheZoomOverTheWholeWindowAsItGrows)
{
    VarnixLookAndFeel look;
    juce::Component zoomed;
    juce::ComboBox box;
    // On the heap so that the test can destroy it while the list is open; zoomed and box are
    // declared before it and outlive it.
    auto window = std::make_unique<juce::Component>();
    box.addItem("One", 1);
    box.addItem("Two", 2);
    window->setLookAndFeel(&look);
    window->setSize(400, 300);
    zoomed.setBounds(0, 0, 200, 150);
    zoomed.setTransform(juce::AffineTransform::scale(1.5f));
    zoomed.addAndMakeVisible(box);
    box.setBounds(10, 10, 80, 20);
    window->addAndMakeVisible(zoomed);
    window->setVisible(true);
    // The native window lets isOnDesktop below tell a list that is a child of it from one in a
    // window of its own.
    window->addToDesktop(0);

    box.showPopup();
    TestMessagePump::RunPending();
    auto* menu = juce::Component::getCurrentlyModalComponent();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isOnDesktop());
    EXPECT_EQ(menu->getTopLevelComponent(), window.get());
    // Dividing by the window's factor cancels scaling that the two share: on a display at 2, 3.0 /
    // 2.0 still gives 1.5.
    EXPECT_NEAR(juce::Component::getApproximateScaleFactorForComponent(menu) /
                    juce::Component::getApproximateScaleFactorForComponent(window.get()),
                1.5f, 0.01f);

    // What the list may cover follows the window.
    window->setSize(900, 700);
    auto* layer = menu->getParentComponent();
    ASSERT_NE(layer, nullptr);
    // The layer's bounds are converted to window coordinates first, as the zoom may apply to the
    // layer. Containing the window, they give the list room up to its new edges.
    EXPECT_TRUE(window->getLocalArea(layer, layer->getLocalBounds()).contains(window->getLocalBounds()));

    // Closed without a pick (hidden before it goes), the list leaves nothing in the window.
    juce::PopupMenu::dismissAllActiveMenus();
    // The list goes through messages, so the condition is polled. The one child left is zoomed; a
    // higher count means that the list or its layer stayed behind.
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return window->getNumChildComponents() == 1; }, 1000))
        << window->getNumChildComponents();

    // A window that goes while the list shows leaves the list to close without harm.
    box.showPopup();
    TestMessagePump::RunPending();
    ASSERT_NE(juce::Component::getCurrentlyModalComponent(), nullptr);
    window.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    TestMessagePump::RunFor(100);
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    // The box must also have heard of the closing, or it would go on reporting an open list.
    EXPECT_FALSE(box.isPopupActive());
}
