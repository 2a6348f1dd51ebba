// The audio-interface mixer pages' images, drawn at twice the size they are laid
// out at: the meter section's lettered switches, knobs, captions and gain-reduction
// dots; the sends' backgrounds, keys and knobs; the fader and bus backgrounds with
// their printed scales, the fader caps, pan backdrops and link; and the PRE / POST
// pills of the mirror routing menu. Frame layouts follow the buttons' frame
// configurations: four-frame switches are off, off hovered, on, on hovered; nine-
// frame keys are off, off hovered, unused, on, on hovered, off pressed, then the
// three frames of the release animation.
#include "Artwork.h"

#include <cmath>
#include <iterator>

namespace
{
// The dark end of the lamp colours: square-key lamps and gain-reduction dots are blended from this
// towards their light. FillPanel has its own gradient and does not use it. These colours stand
// ahead of the registrations because objects in one file are initialised in the order they are
// defined.
const juce::Colour kPanel{0xff1b1d1f};
// Used for printed captions and scales, and for the legend of a switch while it is off.
const juce::Colour kPrint{0xff95a0a6};
// The unlit key colour; FillKey blends it towards the key's light.
const juce::Colour kKeyBody{0xff3a3d41};
const juce::Colour kYellow{0xffffc83a};
const juce::Colour kRed{0xffff3b4e};
const juce::Colour kCyan{0xff4fd9f0};
const juce::Colour kGreen{0xff52d948};
const juce::Colour kAmber{0xffffa13a};

juce::Font PrintFont(float height, bool bold = true)
{
    return juce::Font(juce::Font::getDefaultSansSerifFontName(), height,
                      bold ? juce::Font::bold : juce::Font::plain);
}

/** How lit a frame of a four-frame switch is, and whether it is hovered. */
bool ToggleLit(int frame)
{
    return frame >= 2;
}
bool ToggleHover(int frame)
{
    // Odd frames are hovered in both the off and the on pair, so callers combine this with
    // ToggleLit instead of listing four cases.
    return frame % 2 == 1;
}

/** How lit a frame of a nine-frame key is (the release animation fades), and its hover shade. */
float KeyLit(int frame)
{
    if (frame == 3 || frame == 4)
        return 1.0f;
    // The release frames 6, 7 and 8 give 0.75, 0.5 and 0.25. The fade stops short of zero because
    // the frame that follows it, plain off, is frame 0.
    if (frame >= 6)
        return 1.0f - (float)(frame - 5) / 4.0f;
    // Includes frame 5: a key pressed from off is darkened by KeyShade but not lit.
    return 0.0f;
}
float KeyShade(int frame)
{
    // The sign carries the meaning for FillKey: positive brightens the body, negative darkens it.
    // Hover applies to frames 1 and 4, the press to frame 5.
    return (frame == 1 || frame == 4) ? 0.18f : frame == 5 ? -0.2f : 0.0f;
}

// Shared by the square keys, the lettered switches and the TALK key. `lit` runs from 0 to 1.
// Layers go from back to front: shadow, body, dark rim, then glow. Shadow and glow reach 3 px
// outside `area`, so the caller's rectangle has to allow for them.
void FillKey(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour light, float lit, float shade,
             float corner)
{
    g.setColour(juce::Colours::black.withAlpha(0.55f));
    g.fillRoundedRectangle(area.translated(0.0f, 3.0f), corner);
    // Even fully lit, the body keeps 15% of its own colour, so it stays a little duller than the
    // pure light.
    auto body = kKeyBody.interpolatedWith(light, lit * 0.85f);
    // Colour::darker takes a positive amount, hence the change of sign.
    body = shade >= 0.0f ? body.brighter(shade) : body.darker(-shade);
    // Both ends share the same x, so the shading runs straight down. It is derived from the tinted
    // body, so it follows the light and the hover shade.
    g.setGradientFill(juce::ColourGradient(body.brighter(0.25f), area.getX(), area.getY(), body.darker(0.3f),
                                           area.getX(), area.getBottom(), false));
    g.fillRoundedRectangle(area, corner);
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.drawRoundedRectangle(area.reduced(1.0f), corner, 2.0f);
    // An unlit key gets no glow at all. During the release the glow fades with the key: frame 6
    // has an alpha of 0.35 x 0.75, about 0.26.
    if (lit > 0.0f)
    {
        g.setColour(light.withAlpha(0.35f * lit));
        g.drawRoundedRectangle(area.expanded(1.5f), corner + 1.5f, 3.0f);
    }
}

/** A square key with a light strip across its top; nine frames of `frameW` x `frameH`. */
void SquareKeyStrip(juce::Graphics& g, int frameW, int frameH, juce::Colour light)
{
    // The callback captures the parameters by reference, so it is valid only while this function
    // runs. The same holds for the other strip helpers here that use [&].
    Artwork::DrawVerticalStrip(
        g, frameW, frameH, 9,
        [&](juce::Graphics& gg, int frame)
        {
            const auto w = (float)frameW;
            // The key takes the frame's upper part only: a caption printed under it starts
            // 28 pixels down at the shown size (56 here) and must stay clear of it.
            const auto side = juce::jmin(w - 12.0f, 48.0f);
            // A 70 px frame gives the full side of 48 at x 11. A 54 px frame is limited by its
            // width: 54 - 12 = 42, at x 6. From y 2 the larger key ends at 50 and its shadow at
            // 53, before the captions.
            const auto area = juce::Rectangle<float>((w - side) / 2.0f, 2.0f, side, side);
            FillKey(gg, area, light, KeyLit(frame), KeyShade(frame), 8.0f);
            // 22% comes off each side, so a 48 px key gets a lamp about 27 wide, centred, from y
            // 10 to 16.
            const auto lamp =
                area.reduced(area.getWidth() * 0.22f, 0.0f).withHeight(6.0f).translated(0.0f, 8.0f);
            // The lamp keeps a quarter of its colour when off, so the key's colour can be told
            // before it is pressed. Halfway through the release, at 0.5, it stands at 0.625.
            gg.setColour(kPanel.interpolatedWith(light, 0.25f + 0.75f * KeyLit(frame)));
            gg.fillRoundedRectangle(lamp, 3.0f);
        });
}

/** A lettered switch of four frames, `frameW` x `frameH` each. */
void LetteredStrip(juce::Graphics& g, int frameW, int frameH, const juce::String& text, juce::Colour light,
                   juce::Rectangle<float> inset = {})
{
    // `frameH` is the height of one frame; the registered picture must be four times as high, as
    // 44 x 4 = 176 for the meter section's switches.
    Artwork::DrawVerticalStrip(g, frameW, frameH, 4,
                               [&](juce::Graphics& gg, int frame)
                               {
                                   const auto full = juce::Rectangle<float>((float)frameW, (float)frameH);
                                   // An empty `inset` selects the default margins, which turn an
                                   // 80 x 44 frame into a 72 x 34 key. A given inset is used as it
                                   // is, in frame coordinates.
                                   const auto area = inset.isEmpty() ? full.reduced(4.0f, 5.0f) : inset;
                                   const auto lit = ToggleLit(frame) ? 1.0f : 0.0f;
                                   FillKey(gg, area, light, lit, ToggleHover(frame) ? 0.18f : 0.0f, 6.0f);
                                   // Near-black on a lit key and the pale print colour on a dark
                                   // one, so the legend keeps its contrast in both states.
                                   gg.setColour(lit > 0.0f ? juce::Colour(0xff141516) : kPrint);
                                   // Follows the key's height: 34 px gives letters of about 17.7.
                                   gg.setFont(PrintFont(area.getHeight() * 0.52f));
                                   // One line only, squeezed to as little as 60% of its width
                                   // before it is cut, so a longer legend can share the same key
                                   // size.
                                   gg.drawFittedText(text, area.toNearestInt(), juce::Justification::centred,
                                                     1, 0.6f);
                               });
}

/** A knob of `frames` positions over 270 degrees, frames `frameW` x `frameH`. */
void KnobStrip(juce::Graphics& g, int frameW, int frameH, int frames, juce::Colour cap, juce::Colour pointer,
               float diameter)
{
    Artwork::DrawVerticalStrip(
        g, frameW, frameH, frames,
        [&](juce::Graphics& gg, int frame)
        {
            // The last frame has to reach exactly 1, so the division is by frames - 1; jmax keeps
            // a strip of a single frame from dividing by zero.
            const auto proportion = (float)frame / (float)juce::jmax(1, frames - 1);
            const auto area = juce::Rectangle<float>(diameter, diameter)
                                  .withCentre({(float)frameW / 2.0f, (float)frameH / 2.0f});
            gg.setColour(juce::Colours::black.withAlpha(0.5f));
            gg.fillEllipse(area.translated(0.0f, 3.0f));
            // Lit from the upper left: the gradient runs diagonally across the cap. It does not
            // turn with the frame; only the pointer does.
            gg.setGradientFill(juce::ColourGradient(cap.brighter(0.4f), area.getX(), area.getY(),
                                                    cap.darker(0.5f), area.getRight(), area.getBottom(),
                                                    false));
            gg.fillEllipse(area);
            gg.setColour(juce::Colours::black.withAlpha(0.7f));
            gg.drawEllipse(area.reduced(1.0f), 2.0f);
            // Angles count clockwise from straight up, so the travel runs from -135 to +135
            // degrees. With 61 frames each step is 4.5 degrees and frame 30 points straight up.
            const auto angle = juce::MathConstants<float>::pi * (-0.75f + 1.5f * proportion);
            const auto centre = area.getCentre();
            const auto radius = diameter / 2.0f;
            gg.setColour(pointer);
            // The pointer covers 30% to 85% of the radius. On a cap 46 wide that is about 7 to
            // 19.5 px from the centre, short of the dark rim.
            gg.drawLine({centre.getPointOnCircumference(radius * 0.3f, angle),
                         centre.getPointOnCircumference(radius * 0.85f, angle)},
                        4.0f);
        });
}

/** A ring of dots around a knob centre, printed on a background. */
void DotRing(juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, int dots = 11)
{
    g.setColour(colour);
    for (int i = 0; i < dots; ++i)
    {
        // The same sweep as KnobStrip, so the first and last dots line up with the pointer at its
        // ends. Eleven dots stand 27 degrees apart, with dot 5 at the top. `dots` must be at least
        // 2, because of the division by dots - 1.
        const auto angle = juce::MathConstants<float>::pi * (-0.75f + 1.5f * (float)i / (float)(dots - 1));
        const auto p = centre.getPointOnCircumference(radius, angle);
        g.fillEllipse(juce::Rectangle<float>(4.0f, 4.0f).withCentre(p));
    }
}

// Prints one line, narrowed to as little as 70% if it does not fit. The colour and font stay set
// on `g` afterwards and apply to whatever is drawn next without setting its own.
void Print(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float height,
           juce::Justification justification = juce::Justification::centred, juce::Colour colour = kPrint)
{
    g.setColour(colour);
    g.setFont(PrintFont(height));
    g.drawFittedText(text, area, justification, 1, 0.7f);
}

//==============================================================================
// Faders: the cap's centre travels over 160 shown pixels below y 79.5 of a
// section (the fader sits at y 42 and is 235 high; its cap is 75 high).
double FaderPositionForDb(double db)
{
    // Minus infinity, the scale's lowest mark, lands at the foot of the travel; NaN and plus
    // infinity end up there too.
    if (!std::isfinite(db))
        return 0.0;
    // The top quarter is linear from 0 to 12 dB, so 6 dB gives 0.875, and anything above 12 is
    // held at 1.
    if (db >= 0.0)
        return 0.75 + juce::jmin(db, 12.0) / 12.0 * 0.25;
    // Below 0 dB the travel shrinks tenfold for every 40 dB: -20 gives about 0.237 and -40 gives
    // 0.075. At 0 dB it would give 0.75, the value where the linear part begins, so the scale has
    // no jump.
    return 0.75 * std::pow(10.0, db / 40.0);
}

float FaderCentreY(double position)
{
    // Converts a position of 0 to 1 into the picture's doubled pixels, growing downwards: 1 gives
    // y 159, 0.75 (0 dB) gives 239 and 0 gives 479.
    return 2.0f * (79.5f + 160.0f * (float)(1.0 - position));
}

void FaderSlot(juce::Graphics& g, float centreX, bool scaleLeft, bool scaleRight)
{
    // The extremes of the cap's centre. The slot is drawn 6 px beyond each, so its rounded ends
    // lie outside the usable travel.
    const auto top = FaderCentreY(1.0), bottom = FaderCentreY(0.0);
    g.setColour(juce::Colour(0xff050505));
    g.fillRoundedRectangle(juce::Rectangle<float>(centreX - 4.0f, top - 6.0f, 8.0f, bottom - top + 12.0f),
                           4.0f);
    // Must stay in order from the highest level to the lowest, because the label loop below treats
    // the next entry as the mark underneath.
    const std::pair<double, const char*> marks[] = {
        {12.0, "12"},  {0.0, "0"},
        {-10.0, "10"}, {-20.0, "20"},
        {-30.0, "30"}, {-40.0, "40"},
        {-60.0, "60"}, {-std::numeric_limits<double>::infinity(), "\xe2\x88\x9e"}};
    // Taken from the table so that the label array and both loops follow when a mark is added or
    // removed.
    constexpr int count = (int)std::size(marks);
    // The law crowds the foot of the travel: from the infinity mark up, each label keeps at
    // least a label's pitch above the one below it, beside its tick or a little above it, so
    // no two run into each other.
    constexpr float labelPitch = 14.0f;
    float labelY[count];
    // Goes from the foot upwards, because each label needs the final place of the one below it.
    for (int i = count - 1; i >= 0; --i)
    {
        const auto tick = FaderCentreY(FaderPositionForDb(marks[i].first));
        // The last mark has no neighbour and takes its tick, which also avoids reading past the
        // array. From there infinity stays at 479, 60 moves from about 471 up to 465, and 40 from
        // 455 to 451. The 30 mark, at about 436, already lies above its limit of 437 and keeps its
        // tick, as do those above it.
        labelY[i] = i == count - 1 ? tick : juce::jmin(tick, labelY[i + 1] - labelPitch);
    }
    for (int i = 0; i < count; ++i)
    {
        // The tick is drawn at the true height of its level, even where the label had to move up,
        // so the cap can be read against it.
        const auto y = FaderCentreY(FaderPositionForDb(marks[i].first));
        const auto text = juce::String(juce::CharPointer_UTF8(marks[i].second));
        // Half of the 18 px text box, which centres the label on its computed height.
        const auto label = (int)std::round(labelY[i]) - 9;
        g.setColour(kPrint.withAlpha(0.7f));
        if (scaleRight)
        {
            // The tick starts 14 px from the slot's centre, leaving 10 px beside the slot, whose
            // half-width is 4, and the label follows 2 px after the tick.
            g.fillRect(centreX + 14.0f, y - 1.0f, 10.0f, 2.0f);
            Print(g, text, {(int)centreX + 26, label, 26, 18}, 15.0f, juce::Justification::centredLeft);
        }
        if (scaleLeft)
        {
            g.fillRect(centreX - 24.0f, y - 1.0f, 10.0f, 2.0f);
            // Mirrors the right side: the box ends 26 px before the centre and its text is set to
            // the right, so the figures sit against their ticks.
            Print(g, text, {(int)centreX - 54, label, 28, 18}, 15.0f, juce::Justification::centredRight);
        }
    }
}

/** Fills a panel edge to edge: the pictures drawn on it are stored without an alpha channel, a
    quarter less for the page to hold. */
void FillPanel(juce::Graphics& g, int width, int height)
{
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff26292c), 0.0f, 0.0f, juce::Colour(0xff1d1f22),
                                           0.0f, (float)height, false));
    // Covers the whole picture with opaque colours, so captions and scales must be printed after
    // it. The border below is translucent but lies on this fill, so the result stays opaque.
    g.fillAll();
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    g.drawRect(0, 0, width, height, 2);
}

