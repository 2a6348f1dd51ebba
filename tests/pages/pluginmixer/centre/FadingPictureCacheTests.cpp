// A dimming label kept as a picture: it looks as the framework's own faded label does at every
// alpha, and whatever changes what it shows (a new text while shown or while hidden, a colour)
// is painted afresh rather than the kept picture.

#include "ComponentImage.h"
#include "FadingPictureCache.h"
#include "StripTestHelpers.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
class LabelGround : public juce::Component
{
public:
    LabelGround()
    {
        setOpaque(true);
        setSize(120, 30);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff303438)); }
};

/** A label on a ground, with or without the cache. */
struct Scene
{
    explicit Scene(bool cached)
    {
        label.setBounds(10, 12, 102, 10);
        label.setFont(TestPageContext::Styles().GetFont("latobold").withPointHeight(8.0f));
        label.setColour(juce::Label::textColourId, juce::Colour(0xff33b4ff));
        label.setJustificationType(juce::Justification::centred);
        if (cached)
            FadingPictureCache::InstallOn(label);
        ground.addAndMakeVisible(label);
    }

    juce::Image Shown(const juce::String& text, float alpha)
    {
        label.setText(text, juce::dontSendNotification);
        label.setAlpha(alpha);
        return ComponentImage::Render(ground);
    }

    LabelGround ground;
    juce::Label label;
};

TEST(FadingPictureCacheTest, ALabelFadesAsTheFrameworkFadesItAndShowsEveryChange)
{
    StripTest::LoadStripFonts();
    Scene plain(false), cached(true);
    LabelGround bare;
    EXPECT_FALSE(ComponentImage::Same(plain.Shown("Bus Comp", 1.0f), ComponentImage::Render(bare)))
        << "the text paints";
    struct Case
    {
        const char* text;
        float alpha;
    };
    // Alpha alone changes between some rows, the text alone between others.
    for (const auto& c :
         {Case{"Bus Comp", 1.0f}, Case{"Bus Comp", 0.7f}, Case{"Bus Comp", 0.4f}, Case{"Glue Comp", 0.4f},
          Case{"Glue Comp", 0.55f}, Case{"", 0.55f}, Case{"Bus Comp 2", 0.0f}, Case{"Bus Comp 2", 1.0f}})
    {
        SCOPED_TRACE(juce::String(c.text) + " at " + juce::String(c.alpha));
        EXPECT_LE(
            ComponentImage::LargestDistance(plain.Shown(c.text, c.alpha), cached.Shown(c.text, c.alpha)), 2);
    }

    // A colour, and a text that changes while the label is hidden and dims on the way.
    for (auto* scene : {&plain, &cached})
    {
        scene->label.setColour(juce::Label::textColourId, juce::Colours::white);
        scene->label.setVisible(false);
        scene->label.setText("Mix Bus", juce::dontSendNotification);
        scene->label.setAlpha(0.4f);
        scene->label.setVisible(true);
    }
    EXPECT_LE(ComponentImage::LargestDistance(ComponentImage::Render(plain.ground),
                                              ComponentImage::Render(cached.ground)),
              2);
}
} // namespace
