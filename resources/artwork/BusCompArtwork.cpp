// The bus compressors of the plug-in mixer's centre column, drawn at twice the size they are
// laid out at. Each of the two sets (native: warm grey panel, cream meter; generic: blue-grey
// panel, pale blue meter) has the full view (a 400 x 884 panel, a 61-frame knob strip, the IN
// key as nine frames of 100 x 104, and a VU meter of four layers: a back-lit face, the same face
// dark, a bezel with a light strip and a dark glass), and the same meter in the thumbnail
// (240 x 196 tile, 216 x 116 layers) and the minimised thumbnail (84 x 96 tile, 76 x 50 layers).
// The native set adds a 7-position stepped knob; the generic set a ring of scale dots that
// stands behind its knobs. The meter scale reads 0 to 20 dB of gain reduction from the left.
#include "Artwork.h"

#include <cmath>

namespace
{
// The colours of one set. The edge colour also fills the wells, the screws and the meter's frame,
// so changing it alters more than the outline.
struct Palette
{
    juce::Colour panel, panelEdge, faceLit, faceUnlit, scale, label;
};

const Palette kNative{juce::Colour(0xff3b3a38), juce::Colour(0xff1c1b1a), juce::Colour(0xfff2dfae),
                      juce::Colour(0xff5a5446), juce::Colour(0xff2a2218), juce::Colour(0xffc9c2b4)};
const Palette kGeneric{juce::Colour(0xff2e3438), juce::Colour(0xff15181a), juce::Colour(0xffcfe6f2),
                       juce::Colour(0xff46525a), juce::Colour(0xff16232b), juce::Colour(0xff8899a3)};

const Palette& PaletteOf(bool generic)
{
    return generic ? kGeneric : kNative;
}

constexpr float kSweep = 0.86f; // half the scale's angle, in radians

/** The pivot of the scale, below the face: the needle meters turn about a point under it. */
juce::Point<float> Pivot(float w, float h)
{
    // For a height of 198 the pivot is at y 213.8; the radius of 0.82 h then puts the arc's crown
    // at y 51.5.
    return {w / 2.0f, h * 1.08f};
}

// Sizes follow the height alone, so one routine serves meters from 50 to 198 px high. The lower
// limit of 1 px on the strokes matters for the small ones, where h / 100 would give half a pixel.
void DrawScale(juce::Graphics& g, float w, float h, juce::Colour colour, bool detailed)
{
    const auto pivot = Pivot(w, h);
    const auto radius = h * 0.82f;
    g.setColour(colour);
    juce::Path arc;
    // JUCE measures arc angles clockwise from twelve o'clock. The marks below use sine for x and
    // minus cosine for y to follow the same convention, which is what keeps them on the arc.
    arc.addCentredArc(pivot.x, pivot.y, radius, radius, 0.0f, -kSweep, kSweep, true);
    g.strokePath(arc, juce::PathStrokeType(std::max(1.0f, h / 100.0f)));

    // 0 dB at the left end, where the needle rests, 20 dB at the right.
    const int marks[] = {0, 1, 2, 3, 5, 7, 10, 15, 20};
    for (int db : marks)
    {
        // Linear in dB: 0 gives -0.86, 5 gives -0.43, 10 points straight up and 20 gives +0.86. A
        // needle laid over the face agrees with the marks only if it turns about the same pivot by
        // the same law.
        const auto angle = -kSweep + 2.0f * kSweep * (float)db / 20.0f;
        const auto inner = radius - h * 0.08f;
        const juce::Point<float> a(pivot.x + inner * std::sin(angle), pivot.y - inner * std::cos(angle));
        const juce::Point<float> b(pivot.x + radius * std::sin(angle), pivot.y - radius * std::cos(angle));
        g.drawLine({a, b}, std::max(1.0f, h / 80.0f));
        if (detailed)
        {
            // The numbers are centred at 0.65 h from the pivot, inside the marks, which end at
            // 0.74 h. Half a text box is 0.05 h high, so a gap remains between number and mark.
            const auto textRadius = radius - h * 0.17f;
            const juce::Point<float> t(pivot.x + textRadius * std::sin(angle),
                                       pivot.y - textRadius * std::cos(angle));
            g.setFont(juce::Font(h * 0.09f, juce::Font::bold));
            g.drawText(juce::String(db), juce::Rectangle<float>(h * 0.2f, h * 0.1f).withCentre(t),
                       juce::Justification::centred);
        }
    }
    if (detailed)
    {
        g.setFont(juce::Font(h * 0.1f, juce::Font::bold));
        g.drawText("GR dB", juce::Rectangle<float>(0.0f, h * 0.55f, w, h * 0.14f),
                   juce::Justification::centred);
    }
}

void DrawFace(juce::Graphics& g, int width, int height, bool generic, bool lit)
{
    const auto& p = PaletteOf(generic);
    const auto w = (float)width, h = (float)height;
    // Margin and corner radius equal those of the opening in DrawBezel, so the frame covers just
    // the border left clear here. Change both together.
    const auto inset = h * 0.06f;
    const auto face = juce::Rectangle<float>(w, h).reduced(inset);
    const auto base = lit ? p.faceLit : p.faceUnlit;
    g.setGradientFill(juce::ColourGradient(base.brighter(lit ? 0.1f : 0.0f), face.getCentreX(), face.getY(),
                                           base.darker(0.25f), face.getCentreX(), face.getBottom(), false));
    g.fillRoundedRectangle(face, h * 0.04f);
    // The scale is placed from the whole picture, not from the inset face, so it falls on the same
    // pixels lit and dark. On the dark face its ink is lightened, as the plain scale colour would
    // hardly show. Numbers appear above 80 px: at heights 198 and 116, not at 50.
    DrawScale(g, w, h, lit ? p.scale : p.scale.brighter(0.6f).withAlpha(0.6f), h > 80.0f);
}

// Both variants draw the same frame; `lit` chooses what lies in the opening, the lamp's glow or
// the dark glass. Everything else in the opening stays transparent, so a face laid below shows
// through.
void DrawBezel(juce::Graphics& g, int width, int height, bool generic, bool lit)
{
    const auto& p = PaletteOf(generic);
    const auto w = (float)width, h = (float)height;
    const auto outer = juce::Rectangle<float>(w, h);
    const auto inner = outer.reduced(h * 0.06f);
    juce::Path frame;
    // With the even-odd rule the inner rectangle becomes a hole. Under non-zero winding two
    // outlines running the same way would fill the whole picture and cover the face.
    frame.setUsingNonZeroWinding(false);
    frame.addRoundedRectangle(outer, h * 0.06f);
    frame.addRoundedRectangle(inner, h * 0.04f);
    g.setColour(p.panelEdge);
    g.fillPath(frame);

    if (lit)
    {
        // The lamp's strip along the bottom edge of the window.
        auto window = inner;
        // removeFromBottom shortens `window`, which is why a copy of `inner` is taken first. The
        // strip is 0.06 h high, 11.9 px in a 198 px meter.
        const auto strip = window.removeFromBottom(h * 0.06f);
        // Both ends have the same red, green and blue and differ in alpha alone, so the glow fades
        // out without turning grey.
        g.setGradientFill(juce::ColourGradient(juce::Colour(0xfffff1c8), strip.getCentreX(),
                                               strip.getBottom(), juce::Colour(0x00fff1c8),
                                               strip.getCentreX(), strip.getY() - h * 0.1f, false));
        // withTop keeps the bottom edge and raises the top, so the filled area is the strip plus
        // the 0.1 h of fade above it: 31.7 px in all at a height of 198.
        g.fillRect(strip.withTop(strip.getY() - h * 0.1f));
    }
    else
    {
        // Dark glass with a soft reflection across its upper half.
        g.setColour(juce::Colour(0x66000000));
        // The pane is 40% black and must come before the gleam, which would otherwise be dimmed by
        // it.
        g.fillRoundedRectangle(inner, h * 0.04f);
        juce::Path gleam;
        gleam.startNewSubPath(inner.getX(), inner.getY());
        gleam.lineTo(inner.getRight(), inner.getY());
        gleam.lineTo(inner.getRight(), inner.getY() + inner.getHeight() * 0.25f);
        gleam.quadraticTo(inner.getCentreX(), inner.getY() + inner.getHeight() * 0.45f, inner.getX(),
                          inner.getY() + inner.getHeight() * 0.35f);
        gleam.closeSubPath();
        g.setColour(juce::Colour(0x18ffffff));
        g.fillPath(gleam);
    }
}

// `proportion` runs from 0 at the left stop to 1 at the right stop and is not clamped here. The
// knob is centred in its frame, so it does not wander when the frames are shown in turn.
void DrawKnobFrame(juce::Graphics& g, int width, int height, float proportion, bool generic)
{
    const auto& p = PaletteOf(generic);
    // In an 80 x 82 frame this gives 62.4 px, leaving room for the shadow, which falls 3 px lower
    // than the knob.
    const auto size = (float)std::min(width, height) * 0.78f;
    const auto knob = juce::Rectangle<float>(size, size).withCentre({width / 2.0f, height / 2.0f});
    g.setColour(juce::Colour(0x66000000));
    g.fillEllipse(knob.translated(0.0f, 3.0f));
    g.setGradientFill(juce::ColourGradient(p.panel.brighter(0.6f), knob.getCentreX(), knob.getY(),
                                           p.panelEdge, knob.getCentreX(), knob.getBottom(), false));
    g.fillEllipse(knob);
    g.setColour(p.panelEdge);
    g.drawEllipse(knob, 2.0f);
    // From -135 to +135 degrees with 0.5 pointing up. Frame 15 of 61 has proportion 0.25 and so
    // points to -67.5 degrees.
    const auto angle = juce::MathConstants<float>::pi * (-0.75f + 1.5f * proportion);
    const auto c = knob.getCentre();
    const auto r = size / 2.0f;
    g.setColour(generic ? juce::Colour(0xff33cdff) : juce::Colour(0xfff2dfae));
    g.drawLine(c.x + r * 0.35f * std::sin(angle), c.y - r * 0.35f * std::cos(angle),
               c.x + r * 0.88f * std::sin(angle), c.y - r * 0.88f * std::cos(angle), 4.0f);
}

// The returned function runs long after this call, when the picture is drawn, so it holds its
// settings by value. `frames` must be at least 2, because the proportion divides by frames - 1.
Artwork::DrawFunction Knob(bool generic, int frames)
{
    return [generic, frames](juce::Graphics& g, int w, int h)
    {
        // Integer division: the picture's height should be a multiple of `frames`, or the rows
        // left over at the bottom stay empty.
        const auto frameHeight = h / frames;
        // Capturing by reference is enough here, since the strip calls the function before it
        // returns.
        Artwork::DrawVerticalStrip(
            g, w, frameHeight, frames,
            [&](juce::Graphics& frame, int index)
            { DrawKnobFrame(frame, w, frameHeight, (float)index / (float)(frames - 1), generic); });
    };
}

void DrawKnobScale(juce::Graphics& g, int w, int h)
{
    // The knob's centre sits 41 px below the top: the scale stands 1 px above the knob.
    const juce::Point<float> c(w / 2.0f, 42.0f);
    g.setColour(juce::Colour(0xff8899a3));
    for (int i = 0; i <= 10; ++i)
    {
        // Eleven dots 27 degrees apart cover the same -135 to +135 degrees as the knob's pointer.
        const auto angle = juce::MathConstants<float>::pi * (-0.75f + 0.15f * (float)i);
        const auto r = 37.0f;
        // Dots 0, 5 and 10 are larger: the two ends and the middle of the travel. At a radius of
        // 37 px the dots clear the knob's rim, which is at 31.2 px.
        const auto dot = (i % 5 == 0) ? 5.0f : 3.0f;
        g.fillEllipse(juce::Rectangle<float>(dot, dot).withCentre(
            {c.x + r * std::sin(angle), c.y - r * std::cos(angle)}));
    }
    juce::ignoreUnused(h);
}

void DrawInKey(juce::Graphics& g, int w, int h, bool generic)
{
    const auto& p = PaletteOf(generic);
    constexpr int frames = 9;
    const auto fh = h / frames;
    Artwork::DrawVerticalStrip(
        g, w, fh, frames,
        [&](juce::Graphics& frame, int index)
        {
            // off, off under the pointer, disabled, on, on under the pointer, pressed, then three
            // frames fading a released key from lit to off.
            const float lit[] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.8f, 0.66f, 0.33f, 0.1f};
            // The pointer changes the body alone, so frame 1 has the lettering of frame 0, and
            // frame 4 that of frame 3.
            const bool over = index == 1 || index == 4;
            const bool disabled = index == 2;
            const auto key = juce::Rectangle<float>((float)w, (float)fh).reduced(8.0f);
            frame.setColour(juce::Colour(0xaa000000));
            frame.fillRoundedRectangle(key.translated(0.0f, 3.0f), 8.0f);
            auto body = p.panel.brighter(over ? 0.5f : 0.3f);
            if (disabled)
                body = body.withMultipliedAlpha(0.5f);
            frame.setGradientFill(juce::ColourGradient(body.brighter(0.2f), 0.0f, key.getY(),
                                                       body.darker(0.3f), 0.0f, key.getBottom(), false));
            frame.fillRoundedRectangle(key, 8.0f);
            // The lamp is dimmed to no less than 35%: the pressed frame's 0.8 gives 0.87 and the
            // last fading frame's 0.1 gives 0.415. Frames with 0 skip this and use a fixed dark
            // brown.
            const auto lamp = juce::Colour(0xffffb347).withMultipliedBrightness(0.35f + 0.65f * lit[index]);
            frame.setColour(lit[index] > 0.0f ? lamp : juce::Colour(0xff4a3a28));
            frame.setFont(juce::Font(28.0f, juce::Font::bold));
            frame.drawText("IN", key, juce::Justification::centred);
        });
}