/** The fader section of an input strip; captions under the keys at the left. */
void FaderSectionBackground(juce::Graphics& g, int width, int height, bool talkback, bool mon)
{
    FillPanel(g, width, height);
    // The fader sits at x 36 (23 beside the TALK key), 51 wide.
    FaderSlot(g, talkback ? 2.0f * 48.5f : 2.0f * 61.5f, false, true);
    // The talkback strip has no captions for SOLO, CUT or MON, so it returns here and `mon` has no
    // effect on it.
    if (talkback)
    {
        Print(g, "TALKBACK TRIM", {0, 488, width, 20}, 15.0f);
        Print(g, "NO OUTPUT TO MASTER", {0, 512, width, 20}, 13.0f, juce::Justification::centred,
              kPrint.withAlpha(0.7f));
        return;
    }
    // Key captions below each 35 x 48 key frame.
    Print(g, "SOLO", {6, 2 * 50 + 64, 74, 18}, 15.0f);
    // Captions follow one rule: twice the key's shown top plus 64. The key at 92 gets its caption
    // at y 248, which clears a square key whose shadow ends 53 px into the frame.
    Print(g, "CUT", {6, 2 * 92 + 64, 74, 18}, 15.0f);
    if (mon)
        Print(g, "MON", {6, 2 * 196 + 64, 74, 18}, 15.0f);
}

