/*
 * Checks widgets and their image helpers in two ways: by painting into in-memory images and
 * comparing pixels, and by injecting values through a recording comms manager and reading the
 * widget's state. The painting tests draw a picture twice, through the code under test and along a
 * plain reference route, then compare the two exactly or within a small tolerance. The drawn-size
 * copies live in a cache shared by callers, so its counters are compared with a reading taken
 * earlier in the same test. Handles on source images are scoped with care, because a copy is meant
 * to go once its source has no other holder.
 */
#include "DrawnSizeImages.h"
#include "ImageDrawRecorder.h"
#include "LedColourIndicator.h"
#include "LedColourMapper.h"
#include "RecordingCommsManager.h"
#include "VantorImageComp.h"
#include "WidgetLibraryTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Vantor::ZelProperties;

namespace
{
// Node the bound widgets are built on; the tests append the leaf to it, as in kPath +
// ".OutputValid".
const juce::String kPath{"DataRoot.Strip.Key"};

using WidgetTest::Strings;
} // namespace

TEST(ImageComp, DrawsTheFrameOfTheCurrentIndexModuloTheCount)
{
    // Four frames of 8 x 8, one above the other, with red 0, 50, 100 and 150, so that one pixel's
    // red value tells which frame was painted.
    juce::Image strip(juce::Image::ARGB, 8, 32, true);
    for (int f = 0; f < 4; ++f)
        strip.clear({0, f * 8, 8, 8}, juce::Colour((juce::uint8)(f * 50), 0, 0, (juce::uint8)255));
    VantorImageComp image(4);
    image.SetImage(strip);
    image.setBounds(0, 0, 4, 4);
    EXPECT_EQ(image.m_frameHeight, 8);

    // The sign is dropped before the modulo: 5 mod 4 is 1, so red is 50. A modulo that wraps
    // negatives upwards would give frame 3 and red 150.
    image.m_currentFrame = -5;
    EXPECT_EQ(WidgetTest::PixelOf(image, 1, 1).getRed(), 50) << "|-5 mod 4| is frame 1";

    // The hit area spans x from 1 up to but not including 3, so 3 is the first column outside it
    // although the component itself is 4 wide.
    image.m_hitX = 1, image.m_hitY = 1, image.m_hitWidth = 2, image.m_hitHeight = 2;
    EXPECT_TRUE(image.hitTest(1, 1));
    EXPECT_FALSE(image.hitTest(3, 1));

    // The 0 is the new frame count and 5, 6 the new position. With no frames the strip's height of
    // 32 cannot be divided, so the frame height falls to 0.
    image.SwapImageAndReposition(strip, 0, true, 2, 5, 6);
    EXPECT_EQ(image.getPosition(), juce::Point<int>(5, 6));
    EXPECT_EQ(image.m_frameHeight, 0) << "no frames: no division by zero";
    // Nothing is compared here: painting with a frame count of 0 only has to come through without
    // crashing.
    image.createComponentSnapshot(image.getLocalBounds());
}

