// The settings column, device settings popup and I/O-mode overlays of the
// interface mixer pages. Everything is drawn at twice the size shown; button
// strips stack their frames vertically. Nine-frame keys follow the animated
// toggle layout (0 off, 1 off-over, 3 on, 4 on-over, 5 pressed, 6-8 fading
// out), four-frame keys the plain toggle (off, off-over, on, on-over).
#include "Artwork.h"

#include <cmath>
#include <iterator>

namespace
{
// The alpha byte of these colours is 0xff, so fills made with them are opaque. That matters for
// the RGB pictures below, which have no alpha channel. The palette is defined ahead of the
// Registration objects because objects at namespace scope in one source file are initialised in
// order of definition.
const juce::Colour kPanel{0xff101010};
const juce::Colour kSection{0xff1a1c1e};
const juce::Colour kCaption{0xff95a0a6};
const juce::Colour kKeyOff{0xff3a3d40};
const juce::Colour kKeyOver{0xff4a4e52};
const juce::Colour kRed{0xffe8323c};
const juce::Colour kYellow{0xffe8d23a};
const juce::Colour kGreen{0xff51cc2c};
const juce::Colour kBlue{0xff3aa6e8};
const juce::Colour kOrange{0xffe8903a};

// One place sets the typeface for the legends and captions. Heights are in the units of the
// current transform: picture pixels in most painters, shown pixels in MistralRouting once it has
// scaled its context.
juce::Font Bold(float height)
{
    return juce::Font(juce::Font::getDefaultSansSerifFontName(), height, juce::Font::bold);
}

/** How lit a nine-frame key is in each frame. */
float NineFrameLight(int frame)
{
    // Frame 2 is dark and without hover, so it paints the same as frame 0. Pressed is half lit,
    // and the fade steps down through 0.66, 0.33 and 0.1. A frame number outside 0 to 8 is
    // clamped, so the table is not read past its ends.
    static constexpr float lights[9] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f, 0.66f, 0.33f, 0.1f};
    return lights[juce::jlimit(0, 8, frame)];
}

bool NineFrameOver(int frame)
{
    // The pressed and fading frames keep the plain body colour; their state shows through the LED
    // bar alone.
    return frame == 1 || frame == 4;
}

/** A square key with an LED bar on top and an optional legend. */
void DrawKey(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour lit, float light, bool over,
             const juce::String& legend, juce::Colour legendColour)
{
    // The 4 pixel inset leaves room for the outline, which is 2 pixels wide and centred on the
    // body's edge, so it reaches 1 pixel outside the body.
    auto body = area.reduced(4.0f);
    g.setColour(over ? kKeyOver : kKeyOff);
    g.fillRoundedRectangle(body, 6.0f);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.drawRoundedRectangle(body, 6.0f, 2.0f);
    // The bar keeps a height of its own on the small keys too, whose top fifth is only a few
    // pixels high: inset by a fixed margin it would vanish, and the key would never show lit.
    auto ledArea = body.removeFromTop(body.getHeight() * 0.22f);
    // Taking the bar's rows from the body above also shrinks the body, so the legend is later
    // centred below the bar. For the 56 x 52 small key the body is 48 x 44 and the bar area 9.68
    // high; the margins become 8 and 2.42, leaving a bar of 32 x 4.84. A fixed 6 pixel margin
    // would take 12 from those 9.68 rows.
    const auto led = ledArea.reduced(juce::jmin(8.0f, ledArea.getWidth() * 0.2f),
                                     juce::jmin(6.0f, ledArea.getHeight() * 0.25f));
    // A light of 0 leaves the dark base colour and 1 gives the full key colour; the pressed and
    // fading frames fall between the two.
    g.setColour(kKeyOff.darker(0.6f).interpolatedWith(lit, light));
    g.fillRoundedRectangle(led, 3.0f);
    if (legend.isNotEmpty())
    {
        g.setColour(legendColour);
        // On an 80 x 96 frame the body left under the bar is 68.64 high, so 40 percent would be
        // about 27 and the cap of 22 applies. Lower keys fall back to the proportional size.
        g.setFont(Bold(juce::jmin(22.0f, body.getHeight() * 0.4f)));
        g.drawFittedText(legend, body.toNearestInt(), juce::Justification::centred, 1);
    }
}

/** Nine frames of a key drawn in `key` of each frame; the rest stays transparent. */
void NineFrameKey(juce::Graphics& g, int width, int height, juce::Colour lit, const juce::String& legend,
                  juce::Rectangle<float> key = {})
{
    // This is an integer division, so a strip's height should be a multiple of nine. The strips
    // here are 864 high, which gives frames of exactly 96.
    const auto frameHeight = height / 9;
    // A default-constructed rectangle counts as empty, so callers that leave `key` out get a key
    // filling the whole frame. The coordinates of `key` are relative to one frame, not to the
    // strip.
    const auto area =
        key.isEmpty() ? juce::Rectangle<float>(0.0f, 0.0f, (float)width, (float)frameHeight) : key;
    // The same frame number drives both light and hover, so the two helper functions together
    // define the frame order. Changing one without the other would give frames that contradict
    // themselves.
    Artwork::DrawVerticalStrip(g, width, frameHeight, 9,
                               [=](juce::Graphics& fg, int frame) {
                                   DrawKey(fg, area, lit, NineFrameLight(frame), NineFrameOver(frame), legend,
                                           juce::Colour(0xffd8dde0));
                               });
}