// Paired by index with kKnobPlaces. The label loop counts the names, so a name added without a
// place would read past the end of the places.
const char* const kKnobNames[] = {"THRESHOLD", "MAKE-UP", "ATTACK", "RELEASE", "RATIO", "SC HPF", "MIX"};
// Top left corners in layout units, half the picture's pixels.
const juce::Point<int> kKnobPlaces[] = {{16, 155}, {104, 155}, {16, 230}, {104, 230},
                                        {16, 305}, {16, 380},  {104, 380}};

// Fills the whole picture, so callers draw their wells and meters afterwards. It reads only the
// panel, edge and label colours of the palette; an empty title draws none.
void DrawPanel(juce::Graphics& g, int w, int h, const Palette& p, bool withLabels, const juce::String& title)
{
    const auto area = juce::Rectangle<float>((float)w, (float)h);
    g.setGradientFill(juce::ColourGradient(p.panel.brighter(0.08f), 0.0f, 0.0f, p.panel.darker(0.2f), 0.0f,
                                           (float)h, false));
    g.fillRoundedRectangle(area, 12.0f);
    g.setColour(p.panelEdge);
    // Half of the 4 px stroke falls on each side of its path; the 2 px inset keeps the outer half
    // inside the picture.
    g.drawRoundedRectangle(area.reduced(2.0f), 12.0f, 4.0f);
    // Screws in the corners.
    for (auto corner :
         {juce::Point<float>(18, 18), juce::Point<float>((float)w - 18, 18),
          juce::Point<float>(18, (float)h - 18), juce::Point<float>((float)w - 18, (float)h - 18)})
    {
        g.setColour(p.panelEdge);
        g.fillEllipse(juce::Rectangle<float>(12.0f, 12.0f).withCentre(corner));
    }
    if (title.isNotEmpty())
    {
        g.setColour(p.label);
        // Between the track label's well and the first row of knobs.
        g.setFont(juce::Font(16.0f, juce::Font::bold));
        // The label's well ends at y 276 and the first knob row starts at 310; the title takes 280
        // to 306.
        g.drawText(title, juce::Rectangle<float>(0.0f, 280.0f, (float)w, 26.0f),
                   juce::Justification::centred);
    }
    if (withLabels)
    {
        g.setFont(juce::Font(17.0f, juce::Font::bold));
        for (size_t i = 0; i < std::size(kKnobNames); ++i)
        {
            // THRESHOLD at (16, 155) becomes (32, 310), so its label spans y 382 to 422 and ends
            // 38 px above the next row at 460.
            const auto place = kKnobPlaces[i] * 2;
            g.drawText(kKnobNames[i],
                       juce::Rectangle<float>((float)place.x, (float)place.y + 72.0f, 160.0f, 40.0f),
                       juce::Justification::centred);
        }
    }
}

