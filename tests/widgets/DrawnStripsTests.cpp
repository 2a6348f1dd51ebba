/*
 * Checks that widgets drawing from image strips announce the scaled copies they need, so that
 * these can be made ahead of the first paint. The first test puts each widget on a page, gathers
 * its wanted strips, has the copies prepared, waits for them and then paints, comparing a pixel
 * and a counter of copies made while drawing. The second replaces the widgets with recorders and
 * checks the scale that the gathering passes down through nested transforms.
 */
#include "DrawnSizeImages.h"
#include "ImageMeter.h"
#include "PicturePool.h"
#include "RecordingCommsManager.h"
#include "VantorDigitDisplay.h"
#include "VantorFader.h"
#include "VantorGuiRotary.h"
#include "VantorImageComp.h"
#include "WidgetLibraryTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
/** `frames` solid frames of `width` x `height` stacked vertically; frame f has red = 10 f. */
juce::Image SolidFrames(int frames, int width, int height)
{
    // Red identifies the frame: frame 3 is red 30 and starts at y = 3 * height. The colour channel
    // is 8 bits wide, so frames up to 25 (red 250) can be told apart.
    juce::Image strip(juce::Image::ARGB, width, height * frames, true);
    for (int f = 0; f < frames; ++f)
        strip.clear({0, f * height, width, height},
                    juce::Colour((juce::uint8)(10 * f), 0, 0, (juce::uint8)255));
    return strip;
}
} // namespace

TEST(DrawnStrips, EachStripWidgetSaysWhatItDrawsSoThatItsCopyIsMadeBeforeItsFirstPaint)
{
    RecordingCommsManager comms;
    struct Case
    {
        const char* name;
        // The widget laid out inside a parent, and the red its paint shows at (1, 1).
        std::function<std::unique_ptr<juce::Component>()> make;
        // Ten times the expected frame index: 20 is frame 2, the middle of the knob's five at
        // value 0.5, and 70 is the digit 7.
        int red;
    };
    const Case cases[] = {
        {"knob",
         [&]
         {
             auto knob = std::make_unique<VantorGuiRotary>(&comms, VantorOrvoVmPath("DataRoot.S.Pan"),
                                                           juce::Slider::RotaryVerticalDrag,
                                                           SolidFrames(5, 8, 8), 5, "pan", false, false);
             knob->setBounds(0, 0, 4, 4);
             knob->setValue(0.5, juce::dontSendNotification);
             return knob;
         },
         20},
        {"fader",
         [&]
         {
             auto fader = std::make_unique<VantorFader>(&comms, VantorOrvoVmPath("DataRoot.S.Fader"),
                                                        juce::Slider::LinearVertical, false);
             fader->setBounds(0, 0, 60, 300);
             fader->SetKnobCapImage(SolidFrames(1, 54, 128));
             fader->setValue(1.0, juce::dontSendNotification);
             return fader;
         },
         0},
        {"meter",
         [&]
         {
             auto meter = std::make_unique<Vantor::ImageMeter>(
                 Vantor::ZelProperties::GMG_NativeChannelStripPlugin, 0, 1, SolidFrames(4, 8, 4), 4, 2, false,
                 true, 0, juce::Image{}, &comms);
             meter->setBounds(0, 0, 4, 2);
             return meter;
         },
         0},
        {"picture",
         [&]
         {
             auto picture = std::make_unique<VantorImageComp>(4);
             picture->SetImage(SolidFrames(4, 8, 8));
             picture->setBounds(0, 0, 4, 4);
             picture->m_currentFrame = 3;
             return picture;
         },
         30},
        {"background",
         [&]
         {
             auto background = std::make_unique<Vantor::DrawnSizeImageComponent>();
             background->setImage(SolidFrames(1, 40, 20));
             background->setBounds(0, 0, 20, 10);
             return background;
         },
         0},
        {"digit",
         [&]
         {
             // No bounds are set here, unlike the other cases, so the digit has to size itself for
             // the snapshot to contain (1, 1).
             auto digit = std::make_unique<VantorImageNumber>(SolidFrames(10, 8, 12), 10, 2);
             digit->SetDigit(7);
             return digit;
         },
         70},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        juce::Component page;
        page.setSize(100, 400);
        auto widget = c.make();
        page.addAndMakeVisible(*widget);

        std::vector<Vantor::DrawnSizeImages::Wanted> wanted;
        Vantor::DrawnSizeImages::GatherDrawnStrips(page, wanted);
        ASSERT_FALSE(wanted.empty());
        EXPECT_FALSE(Vantor::DrawnSizeImages::IsReady(wanted.front()))
            << "nothing made before it is asked for";

        bool ready = false;
        // A false result means that copies are still to be made. The callback writes to a local,
        // so Finish has to complete the work before this iteration ends; the flag is read after
        // it.
        ASSERT_FALSE(Vantor::DrawnSizeImages::Prepare(wanted, [&] { ready = true; }));
        ASSERT_TRUE(Vantor::PicturePool::Finish());
        EXPECT_TRUE(ready);

        // The paint draws from the copy made for it: it makes none itself and shows the frame.
        const auto made = Vantor::DrawnSizeImages::CountMadeWhileDrawing();
        const auto shown = widget->createComponentSnapshot(widget->getLocalBounds());
        // The counter is shared by all strips, so it is compared with its value just before the
        // paint and not with zero.
        EXPECT_EQ(Vantor::DrawnSizeImages::CountMadeWhileDrawing(), made);
        EXPECT_EQ(shown.getPixelAt(1, 1).getRed(), c.red);
        // An unpainted pixel has red 0 too, the value several cases expect; full alpha shows that
        // a frame was really drawn there.
        EXPECT_EQ(shown.getPixelAt(1, 1).getAlpha(), 255);
    }
}

