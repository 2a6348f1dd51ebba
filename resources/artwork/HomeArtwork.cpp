// The home page's images, drawn at twice the size they are laid out at: the
// maker's wordmark and the product logo, the panel under the update widgets, the
// device cards' background strip (normal and dimmed frames) and drag indicator,
// and one line drawing per device model. The background is the exception: it is
// drawn at the size the page shows it, the page's largest area in the window as
// it opens (1328 x 810 less the 56 px page menu), so that the page decodes and
// holds 4 MB rather than 39 MB and paints it without scaling. A larger window
// scales it up, which its soft gradients bear.
#include "Artwork.h"

namespace
{
// The line drawings set this on the Graphics before calling the helpers below, because
// StrokeRounded, Knob, Fader and Key draw in whatever colour is current.
const juce::Colour kLine{0xffffffff};
// Doubled like the pictures themselves, so a stroke of 4 shows as 2 pixels on the page.
constexpr float kStroke = 4.0f;

// A stroke is centred on its outline, so the rectangle is first pulled in by half the thickness to
// keep the ink inside `area`. With the default 4, an area from x 80 to 300 is outlined at 82 and
// 298 and inked exactly from 80 to 300.
void StrokeRounded(juce::Graphics& g, juce::Rectangle<float> area, float corner, float thickness = kStroke)
{
    g.drawRoundedRectangle(area.reduced(thickness / 2.0f), corner, thickness);
}

// The pointer runs from the centre straight up to the rim, so a knob is always shown at its mid
// position. The ring's stroke is centred on `radius` and reaches half of `thickness` beyond it.
void Knob(juce::Graphics& g, juce::Point<float> centre, float radius, float thickness = 3.0f)
{
    g.drawEllipse(juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre), thickness);
    g.drawLine(centre.x, centre.y, centre.x, centre.y - radius, thickness);
}

// `capY` is the centre of the 18 x 9 cap and is not held between `top` and `bottom`, so the caller
// has to pass a height on the track.
void Fader(juce::Graphics& g, float x, float top, float bottom, float capY)
{
    g.drawLine(x, top, x, bottom, 2.0f);
    g.fillRoundedRectangle(juce::Rectangle<float>(18.0f, 9.0f).withCentre({x, capY}), 2.0f);
}

// Unlike StrokeRounded this does not inset the outline, so its 2 px line reaches 1 px outside
// `area` on every side.
void Key(juce::Graphics& g, juce::Rectangle<float> area)
{
    g.drawRoundedRectangle(area, 2.0f, 2.0f);
}

const Artwork::Registration background(
    "HomeBackground.png", 1272, 810,
    [](juce::Graphics& g, int width, int height)
    {
        const auto w = static_cast<float>(width), h = static_cast<float>(height);
        g.setGradientFill(juce::ColourGradient(juce::Colour(0xff2a2d31), 0.0f, 0.0f, juce::Colour(0xff0e0f11),
                                               0.0f, h, false));
        // Fills the whole picture with opaque colours. This has to come first, since the layers
        // that follow are translucent and the picture is stored without alpha.
        g.fillAll();

        // A soft pool of light behind the logo and the cards.
        juce::ColourGradient glow(juce::Colour(0x3a8fa7bf), w * 0.5f, h * 0.32f, juce::Colour(0x008fa7bf),
                                  w * 0.5f, h * 0.95f, true);
        // For a radial gradient the second point sets the radius: 0.95 h less 0.32 h, about 510 px
        // at a height of 810. Both ends share the same RGB and differ only in alpha, so the light
        // fades out without a shift in hue.
        g.setGradientFill(glow);
        g.fillAll();

        // Faint studio desk lines toward the bottom.
        g.setColour(juce::Colour(0x14ffffff));
        // At a height of 810 the left ends run from y 583 to y 765, about 36 px apart, and each
        // line rises 16 px on its way to the right edge.
        for (int i = 0; i < 6; ++i)
        {
            const auto y = h * (0.72f + 0.045f * static_cast<float>(i));
            // The thickness follows the height but never drops below one pixel; at 810 the product
            // is 0.97, so the floor applies.
            g.drawLine(0.0f, y, w, y - h * 0.02f, juce::jmax(1.0f, h * 0.0012f));
        }
    },
    // Opaque throughout: without an alpha channel its decoded copy is a quarter smaller.
    Artwork::Format::RGB);