void DrawBackground(juce::Graphics& g, int w, int h, bool generic)
{
    const auto& p = PaletteOf(generic);
    DrawPanel(g, w, h, p, !generic, generic ? "BUS COMPRESSOR" : "STEREO BUS COMP");
    // The well of the meter window and of the track label.
    g.setColour(p.panelEdge);
    // The well is 4 px larger on every side than the 360 x 198 meter layers, leaving an even dark
    // rim when they are centred in it.
    g.fillRoundedRectangle(16.0f, 16.0f, 368.0f, 206.0f, 8.0f);
    g.fillRect(22.0f, 234.0f, 356.0f, 42.0f);
}

/** A meter tile of a thumbnail: the panel, the meter's well and the track area's well. */
void DrawTile(juce::Graphics& g, int w, int h, bool generic, juce::Rectangle<float> meterWell,
              juce::Rectangle<float> trackWell)
{
    const auto& p = PaletteOf(generic);
    DrawPanel(g, w, h, p, false, {});
    g.setColour(p.panelEdge);
    g.fillRoundedRectangle(meterWell, 4.0f);
    // The minimised tile passes an empty rectangle because it has no track area.
    if (!trackWell.isEmpty())
        g.fillRect(trackWell);
}

void DrawEmptyMeter(juce::Graphics& g, juce::Rectangle<float> meter)
{
    g.setColour(juce::Colour(0xff2f3234));
    g.fillRoundedRectangle(meter, 4.0f);
    juce::Graphics::ScopedSaveState state(g);
    // DrawScale works from (0, 0), so the origin is moved to the meter's corner and restored on
    // return. The corner is cut to whole pixels, so meters should start on them.
    g.setOrigin(meter.getTopLeft().toInt());
    DrawScale(g, meter.getWidth(), meter.getHeight(), juce::Colour(0xff44484b), false);
}

