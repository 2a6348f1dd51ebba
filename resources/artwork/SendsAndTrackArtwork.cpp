// The pictures of the strips' sends and track sections: the send backgrounds and
// knobs, the sends panel and row, the track colour frame, the track bar with its
// bypass switch and the expanded track panel with its five small switches.
#include "SendsAndTrackArtwork.h"

#include "ArtworkFrames.h"
#include "ArtworkLegends.h"

#include <functional>
#include <set>

namespace
{
// Each picture is drawn straight onto the graphics context it is given: the picture's family
// selects the drawing, and its kind selects a set of tones. Pictures with several frames go
// through one helper that calls a drawing callback with the frame's size and index, from which the
// callback works out hover, on state or knob position. Other states, such as on or selected, are
// read from the endings of the image name or picture id, so renaming a manifest entry can change
// what is drawn. The family test and the drawing dispatch hold the same names and must change
// together.
struct Tones
{
    // All six share one type and are filled by position in TonesFor, so swapping two of them there
    // still compiles but changes the shading.
    juce::Colour panel, panelDark, edgeLight, edgeDark, accent, text;
};

// Repeats the values of PaletteFor in StripArtwork.cpp, less its knob colour. Change both
// together, or these pictures stop matching the sections drawn beside them.
Tones TonesFor(int kind)
{
    switch (kind)
    {
    case 104:
        return {juce::Colour(0xFF3A302B), juce::Colour(0xFF241D1A), juce::Colour(0xFF5A4A42),
                juce::Colour(0xFF140F0D), juce::Colour(0xFFFFBBA0), juce::Colour(0xFFE9D6CB)};
    case 113:
        return {juce::Colour(0xFF24302A), juce::Colour(0xFF16201B), juce::Colour(0xFF3C4F45),
                juce::Colour(0xFF0C1410), juce::Colour(0xFF28C356), juce::Colour(0xFFCFE8D8)};
    case 120:
        return {juce::Colour(0xFF2B3138), juce::Colour(0xFF1B1F24), juce::Colour(0xFF46505B),
                juce::Colour(0xFF101316), juce::Colour(0xFF49BCFF), juce::Colour(0xFFD5E4F0)};
    case 142:
        return {juce::Colour(0xFF1F2A26), juce::Colour(0xFF131B18), juce::Colour(0xFF35463F),
                juce::Colour(0xFF0A0F0D), juce::Colour(0xFF22A470), juce::Colour(0xFFC9E3D8)};
    case 151:
        return {juce::Colour(0xFF18191A), juce::Colour(0xFF0E0E0F), juce::Colour(0xFF333538),
                juce::Colour(0xFF050505), juce::Colour(0xFFFFFFFF), juce::Colour(0xFFE6E6E6)};
    case 148:
        return {juce::Colour(0xFF38383A), juce::Colour(0xFF252527), juce::Colour(0xFF4E4E52),
                juce::Colour(0xFF151516), juce::Colour(0xFF9A9AA0), juce::Colour(0xFFCCCCCC)};
    default:
        // Kind 89 has no case of its own and lands here; DrawTrackPanel relies on that.
        return {juce::Colour(0xFF2A2D31), juce::Colour(0xFF1A1C1F), juce::Colour(0xFF43474D),
                juce::Colour(0xFF0F1012), juce::Colour(0xFF53A88E), juce::Colour(0xFFD0DAD6)};
    }
}

juce::Font Bold(float height)
{
    return juce::Font(juce::Font::getDefaultSansSerifFontName(), height, juce::Font::bold);
}

// The dark edges are painted after the light ones, so they win where they meet, at the top right
// and bottom left corners. Edges are 2 pixels thick because the pictures are shown at half size.
void Panel(juce::Graphics& g, juce::Rectangle<int> area, const Tones& t)
{
    g.setGradientFill(juce::ColourGradient(t.panel, 0.0f, (float)area.getY(), t.panelDark, 0.0f,
                                           (float)area.getBottom(), false));
    g.fillRect(area);
    g.setColour(t.edgeLight);
    g.fillRect(area.getX(), area.getY(), area.getWidth(), 2);
    g.fillRect(area.getX(), area.getY(), 2, area.getHeight());
    g.setColour(t.edgeDark);
    g.fillRect(area.getRight() - 2, area.getY(), 2, area.getHeight());
    g.fillRect(area.getX(), area.getBottom() - 2, area.getWidth(), 2);
}

void EachFrame(juce::Graphics& g, const SendsAndTrackArtwork::Picture& p,
               const std::function<void(juce::Graphics&, int, int, int)>& draw)
{
    ArtworkFrames::Each(g, p.width, p.height, p.frames, p.vertical, draw);
}

/** The switch rectangle of a send, in picture pixels, for the kind. */
juce::Rectangle<float> SendSwitchArea(int kind)
{
    // These offsets are in drawn pixels and are doubled below: kind 104 starts at 6, kind 142 at
    // 26 and the rest at 24 picture pixels.
    const auto x = kind == 104 ? 3 : kind == 142 ? 13 : 12;
    return juce::Rectangle<float>((float)x * 2.0f, 90.0f, 36.0f, 26.0f);
}

void DrawSendBackground(juce::Graphics& g, const SendsAndTrackArtwork::Picture& p, const Tones& t)
{
    // The test is case-sensitive and reads the image name, not the picture id. A picture shared by
    // several manifest rows is drawn once, from the first of them, so that row's image name
    // decides the state.
    const bool on = p.image.endsWith("On");
    const bool withSwitch = p.image.contains("WithSwitch");
    // The send occupies the top of its picture; the rest stays clear for the next row.
    const auto body = juce::Rectangle<float>(2.0f, 2.0f, (float)p.width - 4.0f, 120.0f);
    g.setColour(t.panelDark.darker(on ? 0.2f : 0.5f).withAlpha(0.9f));
    g.fillRoundedRectangle(body, 8.0f);
    g.setColour(on ? t.accent.withAlpha(0.35f) : t.edgeLight.withAlpha(0.6f));
    // Insetting by 1 keeps the 2-pixel outline inside the filled body instead of straddling its
    // edge.
    g.drawRoundedRectangle(body.reduced(1.0f), 8.0f, 2.0f);
    if (withSwitch)
    {
        // The switch spans 90 to 116 vertically; with its 2-pixel dark surround it ends at 118,
        // still within the body, which ends at 122.
        const auto area = SendSwitchArea(p.kind);
        g.setColour(juce::Colours::black.withAlpha(0.6f));
        g.fillRoundedRectangle(area.expanded(2.0f), 5.0f);
        g.setColour(on ? t.accent.withAlpha(0.9f) : juce::Colour(0xFF3B3E42));
        g.fillRoundedRectangle(area, 5.0f);
    }
}

void DrawSendKnob(juce::Graphics& g, const SendsAndTrackArtwork::Picture& p, const Tones& t)
{
    const bool on = p.image.endsWith("On");
    EachFrame(g, p,
              [&](juce::Graphics& gg, int fw, int fh, int frame)
              {
                  // Runs from 0 on the first frame to 1 on the last. The jmax keeps a single-frame
                  // picture from dividing by zero and leaves it at 0.
                  const auto proportion = (float)frame / (float)juce::jmax(1, p.frames - 1);
                  // The 5-pixel margin on each side makes room for the shadow and the arc. In a
                  // 64-pixel frame the knob is 54 wide, and the arc reaches 27 + 2 + 1.5 = 30.5
                  // from the centre, inside the 32 available.
                  const auto size = (float)juce::jmin(fw, fh) - 10.0f;
                  const auto area =
                      juce::Rectangle<float>(size, size).withCentre({(float)fw / 2.0f, (float)fh / 2.0f});
                  const auto body = on ? t.edgeLight.brighter(0.2f) : t.edgeLight.darker(0.4f);
                  gg.setColour(juce::Colours::black.withAlpha(0.45f));
                  gg.fillEllipse(area.translated(0.0f, 3.0f));
                  gg.setGradientFill(juce::ColourGradient(body.brighter(0.4f), area.getX(), area.getY(),
                                                          body.darker(0.6f), area.getRight(),
                                                          area.getBottom(), false));
                  gg.fillEllipse(area);
                  // The level arc around the knob, lit while the send is on.
                  juce::Path arc;
                  // Angles are in radians, clockwise from the top: the scale starts at -135
                  // degrees and sweeps 270. Halfway, with proportion 0.5, the angle is 0 and the
                  // pointer stands upright.
                  const auto start = juce::MathConstants<float>::pi * -0.75f;
                  arc.addCentredArc(area.getCentreX(), area.getCentreY(), size / 2.0f + 2.0f,
                                    size / 2.0f + 2.0f, 0.0f, start,
                                    start + juce::MathConstants<float>::pi * 1.5f * proportion, true);
                  gg.setColour(on ? t.accent : t.text.withAlpha(0.3f));
                  gg.strokePath(arc, juce::PathStrokeType(3.0f));
                  const auto angle = start + juce::MathConstants<float>::pi * 1.5f * proportion;
                  const auto centre = area.getCentre();
                  gg.setColour(on ? juce::Colours::white : t.text.withAlpha(0.45f));
                  // Uses the same angle convention as the arc, so the pointer always aims at the
                  // arc's end. The fractions are of the diameter, so the line runs from 24% to 84%
                  // of the radius.
                  gg.drawLine({centre.getPointOnCircumference(size * 0.12f, angle),
                               centre.getPointOnCircumference(size * 0.42f, angle)},
                              4.0f);
              });
}

void DrawSendsPanel(juce::Graphics& g, const SendsAndTrackArtwork::Picture& p, const Tones& t)
{
    // A plain panel: the send knobs and their numbers reach its edges, and the minimised row names
    // the sends.
    Panel(g, {0, 0, p.width, p.height}, t);
}

void DrawSendsRow(juce::Graphics& g, const SendsAndTrackArtwork::Picture& p, const Tones& t)
{
    Panel(g, {0, 0, p.width, p.height}, t);
    g.setColour(t.accent.withAlpha(0.9f));
    g.setFont(Bold(18.0f));
    ArtworkLegends::Draw(g, "SENDS", juce::Rectangle<int>(0, 0, p.width, p.height).toFloat(),
                         juce::Justification::centred);
}

// Leaves a see-through window in the panel so that whatever lies behind the picture shows there.
void DrawTrackColourFrame(juce::Graphics& g, const SendsAndTrackArtwork::Picture& p, const Tones& t)
{
    const juce::Rectangle<int> window(6, 6, 202, 44);
    juce::Graphics::ScopedSaveState state(g);
    // Must come before the panel is painted: the image starts out transparent, and the window
    // stays so only because nothing can draw into it. The saved state restores the clip on return.
    g.excludeClipRegion(window);
    Panel(g, {0, 0, p.width, p.height}, t);
    g.setColour(juce::Colours::black.withAlpha(0.7f));
    // The 2-pixel frame fills exactly the ring between the expanded rectangle and the window, so
    // the clip cuts none of it away.
    g.drawRect(window.expanded(2), 2);
}

void DrawTrackBar(juce::Graphics& g, const SendsAndTrackArtwork::Picture& p)
{
    EachFrame(g, p,
              [](juce::Graphics& gg, int fw, int fh, int frame)
              {
                  // Plain, track selected, strip and track selected; each then hovered.
                  const juce::Colour bodies[] = {juce::Colour(0xFF232628), juce::Colour(0xFF1E2A30),
                                                 juce::Colour(0xFF173848)};
                  // Each pair of frames shares a body and the odd one is hovered: frame 3 takes
                  // the second body, brightened. The limit keeps frames past 5 on the last body.
                  auto body = bodies[juce::jlimit(0, 2, frame / 2)];
                  if (frame % 2 == 1)
                      body = body.brighter(0.25f);
                  gg.setColour(body);
                  gg.fillRect(0, 0, fw, fh);
                  gg.setColour(juce::Colour(0xFF3A3F42));
                  gg.fillRect(0, 0, fw, 2);
                  gg.setColour(juce::Colour(0xFF0E0F10));
                  gg.fillRect(0, fh - 2, fw, 2);
                  if (frame >= 2)
                  {
                      // Frames 2 and 3 get the faint marker, 4 and 5 the strong one.
                      gg.setColour(juce::Colour(0xFF33CDFF).withAlpha(frame >= 4 ? 0.9f : 0.45f));
                      gg.fillRect(0, 2, 4, fh - 4);
                  }
                  // The grip at the right edge that says the bar can be dragged.
                  gg.setColour(juce::Colour(0xFF4C5256));
                  // The marks start at 16, 26 and 36 and the last ends at 40, so a frame needs at
                  // least 42 pixels of height to keep them above the bottom line.
                  for (int i = 0; i < 3; ++i)
                      gg.fillRect(fw - 6, 16 + i * 10, 3, 4);
              });
}

void DrawTrackBypass(juce::Graphics& g, const SendsAndTrackArtwork::Picture& p)
{
    // Read from the picture id, unlike the sends, which use the image name. It changes only the
    // colour of the on frames.
    const bool selectedStrip = p.picture.endsWith("Selected");
    EachFrame(g, p,
              [selectedStrip](juce::Graphics& gg, int fw, int fh, int frame)
              {
                  // Off, off hovered, on (plug-in active), on hovered.
                  const bool on = frame >= 2;
                  auto colour = on ? (selectedStrip ? juce::Colour(0xFF33CDFF) : juce::Colour(0xFFD0D3D5))
                                   : juce::Colour(0xFF55595C);
                  if (frame % 2 == 1)
                      colour = colour.brighter(0.3f);
                  const auto size = (float)juce::jmin(fw, fh) - 12.0f;
                  const auto area =
                      juce::Rectangle<float>(size, size).withCentre({(float)fw / 2.0f, (float)fh / 2.0f});
                  juce::Path ring;
                  // In radians on either side of the top, leaving an opening of 1.2, about 69
                  // degrees, for the stem drawn below.
                  const auto gap = 0.6f;
                  ring.addCentredArc(area.getCentreX(), area.getCentreY(), size / 2.0f, size / 2.0f, 0.0f,
                                     gap, juce::MathConstants<float>::twoPi - gap, true);
                  gg.setColour(colour);
                  gg.strokePath(ring, juce::PathStrokeType(3.0f, juce::PathStrokeType::curved,
                                                           juce::PathStrokeType::rounded));
                  gg.drawLine(area.getCentreX(), area.getY() - 1.0f, area.getCentreX(), area.getCentreY(),
                              3.0f);
              });
}

void DrawTrackPanel(juce::Graphics& g, const SendsAndTrackArtwork::Picture& p)
{
    // Fixed tones whatever the picture's kind, so this panel looks the same in every strip.
    const Tones t = TonesFor(89);
    Panel(g, {0, 0, p.width, p.height}, t);
    // The rule between the switches and the extra controls.
    g.setColour(t.edgeDark);
    // A dark line directly above a light one reads as a groove cut into the panel.
    g.fillRect(10, 96, p.width - 20, 2);
    g.setColour(t.edgeLight);
    g.fillRect(10, 98, p.width - 20, 2);
}

void DrawTrackButton(juce::Graphics& g, const SendsAndTrackArtwork::Picture& p)
{
    // The rest of the id is both the selector and the label: "TrackUndo" gives "Undo" and draws an
    // arrow, while any other remainder is printed as it stands. An id without "Track" gives an
    // empty label.
    const auto glyph = p.picture.fromFirstOccurrenceOf("Track", false, false);
    EachFrame(g, p,
              [&glyph](juce::Graphics& gg, int fw, int fh, int frame)
              {
                  const bool on = frame >= 2;
                  auto body = on ? juce::Colour(0xFF95A0A6) : juce::Colour(0xFF3E454A);
                  if (frame % 2 == 1)
                      body = body.brighter(0.3f);
                  const auto area = juce::Rectangle<float>((float)fw, (float)fh).reduced(1.0f);
                  gg.setColour(body);
                  gg.fillRoundedRectangle(area, 4.0f);
                  gg.setColour(on ? juce::Colour(0xFF2C3134) : juce::Colour(0xFFB3BBBF));
                  if (glyph == "Undo" || glyph == "Redo")
                  {
                      // A hooked arrow, pointing left for undo and right for redo.
                      const bool left = glyph == "Undo";
                      const auto c = area.getCentre();
                      juce::Path arc;
                      // Undo runs clockwise from the lower left over the top to the right; redo is
                      // its mirror image. Either way the path begins at the end that carries the
                      // arrowhead.
                      arc.addCentredArc(c.x, c.y + 1.0f, 5.0f, 5.0f, 0.0f, left ? -2.2f : 2.2f,
                                        left ? 1.6f : -1.6f, true);
                      gg.strokePath(arc, juce::PathStrokeType(2.0f));
                      // Distance 0 is the arc's start, so the head follows if the angles change.
                      const auto tip = arc.getPointAlongPath(0.0f);
                      juce::Path head;
                      head.addTriangle(tip.x - 3.0f, tip.y, tip.x + 3.0f, tip.y, tip.x, tip.y + 4.0f);
                      gg.fillPath(head);
                  }
                  else
                  {
                      gg.setFont(Bold(14.0f));
                      gg.drawText(glyph, area.toNearestInt(), juce::Justification::centred);
                  }
              });
}
} // namespace