/** The small square keys: their legend sits beside them, 17 pixels down at the shown size,
    and they stand 30 pixels apart, so the key fills only the top of its 48-pixel frame. */
const juce::Rectangle<float> kSmallKey{6.0f, 8.0f, 56.0f, 52.0f};

/** A four-frame toggle key (off, off-over, on, on-over) with a symbol drawn by `symbol`. */
void FourFrameKey(juce::Graphics& g, int width, int height, juce::Colour lit,
                  const std::function<void(juce::Graphics&, juce::Rectangle<float>, juce::Colour)>& symbol)
{
    // The strips drawn through here are 176 high, which gives frames of 44. As above, the height
    // has to divide evenly by the number of frames.
    const auto frameHeight = height / 4;
    Artwork::DrawVerticalStrip(
        g, width, frameHeight, 4,
        [=](juce::Graphics& fg, int frame)
        {
            // The frame number splits into two flags: the upper half of the strip is off, the
            // lower half on, and odd frames are hovered. Frame 3, for example, is both on and
            // over.
            const auto on = frame >= 2;
            const auto over = frame % 2 == 1;
            auto area = juce::Rectangle<float>(0.0f, 0.0f, (float)width, (float)frameHeight).reduced(3.0f);
            // The on state is tested first, so the hover shade appears on an unlit key and frames
            // 2 and 3 look alike.
            fg.setColour(on ? lit : (over ? kKeyOver : kKeyOff));
            fg.fillRoundedRectangle(area, 5.0f);
            // The symbol is drawn after the key's fill, in a colour chosen against it: near black
            // on a lit key, pale grey on a dark one. It receives the inset area, so centring on
            // that area centres it on the key.
            symbol(fg, area, on ? juce::Colour(0xff101010) : juce::Colour(0xffc8ced2));
        });
}

void TextSymbol(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, const juce::String& text,
                float size)
{
    g.setColour(colour);
    g.setFont(Bold(size));
    // Limiting the text to one line makes JUCE squeeze a legend that is too wide instead of
    // wrapping it onto a second line.
    g.drawFittedText(text, area.toNearestInt(), juce::Justification::centred, 1);
}

/** A section's background fills it edge to edge, so it is stored without an alpha channel. */
void SectionBackground(juce::Graphics& g, int width, const juce::String& title)
{
    // This fill has to come first, both because it would cover earlier drawing and because it
    // gives a value to the pixels of a picture stored without alpha.
    g.fillAll(kSection);
    g.setColour(kPanel);
    g.fillRect(0, 0, width, 4);
    g.setColour(kCaption);
    g.setFont(Bold(18.0f));
    g.drawText(title, 0, 8, width, 22, juce::Justification::centred);
    g.setColour(kCaption.withAlpha(0.3f));
    // The rule covers rows 34 and 35, so captions have to start below them. ControlBackground
    // relies on this through its `belowTheRule` limit; move the two together.
    g.fillRect(16, 34, width - 32, 2);
}

// Positions are in picture pixels, twice the shown size. The 16 pixel side margins match the ends
// of the rule under the section title.
void Caption(juce::Graphics& g, const juce::String& text, int y, int width, int height = 16)
{
    g.setColour(kCaption);
    g.setFont(Bold(14.0f));
    g.drawText(text, 16, y, width - 32, height, juce::Justification::centredLeft);
}

void Logo(juce::Graphics& g, juce::Rectangle<float> mark)
{
    // Three rising bars: the maker's mark of our own.
    const auto bar = mark.getWidth() / 5.0f;
    // The width is divided into fifths: three bars with two gaps as wide as a bar, so stepping by
    // two bar widths ends exactly at the right edge. A mark 70 wide gives bars of 14 at offsets 0,
    // 28 and 56.
    for (int i = 0; i < 3; ++i)
    {
        // The heights are 45, 72.5 and 100 percent of the mark, measured up from a common bottom
        // edge. The opacity rises alongside, through 0.6, 0.8 and 1.
        const auto h = mark.getHeight() * (0.45f + 0.275f * (float)i);
        g.setColour(juce::Colour(0xffdae6ec).withAlpha(0.6f + 0.2f * (float)i));
        g.fillRoundedRectangle(mark.getX() + (float)i * bar * 2.0f, mark.getBottom() - h, bar, h, bar * 0.3f);
    }
}

// The mark spans x 52 to 122, which centres it on 87, half the picture's width. These positions
// are fixed, so a change of picture size means moving the mark by hand; the text follows the
// width.
const Artwork::Registration logoStacked("AIMLogoStacked.png", 174, 226,
                                        [](juce::Graphics& g, int w, int h)
                                        {
                                            Logo(g, juce::Rectangle<float>(52.0f, 30.0f, 70.0f, 110.0f));
                                            g.setColour(juce::Colour(0xffdae6ec));
                                            g.setFont(Bold(34.0f));
                                            g.drawText("VANTOR", 0, 150, w, 44, juce::Justification::centred);
                                            juce::ignoreUnused(h);
                                        });

// The text starts 8 pixels after the mark's right edge at 32 and ends 4 pixels short of the
// picture. Its box is the full height, so it is centred against the mark, which has equal margins
// of 6 above and below.
const Artwork::Registration logoLine("AIMLogoLine.png", 186, 44,
                                     [](juce::Graphics& g, int w, int h)
                                     {
                                         Logo(g, juce::Rectangle<float>(8.0f, 6.0f, 24.0f, 32.0f));
                                         g.setColour(juce::Colour(0xffdae6ec));
                                         g.setFont(Bold(30.0f));
                                         g.drawText("VANTOR", 40, 0, w - 44, h,
                                                    juce::Justification::centredLeft);
                                     });

