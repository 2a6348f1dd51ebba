// The plug-in controller's meter calibration page, all drawn at twice the size
// the page shows them:
// - the compression meter face, five 546 x 494 frames stacked vertically, a
//   scale of 0 to 20 dB of compression with the needle on 4, 8, 12, 16 and 20;
// - the marking radio button, four 28 x 30 frames (off, off under the mouse,
//   on, on under the mouse): a ring, and a ring with a dot;
// - the needle trim buttons, three 124 x 60 frames each (normal, under the
//   mouse, pressed): a rounded body with a minus or a plus sign.
#include "Artwork.h"

#include <cmath>

namespace
{
constexpr int kFaceWidth = 546;
constexpr int kFaceHeight = 494;
constexpr float kPi = 3.14159265f;

// The scale spans 100 degrees of arc, centred on the vertical, below a pivot
// near the face's bottom edge.
constexpr float kArcDegrees = 100.0f;
const juce::Point<float> kPivot{kFaceWidth / 2.0f, 430.0f};
constexpr float kScaleRadius = 330.0f;

float AngleFor(float dB)
{
    // 0 dB of compression sits at the right end of the scale, 20 at the left.
    const auto degrees = kArcDegrees / 2.0f - dB / 20.0f * kArcDegrees;
    return degrees * kPi / 180.0f;
}

juce::Point<float> OnArc(float angle, float radius)
{
    return {kPivot.x + radius * std::sin(angle), kPivot.y - radius * std::cos(angle)};
}

void DrawMeterFace(juce::Graphics& g, int frame)
{
    const auto face = juce::Rectangle<float>(0.0f, 0.0f, (float)kFaceWidth, (float)kFaceHeight);

    g.setGradientFill(juce::ColourGradient(juce::Colour(0xfff4ead2), face.getCentreX(), 40.0f,
                                           juce::Colour(0xffd9ccac), face.getCentreX(), (float)kFaceHeight,
                                           false));
    g.fillRoundedRectangle(face.reduced(6.0f), 18.0f);
    g.setColour(juce::Colour(0xff3a3632));
    g.drawRoundedRectangle(face.reduced(6.0f), 18.0f, 6.0f);

    // The arc, its minor ticks every dB and its major marks with numbers.
    juce::Path arc;
    arc.addCentredArc(kPivot.x, kPivot.y, kScaleRadius, kScaleRadius, 0.0f, AngleFor(20.0f), AngleFor(0.0f),
                      true);
    g.setColour(juce::Colour(0xff1e1c1a));
    g.strokePath(arc, juce::PathStrokeType(4.0f));

    g.setFont(juce::Font(juce::Font::getDefaultSansSerifFontName(), 34.0f, juce::Font::bold));
    for (int dB = 0; dB <= 20; ++dB)
    {
        const auto major = dB % 4 == 0;
        const auto angle = AngleFor((float)dB);
        g.drawLine(juce::Line<float>(OnArc(angle, kScaleRadius),
                                     OnArc(angle, kScaleRadius + (major ? 34.0f : 16.0f))),
                   major ? 6.0f : 3.0f);
        if (major)
        {
            const auto centre = OnArc(angle, kScaleRadius + 62.0f);
            g.drawText(juce::String(dB), juce::Rectangle<float>(80.0f, 40.0f).withCentre(centre),
                       juce::Justification::centred);
        }
    }
    g.setFont(juce::Font(juce::Font::getDefaultSansSerifFontName(), 26.0f, juce::Font::plain));
    g.drawText("dB GR", juce::Rectangle<float>(200.0f, 36.0f).withCentre({kPivot.x, 250.0f}),
               juce::Justification::centred);

    // The needle on marking frame + 1 (4, 8, ... 20 dB), over its pivot cap.
    const auto needleAngle = AngleFor(4.0f * (float)(frame + 1));
    g.setColour(juce::Colour(0xffb3261e));
    g.drawLine(juce::Line<float>(OnArc(needleAngle, -20.0f), OnArc(needleAngle, kScaleRadius + 24.0f)), 5.0f);
    g.setColour(juce::Colour(0xff2b2826));
    g.fillEllipse(juce::Rectangle<float>(44.0f, 44.0f).withCentre(kPivot));
}

const Artwork::Registration meterFace("VireoMeterFace.png", kFaceWidth, kFaceHeight * 5,
                                      [](juce::Graphics& g, int width, int) {
                                          Artwork::DrawVerticalStrip(g, width, kFaceHeight, 5, DrawMeterFace);
                                      });

const Artwork::Registration
    marking("CalibrationMarking.png", 28, 120,
            [](juce::Graphics& g, int width, int height)
            {
                const auto frameHeight = height / 4;
                Artwork::DrawVerticalStrip(
                    g, width, frameHeight, 4,
                    [width, frameHeight](juce::Graphics& fg, int frame)
                    {
                        const auto on = frame >= 2;
                        const auto over = frame % 2 == 1;
                        const auto ring = juce::Rectangle<float>((float)width, (float)frameHeight)
                                              .withSizeKeepingCentre(24.0f, 24.0f);
                        fg.setColour(juce::Colours::white.withAlpha(over ? 1.0f : 0.8f));
                        fg.drawEllipse(ring, 3.0f);
                        if (on)
                            fg.fillEllipse(ring.reduced(7.0f));
                    });
            });

void DrawTrimButton(juce::Graphics& g, int width, int frameHeight, int frame, bool plus)
{
    const auto body = juce::Rectangle<float>((float)width, (float)frameHeight).reduced(4.0f);
    const juce::Colour colours[] = {juce::Colour(0xff464a4e), juce::Colour(0xff5a5f64),
                                    juce::Colour(0xff2f3234)};
    g.setColour(colours[frame]);
    g.fillRoundedRectangle(body, 12.0f);
    g.setColour(juce::Colour(0xff75797e));
    g.drawRoundedRectangle(body, 12.0f, 2.0f);

    const auto centre = body.getCentre();
    g.setColour(juce::Colour(0xffd9d9d9));
    g.fillRect(juce::Rectangle<float>(28.0f, 6.0f).withCentre(centre));
    if (plus)
        g.fillRect(juce::Rectangle<float>(6.0f, 28.0f).withCentre(centre));
}

const Artwork::Registration minus("CalibrationMinus.png", 124, 180,
                                  [](juce::Graphics& g, int width, int height)
                                  {
                                      Artwork::DrawVerticalStrip(
                                          g, width, height / 3, 3,
                                          [width, height](juce::Graphics& fg, int frame)
                                          { DrawTrimButton(fg, width, height / 3, frame, false); });
                                  });

const Artwork::Registration plus("CalibrationPlus.png", 124, 180,
                                 [](juce::Graphics& g, int width, int height)
                                 {
                                     Artwork::DrawVerticalStrip(
                                         g, width, height / 3, 3,
                                         [width, height](juce::Graphics& fg, int frame)
                                         { DrawTrimButton(fg, width, height / 3, frame, true); });
                                 });
} // namespace
