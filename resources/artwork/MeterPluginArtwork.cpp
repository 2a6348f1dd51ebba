// The meter plug-in display's film strips. Balance and correlation strips are
// 49 frames of 178 x 24 pixels stacked vertically (drawn at half size), from
// empty at the top to full at the bottom: a row of LED segments lighting up
// from the centre of the scale outwards.
#include "Artwork.h"

#include <cmath>
#include <vector>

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

// The analogue meters' pictures (392 x 228, drawn at half size): the VU and PPM faces (opaque),
// the cover that darkens a bypassed face, the inner shadow of an active face's edges; and the
// overload lamp, 11 frames of 38 x 32 from unlit through "no overload" to the brightest red.
// The scale marks sit where the needles point for their values: the needle turns about a pivot
// below the face by up to 0.77 radians either side, along the scales' breakpoints below.
namespace
{
constexpr int kFaceWidth = 392;
constexpr int kFaceHeight = 228;
constexpr float kHalfSwing = 0.77f;

/** Where a value sits on a scale of breakpoints (values ascending, proportions 0 to 1). */
float Proportion(const std::vector<float>& values, const std::vector<float>& proportions, float value)
{
    if (value <= values.front())
        return proportions.front();
    for (size_t i = 1; i < values.size(); ++i)
        if (value <= values[i])
            return proportions[i - 1] + (proportions[i] - proportions[i - 1]) * (value - values[i - 1]) /
                                            (values[i] - values[i - 1]);
    return proportions.back();
}

float VuAngle(float dB)
{
    const auto p = Proportion({-36.0f, -20.0f, -10.0f, -5.0f, -3.0f, 3.0f},
                              {0.0f, 0.028f, 0.144f, 0.365f, 0.5f, 1.0f}, dB);
    return -kHalfSwing + 2.0f * kHalfSwing * p;
}

float PpmAngle(float mark)
{
    const auto p = Proportion({0.0f, 1.0f, 3.0f, 7.0f, 7.5f}, {0.0f, 0.055f, 0.345f, 0.961f, 1.0f}, mark);
    return -kHalfSwing + 2.0f * kHalfSwing * p;
}

struct FaceGeometry
{
    juce::Point<float> pivot{kFaceWidth / 2.0f, kFaceHeight + 48.0f};
    float radius = 200.0f;
};

void DrawMark(juce::Graphics& g, const FaceGeometry& face, float angle, float inner, float outer,
              float thickness, const juce::String& label, float labelRadius, float fontHeight)
{
    g.drawLine(
        {face.pivot.getPointOnCircumference(inner, angle), face.pivot.getPointOnCircumference(outer, angle)},
        thickness);
    if (label.isEmpty())
        return;
    g.setFont(juce::Font(fontHeight, juce::Font::bold));
    const auto at = face.pivot.getPointOnCircumference(labelRadius, angle);
    g.drawText(label, juce::Rectangle<float>(60.0f, fontHeight + 4.0f).withCentre(at),
               juce::Justification::centred);
}

void DrawArc(juce::Graphics& g, const FaceGeometry& face, float radius, float from, float to, float thickness)
{
    juce::Path arc;
    arc.addCentredArc(face.pivot.x, face.pivot.y, radius, radius, 0.0f, from, to, true);
    g.strokePath(arc, juce::PathStrokeType(thickness));
}

void DrawVuFace(juce::Graphics& g, int w, int h)
{
    const FaceGeometry face;
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xfff3e7c2), (float)w / 2.0f, (float)h * 0.6f,
                                           juce::Colour(0xffd9c99c), 0.0f, 0.0f, true));
    g.fillAll();

    const auto ink = juce::Colour(0xff2f2d2c);
    const auto red = juce::Colour(0xffcc2020);
    g.setColour(ink);
    DrawArc(g, face, face.radius, VuAngle(-20.0f), VuAngle(0.0f), 3.0f);
    g.setColour(red);
    DrawArc(g, face, face.radius, VuAngle(0.0f), VuAngle(3.0f), 9.0f);

    for (const auto dB : {-20.0f, -10.0f, -7.0f, -5.0f, -3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f})
    {
        g.setColour(dB > 0.0f ? red : ink);
        const auto text = dB > 0.0f ? "+" + juce::String((int)dB) : juce::String((int)std::abs(dB));
        DrawMark(g, face, VuAngle(dB), face.radius, face.radius + 14.0f, 3.0f, text, face.radius + 30.0f,
                 19.0f);
    }

    // The percentage of 0 VU's voltage, on the inside of the arc.
    g.setColour(ink);
    for (const auto percent : {0, 20, 40, 60, 80, 100})
    {
        const auto dB = percent == 0 ? -36.0f : 20.0f * std::log10((float)percent / 100.0f);
        DrawMark(g, face, VuAngle(dB), face.radius - 12.0f, face.radius, 2.0f, juce::String(percent),
                 face.radius - 26.0f, 13.0f);
    }

    g.setFont(juce::Font(40.0f, juce::Font::bold));
    g.drawText("VU", juce::Rectangle<float>(0.0f, (float)h - 92.0f, (float)w, 44.0f),
               juce::Justification::centred);
}

