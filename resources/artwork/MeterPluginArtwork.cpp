// The meter plug-in display's film strips. Balance and correlation strips are
// 49 frames of 178 x 24 pixels stacked vertically (drawn at half size), from
// empty at the top to full at the bottom: a row of LED segments lighting up
// from the centre of the scale outwards.
#include "Artwork.h"

namespace
{
constexpr int kFrames = 49;
constexpr int kFrameWidth = 178;
constexpr int kFrameHeight = 24;
constexpr int kSegments = 24;

/** One strip; `outwardsToLeft` lights from the right edge towards the left. */
void DrawLedStrip(juce::Graphics& g, bool outwardsToLeft,
                  const std::function<juce::Colour(float distanceFromCentre)>& litColour)
{
    Artwork::DrawVerticalStrip(
        g, kFrameWidth, kFrameHeight, kFrames,
        [&](juce::Graphics& frame, int index)
        {
            const auto pitch = (float)kFrameWidth / (float)kSegments;
            const auto lit = juce::roundToInt((float)index / (float)(kFrames - 1) * (float)kSegments);
            for (int s = 0; s < kSegments; ++s)
            {
                // s counts from the centre of the scale outwards.
                const auto x =
                    outwardsToLeft ? (float)kFrameWidth - (float)(s + 1) * pitch : (float)s * pitch;
                const juce::Rectangle<float> led(x + 1.0f, 4.0f, pitch - 2.0f, (float)kFrameHeight - 8.0f);
                const auto colour = litColour(((float)s + 0.5f) / (float)kSegments);
                frame.setColour(s < lit ? colour : colour.withMultipliedBrightness(0.22f).withAlpha(0.9f));
                frame.fillRoundedRectangle(led, 1.5f);
            }
        });
}

juce::Colour BalanceColour(float)
{
    return juce::Colour(0xffb4c3d2);
}
juce::Colour CorrelationNegativeColour(float)
{
    return juce::Colour(0xffe25959);
}
juce::Colour CorrelationPositiveColour(float distance)
{
    return distance < 0.5f ? juce::Colour(0xffffa84c) : juce::Colour(0xffd4ef7a);
}

const Artwork::Registration balanceLeft("MeterBalanceLeft.png", kFrameWidth, kFrameHeight* kFrames,
                                        [](juce::Graphics& g, int, int)
                                        { DrawLedStrip(g, true, BalanceColour); });
const Artwork::Registration balanceRight("MeterBalanceRight.png", kFrameWidth, kFrameHeight* kFrames,
                                         [](juce::Graphics& g, int, int)
                                         { DrawLedStrip(g, false, BalanceColour); });
const Artwork::Registration correlationLeft("MeterCorrelationLeft.png", kFrameWidth, kFrameHeight* kFrames,
                                            [](juce::Graphics& g, int, int)
                                            { DrawLedStrip(g, true, CorrelationNegativeColour); });
const Artwork::Registration correlationRight("MeterCorrelationRight.png", kFrameWidth, kFrameHeight* kFrames,
                                             [](juce::Graphics& g, int, int)
                                             { DrawLedStrip(g, false, CorrelationPositiveColour); });
} // namespace

// The analogue meters' faces (392 x 228, drawn at half size): a face with its scale arc, a
// bypassed cover that greys it out and the shadow of the active edge; and the overload lamp,
// 11 frames of 38 x 32 from dark to lit.
namespace
{
constexpr int kFaceWidth = 392;
constexpr int kFaceHeight = 228;

void DrawFace(juce::Graphics& g, bool vu)
{
    const auto w = (float)kFaceWidth, h = (float)kFaceHeight;
    g.setColour(vu ? juce::Colour(0xffe9dcb4) : juce::Colour(0xff202326));
    g.fillRoundedRectangle(4.0f, 4.0f, w - 8.0f, h - 8.0f, 10.0f);
    const juce::Point<float> pivot(w / 2.0f, h + 48.0f);
    const auto radius = 200.0f;
    juce::Path arc;
    arc.addCentredArc(pivot.x, pivot.y, radius, radius, 0.0f, -0.77f, 0.77f, true);
    g.setColour(vu ? juce::Colour(0xff2f2d2c) : juce::Colour(0xffd8dde2));
    g.strokePath(arc, juce::PathStrokeType(3.0f));
    for (int tick = 0; tick <= 10; ++tick)
    {
        const auto angle = -0.77f + 1.54f * (float)tick / 10.0f;
        const auto inner = pivot.getPointOnCircumference(radius - 14.0f, angle);
        const auto outer = pivot.getPointOnCircumference(radius + 2.0f, angle);
        g.setColour(vu && tick >= 7 ? juce::Colour(0xffcc0000)
                                    : (vu ? juce::Colour(0xff2f2d2c) : juce::Colour(0xffd8dde2)));
        g.drawLine({inner, outer}, 3.0f);
    }
    g.setFont(juce::Font(34.0f, juce::Font::bold));
    g.drawText(vu ? "VU" : "PPM", juce::Rectangle<float>(0.0f, h - 80.0f, w, 40.0f),
               juce::Justification::centred);
}

const Artwork::Registration ppmFace("MeterPpmFace.png", kFaceWidth, kFaceHeight,
                                    [](juce::Graphics& g, int, int) { DrawFace(g, false); });
const Artwork::Registration vuFace("MeterVuFace.png", kFaceWidth, kFaceHeight,
                                   [](juce::Graphics& g, int, int) { DrawFace(g, true); });

void DrawBypassed(juce::Graphics& g, int w, int h)
{
    g.setColour(juce::Colour(0x99101213));
    g.fillRoundedRectangle(4.0f, 4.0f, (float)w - 8.0f, (float)h - 8.0f, 10.0f);
}

void DrawActiveEdge(juce::Graphics& g, int w, int h)
{
    juce::ColourGradient shade(juce::Colour(0x66000000), 0.0f, 0.0f, juce::Colour(0x00000000), 0.0f, 24.0f,
                               false);
    g.setGradientFill(shade);
    g.fillRoundedRectangle(4.0f, 4.0f, (float)w - 8.0f, (float)h - 8.0f, 10.0f);
}

const Artwork::Registration ppmBypassed("MeterPpmFaceBypassed.png", kFaceWidth, kFaceHeight, DrawBypassed);
const Artwork::Registration vuBypassed("MeterVuFaceBypassed.png", kFaceWidth, kFaceHeight, DrawBypassed);
const Artwork::Registration ppmActive("MeterPpmFaceActive.png", kFaceWidth, kFaceHeight, DrawActiveEdge);
const Artwork::Registration vuActive("MeterVuFaceActive.png", kFaceWidth, kFaceHeight, DrawActiveEdge);

const Artwork::Registration lamp(
    "MeterOverloadLamp.png", 38, 32 * 11,
    [](juce::Graphics& g, int, int)
    {
        Artwork::DrawVerticalStrip(
            g, 38, 32, 11,
            [](juce::Graphics& frame, int index)
            {
                const auto lit = (float)index / 10.0f;
                frame.setColour(juce::Colour(0xff3a1c1c).interpolatedWith(juce::Colour(0xffe25959), lit));
                frame.fillEllipse(7.0f, 4.0f, 24.0f, 24.0f);
            });
    });
} // namespace