const Artwork::Registration modelPlate(
    "AIMModelPlateMistral.png", 200, 42,
    [](juce::Graphics& g, int w, int h)
    {
        // The picture is stored as RGB, so the background is filled completely before the text
        // goes on.
        g.fillAll(kPanel);
        g.setColour(juce::Colour(0xffdae6ec));
        g.setFont(Bold(28.0f).withExtraKerningFactor(0.15f));
        g.drawText("MISTRAL", 0, 0, w, h, juce::Justification::centred);
    },
    Artwork::Format::RGB);

const Artwork::Registration user(
    "AIMUserBackground.png", 200, 212, [](juce::Graphics& g, int w, int) { SectionBackground(g, w, "USER"); },
    Artwork::Format::RGB);

// Draws the section for either model. The flag chooses the drop-down positions and whether the
// fourth caption appears; the picture's height comes from the registration and must be tall enough
// for the last one.
void ControlBackground(juce::Graphics& g, int w, bool mistral)
{
    SectionBackground(g, w, "CONTROL");
    // These are the tops of the drop-downs in shown pixels, paired by index with the captions
    // below. The fourth has a single value because the loop reaches it for the larger model alone.
    const int offsets[4] = {mistral ? 34 : 25, mistral ? 69 : 54, mistral ? 104 : 85, 139};
    const char* captions[4] = {"SAMPLE RATE", "CLOCK", "LOOPBACK SOURCE", "9-10 INPUT SOURCE"};
    // Each caption stands in the rows above its drop-down; the smaller model's first drop-down
    // sits so close under the title that its caption keeps to the rows below the title's rule.
    constexpr int belowTheRule = 37;
    for (int i = 0; i < (mistral ? 4 : 3); ++i)
    {
        const auto dropDownTop = offsets[i] * 2;
        // The offset is doubled into picture pixels and the caption starts 18 rows higher. For the
        // smaller model's first entry, 25 becomes 50, and 50 - 18 = 32 would land on the title's
        // rule, so 37 is used instead.
        const auto top = juce::jmax(dropDownTop - 18, belowTheRule);
        // The height shrinks so that the caption ends at least one row above its drop-down. In
        // that tight case it is 50 - 1 - 37 = 12 rows; elsewhere the full 16 fit.
        Caption(g, captions[i], top, w, juce::jmin(16, dropDownTop - 1 - top));
    }
}

const Artwork::Registration controlBrisa(
    "AIMControlBrisa.png", 200, 212, [](juce::Graphics& g, int w, int) { ControlBackground(g, w, false); },
    Artwork::Format::RGB);
const Artwork::Registration controlMistral(
    "AIMControlMistral.png", 200, 328, [](juce::Graphics& g, int w, int) { ControlBackground(g, w, true); },
    Artwork::Format::RGB);

const Artwork::Registration panelMeters(
    "AIMPanelMetersBackground.png", 200, 104,
    [](juce::Graphics& g, int w, int) { SectionBackground(g, w, "PANEL METERS"); }, Artwork::Format::RGB);

// Draws eleven ticks around a knob and the labels for its two ends. The centre is in picture
// pixels and must match the middle of the knob's frame, or the pointer will not line up with the
// ticks.
void KnobScale(juce::Graphics& g, juce::Point<float> centre, const juce::String& low,
               const juce::String& high)
{
    g.setColour(kCaption);
    for (int i = 0; i <= 10; ++i)
    {
        // JUCE measures this angle clockwise from twelve o'clock, so the ticks run from -135 to
        // +135 degrees in steps of 27, with tick 5 pointing straight up. The knob strip uses the
        // same sweep over 60 steps, so a tick falls on every sixth frame; change both formulas
        // together.
        const auto angle = juce::MathConstants<float>::pi * (-0.75f + 1.5f * (float)i / 10.0f);
        const auto inner = centre.getPointOnCircumference(46.0f, angle);
        // Ticks 0, 5 and 10 are longer, marking the two ends and the middle of the range.
        const auto outer = centre.getPointOnCircumference(i % 5 == 0 ? 54.0f : 50.0f, angle);
        g.drawLine({inner, outer}, 2.0f);
    }
    // The end ticks finish about 38 pixels below the centre (54 times the sine of 45 degrees),
    // which is the row where the label boxes begin.
    g.setFont(Bold(13.0f));
    g.drawText(low, juce::Rectangle<float>(centre.x - 56.0f, centre.y + 38.0f, 40.0f, 16.0f),
               juce::Justification::centredLeft);
    g.drawText(high, juce::Rectangle<float>(centre.x + 16.0f, centre.y + 38.0f, 40.0f, 16.0f),
               juce::Justification::centredRight);
}

