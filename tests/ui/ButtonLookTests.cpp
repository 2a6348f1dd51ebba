/*
 * Applies the custom look-and-feel classes to JUCE buttons, a combo box and a label, and checks
 * pixels, colours and measurements. A look is built first and then lent to a LookedButton, so it
 * has to be declared before the button and outlive it. Images come from ComponentImage::Render,
 * which takes a component in its current state, or from ComponentImage::Draw, where a test calls
 * drawButtonBackground itself and passes hover and press as plain arguments.
 */
#include "ComponentImage.h"
#include "DeckSettingsLookAndFeel.h"
#include "OptionButtonLookAndFeel.h"
#include "OutlineButtonLookAndFeel.h"
#include "PageOptionsConstants.h"
#include "SolidButtonLookAndFeel.h"
#include "TextButtonLookAndFeel.h"
#include "UpdateButtonLookAndFeel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using ComponentImage::Distance;

namespace
{
/** A button drawn with a look for the length of a test. */
struct LookedButton
{
    // Only a pointer to the look is stored, so the caller keeps ownership.
    LookedButton(juce::LookAndFeel& look, int width, int height, const juce::String& text = {})
    {
        button.setButtonText(text);
        button.setLookAndFeel(&look);
        button.setSize(width, height);
    }
    // The look must be let go before it is destroyed: JUCE asserts when a LookAndFeel dies while a
    // component still uses it. Locals die in reverse order, so a look declared above the button is
    // still alive here.
    ~LookedButton() { button.setLookAndFeel(nullptr); }

    juce::TextButton button;
};

// Scans until the first match. The colour distance must be below the tolerance, and the alpha
// above 200, so the faint antialiased edges of glyphs do not count as a hit.
bool HasPixelNear(const juce::Image& image, juce::Colour colour, int tolerance = 40)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (Distance(image.getPixelAt(x, y), colour) < tolerance &&
                image.getPixelAt(x, y).getAlpha() > 200)
                return true;
    return false;
}
} // namespace

TEST(OptionButtonLook, OffOptionsHaveNoBackgroundAndOnOptionsARoundedFill)
{
    for (const bool primary : {true, false})
    {
        OptionButtonLookAndFeel look(primary, 10, 11.0f, 1);
        LookedButton b(look, 100, 20);
        const auto onColour = primary ? PageOptionsConstants::PrimaryButtonOnColour
                                      : PageOptionsConstants::SecondaryButtonOnColour;

        // Sample right of the indicator and clear of the (empty) caption.
        EXPECT_EQ(ComponentImage::Render(b.button).getPixelAt(60, 10).getAlpha(), 0) << primary;
        // Toggling without notification changes what is painted and calls no listener.
        b.button.setToggleState(true, juce::dontSendNotification);
        const auto on = ComponentImage::Render(b.button);
        EXPECT_EQ(on.getPixelAt(60, 10), onColour) << primary;
        // Pixel (0, 0) lies in the part the rounding cuts away, so it is at most partly covered.
        EXPECT_LT(on.getPixelAt(0, 0).getAlpha(), 255) << "rounded corner, primary " << primary;
    }
}