namespace SendsAndTrackArtwork
{
// ReadManifest accepts a row on this answer. A name listed here but not handled in Draw would pass
// that check and then fall through to the other drawings in DrawPicture.
bool IsFamily(const juce::String& family)
{
    static const std::set<juce::String> families{"sendbg",      "sendknob",      "sendspanel",
                                                 "sendsrow",    "trackcolourfg", "trackbar",
                                                 "trackbypass", "trackpanel",    "trackbutton"};
    return families.count(family) != 0;
}

// DrawPicture tries this first and stops on true. On false nothing has been painted, so it can go
// on to its other drawings with a clean image.
bool Draw(juce::Graphics& g, const Picture& p)
{
    const auto t = TonesFor(p.kind);
    const auto& f = p.family;
    if (f == "sendbg")
        DrawSendBackground(g, p, t);
    else if (f == "sendknob")
        DrawSendKnob(g, p, t);
    else if (f == "sendspanel")
        DrawSendsPanel(g, p, t);
    else if (f == "sendsrow")
        DrawSendsRow(g, p, t);
    else if (f == "trackcolourfg")
        DrawTrackColourFrame(g, p, t);
    else if (f == "trackbar")
        DrawTrackBar(g, p);
    else if (f == "trackbypass")
        DrawTrackBypass(g, p);
    else if (f == "trackpanel")
        DrawTrackPanel(g, p);
    else if (f == "trackbutton")
        DrawTrackButton(g, p);
    else
        return false;
    return true;
}
} // namespace SendsAndTrackArtwork