const Artwork::Registration monitoring(
    "AIMMonitoringBackground.png", 200, 548,
    [](juce::Graphics& g, int w, int)
    {
        SectionBackground(g, w, "MONITORING");
        g.setColour(kCaption);
        g.setFont(Bold(12.0f));
        // The label is split by hand into two lines of 14 rows, both centred in the left 88 pixels
        // of the section.
        g.drawText("ALT SPK", 0, 326, 88, 14, juce::Justification::centred);
        g.drawText("ENABLE", 0, 340, 88, 14, juce::Justification::centred);
        // The knobs sit at (6, 187) and (53, 187), 41 x 40 at half size.
        KnobScale(g, {12.0f + 41.0f, 374.0f + 40.0f}, "-INF", "0");
        // Each centre is the knob's top-left corner, doubled, plus half of its 82 x 80 frame. Here
        // that is 53 x 2 + 41 = 147 across and 187 x 2 + 40 = 414 down.
        KnobScale(g, {106.0f + 41.0f, 374.0f + 40.0f}, "-12", "+12");
        g.setFont(Bold(13.0f));
        // The names start at row 480, below the longest ticks, which reach no lower than 414 + 54
        // = 468. They split the width into two halves, one per knob.
        g.drawText("DIM LEVEL", 0, 480, 100, 18, juce::Justification::centred);
        g.drawText("ALT TRIM", 100, 480, 100, 18, juce::Justification::centred);
    },
    Artwork::Format::RGB);

const Artwork::Registration helpKey("AIMHelpKey.png", 44, 176,
                                    [](juce::Graphics& g, int w, int h)
                                    {
                                        FourFrameKey(
                                            g, w, h, kBlue,
                                            [](juce::Graphics& fg, juce::Rectangle<float> a, juce::Colour c)
                                            { TextSymbol(fg, a, c, "?", 26.0f); });
                                    });
const Artwork::Registration soloClearKey("AIMSoloClearKey.png", 44, 176,
                                         [](juce::Graphics& g, int w, int h)
                                         {
                                             FourFrameKey(g, w, h, kOrange,
                                                          [](juce::Graphics& fg, juce::Rectangle<float> a,
                                                             juce::Colour c)
                                                          { TextSymbol(fg, a, c, "S", 24.0f); });
                                         });
const Artwork::Registration
    cogKey("AIMCogKey.png", 44, 176,
           [](juce::Graphics& g, int w, int h)
           {
               FourFrameKey(g, w, h, kGreen,
                            [](juce::Graphics& fg, juce::Rectangle<float> a, juce::Colour c)
                            {
                                const auto centre = a.getCentre();
                                juce::Path cog;
                                // Each pass adds an upright tooth and then turns the whole path by
                                // 45 degrees, so the teeth already added move on too. After eight
                                // passes the first tooth has made a full turn and the eight stand
                                // evenly spaced.
                                for (int i = 0; i < 8; ++i)
                                {
                                    const auto angle = juce::MathConstants<float>::twoPi * (float)i / 8.0f;
                                    // The path is built around the origin, because the rotation
                                    // above turns about that point. A tooth reaches from 6 to 13
                                    // pixels out, so it overlaps the 9 pixel disc and leaves no
                                    // gap at its root.
                                    cog.addRectangle(-2.5f, -13.0f, 5.0f, 7.0f);
                                    cog.applyTransform(juce::AffineTransform::rotation(
                                        juce::MathConstants<float>::twoPi / 8.0f));
                                    juce::ignoreUnused(angle);
                                }
                                cog.addEllipse(-9.0f, -9.0f, 18.0f, 18.0f);
                                // With non-zero winding the areas where teeth and disc overlap
                                // stay filled. An even-odd fill would cut them out as holes.
                                cog.setUsingNonZeroWinding(true);
                                fg.setColour(c);
                                // Only now is the finished shape moved from the origin to the
                                // middle of the key.
                                fg.fillPath(cog, juce::AffineTransform::translation(centre));
                                // The hub is painted over the cog in a contrasting colour, not cut
                                // out of it, so it does not show the key's own colour.
                                fg.setColour(c.contrasting());
                                fg.fillEllipse(juce::Rectangle<float>(8.0f, 8.0f).withCentre(centre));
                            });
           });

// The lambda holds its own copy of the text, so the painter handed to FourFrameKey does not depend
// on the caller's string.
void MeterKey(juce::Graphics& g, int w, int h, const juce::String& text)
{
    FourFrameKey(g, w, h, kGreen,
                 [text](juce::Graphics& fg, juce::Rectangle<float> a, juce::Colour c)
                 { TextSymbol(fg, a, c, text, 20.0f); });
}
const Artwork::Registration meterIn("AIMMeterInKey.png", 88, 176,
                                    [](juce::Graphics& g, int w, int h) { MeterKey(g, w, h, "IN"); });
const Artwork::Registration meterOut("AIMMeterOutKey.png", 90, 176,
                                     [](juce::Graphics& g, int w, int h) { MeterKey(g, w, h, "OUT"); });

// An empty legend makes DrawKey skip the text. The key covers rows 8 to 60 of its 96-row frame,
// and the rows below stay transparent so that they do not hide the neighbouring key.
const Artwork::Registration userRed("AIMUserKeyRed.png", 70, 864,
                                    [](juce::Graphics& g, int w, int h)
                                    { NineFrameKey(g, w, h, kRed, {}, kSmallKey); });
const Artwork::Registration userYellow("AIMUserKeyYellow.png", 70, 864,
                                       [](juce::Graphics& g, int w, int h)
                                       { NineFrameKey(g, w, h, kYellow, {}, kSmallKey); });
const Artwork::Registration userGreen("AIMUserKeyGreen.png", 70, 864,
                                      [](juce::Graphics& g, int w, int h)
                                      { NineFrameKey(g, w, h, kGreen, {}, kSmallKey); });