TEST(OptionButtonLook, IndicatorGeometry)
{
    // The first argument is the primary flag: a primary look draws a square indicator, a secondary
    // one a circle.
    OptionButtonLookAndFeel square(true, 10, 11.0f, 1);
    OptionButtonLookAndFeel circle(false, 10, 11.0f, 1);
    // In a 20 px indicator area of a 20 px high button the indicator's corner P is (5, 5); t = 1.
    struct Case
    {
        const OptionButtonLookAndFeel* look;
        bool toggled;
        juce::Rectangle<float> outline, fill;
        float outlineCorner, fillCorner;
    };
    // The 10 px indicator spans 5 to 15. Toggled, the outline is inset by t/2 = 0.5, giving 5.5
    // and a size of 9, and the fill by 2t = 2, giving 7 and a size of 6. Off, the square's outline
    // is inset by 1.5 (size 7) and the circle's by 1 (size 8), with no fill. Each rectangle stays
    // centred on (10, 10).
    const Case cases[] = {
        {&square, false, {6.5f, 6.5f, 7.0f, 7.0f}, {}, 1.0f, 0.0f},
        {&square, true, {5.5f, 5.5f, 9.0f, 9.0f}, {7.0f, 7.0f, 6.0f, 6.0f}, 1.0f, 0.5f},
        {&circle, false, {6.0f, 6.0f, 8.0f, 8.0f}, {}, 0.0f, 0.0f},
        {&circle, true, {5.5f, 5.5f, 9.0f, 9.0f}, {7.0f, 7.0f, 6.0f, 6.0f}, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        const auto indicator = c.look->GetIndicator(20, 20, c.toggled);
        // Exact comparison works because these halves and whole numbers have exact float values.
        EXPECT_EQ(indicator.outline, c.outline) << c.look->m_isPrimary << c.toggled;
        EXPECT_EQ(indicator.fill, c.fill) << c.look->m_isPrimary << c.toggled;
        EXPECT_FLOAT_EQ(indicator.outlineCorner, c.outlineCorner);
        EXPECT_FLOAT_EQ(indicator.fillCorner, c.fillCorner);
    }
}

// At 12 px the button is narrower than the 20 px indicator area, which leaves no room for text.
TEST(OptionButtonLook, NarrowButtonDrawsTheIndicatorButNoCaption)
{
    OptionButtonLookAndFeel look(true, 10, 11.0f, 1);
    LookedButton withCaption(look, 12, 20, "A long caption");
    LookedButton withoutCaption(look, 12, 20);

    const auto image = ComponentImage::Render(withCaption.button);
    EXPECT_TRUE(ComponentImage::Same(image, ComponentImage::Render(withoutCaption.button)));
    // Without this check, two blank images would also pass the comparison above.
    EXPECT_FALSE(ComponentImage::IsClear(image, image.getBounds()));
}

TEST(OptionButtonLook, WidthToFitCountsCaptionIndicatorGapAndHalfTheHeight)
{
    OptionButtonLookAndFeel look(true, 10, 11.0f, 1);
    LookedButton b(look, 10, 20, "Some caption");
    // The measured width is fractional and is rounded up, so that the last glyph is not cut.
    const auto captionWidth = (int)std::ceil(look.m_font.getStringWidthFloat("Some caption"));
    // Height 20 adds 10. Height 21 adds 11, so half the height is rounded up as well; the other 20
    // + 1 px do not depend on the height.
    EXPECT_EQ(look.getTextButtonWidthToFitText(b.button, 20), captionWidth + 10 + 20 + 1);
    EXPECT_EQ(look.getTextButtonWidthToFitText(b.button, 21), captionWidth + 11 + 20 + 1);
}

TEST(OptionButtonLook, ComboBoxShowsNoText)
{
    OptionButtonLookAndFeel look(true, 10, 11.0f, 1);
    juce::ComboBox box;
    box.setLookAndFeel(&look);
    box.addItem("First", 1);
    box.setSelectedId(1, juce::dontSendNotification);
    box.setSize(40, 20);

    // The combo box keeps its text label as a private child, so it is found by type among the
    // children.
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
        {
            EXPECT_FALSE(label->isVisible());
            // Both flags start as true, so a false afterwards can only come from the label. A
            // label that takes no clicks leaves them to the box beneath it.
            bool self = true, children = true;
            label->getInterceptsMouseClicks(self, children);
            EXPECT_FALSE(self);
            EXPECT_FALSE(children);
        }
    // No LookedButton guards the box, so the look is detached by hand.
    box.setLookAndFeel(nullptr);
}

TEST(SolidButtonLook, ShadowOnlyUnderAnEnabledRaisedButton)
{
    // One look serves the four cases, so a shadow kept from the raised button must not show up
    // under the later ones.
    SolidButtonLookAndFeel look(false, true);
    struct Case
    {
        const char* name;
        bool enabled, toggled, down, shadow;
    };
    const Case cases[] = {
        {"raised", true, false, false, true},
        {"pressed", true, false, true, false},
        {"toggled", true, true, false, false},
        {"disabled", false, false, false, false},
    };
    for (const auto& c : cases)
    {
        // Enabled and toggled are read from the button, while down goes in as a paint argument, so
        // a press needs no mouse.
        LookedButton b(look, 100, 30);
        b.button.setEnabled(c.enabled);
        b.button.setToggleState(c.toggled, juce::dontSendNotification);
        const auto image = ComponentImage::Draw(
            100, 30,
            [&](juce::Graphics& g)
            { look.drawButtonBackground(g, b.button, juce::Colours::grey, false, c.down); });
        // The body is (2, 4, 96, 22); the shadow falls below it.
        EXPECT_EQ(image.getPixelAt(50, 15), juce::Colours::grey) << c.name;
        // The body ends at y = 4 + 22 = 26, so row 27 holds shadow or nothing.
        EXPECT_EQ(image.getPixelAt(50, 27).getAlpha() > 0, c.shadow) << c.name;
    }
}

TEST(SolidButtonLook, AKeptShadowDrawsTheSamePixelsAsAShadowDrawnAfresh)
{
    // Each size twice: the second paint draws from what the first kept. A clip that cuts the
    // shadow, and a zoomed paint, draw as the framework would too.
    SolidButtonLookAndFeel look(false, true);
    struct Case
    {
        int w, h;
        juce::Rectangle<int> clip;
        float scale;
    };
    // An empty clip means no clipping. The 87 x 23 body covers y 4 to 19, so the 40 x 12 clip cuts
    // through body and shadow. The 120 x 26 button is painted at two scales from the same look, so
    // pixels kept for one scale must not be reused unchanged at the other.
    const Case cases[] = {{100, 30, {}, 1.0f},  {100, 30, {}, 1.0f},
                          {87, 23, {}, 1.0f},   {87, 23, {0, 0, 40, 12}, 1.0f},
                          {120, 26, {}, 0.75f}, {120, 26, {}, 2.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.w) + "x" + juce::String(c.h) + " clip " + c.clip.toString() + " at " +
                     juce::String(c.scale));
        LookedButton b(look, c.w, c.h);
        // Paints through the same scale and clip for both images, so a difference can only come
        // from the body passed in.
        const auto draw = [&](const std::function<void(juce::Graphics&)>& body)
        {
            // Rounded up to hold a partly covered last row: 26 px at 0.75 is 19.5, which becomes
            // 20.
            const auto w = (int)std::ceil((float)c.w * c.scale), h = (int)std::ceil((float)c.h * c.scale);
            juce::Image image(juce::Image::ARGB, w, h, true);
            juce::Graphics g(image);
            // The transform is set before the clip, so the clip is in button coordinates and
            // scales along with the drawing.
            g.addTransform(juce::AffineTransform::scale(c.scale));
            if (!c.clip.isEmpty())
                g.reduceClipRegion(c.clip);
            body(g);
            return image;
        };
        const auto kept =
            draw([&](juce::Graphics& g)
                 { look.drawButtonBackground(g, b.button, juce::Colours::grey, false, false); });
        // The reference: the look's own shadow and corner size, drawn directly. The shadow goes
        // first, because the grey body has to cover the part that falls inside it.
        const auto afresh = draw(
            [&](juce::Graphics& g)
            {
                juce::Path path;
                path.addRoundedRectangle(
                    juce::Rectangle<float>(2.0f, 4.0f, (float)(c.w - 4), (float)(c.h - 8)),
                    look.m_cornerSize);
                look.m_shadow.drawForPath(g, path);
                g.setColour(juce::Colours::grey);
                g.fillPath(path);
            });
        // Differences are summed, so a bad case gives one failure with a count instead of one per
        // pixel. No tolerance is allowed.
        int differing = 0;
        for (int y = 0; y < kept.getHeight(); ++y)
            for (int x = 0; x < kept.getWidth(); ++x)
                differing += kept.getPixelAt(x, y) != afresh.getPixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

TEST(UpdateButtonLook, FillFollowsHoverPressAndEnablement)
{
    const juce::Colour orange{0xffffb366};
    UpdateButtonLookAndFeel look(orange);
    struct Case
    {
        const char* name;
        bool enabled, highlighted, down;
        juce::Colour expected;
    };
    // Hover brightens by 0.5, and a press or a disabled state then darkens that result by 0.2. The
    // order matters, since brighter and darker do not cancel out. A disabled button still follows
    // the hover flag it is given.
    const Case cases[] = {
        {"plain", true, false, false, orange},
        {"hovered", true, true, false, orange.brighter(0.5f)},
        {"pressed", true, true, true, orange.brighter(0.5f).darker(0.2f)},
        {"disabled and hovered", false, true, false, orange.brighter(0.5f).darker(0.2f)},
    };
    for (const auto& c : cases)
    {
        LookedButton b(look, 60, 24);
        b.button.setEnabled(c.enabled);
        const auto image =
            ComponentImage::Draw(60, 24,
                                 [&](juce::Graphics& g)
                                 { look.drawButtonBackground(g, b.button, orange, c.highlighted, c.down); });
        // A distance of 1 leaves room for rounding to 8-bit channels.
        EXPECT_LE(Distance(image.getPixelAt(30, 12), c.expected), 1) << c.name;
    }
    EXPECT_EQ(look.findColour(juce::TextButton::textColourOffId), juce::Colour(0xff262627));
}

TEST(OutlineButtonLook, OutlinedWhileOffFilledWhileOn)
{
    OutlineButtonLookAndFeel look;
    LookedButton b(look, 60, 24);
    // Both colours are opaque white, so any transparency found below comes from the look and not
    // from the button.
    b.button.setColour(juce::TextButton::buttonColourId, juce::Colours::white);
    b.button.setColour(juce::TextButton::buttonOnColourId, juce::Colours::white);

    const auto off = ComponentImage::Render(b.button);
    EXPECT_EQ(off.getPixelAt(30, 12).getAlpha(), 0);
    // Row 0 is the top edge, where the outline runs; the centre pixel above shows that the inside
    // stays empty.
    EXPECT_GT(off.getPixelAt(30, 0).getAlpha(), 0);

    b.button.setToggleState(true, juce::dontSendNotification);
    // 0xcc is 204 of 255, an 80 % fill; the tolerance of 1 covers rounding.
    EXPECT_NEAR(ComponentImage::Render(b.button).getPixelAt(30, 12).getAlpha(), 0xcc, 1);
}

TEST(TextButtonLook, UsesItsOwnColoursWhateverTheButtonSets)
{
    const juce::Font font(16.0f, juce::Font::bold);
    const juce::Colour on{0xff00ff00}, off{0xff0000ff};
    TextButtonLookAndFeel look(font, on, off);
    // Wide bold letters give strokes thick enough to hold fully covered pixels, which HasPixelNear
    // needs.
    LookedButton b(look, 80, 24, "MMMM");
    // Red is in neither of the look's colours, so a red pixel would mean that the button's own
    // setting had won.
    b.button.setColour(juce::TextButton::textColourOnId, juce::Colours::red);
    b.button.setColour(juce::TextButton::textColourOffId, juce::Colours::red);

    const auto offImage = ComponentImage::Render(b.button);
    EXPECT_TRUE(HasPixelNear(offImage, off));
    EXPECT_FALSE(HasPixelNear(offImage, juce::Colours::red));

    b.button.setToggleState(true, juce::dontSendNotification);
    const auto onImage = ComponentImage::Render(b.button);
    EXPECT_TRUE(HasPixelNear(onImage, on));
    EXPECT_FALSE(HasPixelNear(onImage, juce::Colours::red));
}

TEST(DeckSettingsLook, PencilOnlyOnEditableEnabledLabels)
{
    DeckSettingsLookAndFeel look;
    // Asserted first, since without an icon the drawing checks below would have nothing to find.
    ASSERT_NE(look.m_editIcon, nullptr);
    // The area is the rightmost 38 px, from 100 - 38 = 62. A label narrower than that gives its
    // whole width.
    EXPECT_EQ(DeckSettingsLookAndFeel::GetEditIconArea(30, 20), juce::Rectangle<int>(0, 0, 30, 20));
    EXPECT_EQ(DeckSettingsLookAndFeel::GetEditIconArea(100, 20), juce::Rectangle<int>(62, 0, 38, 20));

    juce::Label label;
    label.setLookAndFeel(&look);
    // A visible outline would put pixels into the icon area and spoil the clear checks.
    label.setColour(juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label.setSize(100, 24);

    const auto plain = ComponentImage::Render(label);
    // Editable by double click only; this alone must bring up the pencil.
    label.setEditable(false, true);
    const auto editable = ComponentImage::Render(label);
    // The label stays editable here, so the missing pencil is due to the disabled state alone.
    label.setEnabled(false);
    const auto disabled = ComponentImage::Render(label);
    label.setLookAndFeel(nullptr);

    const juce::Rectangle<int> iconArea{62, 0, 38, 24};
    EXPECT_TRUE(ComponentImage::IsClear(plain, iconArea));
    EXPECT_FALSE(ComponentImage::IsClear(editable, iconArea));
    EXPECT_TRUE(ComponentImage::IsClear(disabled, iconArea));
}