// The meter window's own pictures: the placeholder shown while no meter plug-in is selected
// (960 x 544, drawn at half size), and the loudness reset and play buttons, four 234 x 38 frames
// each (idle, over, pressed or on, on and over).
namespace
{
void DrawPlaceholder(juce::Graphics& g, int w, int h)
{
    const auto area = juce::Rectangle<int>(w, h).toFloat();
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff26282a), area.getCentreX(), area.getCentreY(),
                                           juce::Colour(0xff141516), 0.0f, 0.0f, true));
    g.fillRect(area);

    // A dim needle-meter outline: the display's emblem.
    const juce::Point<float> pivot(area.getCentreX(), area.getCentreY() + 120.0f);
    juce::Path arc;
    arc.addCentredArc(pivot.x, pivot.y, 220.0f, 220.0f, 0.0f, -0.8f, 0.8f, true);
    g.setColour(juce::Colour(0xff3a3d40));
    g.strokePath(arc,
                 juce::PathStrokeType(8.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    for (int tick = 0; tick <= 8; ++tick)
    {
        const auto angle = -0.8f + 1.6f * (float)tick / 8.0f;
        g.drawLine(
            {pivot.getPointOnCircumference(190.0f, angle), pivot.getPointOnCircumference(214.0f, angle)},
            6.0f);
    }
    g.setColour(juce::Colour(0xff4a4e52));
    g.drawLine({pivot, pivot.getPointOnCircumference(230.0f, 0.35f)}, 6.0f);
    g.fillEllipse(juce::Rectangle<float>(36.0f, 36.0f).withCentre(pivot));
}

const Artwork::Registration placeholder("MeterPluginPlaceholder.png", 960, 544, DrawPlaceholder);

/** A flat button frame; `lit` is the on state of a toggle, `emphasis` the hover or press shade. */
void DrawLoudnessButtonFrame(juce::Graphics& g, bool lit, float emphasis, bool play)
{
    const juce::Rectangle<float> box(2.0f, 2.0f, 230.0f, 34.0f);
    const auto base = lit ? juce::Colour(0xff9dbdfd) : juce::Colour(0xff2b2b2b);
    g.setColour(base.brighter(emphasis));
    g.fillRoundedRectangle(box, 4.0f);
    const auto ink = lit ? juce::Colour(0xff2b2b2b) : juce::Colour(0xff7e8698).brighter(emphasis);
    g.setColour(ink);
    const auto centre = box.getCentre();
    juce::Path glyph;
    if (play)
    {
        // Playing shows the pause bars; stopped shows the play triangle.
        if (lit)
        {
            glyph.addRectangle(centre.x - 9.0f, centre.y - 10.0f, 6.0f, 20.0f);
            glyph.addRectangle(centre.x + 3.0f, centre.y - 10.0f, 6.0f, 20.0f);
        }
        else
        {
            glyph.addTriangle(centre.x - 8.0f, centre.y - 11.0f, centre.x - 8.0f, centre.y + 11.0f,
                              centre.x + 11.0f, centre.y);
        }
        g.fillPath(glyph);
        return;
    }
    g.setFont(juce::Font(24.0f, juce::Font::bold));
    g.drawText("RESET", box, juce::Justification::centred);
}

const Artwork::Registration loudnessReset("LoudnessReset.png", 234, 38 * 4,
                                          [](juce::Graphics& g, int, int)
                                          {
                                              Artwork::DrawVerticalStrip(
                                                  g, 234, 38, 4,
                                                  [](juce::Graphics& frame, int index)
                                                  {
                                                      const float emphasis[] = {0.0f, 0.4f, 0.8f, 0.0f};
                                                      DrawLoudnessButtonFrame(frame, false, emphasis[index],
                                                                              false);
                                                  });
                                          });

const Artwork::Registration
    loudnessPlay("LoudnessPlay.png", 234, 38 * 4,
                 [](juce::Graphics& g, int, int)
                 {
                     Artwork::DrawVerticalStrip(
                         g, 234, 38, 4,
                         [](juce::Graphics& frame, int index)
                         { DrawLoudnessButtonFrame(frame, index >= 2, index % 2 == 1 ? 0.4f : 0.0f, true); });
                 });
} // namespace