const Artwork::Registration frontPanelKey("AIMFrontPanelKey.png", 70, 864,
                                          [](juce::Graphics& g, int w, int h)
                                          { NineFrameKey(g, w, h, kGreen, {}, kSmallKey); });

// With no rectangle given, this key and the four with legends after it fill their whole 80 x 96
// frame.
const Artwork::Registration dimKey("AIMDimKey.png", 80, 864,
                                   [](juce::Graphics& g, int w, int h)
                                   { NineFrameKey(g, w, h, kYellow, "DIM"); });
const Artwork::Registration cutKey("AIMCutKey.png", 80, 864,
                                   [](juce::Graphics& g, int w, int h)
                                   { NineFrameKey(g, w, h, kRed, "CUT"); });
const Artwork::Registration monoKey("AIMMonoKey.png", 80, 864,
                                    [](juce::Graphics& g, int w, int h)
                                    { NineFrameKey(g, w, h, kYellow, "MONO"); });
const Artwork::Registration phaseKey("AIMPhaseKey.png", 80, 864,
                                     [](juce::Graphics& g, int w, int h) {
                                         // The legend starts with a character outside ASCII,
                                         // written as two UTF-8 bytes, so it has to go through
                                         // fromUTF8. A hex escape runs on through any hex digits
                                         // that follow it; the L is not one, so it ends the escape
                                         // here.
                                         NineFrameKey(g, w, h, kYellow, juce::String::fromUTF8("\xc3\x98L"));
                                     });
const Artwork::Registration altKey("AIMAltKey.png", 80, 864,
                                   [](juce::Graphics& g, int w, int h)
                                   { NineFrameKey(g, w, h, kYellow, "ALT"); });
const Artwork::Registration altSpkEnableKey("AIMAltSpkEnableKey.png", 54, 864,
                                            [](juce::Graphics& g, int w, int h) {
                                                // This strip is 54 wide and kSmallKey reaches to x
                                                // 62, so the key gets a narrower rectangle of its
                                                // own. It keeps the same rows, 8 to 60.
                                                NineFrameKey(g, w, h, kGreen, {}, {2.0f, 8.0f, 50.0f, 52.0f});
                                            });

const Artwork::Registration knob(
    "AIMMonitorKnob.png", 82, 4880,
    [](juce::Graphics& g, int w, int h)
    {
        // Sixty-one frames give sixty steps plus both end positions: 4880 / 61 = 80 rows each.
        const auto frameHeight = h / 61;
        Artwork::DrawVerticalStrip(
            g, w, frameHeight, 61,
            [w, frameHeight](juce::Graphics& fg, int frame)
            {
                const auto centre = juce::Point<float>((float)w / 2.0f, (float)frameHeight / 2.0f);
                const auto radius = 30.0f;
                fg.setColour(juce::Colour(0xff2c2f32));
                fg.fillEllipse(juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre));
                fg.setColour(juce::Colour(0xff55595d));
                fg.drawEllipse(juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre), 2.0f);
                // Frame 0 points to -135 degrees, frame 30 straight up and frame 60 to +135, so
                // one frame is 4.5 degrees. This must stay the same sweep as in KnobScale.
                const auto angle = juce::MathConstants<float>::pi * (-0.75f + 1.5f * (float)frame / 60.0f);
                fg.setColour(juce::Colour(0xffdae6ec));
                // The pointer runs from 8 to 26 pixels out, so it stays inside the 30 pixel disc
                // and clear of its rim.
                fg.drawLine({centre.getPointOnCircumference(8.0f, angle),
                             centre.getPointOnCircumference(radius - 4.0f, angle)},
                            4.0f);
            });
    });

// Uses the same four-frame order as FourFrameKey, but shows the on state with a round lamp and a
// muted body instead of filling the whole key with the lit colour.
void ViewToggle(juce::Graphics& g, int w, int h, const juce::String& legend)
{
    const auto frameHeight = h / 4;
    Artwork::DrawVerticalStrip(
        g, w, frameHeight, 4,
        [=](juce::Graphics& fg, int frame)
        {
            const auto on = frame >= 2;
            const auto over = frame % 2 == 1;
            auto area = juce::Rectangle<float>(0.0f, 0.0f, (float)w, (float)frameHeight).reduced(4.0f, 3.0f);
            fg.setColour(on ? juce::Colour(0xff3c4a52) : (over ? kKeyOver : kKeyOff));
            fg.fillRoundedRectangle(area, 5.0f);
            // Taking the lamp's 20 pixels from `area` leaves the rest for the legend, which is
            // therefore centred beside the lamp. The lamp is then resized to 10 x 10 about its
            // centre, so in a 54-row frame it sits around (14, 27).
            const auto led = area.removeFromLeft(20.0f).reduced(6.0f, 14.0f);
            fg.setColour(on ? kBlue : kKeyOff.darker(0.6f));
            fg.fillEllipse(led.withSizeKeepingCentre(10.0f, 10.0f));
            fg.setColour(on ? juce::Colour(0xffdae6ec) : kCaption);
            fg.setFont(Bold(18.0f));
            fg.drawFittedText(legend, area.toNearestInt(), juce::Justification::centred, 1);
        });
}
const Artwork::Registration viewAnalogue("AIMViewAnalogue.png", 194, 216,
                                         [](juce::Graphics& g, int w, int h)
                                         { ViewToggle(g, w, h, "ANALOGUE IN"); });