/** An empty place: a dark tile with a dim meter. */
void DrawEmptyTile(juce::Graphics& g, int w, int h, juce::Rectangle<float> meter)
{
    const auto area = juce::Rectangle<float>((float)w, (float)h);
    g.setColour(juce::Colour(0xff26282a));
    g.fillRoundedRectangle(area, 8.0f);
    g.setColour(juce::Colour(0xff161718));
    g.drawRoundedRectangle(area.reduced(1.5f), 8.0f, 3.0f);
    DrawEmptyMeter(g, meter);
}

void DrawArrow(juce::Graphics& g, int w, int h, bool next)
{
    // The 44 x 176 picture splits into four 44 px squares. On and off look alike: only the pointer
    // brightens the arrow, so frames 2 and 3 repeat 0 and 1.
    constexpr int frames = 4;
    const auto fh = h / frames;
    Artwork::DrawVerticalStrip(
        g, w, fh, frames,
        [&](juce::Graphics& frame, int index)
        {
            // off, off under the pointer, on, on under the pointer.
            const bool over = index == 1 || index == 3;
            const auto c = juce::Point<float>(w / 2.0f, fh / 2.0f);
            const auto s = (float)w * 0.22f;
            juce::Path arrow;
            if (next)
                arrow.addTriangle(c.x - s * 0.7f, c.y - s, c.x - s * 0.7f, c.y + s, c.x + s, c.y);
            else
                arrow.addTriangle(c.x + s * 0.7f, c.y - s, c.x + s * 0.7f, c.y + s, c.x - s, c.y);
            frame.setColour(over ? juce::Colour(0xffd0d6da) : juce::Colour(0xff8d9499));
            frame.fillPath(arrow);
        });
}