void BusBackground(juce::Graphics& g, int width, int height, bool master)
{
    FillPanel(g, width, height);
    // The master fader stands near the middle, at x 99 of 200, with a scale on both sides. It
    // returns before the key captions, which would otherwise be printed over the left scale.
    if (master)
    {
        FaderSlot(g, 2.0f * 49.5f, true, true);
        // Above the fader's travel: the larger model lays its mirror caption and routing over the
        // bottom of this picture.
        Print(g, "MASTER FADER", {0, 40, width, 22}, 17.0f);
        return;
    }
    // The slot moves to x 123 and carries its scale on the right only, which leaves the left side
    // free for the key captions.
    FaderSlot(g, 2.0f * 61.5f, false, true);
    Print(g, "SENDS POST", {4, 64, 86, 18}, 13.0f);
    Print(g, "FOLLOW MIX 1-2", {98, 64, 100, 18}, 12.0f);
    Print(g, "AFL", {4, 2 * 50 + 64, 86, 18}, 15.0f);
    Print(g, "CUT", {4, 2 * 92 + 64, 86, 18}, 15.0f);
    Print(g, "MONO", {4, 2 * 196 + 64, 86, 18}, 15.0f);
}

/** A send section: the pan key at (7, 13), the pan knob at (55, 5), the level knob at
    (4, 60) and the mute key at (58, 68), in shown pixels. */