// Draws each 12 x 10 frame into a 6 x 5 component, exactly half size, and compares it with the
// same frame scaled directly from the strip. The second half then checks how long the shared copy
// lives.
TEST(ImageComp, AStripDrawnAtItsDrawnSizeLooksAsItsFramesScaledOneByOne)
{
    // Four frames of 12 x 10 in a gradient, so that any frame bleeding into its neighbour or
    // any shift of the sampling shows.
    juce::Image strip(juce::Image::ARGB, 12, 40, true);
    // The largest channel values are 220, 234, 225 and an alpha of 238, so nothing wraps in a byte
    // and neighbouring pixels stay distinct.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 12; ++x)
            strip.setPixelAt(x, y,
                             juce::Colour((juce::uint8)(x * 20), (juce::uint8)(y * 6),
                                          (juce::uint8)(y % 10 * 25), (juce::uint8)(128 + x * 10)));
    {
        // The enclosing block ends the component before the cache checks below; a handle it kept
        // on the strip would otherwise keep the source alive when strip is cleared.
        VantorImageComp image(4);
        image.SetImage(strip);
        image.setBounds(0, 0, 6, 5);
        for (int frame = 0; frame < 4; ++frame)
        {
            image.m_currentFrame = frame;
            const auto drawn = image.createComponentSnapshot(image.getLocalBounds(), false);
            juce::Image expected(juce::Image::ARGB, 6, 5, true);
            // Source rows start at frame * 10, so frame 2 is cut from rows 20 to 29. The temporary
            // Graphics ends with the statement, so its drawing is finished before pixels are read.
            juce::Graphics(expected).drawImage(strip, 0, 0, 6, 5, 0, frame * 10, 12, 10);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 6; ++x)
                {
                    const auto a = drawn.getPixelAt(x, y), b = expected.getPixelAt(x, y);
                    EXPECT_LE(std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen()) +
                                  std::abs(a.getBlue() - b.getBlue()) + std::abs(a.getAlpha() - b.getAlpha()),
                              4)
                        << "frame " << frame << " at " << x << ", " << y;
                }
        }
    }

    // Shared: asking again gives the same copy.
    auto scaled = Vantor::DrawnSizeImages::Get(strip, 2);
    // juce::Image is a handle on shared pixel data, so equal pointers mean one and the same copy,
    // where equal pixels could also come from two.
    EXPECT_EQ(scaled.getPixelData(), Vantor::DrawnSizeImages::Get(strip, 2).getPixelData());

    // Once nothing else holds the source, the next strip scaled lets its copy go.
    strip = {};
    // This call has two jobs: 4 x 4 divides by 2 and must give a copy, and asking for it makes the
    // cache drop the copy whose source has just gone.
    EXPECT_TRUE(Vantor::DrawnSizeImages::Get(juce::Image(juce::Image::ARGB, 4, 4, true), 2).isValid());
    // The one reference left is the local handle; a cache entry still in place would make it 2.
    EXPECT_EQ(scaled.getPixelData()->getReferenceCount(), 1) << "the cache still holds the copy";
    // A width of 5 does not divide by 2, so an invalid image comes back and the caller has to draw
    // from the source.
    EXPECT_FALSE(Vantor::DrawnSizeImages::Get(juce::Image(juce::Image::ARGB, 5, 4, true), 2).isValid())
        << "sizes that do not divide are drawn as before";
}

namespace
{
/** A strip of `frames` frames of `w` x `h` in a gradient with a different tint per frame, so
    that a frame bleeding into its neighbour or any shift of the sampling shows. */
juce::Image GradientStrip(int w, int h, int frames, bool vertical)
{
    // Vertical strips stack the frames downwards, others set them side by side: 16 x 12 with 3
    // frames gives 16 x 36 or 48 x 12.
    juce::Image strip(juce::Image::ARGB, vertical ? w : w * frames, vertical ? h * frames : h, true);
    // Red and green wrap at 256, blue is the frame index times 60, and alpha runs from 96 to 255.
    // No pixel is fully clear, so a missing pixel shows up in alpha as well.
    for (int y = 0; y < strip.getHeight(); ++y)
        for (int x = 0; x < strip.getWidth(); ++x)
            strip.setPixelAt(x, y,
                             juce::Colour((juce::uint8)(x * 11 % 256), (juce::uint8)(y * 7 % 256),
                                          (juce::uint8)((vertical ? y / h : x / w) * 60),
                                          (juce::uint8)(96 + (x + y) % 160)));
    return strip;
}

/** The renderer's sub-pixel steps round a little differently at another offset: up to two levels
    a channel. A frame shifted or bleeding into its neighbour differs far more. */
constexpr int kRounding = 8;

/** A partly covered edge pixel's colour, read back from few levels of alpha, against the frame's
    edge sampled a fraction of a pixel away: close, where black would be hundreds of levels off. */
constexpr int kEdgeColour = 60;

// Sums the absolute differences of the four channels, from 0 for equal colours to 1020. Two levels
// in each channel make 8, which is the limit kRounding sets.
int Difference(juce::Colour a, juce::Colour b)
{
    return std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen()) +
           std::abs(a.getBlue() - b.getBlue()) + std::abs(a.getAlpha() - b.getAlpha());
}
} // namespace