using Draw = std::function<void(juce::Graphics&, int, int)>;

// Constructing one of these enters a set's 17 pictures in the registry. It happens during static
// initialisation, before main looks names up; the drawing functions run only when a picture is
// asked for.
struct SetRegistrations
{
    explicit SetRegistrations(bool generic)
    {
        const juce::String set = generic ? "Generic" : "Native";
        add("BusComp" + set + "Background.png", 400, 884,
            [generic](juce::Graphics& g, int w, int h) { DrawBackground(g, w, h, generic); });
        // 61 frames of 82 px make 5002. A change in the frame count needs a new height here.
        add("BusComp" + set + "Knob.png", 80, 5002, Knob(generic, 61));
        add("BusComp" + set + "InKey.png", 100, 936,
            [generic](juce::Graphics& g, int w, int h) { DrawInKey(g, w, h, generic); });
        addMeter("BusComp" + set, 360, 198, generic);

        add("BusCompThumb" + set + "Background.png", 240, 196,
            [generic](juce::Graphics& g, int w, int h) {
                DrawTile(g, w, h, generic, {10.0f, 10.0f, 220.0f, 124.0f}, {16.0f, 140.0f, 208.0f, 42.0f});
            });
        addMeter("BusCompThumb" + set, 216, 116, generic);
        add("BusCompMini" + set + "Background.png", 84, 96,
            [generic](juce::Graphics& g, int w, int h) {
                // The well leaves 2 px around the 76 x 50 layers and also covers the panel's two
                // upper screws.
                DrawTile(g, w, h, generic, {2.0f, 2.0f, 80.0f, 54.0f}, {});
            });
        addMeter("BusCompMini" + set, 76, 50, generic);
    }