void SendBackground(juce::Graphics& g, int width, int height, int form)
{
    // `form` picks the layout: 0 prints a pan scale at the upper knob, 1 prints the same scale
    // dimmed, and 2 replaces it with a second level scale. The lower knob has a level scale in all
    // three.
    FillPanel(g, width, height);
    // The added 20.5 and 20 are half of a knob frame at the shown size (82 x 80 here), so these
    // are the caps' centres: (151, 50) for the upper and (49, 160) for the lower. Moving a knob on
    // the page means moving its printed ring here.
    const juce::Point<float> upperKnob{2.0f * (55.0f + 20.5f), 2.0f * (5.0f + 20.0f)};
    const juce::Point<float> lowerKnob{2.0f * (4.0f + 20.5f), 2.0f * (60.0f + 20.0f)};
    const auto levelMarks = [&](juce::Point<float> centre)
    {
        // A radius of 38 leaves 15 px between the ring and the edge of a 46 px cap.
        DotRing(g, centre, 38.0f, kPrint.withAlpha(0.8f));
        g.setFont(PrintFont(12.0f));
        g.setColour(kPrint.withAlpha(0.8f));
        // Placed at the two ends of the knob's travel, 135 degrees to either side of the top, and
        // 8 px outside the ring of dots.
        const auto left = centre.getPointOnCircumference(46.0f, -juce::MathConstants<float>::pi * 0.75f);
        const auto right = centre.getPointOnCircumference(46.0f, juce::MathConstants<float>::pi * 0.75f);
        g.drawText(juce::CharPointer_UTF8("\xe2\x88\x9e"),
                   juce::Rectangle<float>(16.0f, 14.0f).withCentre(left), juce::Justification::centred);
        g.drawText("+12", juce::Rectangle<float>(26.0f, 14.0f).withCentre(right),
                   juce::Justification::centred);
    };
    if (form == 2)
    {
        // LINE 3 above (mute at the pan key's place, level at the pan knob's), LINE 4 below.
        Print(g, "MUTE", {14, 2 * 13 + 64, 70, 18}, 14.0f);
        levelMarks(upperKnob);
        levelMarks(lowerKnob);
        Print(g, "MUTE", {116, 2 * 68 + 64, 70, 16}, 14.0f);
        g.setColour(kPrint.withAlpha(0.25f));
        // The divider lies at half of the 212 px height, between the two lines that share this
        // form.
        g.fillRect(10, 106, width - 20, 2);
        return;
    }
    Print(g, "PAN", {14, 2 * 13 + 64, 70, 18}, 14.0f);
    // Form 1 prints the pan ring and its L and R at 25% rather than 80%, so the scale recedes
    // while the layout stays the same as in form 0.
    const auto panColour = form == 0 ? kPrint.withAlpha(0.8f) : kPrint.withAlpha(0.25f);
    DotRing(g, upperKnob, 38.0f, panColour);
    g.setFont(PrintFont(12.0f));
    g.setColour(panColour);
    // An offset of 34 px in both directions is about 48 px along the 135 degree diagonal, just
    // outside the last dot of the ring.
    g.drawText("L", juce::Rectangle<float>(14.0f, 14.0f).withCentre(upperKnob.translated(-34.0f, 34.0f)),
               juce::Justification::centred);
    g.drawText("R", juce::Rectangle<float>(14.0f, 14.0f).withCentre(upperKnob.translated(34.0f, 34.0f)),
               juce::Justification::centred);
    levelMarks(lowerKnob);
    Print(g, "MUTE", {116, 2 * 68 + 64, 70, 16}, 14.0f);
}

