// The plug-in mixer's transport panel, drawn at twice the size it is laid out
// at. Transport keys are nine-frame strips of 104 x 138 (off, off under the
// pointer, disabled, on, on under the pointer, pressed, and three frames that
// fade a released key from lit to off), each with its icon; the time display
// is an LCD glass (background) with a glossy bezel laid over the digits
// (overlay). The bus-compressor key and the DAW-command keys' settings and
// page keys are four-frame strips (off, off under the pointer, on, on under
// the pointer). The DAW-command keys come in thirteen colour strips, one per
// LED colour from "not set" to light blue, with the colour as a bar at the
// key's left edge and the rest of the key left plain for its label. The keys
// sit in a recessed tray, wide (eight keys) or narrow (four keys and the page
// key), with a gloss laid over them.
#include "Artwork.h"

#include <iterator>
#include <memory>
#include <vector>

namespace
{
const juce::Colour kKeyBody{0xff3a4146};
const juce::Colour kKeyBodyOver{0xff454d53};
const juce::Colour kKeyEdge{0xff1a1e21};
const juce::Colour kIconOff{0xffb8c0c5};

enum class Icon
{
    Rewind,
    Forward,
    Stop,
    Play,
    Record,
    Loop
};

void KeyBody(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour body, float corner)
{
    g.setColour(kKeyEdge);
    g.fillRoundedRectangle(area, corner);
    const auto inner = area.reduced(3.0f);
    g.setGradientFill(juce::ColourGradient(body.brighter(0.15f), 0.0f, inner.getY(), body.darker(0.25f), 0.0f,
                                           inner.getBottom(), false));
    g.fillRoundedRectangle(inner, corner - 2.0f);
}

void DrawIcon(juce::Graphics& g, Icon icon, juce::Point<float> c, float size, juce::Colour colour)
{
    g.setColour(colour);
    const auto half = size / 2.0f;
    juce::Path path;
    switch (icon)
    {
    case Icon::Rewind:
        path.addTriangle(c.x, c.y - half, c.x, c.y + half, c.x - half, c.y);
        path.addTriangle(c.x + half, c.y - half, c.x + half, c.y + half, c.x, c.y);
        g.fillPath(path);
        break;
    case Icon::Forward:
        path.addTriangle(c.x, c.y - half, c.x, c.y + half, c.x + half, c.y);
        path.addTriangle(c.x - half, c.y - half, c.x - half, c.y + half, c.x, c.y);
        g.fillPath(path);
        break;
    case Icon::Stop:
        g.fillRect(juce::Rectangle<float>(size * 0.8f, size * 0.8f).withCentre(c));
        break;
    case Icon::Play:
        path.addTriangle(c.x - half * 0.7f, c.y - half, c.x - half * 0.7f, c.y + half, c.x + half, c.y);
        g.fillPath(path);
        break;
    case Icon::Record:
        g.fillEllipse(juce::Rectangle<float>(size * 0.9f, size * 0.9f).withCentre(c));
        break;
    case Icon::Loop:
    {
        const auto r = half * 0.8f;
        path.addCentredArc(c.x, c.y, r, r * 0.7f, 0.0f, 0.5f, juce::MathConstants<float>::twoPi - 0.2f, true);
        g.strokePath(path, juce::PathStrokeType(size * 0.13f, juce::PathStrokeType::curved,
                                                juce::PathStrokeType::rounded));
        juce::Path head;
        head.addTriangle(c.x - size * 0.1f, c.y - r * 0.7f - size * 0.16f, c.x - size * 0.1f,
                         c.y - r * 0.7f + size * 0.16f, c.x + size * 0.14f, c.y - r * 0.7f);
        g.fillPath(head);
        break;
    }
    }
}

juce::Colour LitColour(Icon icon)
{
    if (icon == Icon::Play)
        return juce::Colour(0xff5ee05a);
    if (icon == Icon::Record)
        return juce::Colour(0xffff4646);
    if (icon == Icon::Loop)
        return juce::Colour(0xffffc23a);
    return juce::Colour(0xff7fd4ff);
}

/** One transport key strip: frames 0 off, 1 off-over, 2 disabled, 3 on, 4 on-over,
    5 pressed, 6-8 the fade from lit to off after a release. */
Artwork::DrawFunction TransportKey(Icon icon)
{
    return [icon](juce::Graphics& g, int width, int height)
    {
        const int frameHeight = height / 9;
        Artwork::DrawVerticalStrip(
            g, width, frameHeight, 9,
            [icon, width, frameHeight](juce::Graphics& fg, int frame)
            {
                // The key leaves room above and below for the panel's own edges.
                const auto area =
                    juce::Rectangle<float>(0.0f, 0.0f, (float)width, (float)frameHeight).reduced(6.0f, 22.0f);
                const bool over = frame == 1 || frame == 4;
                const bool pressed = frame == 5;
                const float lit = frame == 3 || frame == 4 || frame == 5 ? 1.0f
                                  : frame >= 6                           ? 0.75f - 0.25f * (float)(frame - 6)
                                                                         : 0.0f;
                KeyBody(fg, pressed ? area.translated(0.0f, 2.0f) : area, over ? kKeyBodyOver : kKeyBody,
                        8.0f);

                auto colour = kIconOff.interpolatedWith(LitColour(icon), lit);
                if (frame == 2)
                    colour = kIconOff.withAlpha(0.35f);
                const auto centre = area.getCentre().translated(0.0f, pressed ? 2.0f : 0.0f);
                if (lit > 0.0f)
                {
                    fg.setColour(LitColour(icon).withAlpha(0.25f * lit));
                    fg.fillEllipse(juce::Rectangle<float>(56.0f, 56.0f).withCentre(centre));
                }
                DrawIcon(fg, icon, centre, 34.0f, colour);
            });
    };
}

/** A four-frame strip of small keys (off, off-over, on, on-over) with a glyph. */
Artwork::DrawFunction
SmallKey(std::function<void(juce::Graphics&, juce::Rectangle<float>, juce::Colour)> glyph)
{
    return [glyph](juce::Graphics& g, int width, int height)
    {
        const int frameHeight = height / 4;
        Artwork::DrawVerticalStrip(
            g, width, frameHeight, 4,
            [&glyph, width, frameHeight](juce::Graphics& fg, int frame)
            {
                const auto area =
                    juce::Rectangle<float>(0.0f, 0.0f, (float)width, (float)frameHeight).reduced(2.0f);
                const bool over = (frame % 2) == 1;
                const bool on = frame >= 2;
                KeyBody(fg, area, over ? kKeyBodyOver : kKeyBody, 6.0f);
                glyph(fg, area.reduced(area.getWidth() * 0.2f), on ? juce::Colour(0xff7fd4ff) : kIconOff);
            });
    };
}

const Artwork::Registration rewindKey("TransportRewind.png", 104, 1242, TransportKey(Icon::Rewind));
const Artwork::Registration forwardKey("TransportForward.png", 104, 1242, TransportKey(Icon::Forward));
const Artwork::Registration stopKey("TransportStop.png", 104, 1242, TransportKey(Icon::Stop));
const Artwork::Registration playKey("TransportPlay.png", 104, 1242, TransportKey(Icon::Play));
const Artwork::Registration recordKey("TransportRecord.png", 104, 1242, TransportKey(Icon::Record));
const Artwork::Registration loopKey("TransportLoop.png", 104, 1242, TransportKey(Icon::Loop));

const Artwork::Registration timeBackground(
    "TransportTimeBackground.png", 568, 78,
    [](juce::Graphics& g, int width, int height)
    {
        const auto area = juce::Rectangle<float>(0.0f, 0.0f, (float)width, (float)height);
        g.setColour(juce::Colour(0xff0b0d0e));
        g.fillRoundedRectangle(area, 10.0f);
        const auto glass = area.reduced(6.0f);
        g.setGradientFill(juce::ColourGradient(juce::Colour(0xff10210c), 0.0f, glass.getY(),
                                               juce::Colour(0xff06100a), 0.0f, glass.getBottom(), false));
        g.fillRoundedRectangle(glass, 7.0f);
        // Unlit segments behind the digits: a faint grid of the LCD's cells.
        g.setColour(juce::Colour(0x0f7cfc00));
        for (float x = glass.getX() + 8.0f; x < glass.getRight() - 52.0f; x += 8.0f)
            g.fillRect(x, glass.getY() + 10.0f, 1.0f, glass.getHeight() - 20.0f);
    });

const Artwork::Registration timeOverlay(
    "TransportTimeOverlay.png", 568, 78,
    [](juce::Graphics& g, int width, int height)
    {
        const auto area = juce::Rectangle<float>(0.0f, 0.0f, (float)width, (float)height);
        auto glass = area.reduced(6.0f);
        // The bezel's rim, and a gloss over the glass's upper half.
        g.setColour(juce::Colour(0xff2b3134));
        g.drawRoundedRectangle(area.reduced(1.5f), 10.0f, 3.0f);
        g.setGradientFill(juce::ColourGradient(juce::Colour(0x22ffffff), 0.0f, glass.getY(),
                                               juce::Colour(0x00ffffff), 0.0f, glass.getCentreY(), false));
        g.fillRoundedRectangle(glass.withHeight(glass.getHeight() * 0.5f), 7.0f);
        // A small "SMPTE / BARS" tab at the right end: the display is a switch.
        const auto tab = glass.removeFromRight(44.0f).reduced(6.0f, 14.0f);
        g.setColour(juce::Colour(0x557cfc00));
        g.drawRoundedRectangle(tab, 4.0f, 2.0f);
        juce::Path arrows;
        arrows.addTriangle(tab.getCentreX() - 8.0f, tab.getCentreY() - 4.0f, tab.getCentreX() + 8.0f,
                           tab.getCentreY() - 4.0f, tab.getCentreX(), tab.getY() + 6.0f);
        arrows.addTriangle(tab.getCentreX() - 8.0f, tab.getCentreY() + 4.0f, tab.getCentreX() + 8.0f,
                           tab.getCentreY() + 4.0f, tab.getCentreX(), tab.getBottom() - 6.0f);
        g.fillPath(arrows);
    });

const Artwork::Registration
    busCompKey("TransportBusCompKey.png", 44, 176,
               SmallKey(
                   [](juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
                   {
                       // A compressor's knee: a line that bends flat.
                       juce::Path knee;
                       knee.startNewSubPath(area.getX(), area.getBottom());
                       knee.lineTo(area.getCentreX(), area.getCentreY());
                       knee.lineTo(area.getRight(), area.getY() + area.getHeight() * 0.3f);
                       g.setColour(colour);
                       g.strokePath(knee, juce::PathStrokeType(3.0f));
                   }));

const Artwork::Registration
    settingsKey("DawKeySettings.png", 38, 264,
                SmallKey(
                    [](juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
                    {
                        // Three dots, one above the other: more settings.
                        g.setColour(colour);
                        const auto d = area.getWidth() * 0.45f;
                        for (int i = -1; i <= 1; ++i)
                            g.fillEllipse(juce::Rectangle<float>(d, d).withCentre(
                                area.getCentre().translated(0.0f, (float)i * d * 2.0f)));
                    }));

const Artwork::Registration
    pageKey("DawKeyPage.png", 38, 264,
            SmallKey(
                [](juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
                {
                    // Up and down chevrons: the other page of keys.
                    g.setColour(colour);
                    const auto c = area.getCentre();
                    const auto w = area.getWidth() * 0.5f;
                    juce::Path chevrons;
                    chevrons.addTriangle(c.x - w, c.y - 4.0f, c.x + w, c.y - 4.0f, c.x, c.y - 4.0f - w);
                    chevrons.addTriangle(c.x - w, c.y + 4.0f, c.x + w, c.y + 4.0f, c.x, c.y + 4.0f + w);
                    g.fillPath(chevrons);
                }));

// The key colours in the order of the LED colour enumeration (0 "not set" to 12 light blue).
const juce::Colour kKeyColours[] = {
    juce::Colour(0xff5a6166), juce::Colour(0xfff2f2f2), juce::Colour(0xffe83a3a), juce::Colour(0xff3ac24a),
    juce::Colour(0xff3a6ee8), juce::Colour(0xff3ad6e0), juce::Colour(0xffd63ad0), juce::Colour(0xfff2de3a),
    juce::Colour(0xfff2913a), juce::Colour(0xff8a4ae0), juce::Colour(0xff9ef26a), juce::Colour(0xfff28ac4),
    juce::Colour(0xff8ac8f2)};

Artwork::DrawFunction DawKey(juce::Colour colour)
{
    return [colour](juce::Graphics& g, int width, int height)
    {
        const int frameHeight = height / 4;
        Artwork::DrawVerticalStrip(
            g, width, frameHeight, 4,
            [colour, width, frameHeight](juce::Graphics& fg, int frame)
            {
                const auto area =
                    juce::Rectangle<float>(0.0f, 0.0f, (float)width, (float)frameHeight).reduced(2.0f);
                const bool over = (frame % 2) == 1;
                const bool on = frame >= 2;
                KeyBody(fg, area, over ? kKeyBodyOver : kKeyBody, 8.0f);
                // The colour bar left of the label area; lit keys glow in it.
                const auto bar = juce::Rectangle<float>(8.0f, 10.0f, 8.0f, area.getHeight() - 16.0f);
                fg.setColour(on ? colour : colour.withMultipliedBrightness(0.55f));
                fg.fillRoundedRectangle(bar, 3.0f);
                if (on)
                {
                    fg.setColour(colour.withAlpha(0.18f));
                    fg.fillRoundedRectangle(area.reduced(3.0f), 6.0f);
                }
            });
    };
}

void RegisterDawKeys()
{
    static std::vector<std::unique_ptr<Artwork::Registration>> keys;
    for (int value = 0; value < (int)std::size(kKeyColours); ++value)
        keys.push_back(std::make_unique<Artwork::Registration>("DawKeyColour" + juce::String(value) + ".png",
                                                               196, 264, DawKey(kKeyColours[value])));
}

void Tray(juce::Graphics& g, int width, int height)
{
    const auto area = juce::Rectangle<float>(0.0f, 0.0f, (float)width, (float)height);
    g.setColour(juce::Colour(0xff2b3134));
    g.fillRoundedRectangle(area, 8.0f);
    g.setColour(juce::Colour(0xff1f2427));
    g.fillRoundedRectangle(area.reduced(3.0f), 6.0f);
}

void TrayGloss(juce::Graphics& g, int width, int height)
{
    const auto area = juce::Rectangle<float>(0.0f, 0.0f, (float)width, (float)height).reduced(3.0f);
    g.setColour(juce::Colour(0x40000000));
    g.drawRoundedRectangle(area, 6.0f, 2.0f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0x14ffffff), 0.0f, area.getY(),
                                           juce::Colour(0x00ffffff), 0.0f, area.getY() + 14.0f, false));
    g.fillRect(area.withHeight(14.0f).reduced(6.0f, 0.0f));
}

const Artwork::Registration wideBackground("DawKeysBackgroundWide.png", 1682, 82, Tray);
const Artwork::Registration wideOverlay("DawKeysOverlayWide.png", 1682, 82, TrayGloss);
const Artwork::Registration narrowBackground("DawKeysBackgroundNarrow.png", 892, 82, Tray);
const Artwork::Registration narrowOverlay("DawKeysOverlayNarrow.png", 892, 82, TrayGloss);

// The colour keys are registered in a loop, once, before the generator starts, as the others are.
[[maybe_unused]] const bool dawKeysRegistered = (RegisterDawKeys(), true);
} // namespace
