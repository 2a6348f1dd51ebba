// The bus compressors' picture layers: drawn faded in one draw, they look as the framework's
// own faded image component does; a fade-out hides the layer and fades a proxy behind it,
// which stops with the fade and goes with the layer.

#include "BusCompArt.h"
#include "ComponentImage.h"
#include "TestMessagePump.h"
#include "VuLayerImage.h"

#include <gtest/gtest.h>

namespace
{
/** An opaque ground under the layer, so that fading blends with something. */
class GradientGround : public juce::Component
{
public:
    GradientGround() { setOpaque(true); }
    void paint(juce::Graphics& g) override
    {
        // The colour runs from corner to corner, so a wrongly blended layer meets a different
        // ground colour across its area.
        g.setGradientFill(juce::ColourGradient(juce::Colour(0xff20242a), 0.0f, 0.0f, juce::Colour(0xffc8b090),
                                               (float)getWidth(), (float)getHeight(), false));
        g.fillAll();
    }
};

/** The ground with `layer` on it at `bounds`, the picture shown and faded to `alpha`. */
juce::Image Paint(juce::ImageComponent& layer, const juce::Image& picture, juce::Rectangle<int> bounds,
                  float alpha)
{
    GradientGround ground;
    // Five pixels of bare ground stay visible to the right and below, so paint outside the layer's
    // bounds would show up. Bounds of (10, 9, 180, 99) give a ground of 195 by 113.
    ground.setSize(bounds.getRight() + 5, bounds.getBottom() + 5);
    layer.setImage(picture);
    layer.setBounds(bounds);
    layer.setAlpha(alpha);
    ground.addAndMakeVisible(layer);
    auto image = ComponentImage::Render(ground);
    // The layer belongs to the caller and outlives this ground, so it is detached once the picture
    // has been taken.
    ground.removeChildComponent(&layer);
    return image;
}

TEST(VuLayerImageTest, AFadedLayerLooksAsTheFrameworksFadedImageComponent)
{
    const auto full = BusCompArt::Full(BusCompArt::kGenericKind).meter;
    const auto thumb = BusCompArt::Thumb(BusCompArt::kNativeKind).meter;
    const auto small = BusCompArt::Minimised(BusCompArt::kNativeKind).meter;
    struct Case
    {
        const char* name;
        juce::Image picture;
        juce::Rectangle<int> bounds;
    };
    const Case cases[] = {{"full lit face", full.litFace, {10, 9, 180, 99}},
                          {"full unlit glass", full.unlitGlass, {10, 10, 180, 99}},
                          {"thumbnail lit bezel", thumb.litBezel, {7, 7, 108, 58}},
                          {"minimised lit face", small.litFace, {3, 3, 38, 25}}};
    for (const auto& c : cases)
        for (const float alpha : {1.0f, 0.75f, 0.4f, 0.05f, 0.0f})
        {
            SCOPED_TRACE(juce::String(c.name) + " at " + juce::String(alpha));
            // An invalid picture would paint nothing in either component, and the comparison would
            // then pass for no reason.
            ASSERT_TRUE(c.picture.isValid());
            juce::ImageComponent plain;
            VuLayerImage layer;
            const auto expected = Paint(plain, c.picture, c.bounds, alpha);
            const auto painted = Paint(layer, c.picture, c.bounds, alpha);
            // The two ways of fading may round differently, so a small distance is allowed instead
            // of asking for equal pixels.
            EXPECT_LE(ComponentImage::LargestDistance(expected, painted), 2);
        }
}

class VuLayerFadeTest : public ::testing::Test
{
protected:
    VuLayerFadeTest()
    {
        m_ground.setSize(200, 120);
        // This component and m_over have no size and paint nothing. They stand on either side of
        // the layer so that the tests can tell directly behind it from at the very bottom.
        m_ground.addAndMakeVisible(m_under);
        m_layer = std::make_unique<VuLayerImage>();
        m_layer->setImage(BusCompArt::Full(BusCompArt::kNativeKind).meter.litFace);
        m_layer->setBounds(10, 10, 180, 99);
        m_ground.addAndMakeVisible(*m_layer);
        m_ground.addAndMakeVisible(m_over);
        // A fade-out runs only for a layer that shows on the screen.
        m_ground.addToDesktop(0);
        // A component starts out invisible, and being on the desktop does not change that.
        m_ground.setVisible(true);
    }