const Artwork::Registration
    wordmark("VantorWordmark.png", 580, 84,
             [](juce::Graphics& g, int width, int height)
             {
                 g.setColour(kLine);
                 g.setFont(juce::Font(juce::Font::getDefaultSansSerifFontName(), 64.0f, juce::Font::bold)
                               .withExtraKerningFactor(0.35f));
                 // The final false turns off the ellipsis, so text too wide for the picture would
                 // not be shortened to dots.
                 g.drawText("VANTOR", 0, 0, width, height, juce::Justification::centred, false);
             });

const Artwork::Registration
    logo("OrvoLogo.png", 580, 84,
         [](juce::Graphics& g, int width, int height)
         {
             g.setColour(kLine);
             const juce::Font font(juce::Font::getDefaultSansSerifFontName(), 58.0f, juce::Font::plain);
             g.setFont(font.withExtraKerningFactor(0.2f));
             const auto text = juce::String("ORVO");
             // Measured with the same extra kerning the text is drawn with. The ring is placed
             // from this width, so the two kerning factors must change together.
             const auto textWidth = font.withExtraKerningFactor(0.2f).getStringWidthFloat(text);
             const auto ringSize = 18.0f;
             // Centres text, 8 px gap and ring as one group. If the text were 274 wide, x would be
             // (580 - 274 - 18 - 8) / 2 = 140, and the ring would end at 440, leaving 140 on the
             // right as well.
             const auto x = (static_cast<float>(width) - textWidth - ringSize - 8.0f) / 2.0f;
             // The 4 px of slack in the text box is left out of the centring sum, so it moves
             // neither the text nor the ring.
             g.drawText(text, juce::Rectangle<float>(x, 0.0f, textWidth + 4.0f, static_cast<float>(height)),
                        juce::Justification::centredLeft, false);
             g.drawEllipse(x + textWidth + 8.0f, 14.0f, ringSize, ringSize, 4.0f);
         });

const Artwork::Registration
    updatePanel("UpdatePanel.png", 964, 226,
                [](juce::Graphics& g, int width, int height)
                {
                    // The body leaves 18 px at the bottom for its shadow.
                    const auto body = juce::Rectangle<float>(8.0f, 4.0f, static_cast<float>(width) - 16.0f,
                                                             static_cast<float>(height) - 22.0f);
                    juce::Path shape;
                    shape.addRoundedRectangle(body, 16.0f);
                    // Drawn before the body, which is only 80% opaque (0xcc), so the shadow also
                    // darkens the panel from behind. Swapping the two would lay the shadow over
                    // the panel.
                    juce::DropShadow(juce::Colour(0x99000000), 14, {0, 8}).drawForPath(g, shape);
                    g.setColour(juce::Colour(0xcc242424));
                    g.fillPath(shape);
                });