// Draws each frame of a three-frame strip through DrawFrame and, for reference, from an image
// clipped to that frame alone, both under the same zoom, area and placement. It covers strips in
// both directions, with and without an alpha channel.
TEST(DrawnSizeImages, AFrameDrawnThroughTheCopyLooksAsTheFrameScaledAlone)
{
    struct Case
    {
        const char* name;
        bool vertical;
        float zoom;
        // In units before the zoom: {4, 8, 8, 6} at 0.75 starts on device pixel 3, 6 and covers 6
        // x 4.5 pixels, which leaves the last row half covered.
        juce::Rectangle<float> area;
        // Centred keeps the frame's 4:3 shape: in an area of 10 x 3, a 16 x 12 frame becomes 4 x 3
        // and starts at x = 3. Stretching fills the whole area.
        juce::RectanglePlacement placement;
    };
    // Frames of 16 x 12 stored; areas placed where the zoom puts them on whole device pixels.
    const Case cases[] = {
        {"half size, stretched",
         true,
         1.0f,
         {2.0f, 3.0f, 8.0f, 6.0f},
         juce::RectanglePlacement::stretchToFit},
        {"half size, side by side", false, 1.0f, {0.0f, 0.0f, 8.0f, 6.0f}, juce::RectanglePlacement::centred},
        {"75 % zoom, a fraction of a pixel over",
         true,
         0.75f,
         {4.0f, 8.0f, 8.0f, 6.0f},
         juce::RectanglePlacement::centred},
        {"75 % zoom, fitted into a wider area",
         false,
         0.75f,
         {0.0f, 4.0f, 16.0f, 6.0f},
         juce::RectanglePlacement::centred},
        {"a quarter, fitted by its height",
         true,
         1.0f,
         {0.0f, 0.0f, 10.0f, 3.0f},
         juce::RectanglePlacement::centred},
        {"drawn larger than stored",
         true,
         1.5f,
         {2.0f, 2.0f, 16.0f, 12.0f},
         juce::RectanglePlacement::stretchToFit},
    };
    for (const auto& c : cases)
        for (const auto opaque : {false, true})
        {
            auto strip = GradientStrip(16, 12, 3, c.vertical);
            // An opaque picture takes another route: a copy without an alpha channel.
            if (opaque)
                strip = strip.convertedToFormat(juce::Image::RGB);
            for (int frame = 0; frame < 3; ++frame)
            {
                // Room for the largest case: 16 x 12 units at zoom 1.5 from 2, 2 reach device
                // pixel 27, 21. Both canvases start clear, so a pixel painted outside the frame's
                // place shows too.
                juce::Image drawn(juce::Image::ARGB, 40, 24, true), expected(juce::Image::ARGB, 40, 24, true);
                {
                    // The block ends the Graphics before the canvas is read, and gives each canvas
                    // a context with its own transform.
                    juce::Graphics g(drawn);
                    g.addTransform(juce::AffineTransform::scale(c.zoom));
                    Vantor::DrawnSizeImages::DrawFrame(g, strip, 3, c.vertical, frame, c.area, c.placement);
                }
                {
                    juce::Graphics g(expected);
                    g.addTransform(juce::AffineTransform::scale(c.zoom));
                    const auto cut = c.vertical ? juce::Rectangle<int>(0, frame * 12, 16, 12)
                                                : juce::Rectangle<int>(frame * 16, 0, 16, 12);
                    // The clipped image holds one frame only, so smoothing at its edge has no
                    // neighbouring frame to pick up colour from. That makes it a fair reference
                    // for bleeding.
                    g.drawImage(strip.getClippedImage(cut), c.area, c.placement);
                }
                for (int y = 0; y < drawn.getHeight(); ++y)
                    for (int x = 0; x < drawn.getWidth(); ++x)
                    {
                        const auto want = expected.getPixelAt(x, y);
                        const auto got = drawn.getPixelAt(x, y);
                        // Only edge pixels that the reference covers in part come here, such as
                        // the half-covered last row of a frame 4.5 pixels high.
                        if (opaque && want.getAlpha() > 0 && want.getAlpha() < 255)
                        {
                            // An opaque frame's copy has no alpha: the pixel the frame's edge only
                            // partly covers shows that edge's colour, not black.
                            ASSERT_EQ(got.getAlpha(), 255)
                                << c.name << ": frame " << frame << " at " << x << ", " << y;
                            // The reference colour is made opaque first, so that only the colour
                            // is judged and the expected difference in alpha does not count.
                            ASSERT_LE(Difference(got, want.withAlpha((juce::uint8)255)), kEdgeColour)
                                << c.name << ": frame " << frame << " at " << x << ", " << y;
                            // Such a pixel would fail the tighter check below on alpha alone.
                            continue;
                        }
                        ASSERT_LE(Difference(got, want), kRounding)
                            << c.name << (opaque ? ", opaque" : "") << ": frame " << frame << " at " << x
                            << ", " << y;
                    }
            }
        }

    // Off whole device pixels the copy lands on the nearest one: here 0.75 device pixels lands on 1.
    const auto strip = GradientStrip(16, 12, 1, true);
    // Covers the case the table avoids, an origin between device pixels, with a single frame and
    // no neighbours.
    juce::Image drawn(juce::Image::ARGB, 12, 8, true), expected(juce::Image::ARGB, 12, 8, true);
    {
        juce::Graphics g(drawn);
        g.addTransform(juce::AffineTransform::scale(0.75f));
        Vantor::DrawnSizeImages::DrawFrame(g, strip, 1, true, 0, {1.0f, 0.0f, 8.0f, 8.0f},
                                           juce::RectanglePlacement::stretchToFit);
    }
    // Given in device pixels, so no zoom is set: 8 units at 0.75 are 6 pixels, and the start is
    // written as the 1 it is expected to land on.
    juce::Graphics(expected).drawImage(strip, {1.0f, 0.0f, 6.0f, 6.0f},
                                       juce::RectanglePlacement::stretchToFit);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_LE(Difference(drawn.getPixelAt(x, y), expected.getPixelAt(x, y)), kRounding)
                << x << ", " << y;
}