const Artwork::Registration viewDigital("AIMViewDigital.png", 194, 216,
                                        [](juce::Graphics& g, int w, int h)
                                        { ViewToggle(g, w, h, "DIGITAL IN"); });
const Artwork::Registration viewPlayback("AIMViewPlayback.png", 194, 216,
                                         [](juce::Graphics& g, int w, int h)
                                         { ViewToggle(g, w, h, "PLAYBACK RTNS"); });
const Artwork::Registration viewAux("AIMViewAuxMasters.png", 194, 216,
                                    [](juce::Graphics& g, int w, int h)
                                    { ViewToggle(g, w, h, "AUX MASTERS"); });

/** A routing diagram: the inputs on the left joined straight to the computer, the
    outputs fed back from it, with the given number of channel rows. It fills its whole area, so
    it is stored without an alpha channel: a quarter less to hold, and nothing to premultiply
    when the overlay first decodes it. */
void Routing(juce::Graphics& g, int w, int h, int inputs, int outputs, const juce::String& caption)
{
    g.fillAll(juce::Colour(0xff1e1f21));
    g.setColour(juce::Colour(0xff4b4d4f));
    g.drawRect(0, 0, w, h, 4);
    g.setColour(kCaption);
    g.setFont(Bold(30.0f));
    g.drawText(caption, 0, 16, w, 40, juce::Justification::centred);

    // The block is 16 percent wide starting at 42 percent, so it is centred. It starts at row 90,
    // under the caption, and ends 50 rows above the bottom; in a picture 734 high it is 594 tall.
    const auto computer =
        juce::Rectangle<float>((float)w * 0.42f, 90.0f, (float)w * 0.16f, (float)h - 140.0f);
    g.setColour(juce::Colour(0xff2c3e4a));
    g.fillRoundedRectangle(computer, 12.0f);
    g.setColour(juce::Colour(0xffdae6ec));
    g.setFont(Bold(24.0f));
    g.drawText("USB", computer.toNearestInt(), juce::Justification::centred);

    const auto drawRows = [&](int count, float x, float width, bool left)
    {
        // The rows share the block's height less 10 pixels at either end: ten inputs give (594 -
        // 20) / 10 = 57.4. The lower limit of 1 avoids a division by zero when there are no rows,
        // in which case the loop draws nothing.
        const auto pitch = (computer.getHeight() - 20.0f) / (float)juce::jmax(1, count);
        for (int i = 0; i < count; ++i)
        {
            // The half step puts y in the middle of the row's share. The box takes 70 percent of
            // that share, which leaves 30 percent as the gap to the next one.
            const auto y = computer.getY() + 10.0f + pitch * ((float)i + 0.5f);
            const auto box = juce::Rectangle<float>(x, y - pitch * 0.35f, width, pitch * 0.7f);
            g.setColour(juce::Colour(0xff3a3d40));
            g.fillRoundedRectangle(box, 4.0f);
            g.setColour(kGreen.withAlpha(0.8f));
            // Inputs join their box's right edge to the block's left edge; outputs join the
            // block's right edge to their box's left edge. Both run at the same y, so the lines
            // stay level.
            const auto from = left ? box.getRight() : computer.getRight();
            const auto to = left ? computer.getX() : box.getX();
            g.drawLine(from, y, to, y, 3.0f);
            g.setColour(kCaption);
            g.setFont(Bold(juce::jmin(18.0f, pitch * 0.5f)));
            g.drawText((left ? "IN " : "OUT ") + juce::String(i + 1), box.toNearestInt(),
                       juce::Justification::centred);
        }
    };
    drawRows(inputs, 40.0f, (float)w * 0.2f, true);
    drawRows(outputs, (float)w * 0.70f, (float)w * 0.2f, false);
}

const Artwork::Registration routingBrisa(
    "AIMRoutingBrisa.png", 1104, 734,
    [](juce::Graphics& g, int w, int h) { Routing(g, w, h, 10, 6, "I/O MODE"); }, Artwork::Format::RGB);
// The larger model's diagrams leave room for the overlay's selectors, which it places at fixed
// spots from the picture's top-left corner (in shown pixels, half the picture's): the USB 9-10
// source drop-down 82 x 17 at (63, 282), and the mirror sources of HP A, HP B and S/PDIF as
// columns of 22 x 19 option buttons at x 538, 576 and 628, one row every 22 pixels from y 193.
constexpr int kUsbSendX = 63, kUsbSendY = 282, kUsbSendWidth = 82, kUsbSendHeight = 17;
// The gap before the third column is wider, 52 against 38, which makes room for its longer
// heading.
constexpr int kSourceColumnsX[3] = {538, 576, 628};
// The cell size, 22 x 19, is half of one 44 x 38 frame in the option strips at the end. With a row
// pitch of 22, three pixels remain between the buttons.
constexpr int kSourceColumnWidth = 22, kSourceRowsY = 193, kSourceRowPitch = 22, kSourceRowHeight = 19;
// Entry r labels the table row at y 193 + 22r, so the order here has to agree with the buttons
// placed on those rows. The number of entries also sets the table's height.
const char* const kMirrorSources[] = {"PLAYBACK 1-2",  "PLAYBACK 3-4",   "PLAYBACK 5-6",  "PLAYBACK 7-8",
                                      "PLAYBACK 9-10", "PLAYBACK 11-12", "PLAYBACK 13-14"};