void FaderCap(juce::Graphics& g, int width, juce::Colour colour)
{
    // The opaque body covers the hit rectangle 13, 4, 25 x 45 of the shown cap.
    const auto body = juce::Rectangle<float>(20.0f, 4.0f, (float)width - 40.0f, 104.0f);
    g.setColour(juce::Colours::black.withAlpha(0.45f));
    // The shadow falls below the cap: it spans y 10 to 122 while the body spans 4 to 108, so the
    // picture needs the space left under the body.
    g.fillRoundedRectangle(body.translated(0.0f, 10.0f).expanded(2.0f, 4.0f), 8.0f);
    g.setGradientFill(juce::ColourGradient(colour.brighter(0.35f), 0.0f, body.getY(), colour.darker(0.45f),
                                           0.0f, body.getBottom(), false));
    g.fillRoundedRectangle(body, 8.0f);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    // Grip lines at y 22, 30, 38 and 46, all above the reading line.
    for (int i = 0; i < 4; ++i)
        g.fillRect(body.getX() + 6.0f, body.getY() + 18.0f + 8.0f * (float)i, body.getWidth() - 12.0f, 2.0f);
    // The reading line at the cap's middle height of 150 pixels.
    g.setColour(juce::Colours::white.withAlpha(0.9f));
    // Placed by the picture's height, not the body's: the body's own middle is at y 56.
    // FaderCentreY gives the height of the cap's centre, so the line must stay here to meet the
    // printed ticks.
    g.fillRect(body.getX() + 2.0f, 74.0f, body.getWidth() - 4.0f, 3.0f);
    g.setColour(juce::Colours::black.withAlpha(0.7f));
    g.drawRoundedRectangle(body.reduced(1.0f), 8.0f, 2.0f);
}

void PanBackdrop(juce::Graphics& g, int width, int height, bool arrows)
{
    g.setFont(PrintFont(16.0f));
    g.setColour(kPrint.withAlpha(0.8f));
    // The letters take the two lower corners, in 18 px boxes that end 2 px above the bottom edge.
    g.drawText("L", 0, height - 20, 18, 18, juce::Justification::centred);
    g.drawText("R", width - 18, height - 20, 18, 18, juce::Justification::centred);
    if (!arrows)
        return;
    // One triangle pointing left, with its tip at x 0, serves both sides.
    juce::Path arrow;
    arrow.addTriangle(0.0f, 5.0f, 8.0f, 0.0f, 8.0f, 10.0f);
    g.fillPath(arrow, juce::AffineTransform::translation(18.0f, (float)height - 16.0f));
    // Mirrored first and moved afterwards, so the tip lands at width - 18. In the opposite order
    // the shift would be mirrored as well and the arrow would fall outside the picture.
    g.fillPath(
        arrow,
        juce::AffineTransform::scale(-1.0f, 1.0f).translated((float)width - 18.0f, (float)height - 16.0f));
}

// `height` is that of the whole strip, four frames, so 160 gives pills in frames of 40.
void MirrorPill(juce::Graphics& g, int width, int height, const juce::String& text, juce::Colour off,
                juce::Colour on)
{
    Artwork::DrawVerticalStrip(g, width, height / 4, 4,
                               [&](juce::Graphics& gg, int frame)
                               {
                                   const auto area = juce::Rectangle<float>(2.0f, 4.0f, (float)width - 4.0f,
                                                                            (float)height / 4.0f - 8.0f);
                                   auto body = ToggleLit(frame) ? on : off;
                                   // The hover brightens whichever body colour was chosen, so the
                                   // off and on states both respond to the mouse.
                                   if (ToggleHover(frame))
                                       body = body.brighter(0.2f);
                                   gg.setColour(body);
                                   // A corner of half the height makes the ends full half circles:
                                   // 16 px for a body 32 high.
                                   gg.fillRoundedRectangle(area, area.getHeight() / 2.0f);
                                   gg.setColour(ToggleLit(frame) ? juce::Colour(0xff101214) : kPrint);
                                   gg.setFont(PrintFont(18.0f));
                                   gg.drawText(text, area, juce::Justification::centred);
                               });
}

//==============================================================================
// The meter section's lettered switches, 40 x 22 shown.
const Artwork::Registration phantom("AIMKeyPhantom.png", 80, 176,
                                    [](juce::Graphics& g, int w, int)
                                    { LetteredStrip(g, w, 44, "48V", kRed); });
const Artwork::Registration line("AIMKeyLine.png", 80, 176,
                                 [](juce::Graphics& g, int w, int)
                                 { LetteredStrip(g, w, 44, "LINE", kGreen); });