void DrawPpmFace(juce::Graphics& g, int w, int h)
{
    const FaceGeometry face;
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff202326), (float)w / 2.0f, (float)h * 0.6f,
                                           juce::Colour(0xff0e1012), 0.0f, 0.0f, true));
    g.fillAll();

    const auto ink = juce::Colour(0xffe6eaee);
    g.setColour(ink);
    DrawArc(g, face, face.radius, PpmAngle(1.0f), PpmAngle(7.0f), 3.0f);
    for (int mark = 1; mark <= 7; ++mark)
        DrawMark(g, face, PpmAngle((float)mark), face.radius, face.radius + 16.0f, 4.0f, juce::String(mark),
                 face.radius + 32.0f, 22.0f);

    // The second scale, 4 dB a mark about the central TEST mark.
    const auto second = juce::Colour(0xff9aa3ab);
    g.setColour(second);
    DrawArc(g, face, face.radius - 40.0f, PpmAngle(1.0f), PpmAngle(7.0f), 2.0f);
    for (const auto dB : {-12, -8, -4, 4, 8, 12})
    {
        const auto text = (dB > 0 ? "+" : "") + juce::String(dB);
        DrawMark(g, face, PpmAngle(4.0f + (float)dB / 4.0f), face.radius - 50.0f, face.radius - 40.0f, 2.0f,
                 text, face.radius - 64.0f, 13.0f);
    }
    DrawMark(g, face, PpmAngle(4.0f), face.radius - 50.0f, face.radius - 40.0f, 2.0f, "TEST",
             face.radius - 64.0f, 13.0f);

    g.setColour(ink);
    g.setFont(juce::Font(32.0f, juce::Font::bold));
    g.drawText("PPM", juce::Rectangle<float>(0.0f, (float)h - 48.0f, (float)w, 38.0f),
               juce::Justification::centred);
}

const Artwork::Registration ppmFace("MeterPpmFace.png", kFaceWidth, kFaceHeight, DrawPpmFace,
                                    Artwork::Format::RGB);
const Artwork::Registration vuFace("MeterVuFace.png", kFaceWidth, kFaceHeight, DrawVuFace,
                                   Artwork::Format::RGB);

/** Black over the whole face, lightest (alpha 184) in the middle and darkest (248) in the corners. */
void DrawCover(juce::Graphics& g, int w, int h)
{
    g.setGradientFill(juce::ColourGradient(juce::Colour::fromRGBA(0, 0, 0, 184), (float)w / 2.0f,
                                           (float)h / 2.0f, juce::Colour::fromRGBA(0, 0, 0, 248), 0.0f, 0.0f,
                                           true));
    g.fillAll();
}

/** An inner shadow along the four edges, deepest along the top; the middle stays clear. */
void DrawEdgeShadow(juce::Graphics& g, int w, int h)
{
    const auto fw = (float)w, fh = (float)h;
    const auto band =
        [&](juce::Rectangle<float> area, juce::Point<float> from, juce::Point<float> to, juce::uint8 alpha)
    {
        g.setGradientFill(juce::ColourGradient(juce::Colour::fromRGBA(0, 0, 0, alpha), from,
                                               juce::Colour::fromRGBA(0, 0, 0, 0), to, false));
        g.fillRect(area);
    };
    band({0.0f, 0.0f, fw, 28.0f}, {0.0f, 0.0f}, {0.0f, 28.0f}, 200);
    band({0.0f, fh - 12.0f, fw, 12.0f}, {0.0f, fh}, {0.0f, fh - 12.0f}, 110);
    band({0.0f, 0.0f, 14.0f, fh}, {0.0f, 0.0f}, {14.0f, 0.0f}, 130);
    band({fw - 14.0f, 0.0f, 14.0f, fh}, {fw, 0.0f}, {fw - 14.0f, 0.0f}, 130);
}