/** The larger model's I/O-mode diagram: the inputs and the USB 9-10 source going to the
    computer, the outputs coming back from it, and a table of the sources that the headphone
    outputs (and, where the rate lets it carry one, S/PDIF) mirror, whose cells the overlay's
    option buttons fill. Drawn in shown pixels on a picture of twice the size. */
void MistralRouting(juce::Graphics& g, int w, int h, int inputs, int outputs, const juce::String& caption,
                    bool spdifCarriesSource)
{
    g.fillAll(juce::Colour(0xff1e1f21));
    g.setColour(juce::Colour(0xff4b4d4f));
    g.drawRect(0, 0, w, h, 4);
    // The background and border above are in picture pixels, so the 4 pixel border shows as 2.
    // From here on coordinates are in shown pixels, and the size is halved to match.
    g.addTransform(juce::AffineTransform::scale(2.0f));
    const auto width = (float)w / 2.0f, height = (float)h / 2.0f;
    // The last argument of drawText turns ellipses off, so text that is too wide for its box is
    // not shortened with dots.
    const auto text = [&g](const juce::String& t, juce::Rectangle<float> area, float size,
                           juce::Colour colour,
                           juce::Justification justification = juce::Justification::centred)
    {
        g.setColour(colour);
        g.setFont(Bold(size));
        g.drawText(t, area, justification, false);
    };
    const auto box = [&g](juce::Rectangle<float> area)
    {
        g.setColour(juce::Colour(0xff3a3d40));
        g.fillRoundedRectangle(area, 2.0f);
    };
    const auto line = [&g](float x0, float x1, float y)
    {
        g.setColour(kGreen.withAlpha(0.8f));
        g.drawLine(x0, y, x1, y, 1.5f);
    };
    text(caption, {0.0f, 8.0f, width, 18.0f}, 15.0f, kCaption);

    // Inputs into the computer; the USB 9-10 row takes its source from the drop-down, so the
    // input rows leave its band free.
    const float top = 48.0f, bottom = height - 12.0f;
    // The band kept free for the drop-down runs from 282 - 4 = 278 to 282 + 17 + 5 = 304.
    const float usbBandTop = (float)kUsbSendY - 4.0f,
                usbBandBottom = (float)(kUsbSendY + kUsbSendHeight) + 5.0f;
    const juce::Rectangle<float> computer{172.0f, top, 56.0f, bottom - top};
    text("INPUTS", {(float)kUsbSendX, top - 14.0f, (float)kUsbSendWidth, 12.0f}, 9.0f, kCaption);
    // The band's 26 pixels are taken off before the height is shared out. For 24 inputs in a
    // picture 587 high that gives (527 - 26) / 24, about 20.9, so the limit of 20 applies.
    const auto inputPitch = juce::jmin(20.0f, (bottom - top - (usbBandBottom - usbBandTop)) / (float)inputs);
    auto y = top;
    for (int i = 0; i < inputs; ++i)
    {
        const auto rowHeight = inputPitch - 4.0f;
        // A row that would touch the band moves below it. With a pitch of 20 the twelfth row would
        // cover 268 to 284, so it starts at 304 instead.
        if (y + rowHeight > usbBandTop && y < usbBandBottom)
            y = usbBandBottom;
        const juce::Rectangle<float> row{(float)kUsbSendX, y, (float)kUsbSendWidth, rowHeight};
        box(row);
        text("IN " + juce::String(i + 1), row, juce::jmin(9.0f, rowHeight - 2.0f), kCaption);
        line(row.getRight(), computer.getX(), row.getCentreY());
        // The position is carried forward rather than worked out from i, so the rows after the
        // jump keep their shift. With 24 inputs the last one ends at 560, inside the limit of 575.
        y += inputPitch;
    }
    const juce::Rectangle<float> usbSend{(float)kUsbSendX, (float)kUsbSendY, (float)kUsbSendWidth,
                                         (float)kUsbSendHeight};
    // The label's box ends 4 pixels left of the drop-down and its text is aligned right, so it
    // sits close to the control it names.
    text("USB 9-10", {6.0f, usbSend.getY(), usbSend.getX() - 10.0f, usbSend.getHeight()}, 9.0f, kCaption,
         juce::Justification::centredRight);
    // No box is drawn for this row because the overlay's drop-down stands there. The line starts 3
    // pixels past its right edge.
    line(usbSend.getRight() + 3.0f, computer.getX(), usbSend.getCentreY());

    g.setColour(juce::Colour(0xff2c3e4a));
    g.fillRoundedRectangle(computer, 6.0f);
    text("USB", computer, 12.0f, juce::Colour(0xffdae6ec));

    // Outputs back from the computer.
    const juce::Rectangle<float> outputColumn{252.0f, top, 84.0f, bottom - top};
    text("OUTPUTS", outputColumn.withY(top - 14.0f).withHeight(12.0f), 9.0f, kCaption);
    // The pitch is capped at 22 so that a few outputs do not spread over the whole column; a
    // larger number would close up to fit. Boxes are 4 pixels lower than the pitch.
    const auto outputPitch = juce::jmin(22.0f, outputColumn.getHeight() / (float)outputs);
    for (int i = 0; i < outputs; ++i)
    {
        const juce::Rectangle<float> row{outputColumn.getX(), top + outputPitch * (float)i,
                                         outputColumn.getWidth(), outputPitch - 4.0f};
        box(row);
        text("OUT " + juce::String(i + 1), row, juce::jmin(9.0f, row.getHeight() - 2.0f), kCaption);
        line(computer.getRight(), row.getX(), row.getCentreY());
    }

    // The mirror sources: one row per source, one column per output that mirrors it.
    const float firstColumn = (float)kSourceColumnsX[0];
    // The heading colours match the lit colours of the option strips for the same outputs, so a
    // change here belongs in those strips too.
    const juce::Colour columnColours[3] = {kGreen, kBlue, kOrange};
    const char* const columnNames[3] = {"HP A", "HP B", "S/PDIF"};
    // S/PDIF is the last column, so leaving it out just shortens the loop and the table without
    // moving the others.
    const auto columns = spdifCarriesSource ? 3 : 2;
    // The table ends 14 pixels after its last column: at 576 + 22 + 14 = 612 with two columns, or
    // 664 with three.
    const auto tableRight = (float)(kSourceColumnsX[columns - 1] + kSourceColumnWidth) + 14.0f;
    // The table starts 44 pixels above the first row, for the title and headings. Seven rows give
    // 7 x 22 + 50 = 204, so it runs from 149 to 353, ending 9 pixels below the last button.
    const juce::Rectangle<float> table{firstColumn - 118.0f, (float)kSourceRowsY - 44.0f,
                                       tableRight - (firstColumn - 118.0f),
                                       (float)(kSourceRowPitch * (int)std::size(kMirrorSources)) + 50.0f};
    g.setColour(juce::Colour(0xff26282b));
    g.fillRoundedRectangle(table, 6.0f);
    text("I/O MODE MIRRORS", table.withHeight(18.0f).translated(0.0f, 4.0f), 9.0f, kCaption);
    // The first two heading boxes are as wide as the distance between their columns, so they meet
    // at x 568 without overlapping.
    const float headerWidths[3] = {38.0f, 38.0f, 56.0f};
    for (int c = 0; c < columns; ++c)
    {
        const auto centre = (float)kSourceColumnsX[c] + (float)kSourceColumnWidth / 2.0f;
        text(columnNames[c],
             {centre - headerWidths[c] / 2.0f, (float)kSourceRowsY - 18.0f, headerWidths[c], 14.0f}, 9.0f,
             columnColours[c]);
    }
    // The source names are aligned right and end 8 pixels before the first column, at x 530. Their
    // boxes have the height of the buttons, which centres the text on them.
    for (int r = 0; r < (int)std::size(kMirrorSources); ++r)
        text(kMirrorSources[r],
             {table.getX() + 4.0f, (float)(kSourceRowsY + kSourceRowPitch * r),
              firstColumn - 8.0f - table.getX() - 4.0f, (float)kSourceRowHeight},
             9.0f, kCaption, juce::Justification::centredRight);
}