    ~VuLayerFadeTest() override
    {
        m_layer.reset();
        m_ground.removeFromDesktop();
    }

    // The animator is shared by the whole process, so this reports any running fade, not just the
    // layer's.
    static bool Animating() { return juce::Desktop::getInstance().getAnimator().isAnimating(); }

    GradientGround m_ground;
    juce::Component m_under, m_over;
    std::unique_ptr<VuLayerImage> m_layer;
};

TEST_F(VuLayerFadeTest, AFadeOutHidesTheLayerAndFadesItsPictureBehindItFromItsAlpha)
{
    m_layer->setAlpha(0.8f);
    const auto before = ComponentImage::Render(m_ground);
    m_layer->FadeOut(300);

    EXPECT_FALSE(m_layer->isVisible());
    // The layer's own alpha drops at once, and its former 0.8 carries on in the proxy.
    EXPECT_EQ(m_layer->getAlpha(), 0.0f);
    const auto* proxy = m_layer->GetFadeProxy();
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->isVisible());
    EXPECT_EQ(proxy->getBounds(), m_layer->getBounds());
    EXPECT_NEAR(proxy->getAlpha(), 0.8f, 1.0f / 255.0f);
    // The child order is now under, proxy, layer, over, so the fading picture keeps its depth
    // among its siblings.
    EXPECT_EQ(m_ground.getIndexOfChildComponent(proxy) + 1, m_ground.getIndexOfChildComponent(m_layer.get()));
    // Both start as true, so the check below passes only if the call clears them.
    bool self = true, children = true;
    proxy->getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self || children);
    // At its start the proxy paints what the layer painted.
    EXPECT_LE(ComponentImage::LargestDistance(before, ComponentImage::Render(m_ground)), 2);

    TestMessagePump::RunFor(120);
    // 120 of 300 ms have passed, so the alpha must lie strictly between its ends; an exact value
    // would depend on timer ticks.
    EXPECT_GT(proxy->getAlpha(), 0.0f);
    EXPECT_LT(proxy->getAlpha(), 0.8f);
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return !Animating(); }, 1000));
    EXPECT_FALSE(proxy->isVisible());
    GradientGround bare;
    bare.setSize(m_ground.getWidth(), m_ground.getHeight());
    // Once the fade is over nothing of the layer may remain, so this comparison allows no distance
    // at all.
    EXPECT_TRUE(ComponentImage::Same(ComponentImage::Render(m_ground), ComponentImage::Render(bare)));
}

TEST_F(VuLayerFadeTest, AStoppedFadeOutTakesItsProxyAwayAndAHiddenLayerFadesNothing)
{
    m_layer->FadeOut(300);
    TestMessagePump::RunFor(60);
    m_layer->StopFadeOut();
    // Stopping hides the proxy but keeps the object, so it can still be asked for.
    EXPECT_FALSE(m_layer->GetFadeProxy()->isVisible());
    EXPECT_FALSE(Animating());

    // Hidden already: there is nothing to fade.
    m_layer->FadeOut(300);
    // The first FadeOut hid the layer and StopFadeOut did not show it again, so this call finds
    // nothing on the screen.
    EXPECT_FALSE(Animating());
    EXPECT_FALSE(m_layer->GetFadeProxy()->isVisible());
}

TEST_F(VuLayerFadeTest, ALayerDeletedMidFadeTakesItsProxyAndTheFadeWithIt)
{
    m_layer->FadeOut(300);
    // Counted after the fade began, so the proxy is included: four children now, and two once the
    // layer has taken its proxy along.
    const auto children = m_ground.getNumChildComponents();
    m_layer.reset();
    EXPECT_EQ(m_ground.getNumChildComponents(), children - 2);
    // The animator may need another tick to drop a fade whose component is gone, so the test waits
    // for it.
    EXPECT_TRUE(TestMessagePump::RunUntil([] { return !Animating(); }, 1000));
}
} // namespace
