#include "DrawnSizeImages.h"
#include "LedColourIndicator.h"
#include "LedColourMapper.h"
#include "RecordingCommsManager.h"
#include "VantorImageComp.h"
#include "WidgetLibraryTestHelpers.h"

#include <gtest/gtest.h>

using namespace Vantor::ZelProperties;

namespace
{
const juce::String kPath{"DataRoot.Strip.Key"};

using WidgetTest::Strings;
} // namespace

TEST(ImageComp, DrawsTheFrameOfTheCurrentIndexModuloTheCount)
{
    juce::Image strip(juce::Image::ARGB, 8, 32, true);
    for (int f = 0; f < 4; ++f)
        strip.clear({0, f * 8, 8, 8}, juce::Colour((juce::uint8)(f * 50), 0, 0, (juce::uint8)255));
    VantorImageComp image(4);
    image.SetImage(strip);
    image.setBounds(0, 0, 4, 4);
    EXPECT_EQ(image.m_frameHeight, 8);

    image.m_currentFrame = -5;
    EXPECT_EQ(WidgetTest::PixelOf(image, 1, 1).getRed(), 50) << "|-5 mod 4| is frame 1";

    image.m_hitX = 1, image.m_hitY = 1, image.m_hitWidth = 2, image.m_hitHeight = 2;
    EXPECT_TRUE(image.hitTest(1, 1));
    EXPECT_FALSE(image.hitTest(3, 1));

    image.SwapImageAndReposition(strip, 0, true, 2, 5, 6);
    EXPECT_EQ(image.getPosition(), juce::Point<int>(5, 6));
    EXPECT_EQ(image.m_frameHeight, 0) << "no frames: no division by zero";
    image.createComponentSnapshot(image.getLocalBounds());
}

TEST(ImageComp, AStripDrawnAtItsDrawnSizeLooksAsItsFramesScaledOneByOne)
{
    // Four frames of 12 x 10 in a gradient, so that any frame bleeding into its neighbour or
    // any shift of the sampling shows.
    juce::Image strip(juce::Image::ARGB, 12, 40, true);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 12; ++x)
            strip.setPixelAt(x, y,
                             juce::Colour((juce::uint8)(x * 20), (juce::uint8)(y * 6),
                                          (juce::uint8)(y % 10 * 25), (juce::uint8)(128 + x * 10)));
    {
        VantorImageComp image(4);
        image.SetImage(strip);
        image.setBounds(0, 0, 6, 5);
        for (int frame = 0; frame < 4; ++frame)
        {
            image.m_currentFrame = frame;
            const auto drawn = image.createComponentSnapshot(image.getLocalBounds(), false);
            juce::Image expected(juce::Image::ARGB, 6, 5, true);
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
    EXPECT_EQ(scaled.getPixelData(), Vantor::DrawnSizeImages::Get(strip, 2).getPixelData());

    // Once nothing else holds the source, the next strip scaled lets its copy go.
    strip = {};
    EXPECT_TRUE(Vantor::DrawnSizeImages::Get(juce::Image(juce::Image::ARGB, 4, 4, true), 2).isValid());
    EXPECT_EQ(scaled.getPixelData()->getReferenceCount(), 1) << "the cache still holds the copy";
    EXPECT_FALSE(Vantor::DrawnSizeImages::Get(juce::Image(juce::Image::ARGB, 5, 4, true), 2).isValid())
        << "sizes that do not divide are drawn as before";
}

TEST(ImageComp, AStripTheImageCacheHeldGoesWithItsDrawnSizeCopyOnceTheCacheLetsGo)
{
    // As a page's pictures: decoded through the image cache, drawn at their drawn size, and the
    // page gone. The cache lets go of what nobody else holds, and the copy must not hold it.
    constexpr juce::int64 hash = 0x5eed0fd5a11c0de;
    juce::ImageCache::addImageToCache(juce::Image(juce::Image::ARGB, 8, 8, true), hash);
    juce::Image copy;
    {
        const auto strip = juce::ImageCache::getFromHashCode(hash);
        ASSERT_TRUE(strip.isValid());
        copy = Vantor::DrawnSizeImages::Get(strip, 2);
        ASSERT_TRUE(copy.isValid());
    }
    juce::ImageCache::releaseUnusedImages();

    EXPECT_FALSE(juce::ImageCache::getFromHashCode(hash).isValid()) << "the cache let go of the strip";
    EXPECT_EQ(copy.getPixelData()->getReferenceCount(), 1) << "and the copy went with it";
}

TEST(ImageComp, CommsImageShowsByLedStateAndValidity)
{
    RecordingCommsManager comms;
    VantorCommsImageComp follows(juce::Image(juce::Image::ARGB, 4, 4, true), 1, kPath, true, &comms);
    VantorCommsImageComp ignores(juce::Image(juce::Image::ARGB, 4, 4, true), 1, kPath, false, &comms);
    follows.RegisterForNotifications();
    ignores.RegisterForNotifications();
    EXPECT_EQ(comms.CountRegistrations(&ignores, kPath + ".BoolLedState"), 0);

    comms.InjectValidity(kPath + ".OutputValid", 2);
    EXPECT_FALSE(follows.isVisible()) << "valid but the LED is off";
    EXPECT_TRUE(ignores.isVisible());

    comms.InjectBool(kPath + ".BoolLedState", true);
    EXPECT_TRUE(follows.isVisible());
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
    EXPECT_EQ(led.GetCurrentColour(), Vantor::LedColourMapper::GetJuceColourFromLedColour(Orange));

    led.setBounds(0, 0, 30, 20);
    const auto& gradient = led.GetGradient();
    EXPECT_TRUE(gradient.isRadial);
    EXPECT_EQ(gradient.point1, juce::Point<float>(15.0f, 10.0f));
    EXPECT_EQ(gradient.point2, juce::Point<float>(25.0f, 10.0f));
    EXPECT_EQ(gradient.getNumColours(), 3);
    EXPECT_EQ(gradient.getColour(2).getAlpha(), 0);

    led.RegisterForNotifications();
    ZelProperty_LedColourType blue;
    blue.set_m_value(Blue);
    comms.Inject(kPath + ".MainColour", blue);
    EXPECT_EQ((int)led.m_ledColour.getValue(), (int)Blue);
    EXPECT_EQ(led.GetGradient().getColour(0), Vantor::LedColourMapper::GetJuceColourFromLedColour(Blue));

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
    VantorCommsFunctionLegendLabel label(kPath, 5, false, false, &comms);
    label.RegisterForNotifications();

    comms.Inject(kPath + ".FunctionLegends", Strings({"GAIN", "FREQ"}));
    EXPECT_EQ(label.getText(), "FREQ");
    const auto updates = label.m_textUpdates;
    comms.Inject(kPath + ".FunctionLegends", Strings({"GAIN", "FREQ"}));
    EXPECT_EQ(label.m_textUpdates, updates) << "the same array again";

    label.m_legendIndex = -1;
    label.m_upperCase = true;
    label.m_compact = true;
    label.UpdateText();
    EXPECT_EQ(label.getText(), "GAIN") << "width 0: no compaction";

    label.m_maximumWidth = 12.0f;
    label.UpdateText();
    EXPECT_LE(label.m_compactionFont.getStringWidthFloat(label.getText()), 12.0f);

    comms.Inject(kPath + ".FunctionLegends", Strings({}));
    EXPECT_TRUE(label.getText().isEmpty());
}