TEST(DrawnStrips, EachDrawerIsAskedAtTheScaleItReachesThroughEveryZoomAboveIt)
{
    struct Drawer : juce::Component, Vantor::DrawnSizeImages::DrawsStrips
    {
        void AddDrawnStrips(std::vector<Vantor::DrawnSizeImages::Wanted>& wanted, double scale) const override
        {
            asked.push_back(scale);
            juce::ignoreUnused(wanted);
        }
        mutable std::vector<double> asked;
    };
    // Apart from the window these components have no size, and `plain` draws no strips itself, so
    // the gathering must follow the component tree whatever the bounds.
    juce::Component window, zoomed, plain;
    Drawer top, deep, flipped;
    window.setSize(400, 400);
    window.addAndMakeVisible(top);
    window.addAndMakeVisible(zoomed);
    zoomed.setTransform(juce::AffineTransform::scale(0.75f));
    zoomed.addAndMakeVisible(plain);
    plain.addAndMakeVisible(deep);
    deep.setTransform(juce::AffineTransform::scale(2.0f, 0.5f));
    plain.addAndMakeVisible(flipped);
    flipped.setTransform(juce::AffineTransform::scale(-1.0f, 1.0f).translated(40.0f, 0.0f));

    std::vector<Vantor::DrawnSizeImages::Wanted> wanted;
    Vantor::DrawnSizeImages::GatherDrawnStrips(window, wanted);
    for (auto* drawer : {&top, &deep, &flipped})
    {
        ASSERT_EQ(drawer->asked.size(), 1u);
        EXPECT_NEAR(drawer->asked.front(), juce::Component::getApproximateScaleFactorForComponent(drawer),
                    1e-6);
    }
    // The uneven zoom counts as the square root of 2 x 0.5, which is 1, so the 0.75 from above
    // remains. A mirrored axis does not make the scale negative.
    EXPECT_NEAR(deep.asked.front(), 0.75, 1e-6);
}
