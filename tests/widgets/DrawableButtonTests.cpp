/*
 * Exercises the layout, painting and colours of a drawable button, then the buttons bound to a
 * node path. Layout tests build a button from placement flags and margins, size it and read back
 * its image and text areas; painting tests draw it into a blank image and sample a pixel. Bound
 * buttons are given a recording manager: a test injects values into it as if they came from the
 * core, and reads from it the commands that mouse presses produced.
 */
#include "CommsDrawableButton.h"
#include "CommsShapeButton.h"
#include "GlyphRecorder.h"
#include "RecordingCommsManager.h"
#include "TestMouse.h"

#include <gtest/gtest.h>

using namespace VantorOrvo;
using Placement = DrawableButton::IconPlacement;

namespace
{
const juce::String kNode{"DataRoot.Meters.ViewLeft"};

std::unique_ptr<juce::Drawable> Square(float size = 10.0f, juce::Colour colour = juce::Colours::white)
{
    auto path = std::make_unique<juce::DrawablePath>();
    juce::Path square;
    square.addRectangle(0.0f, 0.0f, size, size);
    path->setPath(square);
    path->setFill(colour);
    return path;
}

Placement MakePlacement(int flags, float textMargin = 0.0f, float iconMargin = 0.0f)
{
    Placement placement;
    placement.flags = flags;
    placement.textMargin = {textMargin, textMargin, textMargin, textMargin};
    placement.iconMargin = {iconMargin, iconMargin, iconMargin, iconMargin};
    return placement;
}

// Calls paintButton directly, so child components such as the icon are not drawn. The image starts
// fully transparent, which lets an alpha of 0 mean that nothing was filled. The button must have a
// size first.
juce::Image Paint(DrawableButton& button, bool highlighted)
{
    juce::Image image(juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g(image);
    button.paintButton(g, highlighted, false);
    return image;
}

// The shown icon is placed by a transform, so its own bounds stay at the natural size until that
// transform is applied. An empty result means that the button has no drawable child.
juce::Rectangle<float> ShownIconBounds(DrawableButton& button)
{
    for (auto* child : button.getChildren())
        if (auto* drawable = dynamic_cast<juce::Drawable*>(child))
            return drawable->getDrawableBounds().transformedBy(drawable->getTransform());
    return {};
}
} // namespace

TEST(DrawableButtonTest, FlagsZeroLeavesLayoutToTheFramework)
{
    DrawableButton button(MakePlacement(0), "MENU", juce::Font(12.0f));
    const auto icon = Square();
    button.setImages(icon.get());
    button.setSize(100, 30);

    EXPECT_TRUE(button.GetImageArea().isEmpty());
    EXPECT_TRUE(button.GetTextArea().isEmpty());
}

TEST(DrawableButtonTest, TooSmallButtonKeepsThePreviousLayout)
{
    DrawableButton button(MakePlacement(Placement::Centred), "MENU", juce::Font(12.0f));
    button.setSize(100, 30);
    const auto textArea = button.GetTextArea();
    ASSERT_FALSE(textArea.isEmpty());

    // Less the edge indent of 3 on both sides, a width of 6 leaves 0 for content, so the areas
    // worked out at 100 x 30 stay.
    button.setSize(6, 30);
    EXPECT_EQ(button.GetTextArea(), textArea);
}

TEST(DrawableButtonTest, CentredTextOnlyLayout)
{
    DrawableButton button(MakePlacement(Placement::Centred), "SETTINGS", juce::Font(12.0f));
    button.setSize(100, 30);

    EXPECT_TRUE(button.GetImageArea().isEmpty());
    EXPECT_NEAR(button.GetTextArea().getCentreX(), 50.0f, 0.5f);
    EXPECT_NEAR(button.GetTextArea().getCentreY(), 15.0f, 0.5f);
    EXPECT_FLOAT_EQ(button.GetTextArea().getHeight(), juce::Font(12.0f).getHeight());
}

// The smaller ratio sets the scale: 90 / 10 = 9 across but 20 / 10 = 2 down, so the 10 px square
// becomes 20 x 20.
TEST(DrawableButtonTest, StretchedIconFillsTheAreaLessItsMarginsKeepingItsAspect)
{
    DrawableButton button(MakePlacement(Placement::StretchAndScaleIcon, 0.0f, 2.0f), {}, juce::Font(12.0f));
    const auto icon = Square(10.0f);
    button.setImages(icon.get());
    button.setSize(100, 30); // reduced area 94 x 24, less 4 of margins: a scale of 2

    const auto shown = ShownIconBounds(button);
    EXPECT_NEAR(shown.getWidth(), 20.0f, 0.01f);
    EXPECT_NEAR(shown.getHeight(), 20.0f, 0.01f);
    EXPECT_TRUE(button.GetTextArea().isEmpty());
}

TEST(DrawableButtonTest, IconLeftOfTextPackedAtTheRightEdge)
{
    DrawableButton button(MakePlacement(Placement::IconLeftOfText | Placement::PackAtEnd), "HOME",
                          juce::Font(12.0f));
    const auto icon = Square(10.0f);
    button.setImages(icon.get());
    button.setSize(120, 30);

    EXPECT_LE(button.GetImageArea().getRight(), button.GetTextArea().getX() + 0.01f);
    // The button is 120 wide, and 120 - 3 = 117. The icon beyond x = 60 then shows that the pair
    // moved to the end together, not the text alone.
    EXPECT_NEAR(button.GetTextArea().getRight(), 117.0f, 0.01f) << "edge indent of 3";
    EXPECT_GT(button.GetImageArea().getX(), 60.0f);
}

TEST(DrawableButtonTest, ACaptionFitsWholeBesideItsIconAndIsKeptAsItIsWhereItFits)
{
    struct Case
    {
        const char* caption;
        bool fits;
    };
    // Reduced area 94 wide, 84 beside the 10 px icon: a caption a little too wide is narrowed,
    // a much wider one also set a point smaller at a time.
    for (const auto& c :
         {Case{"HOME", true}, Case{"EXPORT REPORTS", false}, Case{"A CAPTION FAR TOO WIDE FOR IT", false}})
    {
        SCOPED_TRACE(c.caption);
        const juce::Font font(12.0f);
        DrawableButton button(MakePlacement(Placement::IconLeftOfText | Placement::Centred), c.caption, font);
        const auto icon = Square(10.0f);
        button.setImages(icon.get());
        button.setSize(100, 30);
        // Text widths depend on the font in use. This stops the test if a caption no longer falls
        // on its side of the 84 px limit, since the checks below would then cover another case.
        ASSERT_EQ(c.fits, font.getStringWidthFloat(c.caption) < 84.0f) << "the case as described";

        const auto area = button.getLocalBounds().toFloat().reduced(3.0f);
        EXPECT_TRUE(area.contains(button.GetTextArea())) << button.GetTextArea().toString();
        EXPECT_LE(button.GetImageArea().getRight(), button.GetTextArea().getX() + 0.01f);

        const auto glyphs = GlyphRecorder::Paint(button);
        std::vector<int> drawn;
        for (const auto& glyph : glyphs)
        {
            drawn.push_back(glyph.number);
            EXPECT_TRUE(button.GetTextArea().expanded(0.5f).contains(glyph.bounds))
                << glyph.bounds.toString();
            // Holds both ways: a caption that fits keeps its height and scale, and one that does
            // not must show a change in at least one of them on each glyph.
            EXPECT_EQ(c.fits,
                      glyph.font.getHeight() == font.getHeight() && glyph.font.getHorizontalScale() == 1.0f)
                << "the button's font exactly where the caption fits";
            EXPECT_GE(glyph.font.getHorizontalScale(), 0.8f - 0.001f) << "narrowed at most to 80 %";
        }
        // Glyph numbers belong to the typeface, not to its height or horizontal scale, so narrowed
        // text can be compared with the original font's list. A dropped letter or an added
        // ellipsis would change it.
        EXPECT_EQ(drawn, GlyphRecorder::GlyphsOf(c.caption, font)) << "every letter, no ellipsis";
    }
}

TEST(DrawableButtonTest, BackgroundFollowsItsColoursAndHighlight)
{
    DrawableButton button(MakePlacement(Placement::Centred), "A", juce::Font(12.0f));
    button.setSize(40, 20);
    // An invisible caption keeps text out of the sampled pixel, so its colour comes from the
    // background alone.
    button.setColour(juce::DrawableButton::textColourId, juce::Colours::transparentBlack);

    button.setColour(juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
    button.setColour(juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
    EXPECT_EQ(Paint(button, true).getPixelAt(1, 1).getAlpha(), 0) << "nothing is filled, even highlighted";

    button.setColour(juce::DrawableButton::backgroundOnColourId, juce::Colour(0xffff0000));
    // Opaque red has alpha 255, and 255 x 0.7 = 178.5, hence 179 give or take 1. Without the
    // highlight the pixel is clear, as the off colour is still transparent.
    const auto highlighted = Paint(button, true).getPixelAt(1, 1);
    EXPECT_NEAR(highlighted.getAlpha(), 179, 1) << "the on colour at 70 % of its alpha";
    EXPECT_EQ(Paint(button, false).getPixelAt(1, 1).getAlpha(), 0);

    button.setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(Paint(button, false).getPixelAt(1, 1), juce::Colour(0xffff0000));
}

TEST(DrawableButtonTest, BrighterRaisesLightnessOrAlpha)
{
    DrawableButton button(MakePlacement(Placement::Centred), "A", juce::Font(12.0f));

    const juce::Colour grey(0xff808080);
    // The opaque grey has room to get lighter. The two whites are at full lightness already, so
    // their alpha rises instead: 128 becomes 166, and 240 stops at 255.
    EXPECT_NEAR(button.Brighter(grey).getLightness(), grey.getLightness() + 0.05f, 0.005f);
    EXPECT_EQ(button.Brighter(juce::Colour(0x80ffffff)).getAlpha(), 166);
    EXPECT_EQ(button.Brighter(juce::Colour(0xf0ffffff)).getAlpha(), 255) << "capped";
}

TEST(DrawableButtonTest, ImagesFromOneDrawableUseTheTextColours)
{
    DrawableButton button(MakePlacement(Placement::Centred), {}, juce::Font(12.0f));
    button.setColour(juce::DrawableButton::textColourId, juce::Colour(0xff102030));
    button.setColour(juce::DrawableButton::textColourOnId, juce::Colour(0xff405060));

    const auto icon = Square(10.0f, juce::Colours::magenta);
    // The second argument is the colour to replace. It matches the square's fill, so the normal
    // image takes the text colour and the over image its brighter version.
    button.SetImagesFromDrawable(*icon, juce::Colours::magenta);

    auto fillOf = [](juce::Drawable* d) { return dynamic_cast<juce::DrawablePath*>(d)->getFill().colour; };
    EXPECT_EQ(fillOf(button.getNormalImage()), juce::Colour(0xff102030));
    EXPECT_EQ(fillOf(button.getOverImage()), button.Brighter(juce::Colour(0xff102030)));
    EXPECT_EQ(button.getDownImage(), button.getOverImage()) << "pressed shows the over image";
}

// The button shows legend index 2, counted from zero. Two legends do not reach it, so the text
// stays blank; the third brings "C", and an empty body clears it again.
TEST(CommsDrawableButtonTest, ShowsTheSelectedLegendWhenTheArrayHasIt)
{
    RecordingCommsManager comms;
    CommsDrawableButton button(kNode, "", juce::Font(12.0f), MakePlacement(Placement::Centred), 2, false,
                               true, &comms);
    button.RegisterForNotifications();

    Vantor::ZelProperties::ZelPropertyStringArray legends;
    legends.add_m_value("A");
    legends.add_m_value("B");
    comms.Inject(kNode + ".FunctionLegends", legends);
    EXPECT_EQ(button.getButtonText(), "");

    legends.add_m_value("C");
    comms.Inject(kNode + ".FunctionLegends", legends);
    EXPECT_EQ(button.getButtonText(), "C");

    comms.InjectBody(kNode + ".FunctionLegends", {});
    EXPECT_EQ(button.getButtonText(), "");
}

// In PressRelease mode a full left click gives SendPrePress and SendPressRelease. In PressAndHold
// the press alone gives SendPrePress and SendPressOnly, and SendRelease follows when the mouse
// goes up.
TEST(CommsDrawableButtonTest, PressesFollowTheClickBehaviour)
{
    RecordingCommsManager comms;
    CommsDrawableButton button(kNode, MakePlacement(Placement::Centred), Vantor::Buttons::PressRelease, false,
                               true, &comms);
    button.setSize(40, 20);
    button.setVisible(true);

    TestMouse::RightPress(button);
    EXPECT_TRUE(comms.Commands().isEmpty());

    TestMouse::Press(button);
    TestMouse::Release(button);
    EXPECT_EQ(comms.Commands(), juce::StringArray(kNode + ".SendPrePress", kNode + ".SendPressRelease"));

    // Emptied before the second button is built, so the exact comparison further down also shows
    // that neither building it nor changing the first one's mode sends a command.
    comms.ClearLog();
    CommsDrawableButton held(kNode, MakePlacement(Placement::Centred), Vantor::Buttons::PressAndHold, false,
                             true, &comms);
    EXPECT_EQ(held.GetClickBehaviour(), Vantor::Buttons::PressAndHold);
    EXPECT_FALSE(held.getClickingTogglesState());

    button.SetClickBehaviour(Vantor::Buttons::PressAndHold);
    TestMouse::Press(button);
    EXPECT_EQ(comms.Commands(), juce::StringArray(kNode + ".SendPrePress", kNode + ".SendPressOnly"));
    TestMouse::Release(button);
    EXPECT_EQ(comms.Commands()[2], kNode + ".SendRelease");
}

TEST(CommsDrawableButtonTest, ToggleStateComesOnlyFromTheCore)
{
    RecordingCommsManager comms;
    CommsDrawableButton button(kNode, MakePlacement(Placement::Centred), Vantor::Buttons::PressRelease, false,
                               true, &comms);
    button.setSize(40, 20);
    button.setVisible(true);
    button.RegisterForNotifications();

    comms.InjectBool(kNode + ".BoolLedState", true);
    EXPECT_TRUE(button.getToggleState());
    // The state is already true, so a click that toggled the button locally would leave it false.
    TestMouse::Press(button);
    TestMouse::Release(button);
    EXPECT_TRUE(button.getToggleState());

    // A validity of 1 means not valid, so the button is disabled.
    comms.InjectValidity(kNode + ".InputValid", 1);
    EXPECT_FALSE(button.isEnabled());
}

TEST(ShapeButtonTest, DisabledButtonIsDimmedAndBoundButtonSendsItsPress)
{
    RecordingCommsManager comms;
    CommsShapeButton button(kNode, juce::Colours::grey, juce::Colours::white, juce::Colours::black, &comms);
    button.setSize(12, 12);
    button.setVisible(true);

    juce::Component parent;
    parent.addAndMakeVisible(button);
    // The button is disabled through its parent, so both the dimming and the ignored press must
    // follow the inherited state, not just a call on the button itself.
    parent.setEnabled(false);
    EXPECT_FLOAT_EQ(button.getAlpha(), 0.4f);
    TestMouse::Press(button);
    EXPECT_TRUE(comms.Commands().isEmpty());

    parent.setEnabled(true);
    EXPECT_FLOAT_EQ(button.getAlpha(), 1.0f);
    TestMouse::Press(button);
    // Both commands are there after the press alone; no release is simulated.
    EXPECT_EQ(comms.Commands(), juce::StringArray(kNode + ".SendPrePress", kNode + ".SendPressRelease"));
}