// Passing over clear parts may save work but must not change a pixel. Each picture is painted over
// an opaque background through DrawFrame and, for reference, as its whole half-size copy, and the
// results must be identical.
TEST(DrawnSizeImages, APictureWithClearPartsDrawsExactlyAsItsCopyDrawnWhole)
{
    // Pictures of 128 x 96 stored, drawn at half size, whose clear parts the drawing may pass over.
    struct Case
    {
        const char* name;
        std::function<void(juce::Graphics&)> paint;
    };
    // Alpha is 0xa0, about 63 %, so a pixel blended twice where drawn pieces overlap comes out
    // different from one blended once. Opaque ink would hide that.
    const juce::Colour ink(0xa0c08040);
    const Case cases[] = {
        {"a hollow frame", [&](juce::Graphics& g) { g.setColour(ink), g.drawRect(0, 0, 128, 96, 6); }},
        {"ticks and figures",
         [&](juce::Graphics& g)
         {
             g.setColour(ink);
             for (int y = 0; y < 96; y += 8)
             {
                 // The half-pixel offset makes soft edges: the bar at y = 0 runs from 0.5 to 2.5
                 // and covers rows 0 and 2 by half and row 1 fully.
                 g.fillRect(2.0f, (float)y + 0.5f, 9.0f, 2.0f);
                 g.fillEllipse(40.0f, (float)y, 7.0f, 5.0f);
                 g.fillRect(52, y, 3, 4);
             }
         }},
        {"many thin lines",
         [&](juce::Graphics& g)
         {
             g.setColour(ink);
             // Start and length vary from line to line, so the clear space has no common edge: y =
             // 1 starts at 1 and is 31 long, y = 4 starts at 4 and is 34 long.
             for (int y = 1; y < 96; y += 3)
                 g.fillRect(y % 7, y, 30 + y % 11, 1);
         }},
        {"an opaque card with soft edges and a hole",
         [&](juce::Graphics& g)
         {
             // Must come before the fill, which then leaves these 2 x 2 pixels clear. At half size
             // they shrink to a single pixel, the smallest gap that could be overlooked.
             g.excludeClipRegion({60, 40, 2, 2});
             g.setColour(ink.withAlpha(1.0f));
             g.fillRoundedRectangle(1.5f, 1.0f, 125.0f, 94.5f, 5.0f);
         }},
        {"an opaque card beside clear space",
         [&](juce::Graphics& g) { g.setColour(ink.withAlpha(1.0f)), g.fillRect(1.5f, 0.5f, 80.0f, 95.0f); }},
        {"a corner and a dot",
         [&](juce::Graphics& g) { g.setColour(ink), g.fillRect(124, 92, 4, 4), g.fillRect(0, 0, 2, 2); }},
    };
    // Both areas are exactly half the stored size; the second starts on half pixels, so the
    // rounding of the position has to match the reference as well.
    for (const auto& c : cases)
        for (const auto area : {juce::Rectangle<float>(3.0f, 5.0f, 64.0f, 48.0f),
                                juce::Rectangle<float>(2.5f, 4.5f, 64.0f, 48.0f)})
        {
            juce::Image picture(juce::Image::ARGB, 128, 96, true);
            {
                juce::Graphics g(picture);
                c.paint(g);
            }
            // Converted to RGB so that the ground is opaque: a skipped, misplaced or doubled pixel
            // then changes the colour read back.
            const auto background = GradientStrip(72, 56, 1, true).convertedToFormat(juce::Image::RGB);
            juce::Image drawn(juce::Image::ARGB, 72, 56, true), expected(juce::Image::ARGB, 72, 56, true);
            {
                juce::Graphics g(drawn);
                g.drawImageAt(background, 0, 0);
                Vantor::DrawnSizeImages::DrawFrame(g, picture, 1, true, 0, area,
                                                   juce::RectanglePlacement::stretchToFit);
            }
            {
                juce::Graphics g(expected);
                g.drawImageAt(background, 0, 0);
                // Low quality takes the nearest pixel without blending neighbours, so at 2.5, 4.5
                // the reference still shows the copy's own pixels.
                g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
                g.drawImageTransformed(Vantor::DrawnSizeImages::Get(picture, 2),
                                       juce::AffineTransform::translation(area.getX(), area.getY()));
            }
            // Compared without tolerance, since both routes start from the same half-size picture
            // and differ only in which parts they draw.
            for (int y = 0; y < drawn.getHeight(); ++y)
                for (int x = 0; x < drawn.getWidth(); ++x)
                    ASSERT_EQ(drawn.getPixelAt(x, y).getARGB(), expected.getPixelAt(x, y).getARGB())
                        << c.name << " at " << area.getX() << ": " << x << ", " << y;
        }
}