// The only lettered switch whose legend is a drawing: the keys are made with an empty text and the
// curve is stroked on top of them.
const Artwork::Registration highPass("AIMKeyHighPass.png", 80, 176,
                                     [](juce::Graphics& g, int w, int)
                                     {
                                         LetteredStrip(g, w, 44, {}, kGreen);
                                         // The filter curve, drawn into every frame.
                                         for (int frame = 0; frame < 4; ++frame)
                                         {
                                             juce::Path curve;
                                             // This loop runs outside the strip's callback, so it
                                             // works in the coordinates of the whole picture and
                                             // adds each frame's offset itself. In frame 2 the
                                             // offset is 88 and the curve starts at y 120.
                                             const auto y = (float)(frame * 44);
                                             curve.startNewSubPath(24.0f, y + 32.0f);
                                             // Bends up from the low end and levels off at y 14,
                                             // then runs flat to x 58.
                                             curve.quadraticTo(34.0f, y + 14.0f, 44.0f, y + 14.0f);
                                             curve.lineTo(58.0f, y + 14.0f);
                                             // The same pair of colours LetteredStrip uses for its
                                             // text, so the curve matches the lettered keys in
                                             // each state.
                                             g.setColour(ToggleLit(frame) ? juce::Colour(0xff141516)
                                                                          : kPrint);
                                             g.strokePath(curve, juce::PathStrokeType(3.0f));
                                         }
                                     });
const Artwork::Registration heritage("AIMKeyHeritage.png", 80, 176,
                                     [](juce::Graphics& g, int w, int)
                                     { LetteredStrip(g, w, 44, "HRTG", kRed); });
const Artwork::Registration polarity("AIMKeyPolarity.png", 80, 176,
                                     [](juce::Graphics& g, int w, int) {
                                         // The legend lies outside ASCII, so its bytes go through
                                         // CharPointer_UTF8; a juce::String made from a plain char
                                         // pointer expects ASCII.
                                         LetteredStrip(g, w, 44, juce::CharPointer_UTF8("\xc3\x98"), kAmber);
                                     });
const Artwork::Registration polarityLeft(
    "AIMKeyPolarityLeft.png", 40, 176,
    [](juce::Graphics& g, int w, int) {
        // A 34 px square with 4 px free on the left and 2 on the right. The right-hand switch
        // mirrors this, so two of them side by side keep the outer margins of one 80 px switch.
        LetteredStrip(g, w, 44, juce::CharPointer_UTF8("\xc3\x98"), kAmber, {4.0f, 5.0f, 34.0f, 34.0f});
    });
const Artwork::Registration polarityRight(
    "AIMKeyPolarityRight.png", 40, 176,
    [](juce::Graphics& g, int w, int) {
        LetteredStrip(g, w, 44, juce::CharPointer_UTF8("\xc3\x98"), kAmber, {2.0f, 5.0f, 34.0f, 34.0f});
    });
const Artwork::Registration off("AIMKeyOff.png", 80, 176,
                                [](juce::Graphics& g, int w, int) { LetteredStrip(g, w, 44, "OFF", kRed); });
const Artwork::Registration direct("AIMKeyDirect.png", 80, 176,
                                   [](juce::Graphics& g, int w, int)
                                   { LetteredStrip(g, w, 44, "DIR", kAmber); });
const Artwork::Registration compressor("AIMKeyCompressor.png", 80, 176,
                                       [](juce::Graphics& g, int w, int)
                                       { LetteredStrip(g, w, 44, "LMC", kGreen); });
const Artwork::Registration instrument("AIMKeyInstrument.png", 80, 176,
                                       [](juce::Graphics& g, int w, int)
                                       { LetteredStrip(g, w, 44, "INST", kAmber); });

const Artwork::Registration
    micGain("AIMMicGainKnob.png", 80, 300,
            [](juce::Graphics& g, int w, int)
            {
                Artwork::DrawVerticalStrip(
                    g, w, 100, 3,
                    [&](juce::Graphics& gg, int frame)
                    {
                        const juce::Point<float> centre{40.0f, 44.0f};
                        const char* marks[] = {"30", "40", "50"};
                        gg.setFont(PrintFont(13.0f));
                        for (int i = 0; i < 3; ++i)
                        {
                            // Three positions at -108, 0 and +108 degrees from the top, left to
                            // right.
                            const auto angle = juce::MathConstants<float>::pi * (-0.6f + 0.6f * (float)i);
                            const auto at = centre.getPointOnCircumference(31.0f, angle);
                            // Only the mark of the selected position is amber, so the choice can
                            // be read from the figure as well as from the pointer.
                            gg.setColour(i == frame ? kAmber : kPrint);
                            gg.drawText(marks[i], juce::Rectangle<float>(22.0f, 14.0f).withCentre(at),
                                        juce::Justification::centred);
                        }
                        const auto cap = juce::Rectangle<float>(40.0f, 40.0f).withCentre(centre);
                        gg.setColour(kKeyBody.brighter(0.2f));
                        gg.fillEllipse(cap);
                        // Must stay the same formula as the marks' angle above, or the pointer
                        // would no longer face the lit figure.
                        const auto angle = juce::MathConstants<float>::pi * (-0.6f + 0.6f * (float)frame);
                        gg.setColour(juce::Colours::white);
                        gg.drawLine({centre.getPointOnCircumference(6.0f, angle),
                                     centre.getPointOnCircumference(18.0f, angle)},
                                    3.0f);
                        // Printed into each frame, below the cap, in the strip's last 22 px.
                        Print(gg, "MIC GAIN", {0, 78, 80, 18}, 12.0f);
                    });
            });