const Artwork::Registration cardBackground(
    "DeviceCardBackground.png", 452, 880,
    [](juce::Graphics& g, int width, int height)
    {
        // The registered height covers both frames, so each is 440 high. The callback draws in the
        // coordinates of its own frame, which is why the card's position does not depend on the
        // index.
        const auto frameHeight = height / 2;
        Artwork::DrawVerticalStrip(
            g, width, frameHeight, 2,
            [](juce::Graphics& frame, int index)
            {
                // The card rectangle, (12, 6, 202, 196) at the laid-out size, on a soft shadow.
                const juce::Rectangle<float> card(24.0f, 12.0f, 404.0f, 392.0f);
                juce::Path shape;
                shape.addRoundedRectangle(card, 20.0f);
                // The card leaves 24 px at the sides, 12 above and 36 below. A blur of 18 moved
                // down by 6 needs about 18, 12 and 24, so enlarging either figure calls for a
                // smaller card or a larger frame.
                juce::DropShadow(juce::Colour(0xb0000000), 18, {0, 6}).drawForPath(frame, shape);
                frame.setGradientFill(juce::ColourGradient(
                    juce::Colour(index == 0 ? 0xff4a4d52 : 0xff1b1c1e), 0.0f, card.getY(),
                    juce::Colour(index == 0 ? 0xff34373b : 0xff111213), 0.0f, card.getBottom(), false));
                frame.fillPath(shape);
                // A white edge at 20% for the normal frame and 10% for the dimmed one, drawn 1 px
                // inside the card so that the 2 px line does not spill onto the shadow.
                frame.setColour(juce::Colour(index == 0 ? 0x33ffffff : 0x1affffff));
                frame.drawRoundedRectangle(card.reduced(1.0f), 20.0f, 2.0f);
            });
    });

const Artwork::Registration dragIndicator(
    "DragIndicator.png", 140, 48,
    [](juce::Graphics& g, int width, int height)
    {
        const auto cy = static_cast<float>(height) / 2.0f;
        const auto w = static_cast<float>(width);
        g.setColour(kLine);
        juce::Path arrows;
        // The arrows take x 8 to 34 and 106 to 132 of the 140 px width, and the square 58 to 82,
        // which leaves the same 24 px gap on both sides.
        arrows.addTriangle(8.0f, cy, 34.0f, cy - 14.0f, 34.0f, cy + 14.0f);
        arrows.addTriangle(w - 8.0f, cy, w - 34.0f, cy - 14.0f, w - 34.0f, cy + 14.0f);
        g.fillPath(arrows);
        g.drawRoundedRectangle(juce::Rectangle<float>(24.0f, 24.0f).withCentre({w / 2.0f, cy}), 3.0f, 3.0f);
    });

//==============================================================================
// The device pictures: white line drawings on a transparent ground.

const Artwork::Registration
    talon("DeviceTalon.png", 380, 240,
          [](juce::Graphics& g, int, int)
          {
              g.setColour(kLine);
              juce::Path body;
              body.startNewSubPath(20.0f, 200.0f);
              body.lineTo(40.0f, 40.0f);
              body.lineTo(340.0f, 40.0f);
              body.lineTo(360.0f, 200.0f);
              body.closeSubPath();
              g.strokePath(body, juce::PathStrokeType(kStroke, juce::PathStrokeType::curved));
              g.drawRoundedRectangle(130.0f, 52.0f, 120.0f, 18.0f, 3.0f, 2.0f);
              // Eight channel columns 36 px apart, at x 62 to 314, each with a knob, a key and a
              // fader.
              for (int i = 0; i < 8; ++i)
              {
                  const auto x = 62.0f + static_cast<float>(i) * 36.0f;
                  Knob(g, {x, 92.0f}, 7.0f, 2.0f);
                  Key(g, {x - 10.0f, 108.0f, 20.0f, 10.0f});
                  // The remainder scatters the caps without random numbers, so the picture comes
                  // out the same each time: steps 0, 2, 4, 1, 3, 0, 2, 4 give heights from 150 to
                  // 174, all on the track from 126 to 188.
                  Fader(g, x, 126.0f, 188.0f, 150.0f + static_cast<float>((i * 7) % 5) * 6.0f);
              }
          });