TEST(DrawnSizeImages, CopiesAreSharedPerPictureAndSizeAndLetGoWithThePicture)
{
    // Draws the second of two frames at 8 x 6 units. The zoom sets the size in device pixels and
    // with it which copy is needed: 8 x 6 at 1.0, 6 x 4.5 at 0.75.
    const auto drawAt = [](const juce::Image& strip, float zoom)
    {
        juce::Image canvas(juce::Image::ARGB, 32, 32, true);
        juce::Graphics g(canvas);
        g.addTransform(juce::AffineTransform::scale(zoom));
        Vantor::DrawnSizeImages::DrawFrame(g, strip, 2, true, 1, {0.0f, 0.0f, 8.0f, 6.0f},
                                           juce::RectanglePlacement::centred);
    };
    auto strip = GradientStrip(16, 12, 2, true);
    // Other pictures may have copies in the cache already, so the checks below count from this
    // reading instead of from 0.
    const auto before = Vantor::DrawnSizeImages::CountHeld();
    drawAt(strip, 1.0f);
    drawAt(strip, 0.75f);
    EXPECT_EQ(Vantor::DrawnSizeImages::CountHeld(), before + 2) << "one copy per size";
    {
        // A second handle on the same pixel data. The block ends it early, since it would
        // otherwise keep the picture alive past the clearing at the end.
        const auto sameStrip = strip;
        drawAt(sameStrip, 1.0f);
        drawAt(sameStrip, 0.75f);
        EXPECT_EQ(Vantor::DrawnSizeImages::CountHeld(), before + 2)
            << "a second user of the picture shares them";
    }

    // With 1.0 and 0.75 this makes seven zooms for one picture, yet only four copies stay held.
    for (const auto zoom : {0.5f, 0.6f, 0.7f, 0.8f, 0.9f})
        drawAt(strip, zoom);
    EXPECT_EQ(Vantor::DrawnSizeImages::CountHeld(), before + 4) << "a picture keeps a few sizes at most";

    // Drops the last handle on the picture. The count is back at its start with no further drawing
    // in between.
    strip = {};
    EXPECT_EQ(Vantor::DrawnSizeImages::CountHeld(), before) << "the copies go with the picture";
}