const Artwork::Registration
    instrumentIndicator("AIMInstrumentIndicator.png", 70, 76,
                        [](juce::Graphics& g, int w, int h)
                        {
                            g.setColour(juce::Colour(0xff2a1d10));
                            g.fillRoundedRectangle(2.0f, 2.0f, (float)w - 4.0f, (float)h - 4.0f, 8.0f);
                            g.setColour(kAmber);
                            // Inset 3 px with a line of 2, so the outline's outer edge falls on
                            // the edge of the fill, which is inset by 2.
                            g.drawRoundedRectangle(3.0f, 3.0f, (float)w - 6.0f, (float)h - 6.0f, 8.0f, 2.0f);
                            // A guitar's outline above the word.
                            g.drawEllipse(20.0f, 24.0f, 20.0f, 20.0f, 3.0f);
                            g.drawLine(36.0f, 28.0f, 54.0f, 10.0f, 3.0f);
                            Print(g, "INST", {0, 48, w, 22}, 17.0f, juce::Justification::centred, kAmber);
                        });
const Artwork::Registration micComp("AIMCaptionMicComp.png", 200, 42,
                                    [](juce::Graphics& g, int w, int h)
                                    {
                                        // The caption is centred in the first 110 px, not in the
                                        // picture's full width of 200; the rest stays transparent.
                                        Print(g, "MIC COMP", {0, 0, 110, h}, 17.0f);
                                        juce::ignoreUnused(w);
                                    });
const Artwork::Registration mixRoutes("AIMCaptionMixRoutes.png", 200, 42,
                                      [](juce::Graphics& g, int w, int h)
                                      {
                                          // Six pixels more than the MIC COMP caption gets, as the
                                          // text is longer.
                                          Print(g, "MIX ROUTES", {0, 0, 116, h}, 17.0f);
                                          juce::ignoreUnused(w);
                                      });
const Artwork::Registration
    grDots("AIMGainReductionDots.png", 726, 176,
           [](juce::Graphics& g, int, int h)
           {
               // 33 frames side by side: frame f lights the lowest f / 4 dots.
               for (int frame = 0; frame < 33; ++frame)
                   for (int dot = 0; dot < 8; ++dot)
                   {
                       // The dot being reached is lit in quarters. In frame 10 the values are 2.5,
                       // 1.5, 0.5 and -0.5, so dots 0 and 1 are full, dot 2 is at half and dot 3
                       // is dark. Frame 32 gives the top dot exactly 1.
                       const auto lit = (float)frame / 4.0f - (float)dot;
                       // From the bottom up: four green, two yellow, two red.
                       const auto colour = dot < 4 ? kGreen : dot < 6 ? kYellow : kRed;
                       // Dot 0 is the lowest, at y 156, and each further dot lies 21 px higher, up
                       // to y 9.
                       const auto y = (float)h - 20.0f - (float)dot * 21.0f;
                       // The floor of 0.15 keeps a trace of colour in dots that are off, so the
                       // whole column remains visible.
                       g.setColour(kPanel.interpolatedWith(colour, juce::jlimit(0.15f, 1.0f, lit)));
                       // Frames are 22 px wide: a 16 px dot with 3 px on each side. The width of
                       // 726 is 33 of them.
                       g.fillEllipse((float)(frame * 22) + 3.0f, y, 16.0f, 16.0f);
                   }
           });

// Sends.
const Artwork::Registration sendPan(
    "AIMSendBackground.png", 200, 212, [](juce::Graphics& g, int w, int h) { SendBackground(g, w, h, 0); },
    Artwork::Format::RGB);
// Same layout and same opaque panel as the picture above; only the pan scale is dimmed.
const Artwork::Registration sendNoPan(
    "AIMSendBackgroundNoPan.png", 200, 212,
    [](juce::Graphics& g, int w, int h) { SendBackground(g, w, h, 1); }, Artwork::Format::RGB);
const Artwork::Registration sendSplit(
    "AIMSendBackgroundSplit.png", 200, 212,
    [](juce::Graphics& g, int w, int h) { SendBackground(g, w, h, 2); }, Artwork::Format::RGB);
// The height is nine frames of 96. The frame height is repeated in the call, so the two figures
// must change together.
const Artwork::Registration keyYellow("AIMKeyYellow.png", 70, 864,
                                      [](juce::Graphics& g, int w, int)
                                      { SquareKeyStrip(g, w, 96, kYellow); });
const Artwork::Registration keyRed("AIMKeyRed.png", 70, 864,
                                   [](juce::Graphics& g, int w, int) { SquareKeyStrip(g, w, 96, kRed); });
const Artwork::Registration keyCyan("AIMKeyCyan.png", 70, 864,
                                    [](juce::Graphics& g, int w, int) { SquareKeyStrip(g, w, 96, kCyan); });
// Narrower than the other square keys, so its side shrinks to 42 px.
const Artwork::Registration keyGreen("AIMKeyGreen.png", 54, 864,
                                     [](juce::Graphics& g, int w, int) { SquareKeyStrip(g, w, 96, kGreen); });
const Artwork::Registration keyTalk(
    "AIMKeyTalk.png", 154, 1152,
    [](juce::Graphics& g, int w, int)
    {
        Artwork::DrawVerticalStrip(g, w, 128, 9,
                                   [&](juce::Graphics& gg, int frame)
                                   {
                                       // The key fills only the upper left of its 154 x 128 frame
                                       // and leaves the rest transparent.
                                       const auto area = juce::Rectangle<float>(10.0f, 12.0f, 90.0f, 54.0f);
                                       FillKey(gg, area, kGreen, KeyLit(frame), KeyShade(frame), 10.0f);
                                       // The text turns dark only while the key is more than half
                                       // lit: frames 3, 4 and 6. Frame 7 is at exactly 0.5 and
                                       // already uses the pale print colour.
                                       gg.setColour(KeyLit(frame) > 0.5f ? juce::Colour(0xff141516) : kPrint);
                                       gg.setFont(PrintFont(24.0f));
                                       gg.drawText("TALK", area, juce::Justification::centred);
                                   });
    });