const Artwork::Registration ppmBypassed("MeterPpmFaceBypassed.png", kFaceWidth, kFaceHeight, DrawCover);
const Artwork::Registration vuBypassed("MeterVuFaceBypassed.png", kFaceWidth, kFaceHeight, DrawCover);
const Artwork::Registration ppmActive("MeterPpmFaceActive.png", kFaceWidth, kFaceHeight, DrawEdgeShadow);
const Artwork::Registration vuActive("MeterVuFaceActive.png", kFaceWidth, kFaceHeight, DrawEdgeShadow);

const Artwork::Registration
    lamp("MeterOverloadLamp.png", 38, 32 * 11,
         [](juce::Graphics& g, int, int)
         {
             Artwork::DrawVerticalStrip(
                 g, 38, 32, 11,
                 [](juce::Graphics& frame, int index)
                 {
                     const juce::Rectangle<float> lens(7.0f, 4.0f, 24.0f, 24.0f);
                     frame.setColour(juce::Colour(0xff0c0d0e));
                     frame.fillEllipse(lens.expanded(2.0f));
                     // Frame 0 is unlit, 1 the calm "no overload" glow, 2 to 10 ever brighter red.
                     auto colour = juce::Colour(0xff2a2c2e);
                     if (index == 1)
                         colour = juce::Colour(0xff3c2222);
                     else if (index >= 2)
                         colour = juce::Colour(0xff5a1a1a)
                                      .interpolatedWith(juce::Colour(0xffff3b3b), (float)(index - 2) / 8.0f);
                     if (index >= 2)
                     {
                         frame.setColour(colour.withAlpha(0.25f * (float)(index - 1) / 9.0f));
                         frame.fillEllipse(lens.expanded(3.0f));
                     }
                     frame.setGradientFill(juce::ColourGradient(colour.brighter(0.4f), lens.getCentreX(),
                                                                lens.getY() + 6.0f, colour, lens.getCentreX(),
                                                                lens.getBottom(), false));
                     frame.fillEllipse(lens);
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

// The meter plug-in panel's background (992 x 576, drawn at half size): a raised bezel with a
// sunken lip around the 960 x 544 window at (16, 16) that the meter pages fill.
namespace
{
constexpr int kPanelWidth = 992;
constexpr int kPanelHeight = 576;
const juce::Rectangle<float> kPanelWindow{16.0f, 16.0f, 960.0f, 544.0f};

void DrawPanelBackground(juce::Graphics& g)
{
    const auto outer = juce::Rectangle<float>(0.0f, 0.0f, (float)kPanelWidth, (float)kPanelHeight);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff3a3c3e), 0.0f, 0.0f, juce::Colour(0xff1c1d1e),
                                           0.0f, (float)kPanelHeight, false));
    g.fillRoundedRectangle(outer, 12.0f);
    g.setColour(juce::Colour(0x40ffffff));
    g.drawRoundedRectangle(outer.reduced(1.0f), 11.0f, 2.0f);

    // The lip: dark above, catching the light below, so the window reads as sunk into the bezel.
    const auto lip = kPanelWindow.expanded(4.0f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff050505), 0.0f, lip.getY(),
                                           juce::Colour(0xff56585a), 0.0f, lip.getBottom(), false));
    g.fillRoundedRectangle(lip, 6.0f);
    g.setColour(juce::Colour(0xff1e1f1f));
    g.fillRect(kPanelWindow);
}

const Artwork::Registration panelBackground("MeterPluginPanelBackground.png", kPanelWidth, kPanelHeight,
                                            [](juce::Graphics& g, int, int) { DrawPanelBackground(g); });
} // namespace