// A cover fills its area with the picture scaled to the larger of the two ratios, centred and cut
// off. The first paint may make a copy; the second must draw that copy without resampling, and
// both must look like the direct drawing.
TEST(DrawnSizeImages, ACoverIsResampledOnceAndLaterPaintsCopyItsPixels)
{
    struct Case
    {
        const char* name;
        juce::Image::PixelFormat format;
        int width, height;
        juce::Rectangle<float> area;
        float opacity;
    };
    const Case cases[] = {
        {"a background stretched past its picture's size", juce::Image::RGB, 127, 81, {0, 0, 150, 90}, 1.0f},
        {"a card's picture at half its size, faded", juce::Image::ARGB, 38, 24, {18, 16, 19, 12}, 0.6f},
        {"a square picture cut to a wide area", juce::Image::ARGB, 40, 40, {5, 7, 60, 20}, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto source = c.format == juce::Image::RGB ? juce::Image(juce::Image::RGB, c.width, c.height, true)
                                                   : GradientStrip(c.width, c.height, 1, true);
        if (c.format == juce::Image::RGB)
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    source.setPixelAt(x, y,
                                      juce::Colour((juce::uint8)(x * 13), (juce::uint8)(y * 5),
                                                   (juce::uint8)((x + y) * 3)));
        // Paints on an opaque ground, so a wrong opacity or a wrong edge changes the colours
        // compared.
        const auto onGround = [](const std::function<void(juce::Graphics&)>& draw)
        {
            juce::Image canvas(juce::Image::ARGB, 160, 100, true);
            juce::Graphics g(canvas);
            g.fillAll(juce::Colour(0xff303840));
            draw(g);
            return canvas;
        };
        // As the picture was drawn before: scaled to cover, centred, clipped, on every paint.
        const auto expected = onGround(
            [&](juce::Graphics& g)
            {
                // The larger ratio leaves no gap: 40 x 40 into 60 x 20 gives max(1.5, 0.5) = 1.5,
                // a picture of 60 x 60 placed at y = 17 - 30 = -13, of which 20 rows show.
                const auto scale =
                    juce::jmax(c.area.getWidth() / (float)c.width, c.area.getHeight() / (float)c.height);
                // Without the clip the part scaled past the area would be painted too, 40 rows in
                // the example of the square picture.
                g.reduceClipRegion(c.area.getSmallestIntegerContainer());
                g.setOpacity(c.opacity);
                g.drawImageTransformed(source, juce::AffineTransform::scale(scale).translated(
                                                   c.area.getCentreX() - (float)c.width * scale / 2.0f,
                                                   c.area.getCentreY() - (float)c.height * scale / 2.0f));
            });

        const auto made = Vantor::DrawnSizeImages::CountMadeWhileDrawing();
        const auto first = onGround([&](juce::Graphics& g)
                                    { Vantor::DrawnSizeImages::DrawCover(g, source, c.area, c.opacity); });
        EXPECT_EQ(Vantor::DrawnSizeImages::CountMadeWhileDrawing(), made + 1)
            << "the first paint makes the copy";

        juce::Image again(juce::Image::ARGB, 160, 100, true);
        // Takes the place of the normal renderer for this canvas, which lets the test count image
        // draws and how many of them were resampled.
        ImageDrawRecorder recorder(again);
        {
            juce::Graphics g(recorder);
            g.fillAll(juce::Colour(0xff303840));
            Vantor::DrawnSizeImages::DrawCover(g, source, c.area, c.opacity);
        }
        EXPECT_EQ(recorder.Draws(), 1);
        EXPECT_EQ(recorder.Resampled(), 0) << "a later paint copies the copy's pixels";
        EXPECT_EQ(Vantor::DrawnSizeImages::CountMadeWhileDrawing(), made + 1);

        // Keeps the largest difference to the reference, so a mismatch is reported once with its
        // size. The two paints through the copy are held to exact equality instead.
        int worst = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 160; ++x)
            {
                worst = std::max(worst, Difference(first.getPixelAt(x, y), expected.getPixelAt(x, y)));
                ASSERT_EQ(again.getPixelAt(x, y), first.getPixelAt(x, y)) << x << "," << y;
            }
        EXPECT_LE(worst, kRounding) << "looks as the picture scaled on every paint did";

        // Read while the picture is still alive. The expected drop of exactly 1 also shows that
        // two paints left a single copy behind.
        const auto held = Vantor::DrawnSizeImages::CountHeld();
        source = {};
        EXPECT_EQ(Vantor::DrawnSizeImages::CountHeld(), held - 1) << "the copy goes with its picture";
    }

    // An area off whole pixels is drawn from the picture as before, nothing kept for it.
    const auto source = GradientStrip(20, 10, 1, true);
    const auto held = Vantor::DrawnSizeImages::CountHeld();
    juce::Image canvas(juce::Image::ARGB, 40, 20, true);
    ImageDrawRecorder recorder(canvas);
    {
        juce::Graphics g(recorder);
        // Only the x of 0.5 is off the pixel grid; width and height are whole, so the position
        // alone decides that no copy is made.
        Vantor::DrawnSizeImages::DrawCover(g, source, {0.5f, 0.0f, 30.0f, 15.0f}, 1.0f);
    }
    EXPECT_EQ(recorder.Resampled(), 1);
    EXPECT_EQ(Vantor::DrawnSizeImages::CountHeld(), held);
}

