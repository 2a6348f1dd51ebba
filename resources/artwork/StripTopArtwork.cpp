// The top part's pictures: nameplates, the meter sections' panels, bar meters
// and their lamps and bypass covers, seven-segment digits, the process-order
// diagrams with their toggles and arrows, the generic strip's multi-purpose
// buttons, the Duvavevu 32C block order and the plug-in list's dot. All are
// twice their drawn size, like every strip picture.
#include "StripTopArtwork.h"

#include "ArtworkFrames.h"
#include "ArtworkLegends.h"

#include <functional>
#include <set>

namespace StripTopArtwork
{
namespace
{
// The colours of one style. LookFor fills them by position, so a new field or a changed order must
// be carried into every case there.
struct Look
{
    juce::Colour panel, panelDark, edge, accent, text;
};

// Chooses the palette by number. A number without a case of its own gets the default palette, so
// an unlisted kind still draws and reports no error.
Look LookFor(int kind)
{
    switch (kind)
    {
    case 104:
        return {juce::Colour(0xFF3A302B), juce::Colour(0xFF1E1816), juce::Colour(0xFF5A4A42),
                juce::Colour(0xFFFFBBA0), juce::Colour(0xFFE9D6CB)};
    case 113:
        return {juce::Colour(0xFF24302A), juce::Colour(0xFF111A15), juce::Colour(0xFF3C4F45),
                juce::Colour(0xFF28C356), juce::Colour(0xFFCFE8D8)};
    case 120:
        return {juce::Colour(0xFF2B3138), juce::Colour(0xFF16191D), juce::Colour(0xFF46505B),
                juce::Colour(0xFF49BCFF), juce::Colour(0xFFD5E4F0)};
    case 142:
        return {juce::Colour(0xFF1F2A26), juce::Colour(0xFF0F1614), juce::Colour(0xFF35463F),
                juce::Colour(0xFF22A470), juce::Colour(0xFFC9E3D8)};
    case 151:
        return {juce::Colour(0xFF18191A), juce::Colour(0xFF0B0B0C), juce::Colour(0xFF333538),
                juce::Colour(0xFFFFFFFF), juce::Colour(0xFFE6E6E6)};
    case 148:
        return {juce::Colour(0xFF38383A), juce::Colour(0xFF202022), juce::Colour(0xFF4E4E52),
                juce::Colour(0xFF9A9AA0), juce::Colour(0xFFCCCCCC)};
    default:
        return {juce::Colour(0xFF2A2D31), juce::Colour(0xFF15171A), juce::Colour(0xFF43474D),
                juce::Colour(0xFF53A88E), juce::Colour(0xFFD0DAD6)};
    }
}

// The names that Draw accepts. A new family needs both an entry here and a branch in Draw: without
// the entry it is refused, and without the branch Draw would report success having drawn nothing.
const std::set<juce::String> kFamilies{
    "nameplate", "meterrowbg", "meterpanelbg", "hbar",         "vbar",        "cliplamp",
    "hbypassed", "vbypassed",  "digits",       "processorder", "speaker",     "toggleflt",
    "toggleeq",  "toggleext",  "arrowdown",    "arrowup",      "multibutton", "blockbg",
    "blockgate", "blockcomp",  "blockeq",      "plugindot"};

juce::Font Bold(float height)
{
    return juce::Font(juce::Font::getDefaultSansSerifFontName(), height, juce::Font::bold);
}

// Leaves the graphics argument out of the callback. The callbacks draw with the g they captured
// and measure from 0, 0 in their own frame, so the move to each frame has to act on that same
// context.
void EachFrame(juce::Graphics& g, int w, int h, int frames, bool vertical,
               const std::function<void(int fw, int fh, int frame)>& draw)
{
    // The callback is held by reference, so it must not be kept after this call returns.
    ArtworkFrames::Each(g, w, h, frames, vertical,
                        [&draw](juce::Graphics&, int fw, int fh, int frame) { draw(fw, fh, frame); });
}

void Panel(juce::Graphics& g, int w, int h, const Look& look)
{
    g.setGradientFill(juce::ColourGradient(look.panel, 0.0f, 0.0f, look.panelDark, 0.0f, (float)h, false));
    // Without an argument fillAll uses the gradient just set and covers the whole clip area, not
    // only w by h.
    g.fillAll();
    g.setColour(look.edge);
    g.fillRect(0, 0, w, 2);
    g.fillRect(0, 0, 2, h);
    // The dark right and bottom edges are painted after the light ones, so they win at the two
    // corners where light meets dark. That gives the panel its raised look.
    g.setColour(look.panelDark.darker(0.8f));
    g.fillRect(w - 2, 0, 2, h);
    g.fillRect(0, h - 2, w, 2);
}

// A sunken area for meters and digits. The outline comes after the fill so that its inner half is
// not covered.
void Well(juce::Graphics& g, juce::Rectangle<float> area, const Look& look)
{
    g.setColour(juce::Colour(0xFF08090A));
    g.fillRoundedRectangle(area, 4.0f);
    g.setColour(look.edge);
    g.drawRoundedRectangle(area, 4.0f, 2.0f);
}

juce::Colour LevelColour(float position)
{
    if (position > 0.9f)
        return juce::Colour(0xFFE5483C);
    if (position > 0.72f)
        return juce::Colour(0xFFE8C547);
    return juce::Colour(0xFF4FCB6A);
}

/** A bar meter frame: `lit` of the bar, in short segments that change colour
    towards the top (or the right). */
void Bar(juce::Graphics& g, int fw, int fh, float lit, bool upwards)
{
    // Draw passes lit as the frame number over the last frame's number, so the first frame is
    // empty and the last is full. Its divisor is held at 1 or more, so a single frame gives 0 and
    // no division by zero.
    g.setColour(juce::Colour(0xFF0A0B0C));
    g.fillRect(0, 0, fw, fh);
    // Leaves a border of 2 pixels at both ends of the bar.
    const auto length = upwards ? fh - 4 : fw - 4;
    const int segment = 4;
    // Only whole segments are drawn; up to 3 pixels left over at the far end stay background.
    for (int s = 0; s + segment <= length; s += segment)
    {
        // Measured at the segment's far edge, so it lights only when the level covers all of it.
        // With a length of 40 and lit at 0.5, the fifth segment gives 20 / 40 and is on, while the
        // sixth gives 0.6 and is off. The tiny allowance below absorbs rounding when the two
        // should be equal.
        const auto position = (float)(s + segment) / (float)length;
        const bool on = position <= lit + 1e-4f;
        auto colour = LevelColour(position);
        g.setColour(on ? colour : colour.withAlpha(0.12f));
        // A segment paints 3 of its 4 pixels, which leaves a dark gap before the next. Upwards, s
        // counts from the bottom, so y has to be worked back from fh.
        if (upwards)
            g.fillRect(2, fh - 2 - s - segment + 1, fw - 4, segment - 1);
        else
            g.fillRect(2 + s, 2, segment - 1, fh - 4);
    }
}

void Hatch(juce::Graphics& g, int w, int h, const Look& look)
{
    g.setColour(juce::Colour(0xFF1C1D1F));
    g.fillRect(0, 0, w, h);
    g.setColour(look.edge.withAlpha(0.9f));
    // The lines slope down to the right by the full height, so they must start at -h to reach the
    // lower left corner. They are 8 pixels apart along the top edge.
    for (int d = -h; d < w + h; d += 8)
        g.drawLine((float)d, 0.0f, (float)(d + h), (float)h, 2.0f);
    g.setColour(look.text.withAlpha(0.5f));
    g.drawRect(0, 0, w, h, 2);
}

// Which segments of a seven-segment digit are on: a, b, c, d, e, f, g.
constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Draws all seven segments in every frame, with the unlit ones as a faint trace of the accent
// colour, as on a real display.
void Digit(juce::Graphics& g, int fw, int fh, int frame, const Look& look)
{
    const auto on = look.accent.brighter(0.2f);
    const auto off = look.accent.withAlpha(0.08f);
    // Segment thickness, then the left, right, top, middle and bottom lines that the seven
    // rectangles are built from.
    const float t = 3.0f, x0 = 4.0f, x1 = (float)fw - 4.0f, y0 = 3.0f, y1 = (float)fh / 2.0f,
                y2 = (float)fh - 3.0f;
    // The order must match the bits of the mask: bit 0 lights the first rectangle, bit 6 the last.
    const juce::Rectangle<float> segments[7] = {{x0 + t, y0, x1 - x0 - 2 * t, t},
                                                {x1 - t, y0 + t, t, y1 - y0 - 1.5f * t},
                                                {x1 - t, y1 + t / 2, t, y2 - y1 - 1.5f * t},
                                                {x0 + t, y2 - t, x1 - x0 - 2 * t, t},
                                                {x0, y1 + t / 2, t, y2 - y1 - 1.5f * t},
                                                {x0, y0 + t, t, y1 - y0 - 1.5f * t},
                                                {x0 + t, y1 - t / 2, x1 - x0 - 2 * t, t}};
    // Frames from 10 on give a blank digit, and the test also keeps the index inside the table.
    const unsigned char mask = frame < 10 ? kSegments[frame] : 0;
    for (int s = 0; s < 7; ++s)
    {
        g.setColour((mask >> s) & 1 ? on : off);
        g.fillRoundedRectangle(segments[s], 1.0f);
    }
}

/** The on-ness of a four-frame toggle: off, off hovered, on, on hovered. */
bool ToggleOn(int frame)
{
    // Hover is the other half of the frame number: callers test for an odd frame. Frame 3 is
    // therefore on and hovered, frame 1 off and hovered.
    return frame >= 2;
}

void TextButtonFrame(juce::Graphics& g, juce::Rectangle<float> area, const juce::String& text, bool on,
                     bool hover, const Look& look)
{
    // When on, the button takes the accent colour and near-black text; when off, a neutral grey
    // and the style's text colour. Hover only brightens the body, so it works on top of either.
    auto body = on ? look.accent : juce::Colour(0xFF3B3E42);
    if (hover)
        body = body.brighter(0.15f);
    g.setColour(body);
    g.fillRoundedRectangle(area, 4.0f);
    g.setColour(look.panelDark.darker(0.8f));
    // Drawn 1 pixel further in, so that the two-pixel stroke stays within the button's area.
    g.drawRoundedRectangle(area.reduced(1.0f), 4.0f, 2.0f);
    g.setColour(on ? juce::Colour(0xFF161616) : look.text);
    // The text scales with the button: a height of 40 gives letters of 22.
    g.setFont(Bold(area.getHeight() * 0.55f));
    g.drawText(text, area, juce::Justification::centred);
}

// The process order, by routing value: the main path from the top and the
// side-chain that feeds the dynamics, its source first ("" for none).
struct Order
{
    // One letter for each block, read up to the closing zero. At most three fit, because
    // ProcessOrderFrame has three rows, and one must be D, since the side-chain line ends there.
    const char* main;
    const char* side;
};
// In the odd rows the side-chain starts with X; the even rows have no X and may have no side-chain
// at all.
constexpr Order kOrders[20] = {{"FED", ""},  {"FED", "X"}, {"EFD", ""},  {"EFD", "X"}, {"DEF", ""},
                               {"DEF", "X"}, {"FDE", ""},  {"FDE", "X"}, {"DE", "IF"}, {"DE", "XF"},
                               {"FD", "OE"}, {"FD", "XE"}, {"ED", "IF"}, {"ED", "XF"}, {"D", "IEF"},
                               {"D", "XEF"}, {"FD", "IE"}, {"FD", "XE"}, {"DF", "IE"}, {"DF", "XE"}};

// An unknown letter gives an empty name, so its block is drawn without text.
juce::String BlockName(char c)
{
    switch (c)
    {
    case 'F':
        return "FLT";
    case 'E':
        return "EQ";
    case 'D':
        return "DYN";
    case 'X':
        return "EXT";
    case 'I':
        return "IN";
    case 'O':
        return "F OUT";
    default:
        return {};
    }
}

// A side-chain's source gets a dark fill whatever its letter. Otherwise D stands out in the accent
// colour with dark text, and the remaining blocks use the edge colour.
void Block(juce::Graphics& g, juce::Rectangle<float> area, char c, const Look& look, bool source)
{
    g.setColour(source ? juce::Colour(0xFF202224) : (c == 'D' ? look.accent.withAlpha(0.85f) : look.edge));
    g.fillRoundedRectangle(area, 4.0f);
    g.setColour(look.text.withAlpha(0.6f));
    g.drawRoundedRectangle(area, 4.0f, 1.5f);
    g.setColour(c == 'D' ? juce::Colour(0xFF141414) : look.text);
    g.setFont(Bold(15.0f));
    g.drawText(BlockName(c), area, juce::Justification::centred);
}

// The frame indexes kOrders without a check, so it must be from 0 to 19. Draw makes sure of this
// by taking the remainder by 20.
void ProcessOrderFrame(juce::Graphics& g, int fw, int fh, int frame, const Look& look)
{
    g.setColour(look.panelDark.darker(0.3f));
    g.fillRoundedRectangle(juce::Rectangle<float>((float)fw, (float)fh).reduced(1.0f), 6.0f);

    const auto& order = kOrders[frame];
    const float mainX = 22.0f, mainW = 36.0f, blockH = 28.0f;
    // Tops of the main path's rows: a block of 28 and a gap of 12 for each step.
    const float rows[3] = {8.0f, 48.0f, 88.0f};
    juce::Rectangle<float> dynamics;
    g.setColour(look.text.withAlpha(0.5f));
    // The signal line comes first so that the blocks are painted over it and it shows clearly only
    // in the gaps. It stops 10 pixels above the bottom.
    g.fillRect(mainX + mainW / 2.0f - 1.0f, 0.0f, 2.0f, (float)fh - 10.0f);
    for (int i = 0; order.main[i] != 0; ++i)
    {
        const auto area = juce::Rectangle<float>(mainX, rows[i], mainW, blockH);
        Block(g, area, order.main[i], look, false);
        if (order.main[i] == 'D')
            dynamics = area;
    }

    const float sideX = 84.0f, sideW = 66.0f;
    float y = 8.0f;
    for (int i = 0; order.side[i] != 0; ++i)
    {
        const auto area = juce::Rectangle<float>(sideX, y, sideW, 24.0f);
        Block(g, area, order.side[i], look, i == 0);
        // A block of 24 and a gap of 8. After the loop y lies 8 pixels below the last block's
        // bottom edge, which the connecting line relies on.
        y += 32.0f;
    }
    if (order.side[0] != 0)
    {
        // The side-chain's last block feeds the dynamics' key input from the right.
        g.setColour(look.accent);
        const auto fromY = y - 8.0f;
        g.fillRect(sideX + sideW / 2.0f - 1.0f, fromY, 2.0f, 8.0f);
        // The line turns at the dynamics block's middle, but never above y, so it cannot run back
        // up through the side blocks. For FED with X, y is 40 and the dynamics' middle is 88 + 14
        // = 102, so it goes down to 102 before turning left.
        const auto keyY = juce::jmax(dynamics.getCentreY(), y);
        g.fillRect(sideX + sideW / 2.0f - 1.0f, y - 1.0f, 2.0f, keyY - y + 2.0f);
        g.fillRect(dynamics.getRight(), keyY - 1.0f, sideX + sideW / 2.0f - dynamics.getRight(), 2.0f);
        juce::Path head;
        // The tip touches the dynamics block's right edge, and the base lies 8 pixels out along
        // the line.
        head.addTriangle(dynamics.getRight(), keyY, dynamics.getRight() + 8.0f, keyY - 5.0f,
                         dynamics.getRight() + 8.0f, keyY + 5.0f);
        g.fillPath(head);
    }
}

void Arrow(juce::Graphics& g, int fw, int fh, bool down, bool hover, const Look& look)
{
    // The triangle stays 1 pixel from the sides and 4 from the top and bottom. Both directions use
    // the same margins, so the arrows match in size.
    juce::Path p;
    const auto w = (float)fw, h = (float)fh;
    if (down)
        p.addTriangle(1.0f, 4.0f, w - 1.0f, 4.0f, w / 2.0f, h - 4.0f);
    else
        p.addTriangle(1.0f, h - 4.0f, w - 1.0f, h - 4.0f, w / 2.0f, 4.0f);
    g.setColour(hover ? look.accent.brighter(0.4f) : look.accent);
    g.fillPath(p);
}

void Speaker(juce::Graphics& g, int fw, int fh, bool on, const Look& look)
{
    const auto area = juce::Rectangle<float>((float)fw, (float)fh).reduced(2.0f);
    g.setColour(on ? juce::Colour(0xFFE8C547) : juce::Colour(0xFF3B3E42));
    g.fillEllipse(area);
    g.setColour(on ? juce::Colour(0xFF1A1A1A) : look.text);
    juce::Path p;
    const auto cx = area.getCentreX(), cy = area.getCentreY();
    // A small square back that flares into a cone, with all points set from the centre in fixed
    // pixels. The symbol therefore does not grow with the frame.
    p.startNewSubPath(cx - 9.0f, cy - 4.0f);
    p.lineTo(cx - 4.0f, cy - 4.0f);
    p.lineTo(cx + 3.0f, cy - 10.0f);
    p.lineTo(cx + 3.0f, cy + 10.0f);
    p.lineTo(cx - 4.0f, cy + 4.0f);
    p.lineTo(cx - 9.0f, cy + 4.0f);
    p.closeSubPath();
    g.fillPath(p);
    g.drawEllipse(cx + 2.0f, cy - 6.0f, 8.0f, 12.0f, 2.0f);
}
} // namespace

// An exact match, including upper and lower case.
bool IsFamily(const juce::String& family)
{
    return kFamilies.count(family) != 0;
}

// Returns false only for an unknown family, before anything is painted. The width and height are
// those of the whole picture; families with several states split it through EachFrame, while plain
// backgrounds ignore frames and vertical.
bool Draw(juce::Graphics& g, const juce::String& f, int kind, int w, int h, int frames, bool vertical)
{
    if (!IsFamily(f))
        return false;
    const auto look = LookFor(kind);

    if (f == "nameplate")
    {
        Panel(g, w, h, look);
        g.setColour(look.panelDark.darker(0.5f));
        g.fillRoundedRectangle(8.0f, 10.0f, (float)w - 16.0f, 36.0f, 6.0f);
        g.setColour(look.accent);
        g.fillRect(12, h - 6, w - 24, 2);
    }
    else if (f == "meterrowbg")
    {
        Panel(g, w, h, look);
        // Two wells next to each other, from x 14 to 88 and 96 to 210, in fixed pixels.
        Well(g, {14.0f, 10.0f, 74.0f, 36.0f}, look);
        Well(g, {96.0f, 6.0f, 114.0f, 44.0f}, look);
    }
    else if (f == "meterpanelbg")
    {
        Panel(g, w, h, look);
        Well(g, {6.0f, 2.0f, kind == 120 ? 48.0f : 40.0f, 222.0f}, look);
        g.setColour(look.panelDark.darker(0.4f));
        g.fillRoundedRectangle(48.0f, 4.0f, (float)w - 54.0f, 216.0f, 6.0f);
        Well(g, {66.0f, 236.0f, 82.0f, 36.0f}, look);
    }
    else if (f == "hbar" || f == "vbar")
        EachFrame(g, w, h, frames, vertical,
                  [&](int fw, int fh, int frame)
                  { Bar(g, fw, fh, (float)frame / (float)juce::jmax(1, frames - 1), f == "vbar"); });
    else if (f == "cliplamp")
    {
        // Only the lit lamp is drawn; this family has no frame for the unlit state.
        g.setColour(juce::Colour(0xFFFF3B2F));
        g.fillRoundedRectangle(juce::Rectangle<float>((float)w, (float)h).reduced(1.0f), 2.0f);
        g.setColour(juce::Colour(0xFFFFC0B8));
        g.drawRoundedRectangle(juce::Rectangle<float>((float)w, (float)h).reduced(1.0f), 2.0f, 1.0f);
    }
    else if (f == "hbypassed" || f == "vbypassed")
        Hatch(g, w, h, look);
    else if (f == "digits")
        EachFrame(g, w, h, frames, vertical,
                  [&](int fw, int fh, int frame) { Digit(g, fw, fh, frame, look); });
    else if (f == "processorder")
        EachFrame(g, w, h, frames, vertical,
                  [&](int fw, int fh, int frame) { ProcessOrderFrame(g, fw, fh, frame % 20, look); });
    else if (f == "speaker")
        EachFrame(g, w, h, frames, vertical,
                  [&](int fw, int fh, int frame) { Speaker(g, fw, fh, frame == 1, look); });
    else if (f == "toggleflt" || f == "toggleeq" || f == "toggleext")
    {
        const auto text = f == "toggleflt" ? "FLT" : f == "toggleeq" ? "EQ" : "EXT";
        EachFrame(g, w, h, frames, vertical,
                  [&](int fw, int fh, int frame)
                  {
                      TextButtonFrame(g, juce::Rectangle<float>((float)fw, (float)fh).reduced(1.0f), text,
                                      ToggleOn(frame), frame % 2 == 1, look);
                  });
    }
    else if (f == "arrowdown" || f == "arrowup")
        EachFrame(g, w, h, frames, vertical,
                  [&](int fw, int fh, int frame) { Arrow(g, fw, fh, f == "arrowdown", frame == 1, look); });
    else if (f == "multibutton")
        EachFrame(g, w, h, frames, vertical,
                  [&](int fw, int fh, int frame)
                  {
                      // Empty text leaves the button's face blank, with the same four states as
                      // the labelled toggles.
                      TextButtonFrame(g, juce::Rectangle<float>((float)fw, (float)fh).reduced(1.0f), {},
                                      ToggleOn(frame), frame % 2 == 1, look);
                  });
    else if (f == "blockbg")
    {
        g.setColour(look.panelDark.darker(0.3f));
        g.fillRoundedRectangle(juce::Rectangle<float>((float)w, (float)h).reduced(1.0f), 8.0f);
        g.setColour(look.edge);
        g.drawRoundedRectangle(juce::Rectangle<float>((float)w, (float)h).reduced(2.0f), 8.0f, 2.0f);
        g.setColour(look.text.withAlpha(0.5f));
        // A line two pixels wide down the middle, stopping 4 short of the top and bottom.
        g.fillRect(w / 2 - 1, 4, 2, h - 8);
    }
    else if (f == "blockgate" || f == "blockcomp" || f == "blockeq")
    {
        const auto text = f == "blockgate" ? "GATE" : f == "blockcomp" ? "COMP" : "EQ";
        // The blocks show their state inverted: the first two frames are a block switched in.
        EachFrame(g, w, h, frames, vertical,
                  [&](int fw, int fh, int frame)
                  {
                      // Negated, so frame 0 is drawn in the accent colour and frame 2 in grey.
                      // Hover still follows the odd frames and is not inverted.
                      TextButtonFrame(g, juce::Rectangle<float>((float)fw, (float)fh).reduced(2.0f), text,
                                      !ToggleOn(frame), frame % 2 == 1, look);
                  });
    }
    else if (f == "plugindot")
        EachFrame(g, w, h, frames, vertical,
                  [&](int fw, int fh, int frame)
                  {
                      const auto area = juce::Rectangle<float>((float)fw, (float)fh).reduced(5.0f);
                      g.setColour(ToggleOn(frame) ? juce::Colour(0xFF49BCFF) : juce::Colour(0xFF6A6E74));
                      // On is a filled dot and off a ring, so the states differ in shape as well
                      // as colour.
                      if (ToggleOn(frame))
                          g.fillEllipse(area);
                      else
                          g.drawEllipse(area, 2.0f);
                      // The hover tint is laid over the finished dot, so a hovered ring also gets
                      // a faint filling.
                      if (frame % 2 == 1)
                      {
                          g.setColour(juce::Colours::white.withAlpha(0.3f));
                          g.fillEllipse(area);
                      }
                  });
    return true;
}
} // namespace StripTopArtwork