// 61 frames of 80 make the height of 4880. The odd count gives the pan a true centre, frame 30.
const Artwork::Registration panKnob("AIMPanKnob.png", 82, 4880,
                                    [](juce::Graphics& g, int w, int)
                                    { KnobStrip(g, w, 80, 61, juce::Colour(0xff55595e), kYellow, 46.0f); });
// Same frames, size and sweep as the pan knob; the white pointer tells the two apart.
const Artwork::Registration levelKnob("AIMLevelKnob.png", 82, 4880,
                                      [](juce::Graphics& g, int w, int) {
                                          KnobStrip(g, w, 80, 61, juce::Colour(0xff55595e),
                                                    juce::Colours::white, 46.0f);
                                      });

// Faders and buses.
const Artwork::Registration faderTalkback(
    "AIMFaderBackgroundTalkback.png", 200, 548,
    [](juce::Graphics& g, int w, int h) { FaderSectionBackground(g, w, h, true, false); },
    Artwork::Format::RGB);
const Artwork::Registration faderMistral(
    "AIMFaderBackgroundMistral.png", 200, 548,
    [](juce::Graphics& g, int w, int h) { FaderSectionBackground(g, w, h, false, true); },
    Artwork::Format::RGB);
const Artwork::Registration faderBrisa(
    "AIMFaderBackgroundBrisa.png", 200, 548,
    [](juce::Graphics& g, int w, int h) { FaderSectionBackground(g, w, h, false, false); },
    Artwork::Format::RGB);
// Opaque like the fader sections, so it can also be stored without alpha.
const Artwork::Registration busAux(
    "AIMBusBackgroundAux.png", 200, 548,
    [](juce::Graphics& g, int w, int h) { BusBackground(g, w, h, false); }, Artwork::Format::RGB);
const Artwork::Registration busMaster(
    "AIMBusBackgroundMaster.png", 200, 548,
    [](juce::Graphics& g, int w, int h) { BusBackground(g, w, h, true); }, Artwork::Format::RGB);
const Artwork::Registration capRed("AIMFaderCapRed.png", 102, 150,
                                   [](juce::Graphics& g, int w, int)
                                   { FaderCap(g, w, juce::Colour(0xffc8323f)); });
const Artwork::Registration capGrey("AIMFaderCapGrey.png", 102, 150,
                                    [](juce::Graphics& g, int w, int)
                                    { FaderCap(g, w, juce::Colour(0xff8d9196)); });
const Artwork::Registration panBackdrop("AIMPanBackdrop.png", 78, 100,
                                        [](juce::Graphics& g, int w, int h) { PanBackdrop(g, w, h, false); });
const Artwork::Registration panBackdropArrows("AIMPanBackdropArrows.png", 78, 100,
                                              [](juce::Graphics& g, int w, int h)
                                              { PanBackdrop(g, w, h, true); });
const Artwork::Registration link("AIMLink.png", 30, 80,
                                 [](juce::Graphics& g, int w, int)
                                 {
                                     Artwork::DrawVerticalStrip(
                                         g, w, 20, 4,
                                         [&](juce::Graphics& gg, int frame)
                                         {
                                             auto colour =
                                                 ToggleLit(frame) ? kGreen : juce::Colour(0xff6b7075);
                                             if (ToggleHover(frame))
                                                 colour = colour.brighter(0.3f);
                                             gg.setColour(colour);
                                             // The two links overlap between x 14 and 16, which
                                             // joins them into a chain.
                                             gg.drawRoundedRectangle(2.0f, 5.0f, 14.0f, 10.0f, 5.0f, 3.0f);
                                             gg.drawRoundedRectangle(14.0f, 5.0f, 14.0f, 10.0f, 5.0f, 3.0f);
                                         });
                                 });

// Mirror routing.
const Artwork::Registration pre("AIMMirrorPre.png", 86, 160,
                                [](juce::Graphics& g, int w, int h) {
                                    MirrorPill(g, w, h, "PRE", juce::Colour(0xff5a3a3a),
                                               juce::Colour(0xffe19898));
                                });
const Artwork::Registration post("AIMMirrorPost.png", 86, 160,
                                 [](juce::Graphics& g, int w, int h) {
                                     MirrorPill(g, w, h, "POST", juce::Colour(0xff3a4656),
                                                juce::Colour(0xff8ec6ff));
                                 });
// A single frame with no lit or hovered variants. Its body has the measurements of one MirrorPill
// frame, 4 px in from top and bottom and 32 high, so it can take the place of the PRE pill without
// a shift.
const Artwork::Registration preDisabled("AIMMirrorPreDisabled.png", 86, 40,
                                        [](juce::Graphics& g, int w, int h)
                                        {
                                            const auto area = juce::Rectangle<float>(
                                                2.0f, 4.0f, (float)w - 4.0f, (float)h - 8.0f);
                                            g.setColour(juce::Colour(0xff4a4c4f));
                                            g.fillRoundedRectangle(area, area.getHeight() / 2.0f);
                                            g.setColour(juce::Colour(0xff8a8d90));
                                            g.setFont(PrintFont(18.0f));
                                            g.drawText("PRE", area, juce::Justification::centred);
                                        });
} // namespace