TEST(ImageComp, AStripTheImageCacheHeldGoesWithItsDrawnSizeCopyOnceTheCacheLetsGo)
{
    // As a page's pictures: decoded through the image cache, drawn at their drawn size, and the
    // page gone. The cache lets go of what nobody else holds, and the copy must not hold it.
    constexpr juce::int64 hash = 0x5eed0fd5a11c0de;
    // The temporary handle ends with the statement, which leaves the image cache as the strip's
    // only holder.
    juce::ImageCache::addImageToCache(juce::Image(juce::Image::ARGB, 8, 8, true), hash);
    // Declared outside the block so that it outlives the strip, as a copy kept by a widget could.
    juce::Image copy;
    {
        const auto strip = juce::ImageCache::getFromHashCode(hash);
        ASSERT_TRUE(strip.isValid());
        copy = Vantor::DrawnSizeImages::Get(strip, 2);
        ASSERT_TRUE(copy.isValid());
        // Its frames drawn too, scaled down and as stored, hold it no more than the copy does.
        for (const auto zoom : {0.5f, 1.0f})
        {
            // The area is the stored size of a frame, 8 x 4, so zoom 1.0 draws it as stored and
            // 0.5 draws it at 4 x 2.
            juce::Image canvas(juce::Image::ARGB, 8, 8, true);
            juce::Graphics g(canvas);
            g.addTransform(juce::AffineTransform::scale(zoom));
            Vantor::DrawnSizeImages::DrawFrame(g, strip, 2, true, 1, {0.0f, 0.0f, 8.0f, 4.0f},
                                               juce::RectanglePlacement::stretchToFit);
        }
    }
    // JUCE drops only images that nothing else refers to, so a strip still held by a drawn-size
    // copy or its bookkeeping would be found by the lookup that follows.
    juce::ImageCache::releaseUnusedImages();

    EXPECT_FALSE(juce::ImageCache::getFromHashCode(hash).isValid()) << "the cache let go of the strip";
    EXPECT_EQ(copy.getPixelData()->getReferenceCount(), 1) << "and the copy went with it";
}

// Two components on the same node differ only in the flag that makes them follow BoolLedState.
// Visibility needs a valid output and, for the follower, a lit LED as well; input validity acts on
// enablement.
TEST(ImageComp, CommsImageShowsByLedStateAndValidity)
{
    RecordingCommsManager comms;
    VantorCommsImageComp follows(juce::Image(juce::Image::ARGB, 4, 4, true), 1, kPath, true, &comms);
    VantorCommsImageComp ignores(juce::Image(juce::Image::ARGB, 4, 4, true), 1, kPath, false, &comms);
    follows.RegisterForNotifications();
    ignores.RegisterForNotifications();
    // The flag already decides at registration: the component that ignores the LED does not
    // subscribe to that leaf at all.
    EXPECT_EQ(comms.CountRegistrations(&ignores, kPath + ".BoolLedState"), 0);

    comms.InjectValidity(kPath + ".OutputValid", 2);
    EXPECT_FALSE(follows.isVisible()) << "valid but the LED is off";
    EXPECT_TRUE(ignores.isVisible());

    comms.InjectBool(kPath + ".BoolLedState", true);
    EXPECT_TRUE(follows.isVisible());
    // The LED is still on here, so this shows that an output that is not valid hides the follower
    // regardless of it.
    comms.InjectValidity(kPath + ".OutputValid", 1);
    EXPECT_FALSE(follows.isVisible());
    EXPECT_FALSE(ignores.isVisible());

    comms.InjectValidity(kPath + ".InputValid", 1);
    EXPECT_FALSE(ignores.isEnabled());
}