const Artwork::Registration routing48(
    "AIMRoutingMistral48k.png", 1336, 1174,
    [](juce::Graphics& g, int w, int h)
    { MistralRouting(g, w, h, 24, 14, "I/O MODE  44.1 / 48 kHz", false); },
    Artwork::Format::RGB);
const Artwork::Registration routing96(
    "AIMRoutingMistral96k.png", 1458, 954,
    [](juce::Graphics& g, int w, int h) { MistralRouting(g, w, h, 16, 14, "I/O MODE  88.2 / 96 kHz", true); },
    Artwork::Format::RGB);
// This is the lowest of the three pictures, 389 shown pixels high. The table, which ends at 353,
// and the drop-down's band still fit, but neither moves with the height, so a much lower picture
// would cut them off.
const Artwork::Registration routing192(
    "AIMRoutingMistral192k.png", 1458, 778,
    [](juce::Graphics& g, int w, int h)
    { MistralRouting(g, w, h, 12, 12, "I/O MODE  176.4 / 192 kHz", true); },
    Artwork::Format::RGB);

// Paints round option buttons in the usual four-frame order. Hover changes the outer disc whatever
// the state, so unlike FourFrameKey the on and on-over frames differ.
void OptionStrip(juce::Graphics& g, int w, int h, juce::Colour lit)
{
    const auto frameHeight = h / 4;
    Artwork::DrawVerticalStrip(
        g, w, frameHeight, 4,
        [=](juce::Graphics& fg, int frame)
        {
            const auto on = frame >= 2;
            const auto over = frame % 2 == 1;
            // A frame is 152 / 4 = 38 high, and the 6 pixel inset leaves 26, the diameter of the
            // outer disc. The lit dot of 16 shares its centre, so a ring of 5 pixels stays visible
            // around it.
            const auto area = juce::Rectangle<float>(0.0f, 0.0f, (float)w, (float)frameHeight).reduced(6.0f);
            fg.setColour(over ? kKeyOver : kKeyOff);
            fg.fillEllipse(area.withSizeKeepingCentre(26.0f, 26.0f));
            if (on)
            {
                fg.setColour(lit);
                fg.fillEllipse(area.withSizeKeepingCentre(16.0f, 16.0f));
            }
        });
}
const Artwork::Registration optionSpdif("AIMOptionSpdif.png", 44, 152,
                                        [](juce::Graphics& g, int w, int h)
                                        { OptionStrip(g, w, h, kOrange); });
const Artwork::Registration optionHpA("AIMOptionHpA.png", 44, 152,
                                      [](juce::Graphics& g, int w, int h) { OptionStrip(g, w, h, kGreen); });
const Artwork::Registration optionHpB("AIMOptionHpB.png", 44, 152,
                                      [](juce::Graphics& g, int w, int h) { OptionStrip(g, w, h, kBlue); });
} // namespace
