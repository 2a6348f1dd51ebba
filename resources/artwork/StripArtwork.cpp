// The film strips of the channel-strip sections, drawn from the manifests in
// pluginmixer/: one PNG per picture id, in the palette of the plug-in kind of
// its first row, and the C++ tables that register each row in a section's
// image store. A manifest whose rows disagree stops the build.
#include "StripArtwork.h"
#include "ArtworkFrames.h"
#include "StripTopArtwork.h"

#include "SendsAndTrackArtwork.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <vector>

namespace
{
struct Row
{
    juce::String owner, image, picture, family;
    std::vector<int> kinds;
    int width = 0, height = 0, frames = 1;
    bool vertical = true;
    int x = 0, y = 0;
    juce::String where; // file:line, for messages
};

const std::set<int> kKinds{89, 104, 113, 120, 142, 151, 148};

const std::set<juce::String> kFamilies{"faderbg",
                                       "rowbg",
                                       "fadercap",
                                       "dawfadercap",
                                       "knob",
                                       "dawknob",
                                       "widthring",
                                       "panring",
                                       "smallsafe",
                                       "listen",
                                       "solosafetext",
                                       "solo",
                                       "safesolo",
                                       "cut",
                                       "externalcut",
                                       "solohalf",
                                       "safesolohalf",
                                       "cuthalf",
                                       "externalcuthalf",
                                       "genericknobdark",
                                       "genericknoblight",
                                       "sectionbg",
                                       "switch",
                                       "satmeter",
                                       "dynmeter",
                                       "meterinvalid",
                                       "metersbg",
                                       "overlay",
                                       "selectorblack",
                                       "selectororange"};

bool IsIdentifier(const juce::String& text)
{
    return text.isNotEmpty() &&
           text.containsOnly("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
}

bool ParseInt(const juce::String& text, int& value)
{
    if (!text.trimStart().removeCharacters("-").containsOnly("0123456789") || text.isEmpty())
        return false;
    value = text.getIntValue();
    return true;
}

/** Reads and checks one manifest; false (with a message) on the first bad row. */
bool ReadManifest(const juce::File& file, std::vector<Row>& rows)
{
    juce::StringArray lines;
    file.readLines(lines);
    for (int i = 0; i < lines.size(); ++i)
    {
        const auto line = lines[i].trim();
        if (line.isEmpty() || line.startsWithChar('#'))
            continue;

        Row row;
        row.where = file.getFileName() + ":" + juce::String(i + 1);
        auto fail = [&row](const juce::String& why)
        {
            std::cerr << row.where << ": " << why << "\n";
            return false;
        };

        juce::StringArray cells;
        cells.addTokens(line, " \t", "");
        cells.removeEmptyStrings();
        if (cells.size() != 11)
            return fail("expected 11 columns, found " + juce::String(cells.size()));

        row.owner = cells[0];
        row.image = cells[1];
        row.picture = cells[3];
        row.family = cells[4];
        if (!IsIdentifier(row.owner))
            return fail("bad owner " + row.owner);
        if (row.owner + ".manifest" != file.getFileName())
            return fail("row of " + row.owner + " in another owner's manifest");
        if (!IsIdentifier(row.picture))
            return fail("bad picture id " + row.picture);
        if (kFamilies.count(row.family) == 0 && !SendsAndTrackArtwork::IsFamily(row.family) &&
            !StripTopArtwork::IsFamily(row.family))
            return fail("unknown family " + row.family);

        juce::StringArray kinds;
        kinds.addTokens(cells[2], ",", "");
        for (const auto& kind : kinds)
        {
            int value = 0;
            if (!ParseInt(kind, value) || kKinds.count(value) == 0)
                return fail("unknown plug-in kind " + kind);
            row.kinds.push_back(value);
        }

        if (!ParseInt(cells[5], row.width) || !ParseInt(cells[6], row.height) ||
            !ParseInt(cells[7], row.frames) || row.width <= 0 || row.height <= 0 || row.frames <= 0)
            return fail("bad size or frame count");
        if (cells[8] != "v" && cells[8] != "h")
            return fail("orientation must be v or h");
        row.vertical = cells[8] == "v";
        if ((row.vertical ? row.height : row.width) % row.frames != 0)
            return fail("the length is not the frame count times the frame size");
        // Pictures are drawn at half size: an odd frame edge would lose a pixel row.
        const auto frameWidth = row.vertical ? row.width : row.width / row.frames;
        const auto frameHeight = row.vertical ? row.height / row.frames : row.height;
        if (frameWidth % 2 != 0 || frameHeight % 2 != 0)
            return fail("odd frame size " + juce::String(frameWidth) + "x" + juce::String(frameHeight));
        if (!ParseInt(cells[9], row.x) || !ParseInt(cells[10], row.y))
            return fail("bad position");

        for (const auto& other : rows)
        {
            if (other.picture == row.picture &&
                (other.family != row.family || other.width != row.width || other.height != row.height ||
                 other.frames != row.frames || other.vertical != row.vertical))
                return fail("picture " + row.picture + " differs from " + other.where);
            if (other.owner == row.owner && other.image == row.image)
                for (auto kind : row.kinds)
                    for (auto otherKind : other.kinds)
                        if (kind == otherKind)
                            return fail(row.image + " registered twice for kind " + juce::String(kind) +
                                        " (" + other.where + ")");
        }
        rows.push_back(row);
    }
    return true;
}

//==============================================================================
// Drawing. Every picture is twice its drawn size, so strokes of 2 pixels or
// more stay visible at half size.

struct Palette
{
    juce::Colour panel, panelDark, edgeLight, edgeDark, accent, text, knob;
};

Palette PaletteFor(int kind)
{
    switch (kind)
    {
    case 104:
        return {juce::Colour(0xFF3A302B), juce::Colour(0xFF241D1A), juce::Colour(0xFF5A4A42),
                juce::Colour(0xFF140F0D), juce::Colour(0xFFFFBBA0), juce::Colour(0xFFE9D6CB),
                juce::Colour(0xFF6B5247)};
    case 113:
        return {juce::Colour(0xFF24302A), juce::Colour(0xFF16201B), juce::Colour(0xFF3C4F45),
                juce::Colour(0xFF0C1410), juce::Colour(0xFF28C356), juce::Colour(0xFFCFE8D8),
                juce::Colour(0xFF44604F)};
    case 120:
        return {juce::Colour(0xFF2B3138), juce::Colour(0xFF1B1F24), juce::Colour(0xFF46505B),
                juce::Colour(0xFF101316), juce::Colour(0xFF49BCFF), juce::Colour(0xFFD5E4F0),
                juce::Colour(0xFF4A5663)};
    case 142:
        return {juce::Colour(0xFF1F2A26), juce::Colour(0xFF131B18), juce::Colour(0xFF35463F),
                juce::Colour(0xFF0A0F0D), juce::Colour(0xFF22A470), juce::Colour(0xFFC9E3D8),
                juce::Colour(0xFF3B5148)};
    case 151:
        return {juce::Colour(0xFF18191A), juce::Colour(0xFF0E0E0F), juce::Colour(0xFF333538),
                juce::Colour(0xFF050505), juce::Colour(0xFFFFFFFF), juce::Colour(0xFFE6E6E6),
                juce::Colour(0xFF3A3C3F)};
    case 148:
        return {juce::Colour(0xFF38383A), juce::Colour(0xFF252527), juce::Colour(0xFF4E4E52),
                juce::Colour(0xFF151516), juce::Colour(0xFF9A9AA0), juce::Colour(0xFFCCCCCC),
                juce::Colour(0xFF55555A)};
    default:
        return {juce::Colour(0xFF2A2D31), juce::Colour(0xFF1A1C1F), juce::Colour(0xFF43474D),
                juce::Colour(0xFF0F1012), juce::Colour(0xFF53A88E), juce::Colour(0xFFD0DAD6),
                juce::Colour(0xFF4A4F56)};
    }
}

juce::Font LabelFont(float height, bool bold = true)
{
    return juce::Font(juce::Font::getDefaultSansSerifFontName(), height,
                      bold ? juce::Font::bold : juce::Font::plain);
}

// The fader groove's centre, in drawn pixels, where each kind's cap rides.
int GrooveCentre(int kind)
{
    switch (kind)
    {
    case 104:
    case 113:
    case 120:
        return 63;
    case 142:
        return 57;
    case 151:
        return 69;
    default:
        return 62;
    }
}

void DrawFaderBackground(juce::Graphics& g, int w, int h, int kind, const Palette& p)
{
    g.setGradientFill(juce::ColourGradient(p.panel, 0.0f, 0.0f, p.panelDark, 0.0f, (float)h, false));
    g.fillAll();
    g.setColour(p.edgeLight);
    g.fillRect(0, 0, 2, h);
    g.setColour(p.edgeDark);
    g.fillRect(w - 2, 0, 2, h);

    // The groove the cap travels: from the cap's top position to its bottom one.
    const auto x = (float)GrooveCentre(kind) * 2.0f;
    const auto top = 178.0f, bottom = 540.0f;
    g.setColour(juce::Colours::black.withAlpha(0.8f));
    g.fillRoundedRectangle(x - 4.0f, top, 8.0f, bottom - top, 4.0f);
    g.setColour(p.edgeLight);
    g.drawRoundedRectangle(x - 5.0f, top - 1.0f, 10.0f, bottom - top + 2.0f, 5.0f, 2.0f);

    // The scale: eleven ticks beside the groove, longer at unity.
    g.setColour(p.text.withAlpha(0.55f));
    for (int i = 0; i <= 10; ++i)
    {
        const auto y = top + (bottom - top) * (float)i / 10.0f;
        const auto length = i == 2 ? 16.0f : 10.0f;
        g.fillRect(x + 44.0f, y - 1.0f, length, 2.0f);
    }

    // Boxes under the two level texts.
    g.setColour(p.panelDark.darker(0.6f));
    g.fillRoundedRectangle(14.0f, 562.0f, 82.0f, 40.0f, 6.0f);
    g.fillRoundedRectangle(114.0f, 562.0f, 82.0f, 40.0f, 6.0f);
    g.setColour(p.edgeLight);
    g.drawRoundedRectangle(14.0f, 562.0f, 82.0f, 40.0f, 6.0f, 2.0f);
    g.drawRoundedRectangle(114.0f, 562.0f, 82.0f, 40.0f, 6.0f, 2.0f);

    if (kind == 120)
    {
        // The generic strip names its width, pan, listen and output trim with the core's legends,
        // in dark letters: each reads on a light strip. One strip runs across under the knobs, as
        // the pan knob moves left when the width knob goes.
        const auto legendGround = juce::Colour(0xFFC9CED3);
        g.setColour(legendGround);
        g.fillRoundedRectangle(14.0f, 90.0f, 186.0f, 28.0f, 5.0f);
        g.fillRoundedRectangle(22.0f, 468.0f, 74.0f, 28.0f, 5.0f);
        g.fillRoundedRectangle(14.0f, 528.0f, 82.0f, 34.0f, 5.0f);
    }

    if (kind == 148)
    {
        g.setColour(p.text.withAlpha(0.4f));
        g.setFont(LabelFont(26.0f));
        g.drawText("STUB", juce::Rectangle<int>(0, 260, w, 40), juce::Justification::centred);
    }
}

/** The panel and edges every strip section shares: gradient, light top and left, dark bottom and right. */
void DrawPanel(juce::Graphics& g, int w, int h, const Palette& p)
{
    g.setGradientFill(juce::ColourGradient(p.panel, 0.0f, 0.0f, p.panelDark, 0.0f, (float)h, false));
    g.fillAll();
    g.setColour(p.edgeLight);
    g.fillRect(0, 0, w, 2);
    g.fillRect(0, 0, 2, h);
    g.setColour(p.edgeDark);
    g.fillRect(w - 2, 0, 2, h);
    g.fillRect(0, h - 2, w, 2);
}

void DrawRowBackground(juce::Graphics& g, int w, int h, const Palette& p)
{
    DrawPanel(g, w, h, p);
    g.setColour(p.panelDark.darker(0.6f));
    g.fillRoundedRectangle(112.0f, 10.0f, 86.0f, 36.0f, 6.0f);
}

void DrawFaderCap(juce::Graphics& g, int w, int h, juce::Colour body, juce::Colour line)
{
    const auto area = juce::Rectangle<float>(4.0f, 4.0f, (float)w - 8.0f, (float)h - 8.0f);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.fillRoundedRectangle(area.translated(0.0f, 3.0f), 8.0f);
    g.setGradientFill(juce::ColourGradient(body.brighter(0.5f), 0.0f, area.getY(), body.darker(0.5f), 0.0f,
                                           area.getBottom(), false));
    g.fillRoundedRectangle(area, 8.0f);
    g.setColour(body.darker(0.8f));
    g.drawRoundedRectangle(area, 8.0f, 2.0f);
    for (int i = -2; i <= 2; ++i)
        if (i != 0)
        {
            g.setColour(body.darker(0.4f));
            g.fillRect(area.getX() + 8.0f, area.getCentreY() + (float)i * 12.0f - 1.0f,
                       area.getWidth() - 16.0f, 2.0f);
        }
    g.setColour(line);
    g.fillRect(area.getX() + 4.0f, area.getCentreY() - 2.0f, area.getWidth() - 8.0f, 4.0f);
}

void DrawKnobFrame(juce::Graphics& g, int w, int h, float proportion, juce::Colour body, juce::Colour pointer,
                   juce::Colour ring)
{
    const auto size = (float)juce::jmin(w, h) - 8.0f;
    const auto area = juce::Rectangle<float>(size, size).withCentre({(float)w / 2.0f, (float)h / 2.0f});
    g.setColour(juce::Colours::black.withAlpha(0.45f));
    g.fillEllipse(area.translated(0.0f, 3.0f));
    g.setGradientFill(juce::ColourGradient(body.brighter(0.4f), area.getX(), area.getY(), body.darker(0.6f),
                                           area.getRight(), area.getBottom(), false));
    g.fillEllipse(area);
    g.setColour(ring);
    g.drawEllipse(area.reduced(1.0f), 2.0f);

    const auto angle = juce::MathConstants<float>::pi * (-0.75f + 1.5f * proportion);
    const auto centre = area.getCentre();
    const auto radius = size / 2.0f;
    juce::Line<float> line(centre.getPointOnCircumference(radius * 0.25f, angle),
                           centre.getPointOnCircumference(radius * 0.85f, angle));
    g.setColour(pointer);
    g.drawLine(line, 4.0f);
}

void DrawRing(juce::Graphics& g, int w, int h, bool pan, bool small, const Palette& p)
{
    // Centre of the knob the picture frames, in its pixels.
    const auto centre = small ? juce::Point<float>(42.0f, 38.0f) : juce::Point<float>(58.0f, 47.0f);
    const auto radius = small ? 40.0f : 50.0f;
    g.setColour(p.text.withAlpha(0.6f));
    for (int i = 0; i <= 10; ++i)
    {
        const auto angle = juce::MathConstants<float>::pi * (-0.75f + 1.5f * (float)i / 10.0f);
        const auto inner = centre.getPointOnCircumference(radius - (i % 5 == 0 ? 8.0f : 5.0f), angle);
        const auto outer = centre.getPointOnCircumference(radius, angle);
        g.drawLine({inner, outer}, 2.0f);
    }
    g.setFont(LabelFont(small ? 16.0f : 18.0f));
    const auto labels = juce::Rectangle<int>(0, h - (small ? 24 : 30), w, small ? 22 : 26);
    g.setColour(p.text.withAlpha(0.85f));
    g.drawText(pan ? "PAN" : "WIDTH", labels, juce::Justification::centred);
    if (pan)
    {
        g.setFont(LabelFont(14.0f));
        g.drawText("L", labels.withWidth(w / 3), juce::Justification::centredLeft);
        g.drawText("R", labels.withTrimmedLeft(2 * w / 3), juce::Justification::centredRight);
    }
}

/** The on-ness of a frame of a nine-frame toggle: off, off hovered, off pressed,
    on, on hovered, on pressed, then the release from on to off. */
float LitOf(int frame)
{
    if (frame >= 3 && frame <= 5)
        return 1.0f;
    if (frame >= 6)
        return 1.0f - (float)(frame - 5) / 4.0f;
    return 0.0f;
}

float HoverOf(int frame)
{
    return (frame == 1 || frame == 4) ? 0.15f : (frame == 2 || frame == 5) ? -0.15f : 0.0f;
}

void DrawGlyphButton(juce::Graphics& g, juce::Rectangle<float> area, const juce::String& glyph,
                     juce::Colour onColour, juce::Colour outline, int frame, const Palette& p)
{
    const auto lit = LitOf(frame);
    const auto hover = HoverOf(frame);
    auto body = juce::Colour(0xFF3B3E42).interpolatedWith(onColour, lit);
    body = hover >= 0.0f ? body.brighter(hover) : body.darker(-hover);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.fillRoundedRectangle(area.translated(0.0f, 2.0f), 6.0f);
    g.setColour(body);
    g.fillRoundedRectangle(area, 6.0f);
    g.setColour(outline);
    g.drawRoundedRectangle(area.reduced(1.0f), 6.0f, 2.0f);
    g.setColour(lit > 0.5f ? juce::Colour(0xFF1A1A1A) : p.text.withAlpha(0.8f));
    g.setFont(LabelFont(area.getHeight() * 0.55f));
    g.drawText(glyph, area, juce::Justification::centred);
}

/** The knob body: the palette's, or the colour its picture id names (the EQ colour
    knobs, the alternative high-band knob). */
juce::Colour KnobBody(const Row& row, const Palette& p)
{
    if (row.picture.contains("Orange"))
        return juce::Colour(0xFFD06A1E);
    if (row.picture.contains("Black"))
        return juce::Colour(0xFF1C1C1C);
    // The Heritage E low band is brown unless its colour selector says otherwise.
    if (row.picture.contains("Brown") || row.picture == "EqKnobLF_113")
        return juce::Colour(0xFF6A4A32);
    if (row.picture.contains("Alt"))
        return p.knob.withRotatedHue(0.5f);
    return p.knob;
}

void DrawSwitchStrip(juce::Graphics& g, const Row& row, const Palette& p,
                     const std::function<void(juce::Graphics&, int, int, int)>& drawFrame)
{
    ArtworkFrames::Each(g, row.width, row.height, row.frames, row.vertical, drawFrame);
    juce::ignoreUnused(p);
}

/** The legend a section background prints under or beside a control, by the
    part of its image name after "::"; none for controls that carry their own. */
juce::String LegendOf(const juce::String& image)
{
    static const std::map<juce::String, juce::String> legends{{"Input", "TRIM"},
                                                              {"Mic", "SAT"},
                                                              {"Impedance", "IMP"},
                                                              {"CompRatio", "RATIO"},
                                                              {"CompThreshold", "THR"},
                                                              {"CompRelease", "REL"},
                                                              {"GateRange", "RANGE"},
                                                              {"GateThreshold", "THR"},
                                                              {"GateRelease", "REL"},
                                                              {"GateHold", "HOLD"},
                                                              {"GateDepth", "DEPTH"},
                                                              {"LowPass", "LPF"},
                                                              {"HighPass", "HPF"},
                                                              {"HFGain", "HF"},
                                                              {"HFFreq", "kHz"},
                                                              {"HMFGain", "HMF"},
                                                              {"HMFFreq", "kHz"},
                                                              {"HMFQ", "Q"},
                                                              {"LMFGain", "LMF"},
                                                              {"LMFFreq", "Hz"},
                                                              {"LMFQ", "Q"},
                                                              {"LFGain", "LF"},
                                                              {"LFFreq", "Hz"},
                                                              {"Phase", "PHASE"},
                                                              {"Pre", "SAT"},
                                                              {"CompFast", "FAST"},
                                                              {"CompPeak", "PEAK"},
                                                              {"GateExp", "EXP"},
                                                              {"GateFast", "FAST"},
                                                              {"In", "IN"},
                                                              {"E", "E"},
                                                              {"LFBell", "BELL"},
                                                              {"HFBell", "BELL"},
                                                              {"CompEmphasisIn", "EMPH"},
                                                              {"GateSidechainIn", "S/C"},
                                                              {"CompAutoGain", "AUTO"},
                                                              {"ImpedanceIn", "IMP"}};
    const auto suffix = image.fromLastOccurrenceOf("::", false, false);
    const auto found = legends.find(suffix);
    return found == legends.end() ? juce::String() : found->second;
}

/** Whether the control carries a legend of its own on the generic strip, which names its controls'
    functions as the core reports them: every knob, and the switches made with a legend. The
    generic backgrounds leave those places empty, so each place shows one legend. */
bool CarriesCoreLegend(const Row& control)
{
    static const std::set<juce::String> switches{"Phase",    "Pre",     "CompFast",
                                                 "CompPeak", "GateExp", "GateFast"};
    return control.family == "knob" ||
           switches.count(control.image.fromLastOccurrenceOf("::", false, false)) > 0;
}

juce::String TitleOf(const juce::String& owner, bool minimised)
{
    if (owner.startsWith("ChannelInput"))
        return minimised ? "IN" : "INPUT";
    if (owner.startsWith("ChannelDynamics"))
        return minimised ? "DYN" : "DYNAMICS";
    if (owner.startsWith("ChannelFilters"))
        return minimised ? "FILT" : "FILTERS";
    return "EQ";
}

/** Where a switch's key lies in its frame, in pixels. The frames are larger than their keys and
    placed by their top-left corners, so the key keeps clear margins: at most 23 x 18 drawn pixels,
    in the frame's upper part (a minimised section's switch frame reaches below its 28-pixel row),
    at least 7 drawn pixels from either side where the frame allows (a legend beside a switch begins
    7 pixels inside its frame), and centred across, so two keys placed side by side by frames that
    overlap stay apart. */
juce::Rectangle<float> SwitchKeyArea(int fw, int fh)
{
    const auto width = (float)juce::jmin(fw - 30, 46);
    const auto height = (float)juce::jmin(fh - 8, 36);
    return {((float)fw - width) / 2.0f, 4.0f, width, height};
}

/** A section background in the kind's palette: panel, title, and a legend by
    every control the section places for the kind (taken from the owner's rows). */
void DrawSectionBackground(juce::Graphics& g, const Row& row, const std::vector<Row>& rows, const Palette& p)
{
    const auto w = row.width, h = row.height;
    const auto kind = row.kinds.front();
    g.setGradientFill(juce::ColourGradient(p.panel, 0.0f, 0.0f, p.panelDark, 0.0f, (float)h, false));
    g.fillAll();
    g.setColour(p.edgeLight);
    g.fillRect(0, 0, w, 2);
    g.fillRect(0, 0, 2, h);
    g.setColour(p.edgeDark);
    g.fillRect(w - 2, 0, 2, h);
    g.fillRect(0, h - 2, w, 2);
    const bool minimised = h <= 56;
    const bool alternative = row.image.endsWith("GAlt");

    if (minimised)
    {
        g.setColour(p.accent.withAlpha(0.55f));
        g.setFont(LabelFont(18.0f));
        g.drawText(TitleOf(row.owner, true), juce::Rectangle<int>(66, 0, 70, h),
                   juce::Justification::centred);
        return;
    }

    // The section's name runs down the right edge, faint, behind the controls.
    {
        juce::Graphics::ScopedSaveState state(g);
        g.setColour(p.accent.withAlpha(0.22f));
        g.setFont(LabelFont(20.0f));
        g.addTransform(juce::AffineTransform::rotation(-juce::MathConstants<float>::halfPi)
                           .translated((float)w - 6.0f, (float)h - 10.0f));
        g.drawText(TitleOf(row.owner, false) + (alternative ? " /3" : ""),
                   juce::Rectangle<int>(0, -22, h - 20, 22), juce::Justification::centredLeft);
    }

    g.setFont(LabelFont(15.0f));
    for (const auto& other : rows)
    {
        if (other.owner != row.owner || &other == &row || other.family == "sectionbg" ||
            std::find(other.kinds.begin(), other.kinds.end(), kind) == other.kinds.end())
            continue;
        const auto legend = LegendOf(other.image);
        if (legend.isEmpty() || (kind == 120 && CarriesCoreLegend(other)))
            continue;
        const auto fw = other.vertical ? other.width : other.width / other.frames;
        const auto fh = other.vertical ? other.height / other.frames : other.height;
        const auto area = juce::Rectangle<int>(other.x * 2, other.y * 2, fw, fh);
        g.setColour(p.text.withAlpha(0.7f));
        if (other.family == "knob")
            g.drawText(legend, juce::Rectangle<int>(area.getX() - 10, area.getBottom() - 4, fw + 20, 16),
                       juce::Justification::centred);
        else if (other.family == "switch")
        {
            // Switches on the left half carry their legend on the right, and the other way round,
            // level with the key and reaching into the clear margin of the switch's frame rather
            // than towards a knob. Where another key stands on that side, the legend goes under
            // the key instead.
            const auto key = SwitchKeyArea(fw, fh).translated((float)area.getX(), (float)area.getY());
            const bool left = other.x < 54;
            const auto keyRows = juce::jmin(fh, 44);
            const auto label = left ? juce::Rectangle<int>(area.getRight() - 12, area.getY(), 60, keyRows)
                                    : juce::Rectangle<int>(area.getX() + 12 - 60, area.getY(), 60, keyRows);
            const auto text =
                juce::Rectangle<float>(g.getCurrentFont().getStringWidthFloat(legend), 16.0f)
                    .withCentre(label.toFloat().getCentre())
                    .withX(left ? (float)label.getX()
                                : (float)label.getRight() - g.getCurrentFont().getStringWidthFloat(legend));
            bool besideAnotherKey = false;
            for (const auto& neighbour : rows)
                if (&neighbour != &other && neighbour.owner == row.owner && neighbour.family == "switch" &&
                    std::find(neighbour.kinds.begin(), neighbour.kinds.end(), kind) != neighbour.kinds.end())
                {
                    const auto nfw =
                        neighbour.vertical ? neighbour.width : neighbour.width / neighbour.frames;
                    const auto nfh =
                        neighbour.vertical ? neighbour.height / neighbour.frames : neighbour.height;
                    besideAnotherKey = besideAnotherKey ||
                                       SwitchKeyArea(nfw, nfh)
                                           .translated((float)neighbour.x * 2.0f, (float)neighbour.y * 2.0f)
                                           .intersects(text);
                }
            if (besideAnotherKey)
                g.drawText(legend, key.withY(key.getBottom() + 2.0f).withHeight(16.0f).expanded(12.0f, 0.0f),
                           juce::Justification::centred);
            else
                g.drawText(legend, label,
                           left ? juce::Justification::centredLeft : juce::Justification::centredRight);
        }
    }
}

/** A nine-frame switch: a rounded key with a lamp that lights with the frame's on-ness. */
void DrawSwitchFrame(juce::Graphics& g, int fw, int fh, int frame, const Palette& p)
{
    const auto area = SwitchKeyArea(fw, fh);
    DrawGlyphButton(g, area, {}, p.accent, p.edgeDark, frame, p);
    const auto lamp =
        juce::Rectangle<float>(area.getWidth() * 0.3f, area.getHeight() * 0.22f).withCentre(area.getCentre());
    g.setColour(juce::Colour(0xFF202224).interpolatedWith(p.accent.brighter(0.5f), LitOf(frame)));
    g.fillRoundedRectangle(lamp, 3.0f);
}

juce::Colour LevelColour(float proportion)
{
    if (proportion > 0.85f)
        return juce::Colour(0xFFE5483C);
    if (proportion > 0.6f)
        return juce::Colour(0xFFE8C547);
    return juce::Colour(0xFF4FCB6A);
}

void DrawFramesOf(juce::Graphics& g, const Row& row,
                  const std::function<void(juce::Graphics&, int, int, int)>& draw)
{
    ArtworkFrames::Each(g, row.width, row.height, row.frames, row.vertical, draw);
}

void DrawSelectorFrame(juce::Graphics& g, int fw, int fh, int frame, bool black)
{
    // Both selectors share one rectangle: black on the top (or left) part, orange
    // on the other; each picture draws only its own part and leaves the rest clear.
    // Stacked, the parts are the rows each selector takes clicks in (15 drawn rows
    // each), clear of the EQ switch at the rectangle's left; side by side, they keep
    // to the frame's upper part, inside the minimised section's 28-pixel row.
    const bool stacked = fh > fw;
    auto area = juce::Rectangle<float>((float)fw, (float)fh);
    if (stacked)
        area = juce::Rectangle<float>(10.0f, black ? 0.0f : 30.0f, (float)fw - 10.0f, 30.0f).reduced(3.0f);
    else
        area = (black ? area.removeFromLeft(area.getWidth() / 2.0f)
                      : area.withTrimmedLeft(area.getWidth() / 2.0f))
                   .reduced(4.0f)
                   .withHeight(juce::jmin(36.0f, (float)fh - 8.0f));
    const auto lit = LitOf(frame);
    const auto on = black ? juce::Colour(0xFF101010) : juce::Colour(0xFFE07A1F);
    g.setColour(juce::Colour(0xFF5A4A3C).interpolatedWith(on, lit));
    g.fillRoundedRectangle(area, 5.0f);
    g.setColour(lit > 0.5f ? juce::Colours::white : juce::Colour(0xFF2A2420));
    g.drawRoundedRectangle(area.reduced(1.0f), 5.0f, 2.0f);
}

void DrawPicture(juce::Graphics& g, const Row& row, const std::vector<Row>& rows)
{
    const auto kind = row.kinds.front();
    const auto p = PaletteFor(kind);
    const auto& f = row.family;
    const auto w = row.width, h = row.height;
    if (SendsAndTrackArtwork::Draw(g, {row.image, row.picture, f, kind, w, h, row.frames, row.vertical}))
        return;

    if (StripTopArtwork::Draw(g, f, kind, w, h, row.frames, row.vertical))
        return;
    if (f == "faderbg")
        DrawFaderBackground(g, w, h, kind, p);
    else if (f == "sectionbg")
        DrawSectionBackground(g, row, rows, p);
    else if (f == "switch")
        DrawFramesOf(g, row,
                     [&](juce::Graphics& gg, int fw, int fh, int frame)
                     { DrawSwitchFrame(gg, fw, fh, frame, p); });
    else if (f == "satmeter")
        DrawFramesOf(g, row,
                     [&](juce::Graphics& gg, int fw, int fh, int frame)
                     {
                         const auto proportion = (float)frame / (float)juce::jmax(1, row.frames - 1);
                         const auto lamp = juce::Rectangle<float>((float)fw, (float)fh).reduced(4.0f);
                         gg.setColour(juce::Colours::black.withAlpha(0.7f));
                         gg.fillEllipse(lamp);
                         gg.setColour(frame == 0
                                          ? juce::Colour(0xFF2A2C2E)
                                          : LevelColour(proportion).withAlpha(0.4f + 0.6f * proportion));
                         gg.fillEllipse(lamp.reduced(3.0f));
                     });
    else if (f == "dynmeter")
        DrawFramesOf(
            g, row,
            [&](juce::Graphics& gg, int fw, int fh, int frame)
            {
                // Gain reduction hangs from the top: frame 0 is none, the last frame the most.
                const auto proportion = (float)frame / (float)juce::jmax(1, row.frames - 1);
                const auto slot =
                    juce::Rectangle<float>((float)fw, (float)fh).reduced(fw > 20 ? 6.0f : 4.0f, 4.0f);
                gg.setColour(juce::Colour(0xFF0C0C0D));
                gg.fillRoundedRectangle(slot, 3.0f);
                gg.setColour(juce::Colour(0xFFE8A33C));
                gg.fillRoundedRectangle(slot.withHeight(slot.getHeight() * proportion), 3.0f);
            });
    else if (f == "meterinvalid")
    {
        g.setColour(juce::Colour(0xFF151617));
        g.fillRoundedRectangle(juce::Rectangle<float>((float)w, (float)h).reduced(4.0f), 3.0f);
        g.setColour(juce::Colour(0xFF55585C));
        for (int y = -w; y < h; y += 10)
            g.drawLine(4.0f, (float)y + (float)w, (float)w - 4.0f, (float)y + 4.0f, 2.0f);
    }
    else if (f == "metersbg")
        DrawFramesOf(g, row,
                     [&](juce::Graphics& gg, int fw, int fh, int frame)
                     {
                         gg.setColour(p.panelDark.darker(0.5f));
                         gg.fillRoundedRectangle(juce::Rectangle<float>((float)fw, (float)fh).reduced(2.0f),
                                                 6.0f);
                         gg.setColour(frame == 1 ? p.accent.withAlpha(0.8f) : p.edgeLight);
                         gg.drawRoundedRectangle(juce::Rectangle<float>((float)fw, (float)fh).reduced(3.0f),
                                                 6.0f, 2.0f);
                     });
    else if (f == "overlay")
    {
        g.setColour(juce::Colour(0xFF18191A));
        g.fillRect(0, 0, w, h);
        g.setColour(p.text.withAlpha(0.8f));
        g.setFont(LabelFont(16.0f));
        g.drawText("RATIO", juce::Rectangle<int>(0, 0, w, 24), juce::Justification::centred);
        g.drawText("KNEE", juce::Rectangle<int>(0, h - 24, w, 24), juce::Justification::centred);
    }
    else if (f == "selectorblack" || f == "selectororange")
        DrawFramesOf(g, row,
                     [&](juce::Graphics& gg, int fw, int fh, int frame)
                     { DrawSelectorFrame(gg, fw, fh, frame, f == "selectorblack"); });
    else if (f == "rowbg")
        DrawRowBackground(g, w, h, p);
    else if (f == "fadercap")
        DrawFaderCap(g, w, h, p.knob.brighter(0.3f), p.accent);
    else if (f == "dawfadercap")
        DrawFaderCap(g, w, h, juce::Colour(0xFF8A8D91), juce::Colours::white);
    else if (f == "knob" || f == "dawknob")
        DrawSwitchStrip(g, row, p,
                        [&](juce::Graphics& gg, int fw, int fh, int frame)
                        {
                            const auto proportion = (float)frame / (float)juce::jmax(1, row.frames - 1);
                            if (f == "knob")
                                DrawKnobFrame(gg, fw, fh, proportion, KnobBody(row, p), p.accent,
                                              p.edgeLight);
                            else
                                DrawKnobFrame(gg, fw, fh, proportion, juce::Colour(0xFF6E7175),
                                              juce::Colours::white, juce::Colour(0xFFA0A3A6));
                        });
    else if (f == "widthring" || f == "panring")
        DrawRing(g, w, h, f == "panring", w < 100, p);
    else if (f == "smallsafe" || f == "listen")
        DrawSwitchStrip(
            g, row, p,
            [&](juce::Graphics& gg, int fw, int fh, int frame)
            {
                const auto onColour = f == "smallsafe" ? juce::Colour(0xFFFFDEBF) : p.accent;
                auto area = juce::Rectangle<float>(4.0f, 4.0f, (float)fw - 8.0f, (float)fh - 8.0f);
                // The generic strip's listen switch has its legend on its right, beginning 7 drawn
                // pixels inside the frame: the key ends before it.
                if (f == "listen" && kind == 120)
                    area = area.withWidth((float)fw - 20.0f);
                DrawGlyphButton(gg, area, {}, onColour, p.edgeDark, frame, p);
                if (f == "listen")
                {
                    gg.setColour(LitOf(frame) > 0.5f ? juce::Colour(0xFF1A1A1A) : p.text);
                    gg.drawEllipse(area.reduced(area.getWidth() * 0.3f, area.getHeight() * 0.3f), 2.0f);
                }
            });
    else if (f == "solosafetext")
    {
        g.setColour(juce::Colour(0xFFFFDEBF));
        g.setFont(LabelFont(14.0f));
        g.drawText("SAFE", juce::Rectangle<int>(0, 0, w, h), juce::Justification::centred);
    }
    else if (f == "genericknobdark" || f == "genericknoblight")
    {
        // The face lies over the knob's legend (its picture comes after the legend): it draws
        // only the scale around the knob and leaves the legend's rows below the knob clear. The
        // ground the legend reads on is the section's: dark for light legends, the fader's light
        // legend strip for dark ones.
        const auto scale = f == "genericknobdark" ? p.accent.withAlpha(0.7f) : p.text.withAlpha(0.55f);
        const auto centre = juce::Point<float>((float)w / 2.0f, 43.0f);
        g.setColour(scale);
        for (int i = 0; i <= 10; ++i)
        {
            const auto angle = juce::MathConstants<float>::pi * (-0.75f + 1.5f * (float)i / 10.0f);
            const auto inner = centre.getPointOnCircumference(i % 5 == 0 ? 36.0f : 37.5f, angle);
            g.drawLine({inner, centre.getPointOnCircumference(40.0f, angle)}, 2.0f);
        }
    }
    else
    {
        // The four switch families, whole or in one half of a shared picture.
        const bool half = f.endsWith("half");
        const auto base = half ? f.dropLastCharacters(4) : f;
        const bool cutLike = base == "cut" || base == "externalcut";
        const auto glyph = cutLike ? juce::String("C") : juce::String("S");
        const auto onColour = base == "solo"       ? juce::Colour(0xFFE8C547)
                              : base == "safesolo" ? juce::Colour(0xFFFFDEBF)
                              : base == "cut"      ? juce::Colour(0xFFD9534F)
                                                   : juce::Colour(0xFFB07A50);
        const auto outline = base == "safesolo" ? juce::Colour(0xFFFFDEBF) : p.edgeDark;
        DrawSwitchStrip(g, row, p,
                        [&](juce::Graphics& gg, int fw, int fh, int frame)
                        {
                            auto area = juce::Rectangle<float>(0.0f, 0.0f, (float)fw, (float)fh);
                            if (half)
                                area = cutLike ? area.withTrimmedLeft((float)fw / 2.0f)
                                               : area.withWidth((float)fw / 2.0f);
                            // At most 20 x 20 drawn pixels in the frame's upper part: solo and
                            // cut frames overlap where a kind sets them close, and the minimised
                            // row's frames reach below its 28 pixels.
                            const auto width = juce::jmin(area.getWidth() * 0.72f, 40.0f);
                            area = juce::Rectangle<float>(area.getCentreX() - width / 2.0f, 4.0f, width,
                                                          juce::jmin((float)fh - 8.0f, 40.0f));
                            DrawGlyphButton(gg, area, glyph, onColour, outline, frame, p);
                        });
    }
}

//==============================================================================
bool IsOpaque(const juce::Image& image)
{
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            if (data.getPixelColour(x, y).getAlpha() != 255)
                return false;
    return true;
}

juce::int64 KeyOf(const juce::String& name)
{
    juce::uint64 h = 0;
    for (auto c : name)
        h = h * 101u + (juce::uint64)(juce::uint32)c;
    return (juce::int64)h;
}

juce::String Tables(const std::vector<Row>& rows)
{
    juce::String out;
    out << "// Generated by VantorArtwork from resources/artwork/pluginmixer/*.manifest; do not edit.\n"
           "#include \"StripImageTables.h\"\n\n#include <BinaryData.h>\n";

    juce::StringArray owners;
    for (const auto& row : rows)
        owners.addIfNotAlreadyThere(row.owner);
    for (const auto& owner : owners)
    {
        // The table is built on the first registration, so it never depends on
        // the order in which other files' statics start.
        out << "\nvoid Register" << owner << "Images(ChannelStripResources& resources)\n{\n"
            << "    static const StripImageTable table{\n";
        for (const auto& row : rows)
        {
            if (row.owner != owner)
                continue;
            const auto symbol = "BinaryData::Strip_" + row.picture + "_png";
            for (auto kind : row.kinds)
                out << "        {" << kind << ", (juce::int64)0x"
                    << juce::String::toHexString((juce::int64)KeyOf(row.image)) << "ull /* " << row.image
                    << " */, " << symbol << ", " << symbol << "Size, " << row.frames << ", " << row.x << ", "
                    << row.y << ", " << (row.vertical ? "true" : "false") << "},\n";
        }
        out << "    };\n    resources.Attach(table);\n}\n";
    }
    return out;
}
} // namespace

int RunStripArtwork(int argc, char* argv[])
{
    if (argc < 5)
    {
        std::cerr << "usage: VantorArtwork --strips <png folder> <tables.cpp> <manifest>...\n";
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto folder = cwd.getChildFile(argv[2]);
    const auto tables = cwd.getChildFile(argv[3]);

    std::vector<Row> rows;
    for (int i = 4; i < argc; ++i)
    {
        const auto manifest = cwd.getChildFile(argv[i]);
        if (!manifest.existsAsFile())
        {
            std::cerr << "no manifest " << manifest.getFullPathName() << "\n";
            return 1;
        }
        if (!ReadManifest(manifest, rows))
            return 1;
    }

    if (!folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    std::set<juce::String> drawn;
    for (const auto& row : rows)
    {
        if (!drawn.insert(row.picture).second)
            continue;
        juce::Image image(juce::Image::ARGB, row.width, row.height, true);
        {
            juce::Graphics g(image);
            DrawPicture(g, row, rows);
        }
        // A picture without transparency is written without an alpha channel: decoded, it
        // then takes three bytes a pixel instead of four and draws as a copy, not a blend.
        if (IsOpaque(image))
            image = image.convertedToFormat(juce::Image::RGB);
        const auto file = folder.getChildFile("Strip_" + row.picture + ".png");
        file.deleteFile();
        juce::FileOutputStream stream(file);
        juce::PNGImageFormat png;
        if (!stream.openedOk() || !png.writeImageToStream(image, stream))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }

    const auto text = Tables(rows);
    if (!tables.replaceWithText(text))
    {
        std::cerr << "cannot write " << tables.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