    void add(const juce::String& name, int w, int h, Draw draw)
    {
        // Registering a name again replaces its earlier entry, so names must differ between the
        // sets; the set's name within each file name sees to that.
        registrations.push_back(std::make_unique<Artwork::Registration>(name, w, h, std::move(draw)));
    }

    // Registers four layers of one size, so they line up when laid over each other at the same
    // corner.
    void addMeter(const juce::String& prefix, int w, int h, bool generic)
    {
        add(prefix + "VuLit.png", w, h,
            [generic](juce::Graphics& g, int ww, int hh) { DrawFace(g, ww, hh, generic, true); });
        add(prefix + "VuUnlit.png", w, h,
            [generic](juce::Graphics& g, int ww, int hh) { DrawFace(g, ww, hh, generic, false); });
        add(prefix + "BezelLit.png", w, h,
            [generic](juce::Graphics& g, int ww, int hh) { DrawBezel(g, ww, hh, generic, true); });
        add(prefix + "GlassUnlit.png", w, h,
            [generic](juce::Graphics& g, int ww, int hh) { DrawBezel(g, ww, hh, generic, false); });
    }

    std::vector<std::unique_ptr<Artwork::Registration>> registrations;
};

const SetRegistrations nativeSet(false);
const SetRegistrations genericSet(true);

// Seven frames of 82 px, each turned 45 degrees further than the one before.
const Artwork::Registration steppedKnob("BusCompNativeKnobStepped.png", 80, 574, Knob(false, 7));
const Artwork::Registration knobScale("BusCompGenericKnobScale.png", 80, 118, DrawKnobScale);
// The face and scale colours are left transparent, so this palette suits DrawPanel but not the
// meter faces.
const Palette kEmpty{juce::Colour(0xff2a2c2e), juce::Colour(0xff161718), {}, {}, {},
                     juce::Colour(0xff4d4f51)};

const Artwork::Registration emptyBusComp("BusCompEmpty.png", 400, 884,
                                         [](juce::Graphics& g, int w, int h)
                                         {
                                             DrawPanel(g, w, h, kEmpty, false, "NO BUS COMPRESSOR");
                                             // Same size as the native and generic meters of the
                                             // full view, centred where their wells are.
                                             DrawEmptyMeter(g, {20.0f, 20.0f, 360.0f, 198.0f});
                                         });
const Artwork::Registration emptySlot("BusCompEmptySlot.png", 240, 196,
                                      [](juce::Graphics& g, int w, int h) {
                                          // Leaves 14 px at the left, top and right; the minimised
                                          // slot below does the same with 6 px.
                                          DrawEmptyTile(g, w, h, {14.0f, 14.0f, 212.0f, 112.0f});
                                      });
const Artwork::Registration emptyMiniSlot("BusCompEmptyMiniSlot.png", 84, 96,
                                          [](juce::Graphics& g, int w, int h) {
                                              DrawEmptyTile(g, w, h, {6.0f, 6.0f, 72.0f, 48.0f});
                                          });
const Artwork::Registration previousPage("BusCompPagePrevious.png", 44, 176,
                                         [](juce::Graphics& g, int w, int h) { DrawArrow(g, w, h, false); });
const Artwork::Registration nextPage("BusCompPageNext.png", 44, 176,
                                     [](juce::Graphics& g, int w, int h) { DrawArrow(g, w, h, true); });
} // namespace
