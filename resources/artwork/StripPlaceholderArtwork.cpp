// The pictures of the empty strip positions: every section of a strip as a dim
// outline on a dark panel, at twice the drawn size, so a position without a
// plug-in still shows where a strip's controls would be.
#include "Artwork.h"

namespace
{
// Three opaque greys, each lighter than the one before, so the frame only just stands out from the
// panel and the outlines stay dim but readable.
const juce::Colour kPanel(0xFF1D1E20);
const juce::Colour kFrame(0xFF2B2D30);
const juce::Colour kOutline(0xFF5E6166);

// The height is in picture pixels, so a label asked for at 18 appears 9 high once the picture is
// drawn at half size.
juce::Font Label(float height)
{
    return juce::Font(juce::Font::getDefaultSansSerifFontName(), height, juce::Font::bold);
}

/** The outline pen: what every picture draws its shapes and labels with. */
struct Pen
{
    // A borrowed reference, so a Pen may live no longer than the drawing call that made it.
    juce::Graphics& g;
    // The size of the whole picture in pixels. Most layouts use fixed coordinates, but some count
    // up from h to place things near the bottom.
    int w, h;

    // Has to run before any shape, because it fills the whole picture. It also leaves kOutline as
    // the current colour, which the other methods depend on since none of them sets a colour
    // itself.
    void Panel()
    {
        g.fillAll(kPanel);
        g.setColour(kFrame);
        // The two-pixel frame is drawn inwards from the edges, so none of it is cut off by the
        // picture's border.
        g.drawRect(0, 0, w, h, 2);
        g.setColour(kOutline);
    }
    // Placed by its top left corner, unlike Knob, which takes its centre. At the default size a y
    // of 12 centres it in a bar 56 high: 12 above, 32 for the switch, 12 below.
    void Switch(float x, float y, float size = 32.0f)
    {
        g.drawRoundedRectangle(x, y, size, size, 5.0f, 2.0f);
    }
    void Knob(float cx, float cy, float radius)
    {
        // Turns centre and radius into the bounding square that drawEllipse expects. The stroke
        // straddles that edge, so a knob of radius 30 reaches 31 pixels from its centre.
        g.drawEllipse(cx - radius, cy - radius, radius * 2.0f, radius * 2.0f, 2.0f);
    }
    // The text is placed inside the given rectangle, not at a baseline. Passing the full height of
    // a bar, as the minimised pictures do, is what centres a label vertically.
    void Text(const juce::String& text, float x, float y, float width, float height, float size = 18.0f,
              juce::Justification justification = juce::Justification::centred)
    {
        g.setFont(Label(size));
        g.drawText(text, juce::Rectangle<float>(x, y, width, height), justification);
    }
    void Line(float x1, float y1, float x2, float y2) { g.drawLine(x1, y1, x2, y2, 2.0f); }
    // The corner is a radius in pixels; narrow boxes pass 3 or 4 so that their short sides do not
    // turn into half circles.
    void Box(float x, float y, float width, float height, float corner = 6.0f)
    {
        g.drawRoundedRectangle(x, y, width, height, corner, 2.0f);
    }
};

using Draw = std::function<void(Pen&)>;

// Adapts a drawing written for a Pen to the plain graphics signature that a registration takes.
// The drawing is captured by copy, because the parameter is gone once this function returns.
Artwork::DrawFunction Picture(Draw draw)
{
    return [draw](juce::Graphics& g, int w, int h)
    {
        // The braces fill g, w and h in the order they are declared. A new Pen for each call means
        // nothing carries over between pictures.
        Pen pen{g, w, h};
        pen.Panel();
        draw(pen);
    };
}

// Draws three digits with every segment outlined, as 888. Each step is the digit width plus a gap
// of 6: from x 12 with width 14 the digits start at 12, 32 and 52, and the last one ends at 66.
void SevenSegmentDigits(Pen& p, float x, float y, float digitWidth, float digitHeight)
{
    for (int i = 0; i < 3; ++i)
    {
        const auto left = x + (float)i * (digitWidth + 6.0f);
        const auto middle = y + digitHeight / 2.0f;
        p.Line(left, y, left + digitWidth, y);
        p.Line(left, middle, left + digitWidth, middle);
        p.Line(left, y + digitHeight, left + digitWidth, y + digitHeight);
        // Each upright is one line over the full height, standing for both its upper and lower
        // segment.
        p.Line(left, y, left, y + digitHeight);
        p.Line(left + digitWidth, y, left + digitWidth, y + digitHeight);
    }
}

void PowerSymbol(Pen& p, float cx, float cy, float radius)
{
    juce::Path arc;
    // Angles run clockwise from the top, so starting at 0.7 and stopping 0.7 short of a full turn
    // leaves a gap of 1.4 radians centred at the top. The final true starts a new sub-path;
    // without it the arc would be joined to the origin by a stray line.
    arc.addCentredArc(cx, cy, radius, radius, 0.0f, 0.7f, juce::MathConstants<float>::twoPi - 0.7f, true);
    p.g.strokePath(arc, juce::PathStrokeType(2.0f));
    // The stem comes down through the gap to the centre, starting 2 pixels above the circle. With
    // cy 28 and radius 11 it runs from 15 to 28.
    p.Line(cx, cy - radius - 2.0f, cx, cy);
}

// Has no drawing of its own, so only the panel and its frame appear. Nothing here reads these
// Registration objects by name: constructing them with a file name, a size and a drawing is their
// whole use.
const Artwork::Registration nameBar("EmptyNameBar.png", 214, 56, Picture([](Pen&) {}));

// The digits end at x 66, clear of the two bars that run from 84 to 202. Both groups are centred
// on the middle of the bar, y 28.
const Artwork::Registration metersMinimised("EmptyMetersMinimised.png", 214, 56,
                                            Picture(
                                                [](Pen& p)
                                                {
                                                    SevenSegmentDigits(p, 12.0f, 14.0f, 14.0f, 28.0f);
                                                    p.Box(84.0f, 12.0f, 118.0f, 12.0f, 3.0f);
                                                    p.Box(84.0f, 32.0f, 118.0f, 12.0f, 3.0f);
                                                }));

const Artwork::Registration
    metersExpanded("EmptyMetersExpanded.png", 214, 276,
                   Picture(
                       [](Pen& p)
                       {
                           // Two upright meters side by side, from x 14 to 34 and 42 to 62, both
                           // ending at y 210, just above the dividing line.
                           p.Box(14.0f, 14.0f, 20.0f, 196.0f, 3.0f);
                           p.Box(42.0f, 14.0f, 20.0f, 196.0f, 3.0f);
                           // Tops at 14, 58, 102 and 146: a box of 30 and a gap of 14 for each
                           // step, with the last box ending at 176.
                           for (int i = 0; i < 4; ++i)
                               p.Box(98.0f, 14.0f + 44.0f * (float)i, 90.0f, 30.0f, 4.0f);
                           // Runs down the middle of the boxes, 98 + 45 = 143, from the bottom of
                           // the first box to the base of the arrow. It crosses the lower boxes,
                           // since these are outlines with nothing filled in to hide it.
                           p.Line(143.0f, 44.0f, 143.0f, 190.0f);
                           juce::Path arrow;
                           arrow.addTriangle(133.0f, 190.0f, 153.0f, 190.0f, 143.0f, 206.0f);
                           p.g.strokePath(arrow, juce::PathStrokeType(2.0f));
                           // Splits off a footer of 56, the height of a minimised bar. In a
                           // picture 276 high the line lies at 220, and stopping 2 short of each
                           // side makes it meet the frame.
                           p.Line(2.0f, (float)p.h - 56.0f, (float)p.w - 2.0f, (float)p.h - 56.0f);
                           // Measured from the bottom like the line above it, so the digits stay
                           // in the footer if the picture's height changes. Here they run from 232
                           // to 260.
                           SevenSegmentDigits(p, 78.0f, (float)p.h - 44.0f, 14.0f, 28.0f);
                       }));

const Artwork::Registration inputMinimised("EmptyInputMinimised.png", 214, 56,
                                           Picture(
                                               [](Pen& p)
                                               {
                                                   p.Switch(10.0f, 12.0f);
                                                   // Left-aligned from 46, which is 4 pixels after the
                                                   // switch ends at 42.
                                                   p.Text("IN", 46.0f, 0.0f, 40.0f, 56.0f, 16.0f,
                                                          juce::Justification::centredLeft);
                                                   p.Switch(172.0f, 12.0f);
                                                   // The mirror image of the left side: right-aligned
                                                   // to end at 168, again 4 pixels from its switch.
                                                   p.Text("PRE", 118.0f, 0.0f, 50.0f, 56.0f, 16.0f,
                                                          juce::Justification::centredRight);
                                               }));

const Artwork::Registration inputExpanded("EmptyInputExpanded.png", 214, 226,
                                          Picture(
                                              [](Pen& p)
                                              {
                                                  p.Text("INPUT", 0.0f, 8.0f, 214.0f, 26.0f);
                                                  // The two knobs lie at equal distances from the
                                                  // centre line at 107, because 60 + 154 equals the
                                                  // width of 214.
                                                  p.Knob(60.0f, 80.0f, 30.0f);
                                                  p.Knob(154.0f, 80.0f, 30.0f);
                                                  // Three switches with equal gaps of 39 and a margin
                                                  // of 20 at either side; the middle one, at 91, is
                                                  // exactly centred.
                                                  p.Switch(20.0f, 160.0f);
                                                  p.Switch(91.0f, 160.0f);
                                                  p.Switch(162.0f, 160.0f);
                                              }));

const Artwork::Registration dynamicsMinimised("EmptyDynamicsMinimised.png", 214, 56,
                                              Picture(
                                                  [](Pen& p)
                                                  {
                                                      p.Switch(10.0f, 12.0f);
                                                      p.Text("DYN", 48.0f, 0.0f, 60.0f, 56.0f, 18.0f,
                                                             juce::Justification::centredLeft);
                                                      // Two small circles of radius 8, level with the
                                                      // middle of the bar and 10 pixels apart.
                                                      p.Knob(160.0f, 28.0f, 8.0f);
                                                      p.Knob(186.0f, 28.0f, 8.0f);
                                                  }));

const Artwork::Registration dynamicsExpanded("EmptyDynamicsExpanded.png", 214, 720,
                                             Picture(
                                                 [](Pen& p)
                                                 {
                                                     p.Text("DYNAMICS", 10.0f, 8.0f, 150.0f, 30.0f, 18.0f,
                                                            juce::Justification::centredLeft);
                                                     // Slightly smaller than the default so that it
                                                     // matches the label's box, which also runs from y 8
                                                     // to 38.
                                                     p.Switch(170.0f, 8.0f, 30.0f);
                                                     p.Box(12.0f, 48.0f, 190.0f, 90.0f);
                                                     // The compressor's knobs, then the gate's.
                                                     p.Knob(56.0f, 190.0f, 28.0f);
                                                     p.Knob(158.0f, 190.0f, 28.0f);
                                                     p.Knob(56.0f, 270.0f, 28.0f);
                                                     p.Knob(158.0f, 270.0f, 28.0f);
                                                     // Two columns of gain-reduction lamps joined to a
                                                     // bracket.
                                                     for (int i = 0; i < 5; ++i)
                                                     {
                                                         // Centres at 340, 370, 400, 430 and 460. The bracket
                                                         // beside them uses the first and last of these as
                                                         // fixed numbers, so a change of pitch or count here
                                                         // must be made there too.
                                                         const auto y = 340.0f + 30.0f * (float)i;
                                                         p.Knob(86.0f, y, 8.0f);
                                                         p.Knob(128.0f, y, 8.0f);
                                                     }
                                                     // Upper arm, upright and lower arm of the bracket,
                                                     // opening towards the lamps.
                                                     p.Line(150.0f, 340.0f, 170.0f, 340.0f);
                                                     p.Line(170.0f, 340.0f, 170.0f, 460.0f);
                                                     p.Line(150.0f, 460.0f, 170.0f, 460.0f);
                                                     p.Knob(56.0f, 530.0f, 28.0f);
                                                     p.Knob(158.0f, 530.0f, 28.0f);
                                                     // Columns at x 24, 86 and 148, with the second row
                                                     // 46 lower, which leaves 14 pixels between the rows.
                                                     for (int i = 0; i < 3; ++i)
                                                         p.Switch(24.0f + 62.0f * (float)i, 620.0f);
                                                     for (int i = 0; i < 3; ++i)
                                                         p.Switch(24.0f + 62.0f * (float)i, 666.0f);
                                                 }));

const Artwork::Registration filtersMinimised("EmptyFiltersMinimised.png", 214, 56,
                                             Picture(
                                                 [](Pen& p)
                                                 {
                                                     p.Switch(10.0f, 12.0f);
                                                     p.Text("FILT", 48.0f, 0.0f, 80.0f, 56.0f, 18.0f,
                                                            juce::Justification::centredLeft);
                                                 }));

const Artwork::Registration filtersExpanded("EmptyFiltersExpanded.png", 214, 196,
                                            Picture(
                                                [](Pen& p)
                                                {
                                                    p.Knob(56.0f, 52.0f, 30.0f);
                                                    p.Knob(158.0f, 52.0f, 30.0f);
                                                    p.Switch(91.0f, 104.0f);
                                                    // The title goes under the controls here, in a box
                                                    // that ends 10 pixels above the bottom.
                                                    p.Text("FILTERS", 0.0f, 156.0f, 214.0f, 30.0f);
                                                }));

const Artwork::Registration eqMinimised("EmptyEqMinimised.png", 214, 56,
                                        Picture(
                                            [](Pen& p)
                                            {
                                                p.Switch(10.0f, 12.0f);
                                                // Centred over the full width, so it falls midway
                                                // between the two switches without any figure tied
                                                // to their positions.
                                                p.Text("EQ", 0.0f, 0.0f, 214.0f, 56.0f);
                                                p.Switch(172.0f, 12.0f);
                                            }));

const Artwork::Registration eqExpanded("EmptyEqExpanded.png", 214, 928,
                                       Picture(
                                           [](Pen& p)
                                           {
                                               const juce::StringArray bands{"HF", "HMF", "LMF", "LF"};
                                               for (int i = 0; i < bands.size(); ++i)
                                               {
                                                   // Each band takes 190 pixels, giving tops at 10,
                                                   // 200, 390 and 580. The last band's dividing line
                                                   // falls at 764, just above the switches of the EQ
                                                   // block, so a taller band would run into them.
                                                   const auto top = 10.0f + 190.0f * (float)i;
                                                   p.Text(bands[i], 0.0f, top, 214.0f, 24.0f);
                                                   p.Knob(56.0f, top + 70.0f, 28.0f);
                                                   p.Knob(158.0f, top + 70.0f, 28.0f);
                                                   // The third knob is smaller and sits on the centre
                                                   // line below the other two.
                                                   p.Knob(107.0f, top + 142.0f, 22.0f);
                                                   p.Line(12.0f, top + 184.0f, 202.0f, top + 184.0f);
                                               }
                                               // The EQ label with a bracket to its two switches.
                                               p.Text("EQ", 20.0f, 790.0f, 50.0f, 30.0f);
                                               // The stem leaves at the label's middle, 790 + 15 =
                                               // 805, which is also halfway between the bracket's
                                               // ends at 782 and 828.
                                               p.Line(70.0f, 805.0f, 100.0f, 805.0f);
                                               p.Line(100.0f, 782.0f, 100.0f, 828.0f);
                                               p.Line(100.0f, 782.0f, 120.0f, 782.0f);
                                               p.Line(100.0f, 828.0f, 120.0f, 828.0f);
                                               // Tops of 766 and 812 put the switches' centres at
                                               // 782 and 828, level with the bracket's arms, which
                                               // stop 4 pixels short of them.
                                               p.Switch(124.0f, 766.0f);
                                               p.Switch(124.0f, 812.0f);
                                               p.Switch(24.0f, 870.0f);
                                               p.Switch(91.0f, 870.0f);
                                               p.Switch(158.0f, 870.0f);
                                           }));

const Artwork::Registration sendsMinimised("EmptySendsMinimised.png", 214, 56,
                                           Picture([](Pen& p)
                                                   { p.Text("SENDS", 0.0f, 0.0f, 214.0f, 56.0f); }));

const Artwork::Registration sendsExpanded("EmptySendsExpanded.png", 214, 700,
                                          Picture(
                                              [](Pen& p)
                                              {
                                                  p.Text("SENDS", 0.0f, 8.0f, 214.0f, 28.0f);
                                                  // Shares the height out between eight sends after
                                                  // keeping 60 back for the title and margins. At 700
                                                  // high the pitch is 80.
                                                  const auto pitch = (float)(p.h - 60) / 8.0f;
                                                  for (int i = 0; i < 8; ++i)
                                                  {
                                                      const bool left = i % 2 == 0;
                                                      const auto cx = left ? 64.0f : 150.0f;
                                                      // The half step puts a knob in the middle of its
                                                      // slot: the first at 44 + 40 = 84, the eighth at 44
                                                      // + 600 = 644.
                                                      const auto cy = 44.0f + pitch * ((float)i + 0.5f);
                                                      p.Knob(cx, cy, 28.0f);
                                                      // The number goes on the inner side of its knob, 12
                                                      // pixels from the rim in both columns. The left
                                                      // column's boxes span 104 to 140 and the right
                                                      // column's 74 to 110.
                                                      p.Text(juce::String(i + 1),
                                                             left ? cx + 40.0f : cx - 76.0f, cy - 15.0f,
                                                             36.0f, 30.0f);
                                                  }
                                              }));

// The box keeps the same margin of 6 on all four sides.
const Artwork::Registration colourBar("EmptyColourBar.png", 214, 56,
                                      Picture([](Pen& p) { p.Box(6.0f, 6.0f, 202.0f, 44.0f); }));

const Artwork::Registration trackMinimised("EmptyTrackMinimised.png", 214, 56,
                                           Picture([](Pen& p) { PowerSymbol(p, 28.0f, 28.0f, 11.0f); }));

const Artwork::Registration
    trackExpanded("EmptyTrackExpanded.png", 214, 322,
                  Picture(
                      [](Pen& p)
                      {
                          PowerSymbol(p, 28.0f, 30.0f, 11.0f);
                          // Undo and redo.
                          juce::Path undo, redo;
                          // From -1.6 to 1.6 radians around the top is a little over half an
                          // ellipse, so both arcs are open at the bottom.
                          undo.addCentredArc(96.0f, 34.0f, 12.0f, 10.0f, 0.0f, -1.6f, 1.6f, true);
                          redo.addCentredArc(150.0f, 34.0f, 12.0f, 10.0f, 0.0f, -1.6f, 1.6f, true);
                          p.g.strokePath(undo, juce::PathStrokeType(2.0f));
                          p.g.strokePath(redo, juce::PathStrokeType(2.0f));
                          // One slanted stroke serves as the arrowhead. Undo has it on the left of
                          // its arc and redo has the mirror image on the right, which is the only
                          // difference between the two symbols.
                          p.Line(84.0f, 24.0f, 94.0f, 18.0f);
                          p.Line(162.0f, 24.0f, 152.0f, 18.0f);
                          p.Text("A", 40.0f, 64.0f, 50.0f, 36.0f, 24.0f);
                          p.Text("B", 124.0f, 64.0f, 50.0f, 36.0f, 24.0f);
                          // Five rules from y 124 to 260, 34 apart, which mark out four rows.
                          for (int i = 0; i < 5; ++i)
                              p.Line(16.0f, 124.0f + 34.0f * (float)i, 198.0f, 124.0f + 34.0f * (float)i);
                          // Three dots at x 87, 107 and 127, centred on the width of the picture.
                          for (int i = 0; i < 3; ++i)
                              p.Knob(87.0f + 20.0f * (float)i, 298.0f, 3.0f);
                      }));

const Artwork::Registration fadersMinimised("EmptyFadersMinimised.png", 214, 56,
                                            Picture(
                                                [](Pen& p)
                                                {
                                                    p.Box(8.0f, 12.0f, 32.0f, 32.0f, 6.0f);
                                                    p.Box(56.0f, 12.0f, 32.0f, 32.0f, 6.0f);
                                                    // Two pixels taller than the square boxes at both
                                                    // top and bottom, so it keeps the same middle line
                                                    // at y 28.
                                                    p.Box(112.0f, 10.0f, 88.0f, 36.0f, 8.0f);
                                                }));

const Artwork::Registration fadersExpanded("EmptyFadersExpanded.png", 214, 612,
                                           Picture(
                                               [](Pen& p)
                                               {
                                                   p.Knob(56.0f, 50.0f, 30.0f);
                                                   p.Knob(158.0f, 50.0f, 30.0f);
                                                   // Left edges at 16, 64, 112 and 160; the switches
                                                   // are 32 wide, so 16 pixels remain between them.
                                                   for (int i = 0; i < 4; ++i)
                                                       p.Switch(16.0f + 48.0f * (float)i, 104.0f);
                                                   // The fader's slot, centred on x 124.
                                                   p.Box(120.0f, 176.0f, 8.0f, 364.0f, 4.0f);
                                                   // The fader's cap shares that centre: 96 + 28 = 124.
                                                   // Only its outline is drawn, so the slot shows
                                                   // through it.
                                                   p.Box(96.0f, 330.0f, 56.0f, 60.0f, 8.0f);
                                                   p.Box(14.0f, 560.0f, 82.0f, 40.0f);
                                                   p.Box(114.0f, 560.0f, 82.0f, 40.0f);
                                               }));
} // namespace