TEST(LedColourIndicator, GlowsInTheMappedColourCentredOnTheComponent)
{
    RecordingCommsManager comms;
    VantorOrvo::LedColourIndicator led(kPath, "MainColour", Orange, true, &comms);
    // Read before registering, so the colour can only come from the constructor argument.
    EXPECT_EQ(led.GetCurrentColour(), Vantor::LedColourMapper::GetJuceColourFromLedColour(Orange));

    led.setBounds(0, 0, 30, 20);
    // The centre of 30 x 20 is 15, 10, and the second point lies 10 to its right: the radius is
    // half the shorter side, so the glow stays inside the bounds.
    const auto& gradient = led.GetGradient();
    EXPECT_TRUE(gradient.isRadial);
    EXPECT_EQ(gradient.point1, juce::Point<float>(15.0f, 10.0f));
    EXPECT_EQ(gradient.point2, juce::Point<float>(25.0f, 10.0f));
    EXPECT_EQ(gradient.getNumColours(), 3);
    // The outermost stop is fully transparent, so the glow fades out instead of ending in a hard
    // rim.
    EXPECT_EQ(gradient.getColour(2).getAlpha(), 0);

    led.RegisterForNotifications();
    ZelProperty_LedColourType blue;
    blue.set_m_value(Blue);
    comms.Inject(kPath + ".MainColour", blue);
    EXPECT_EQ((int)led.m_ledColour.getValue(), (int)Blue);
    EXPECT_EQ(led.GetGradient().getColour(0), Vantor::LedColourMapper::GetJuceColourFromLedColour(Blue));

    // A height of 0 leaves no radius to draw. The red that arrives now must leave the blue
    // gradient from the last usable size in place.
    led.setBounds(0, 0, 30, 0);
    ZelProperty_LedColourType red;
    red.set_m_value(Red);
    comms.Inject(kPath + ".MainColour", red);
    EXPECT_EQ(led.GetGradient().getColour(0), Vantor::LedColourMapper::GetJuceColourFromLedColour(Blue))
        << "no size: the gradient is not rebuilt";
}

TEST(FunctionLegendLabel, ShowsTheIndexedLegendClampedIntoTheArray)
{
    RecordingCommsManager comms;
    // Index 5 lies beyond the two legends injected below, so it is clamped to the last one, index
    // 1.
    VantorCommsFunctionLegendLabel label(kPath, 5, false, false, &comms);
    label.RegisterForNotifications();

    comms.Inject(kPath + ".FunctionLegends", Strings({"GAIN", "FREQ"}));
    EXPECT_EQ(label.getText(), "FREQ");
    // The counter is compared because the text alone could not tell a skipped update from one that
    // wrote the same text again.
    const auto updates = label.m_textUpdates;
    comms.Inject(kPath + ".FunctionLegends", Strings({"GAIN", "FREQ"}));
    EXPECT_EQ(label.m_textUpdates, updates) << "the same array again";

    // Clamped at the low end to index 0. Writing the fields directly triggers nothing, so
    // UpdateText has to be called by hand.
    label.m_legendIndex = -1;
    label.m_upperCase = true;
    label.m_compact = true;
    label.UpdateText();
    EXPECT_EQ(label.getText(), "GAIN") << "width 0: no compaction";

    label.m_maximumWidth = 12.0f;
    label.UpdateText();
    // Measured with the label's own compaction font, since the limit of 12 is a width in that font
    // and not a number of characters.
    EXPECT_LE(label.m_compactionFont.getStringWidthFloat(label.getText()), 12.0f);

    // An empty array has no index to clamp to, so the text must be cleared instead of keeping the
    // old legend.
    comms.Inject(kPath + ".FunctionLegends", Strings({}));
    EXPECT_TRUE(label.getText().isEmpty());
}