const Artwork::Registration
    vireo("DeviceVireo.png", 380, 240,
          [](juce::Graphics& g, int, int)
          {
              g.setColour(kLine);
              StrokeRounded(g, {80.0f, 24.0f, 220.0f, 192.0f}, 14.0f);
              // The meter window with its needle.
              const juce::Rectangle<float> meter(104.0f, 44.0f, 172.0f, 78.0f);
              g.drawRoundedRectangle(meter, 6.0f, 3.0f);
              juce::Path scale;
              // The arc's centre lies 20 px below the window, at y 142. With radius 70 and 0.9
              // radians to each side it spans y 72 to about 98, so it stays inside the window,
              // which ends at 122.
              scale.addCentredArc(meter.getCentreX(), meter.getBottom() + 20.0f, 70.0f, 70.0f, 0.0f, -0.9f,
                                  0.9f, true);
              g.strokePath(scale, juce::PathStrokeType(2.0f));
              // Runs from (190, 118) to (220, 62), leaning right and ending about 15 px beyond the
              // arc.
              g.drawLine(meter.getCentreX(), meter.getBottom() - 4.0f, meter.getCentreX() + 30.0f,
                         meter.getY() + 18.0f, 3.0f);
              for (int i = 0; i < 3; ++i)
                  Knob(g, {130.0f + static_cast<float>(i) * 60.0f, 160.0f}, 16.0f);
              // Four 30 px keys from x 112 to 268, centred on x 190 like the case and the row of
              // three knobs.
              for (int i = 0; i < 4; ++i)
                  Key(g, {112.0f + static_cast<float>(i) * 42.0f, 190.0f, 30.0f, 12.0f});
          });

const Artwork::Registration brisa("DeviceBrisa.png", 380, 240,
                                  [](juce::Graphics& g, int, int)
                                  {
                                      g.setColour(kLine);
                                      StrokeRounded(g, {70.0f, 60.0f, 240.0f, 130.0f}, 18.0f);
                                      // The large knob sits on the case's centre line at x 190.
                                      // The small ones are 78 px to either side, and each key
                                      // below is centred on its small knob, at x 112 and 268.
                                      Knob(g, {190.0f, 120.0f}, 36.0f, 4.0f);
                                      Knob(g, {112.0f, 104.0f}, 14.0f);
                                      Knob(g, {268.0f, 104.0f}, 14.0f);
                                      Key(g, {98.0f, 146.0f, 28.0f, 14.0f});
                                      Key(g, {254.0f, 146.0f, 28.0f, 14.0f});
                                  });

const Artwork::Registration
    spire("DeviceSpire.png", 380, 240,
          [](juce::Graphics& g, int, int)
          {
              g.setColour(kLine);
              StrokeRounded(g, {120.0f, 20.0f, 140.0f, 200.0f}, 12.0f);
              g.drawRoundedRectangle(140.0f, 36.0f, 100.0f, 22.0f, 3.0f, 2.0f);
              Knob(g, {190.0f, 84.0f}, 14.0f);
              // Keys from x 144 to 236, centred on the same x 190 as the knob above and the fader
              // below.
              for (int i = 0; i < 3; ++i)
                  Key(g, {144.0f + static_cast<float>(i) * 34.0f, 108.0f, 24.0f, 12.0f});
              Fader(g, 190.0f, 132.0f, 204.0f, 160.0f);
          });

const Artwork::Registration
    mistral("DeviceMistral.png", 380, 240,
            [](juce::Graphics& g, int, int)
            {
                g.setColour(kLine);
                StrokeRounded(g, {24.0f, 72.0f, 332.0f, 104.0f}, 12.0f);
                for (int i = 0; i < 4; ++i)
                    Knob(g, {62.0f + static_cast<float>(i) * 44.0f, 110.0f}, 12.0f);
                // A bar's top drops by as much as its height shrinks: tops 96, 104, 112 with
                // heights 40, 32, 24, so all eight bars stand on y 136.
                for (int i = 0; i < 8; ++i)
                    g.fillRoundedRectangle(240.0f + static_cast<float>(i) * 11.0f,
                                           96.0f + static_cast<float>(i % 3) * 8.0f, 6.0f,
                                           40.0f - static_cast<float>(i % 3) * 8.0f, 1.5f);
                // Spans y 144 to 164, which keeps it clear of the bars ending at 136.
                Knob(g, {290.0f, 154.0f}, 10.0f);
                for (int i = 0; i < 4; ++i)
                    Key(g, {44.0f + static_cast<float>(i) * 44.0f, 146.0f, 30.0f, 14.0f});
            });
} // namespace
