#include "BinaryData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <set>

namespace
{
/** A picture of the mixer pages as its artwork list gives it: whole size, frame
    count, and whether the frames are stacked (else side by side). */
struct Picture
{
    const char* resource;
    int width, height, frames;
    bool stacked = true;
};

// clang-format off
const std::vector<Picture> kPictures{
    // Meter section.
    {"AIMKeyPhantom_png", 80, 176, 4},  {"AIMKeyLine_png", 80, 176, 4},     {"AIMKeyHighPass_png", 80, 176, 4},
    {"AIMKeyHeritage_png", 80, 176, 4}, {"AIMKeyPolarity_png", 80, 176, 4}, {"AIMKeyOff_png", 80, 176, 4},
    {"AIMKeyDirect_png", 80, 176, 4},   {"AIMKeyCompressor_png", 80, 176, 4}, {"AIMKeyInstrument_png", 80, 176, 4},
    {"AIMKeyPolarityLeft_png", 40, 176, 4}, {"AIMKeyPolarityRight_png", 40, 176, 4},
    {"AIMMicGainKnob_png", 80, 300, 3}, {"AIMInstrumentIndicator_png", 70, 76, 1},
    {"AIMCaptionMicComp_png", 200, 42, 1}, {"AIMCaptionMixRoutes_png", 200, 42, 1},
    {"AIMGainReductionDots_png", 726, 176, 33, false},
    // Sends.
    {"AIMSendBackground_png", 200, 212, 1}, {"AIMSendBackgroundNoPan_png", 200, 212, 1},
    {"AIMSendBackgroundSplit_png", 200, 212, 1},
    {"AIMPanKnob_png", 82, 4880, 61}, {"AIMLevelKnob_png", 82, 4880, 61},
    // Fader section and buses.
    {"AIMFaderBackgroundTalkback_png", 200, 548, 1}, {"AIMFaderBackgroundMistral_png", 200, 548, 1},
    {"AIMFaderBackgroundBrisa_png", 200, 548, 1}, {"AIMBusBackgroundAux_png", 200, 548, 1},
    {"AIMBusBackgroundMaster_png", 200, 548, 1},
    {"AIMFaderCapRed_png", 102, 150, 1}, {"AIMFaderCapGrey_png", 102, 150, 1},
    {"AIMPanBackdrop_png", 78, 100, 1}, {"AIMPanBackdropArrows_png", 78, 100, 1},
    {"AIMKeyYellow_png", 70, 864, 9}, {"AIMKeyRed_png", 70, 864, 9}, {"AIMKeyCyan_png", 70, 864, 9},
    {"AIMKeyGreen_png", 54, 864, 9}, {"AIMKeyTalk_png", 154, 1152, 9}, {"AIMLink_png", 30, 80, 4},
    // Mirror routing.
    {"AIMMirrorPre_png", 86, 160, 4}, {"AIMMirrorPost_png", 86, 160, 4}, {"AIMMirrorPreDisabled_png", 86, 40, 1},
    // Settings column.
    {"AIMLogoStacked_png", 174, 226, 1}, {"AIMLogoLine_png", 186, 44, 1}, {"AIMModelPlateMistral_png", 200, 42, 1},
    {"AIMUserBackground_png", 200, 212, 1}, {"AIMControlBrisa_png", 200, 212, 1},
    {"AIMControlMistral_png", 200, 328, 1}, {"AIMPanelMetersBackground_png", 200, 104, 1},
    {"AIMMonitoringBackground_png", 200, 548, 1},
    {"AIMHelpKey_png", 44, 176, 4}, {"AIMSoloClearKey_png", 44, 176, 4}, {"AIMCogKey_png", 44, 176, 4},
    {"AIMMeterInKey_png", 88, 176, 4}, {"AIMMeterOutKey_png", 90, 176, 4},
    {"AIMUserKeyRed_png", 70, 864, 9}, {"AIMUserKeyYellow_png", 70, 864, 9}, {"AIMUserKeyGreen_png", 70, 864, 9},
    {"AIMDimKey_png", 80, 864, 9}, {"AIMCutKey_png", 80, 864, 9}, {"AIMMonoKey_png", 80, 864, 9},
    {"AIMPhaseKey_png", 80, 864, 9}, {"AIMAltKey_png", 80, 864, 9}, {"AIMAltSpkEnableKey_png", 54, 864, 9},
    {"AIMMonitorKnob_png", 82, 4880, 61},
    {"AIMViewAnalogue_png", 194, 216, 4}, {"AIMViewDigital_png", 194, 216, 4},
    {"AIMViewPlayback_png", 194, 216, 4}, {"AIMViewAuxMasters_png", 194, 216, 4},
    // Device settings popup and overlays.
    {"AIMFrontPanelKey_png", 70, 864, 9},
    {"AIMRoutingBrisa_png", 1104, 734, 1}, {"AIMRoutingMistral48k_png", 1336, 1174, 1},
    {"AIMRoutingMistral96k_png", 1458, 954, 1}, {"AIMRoutingMistral192k_png", 1458, 778, 1},
    {"AIMOptionSpdif_png", 44, 152, 4}, {"AIMOptionHpA_png", 44, 152, 4}, {"AIMOptionHpB_png", 44, 152, 4},
};
// clang-format on
} // namespace

TEST(AIMArtwork, EveryPictureDecodesAtItsListedSizeInWholeFrames)
{
    for (const auto& picture : kPictures)
    {
        SCOPED_TRACE(picture.resource);
        int size = 0;
        const auto* data = BinaryData::getNamedResource(picture.resource, size);
        ASSERT_NE(data, nullptr);
        // Decoded apart from the image cache, which the pages' tests watch.
        const auto image = juce::ImageFileFormat::loadFrom(data, (size_t)size);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getWidth(), picture.width);
        EXPECT_EQ(image.getHeight(), picture.height);
        EXPECT_EQ((picture.stacked ? picture.height : picture.width) % picture.frames, 0);
    }
}

TEST(AIMArtwork, EveryMixerPictureIsListed)
{
    std::set<juce::String> listed;
    for (const auto& picture : kPictures)
        listed.insert(picture.resource);
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const juce::String name(BinaryData::namedResourceList[i]);
        if (name.startsWith("AIM"))
        {
            EXPECT_EQ(listed.count(name), 1u) << name << " has no size to check";
        }
    }
}

namespace
{
juce::Image Decode(const char* resource)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource(resource, size);
    return data != nullptr ? juce::ImageFileFormat::loadFrom(data, (size_t)size) : juce::Image();
}

/** The runs of rows between `top` and `bottom` on which something is printed between x `left`
    and `right`: one run per mark label, as long as no two labels touch. */
int PrintedRuns(const juce::Image& image, int left, int right, int top, int bottom)
{
    int runs = 0;
    bool inRun = false;
    for (int y = top; y < bottom; ++y)
    {
        float darkest = 1.0f, brightest = 0.0f;
        for (int x = left; x < right; ++x)
        {
            const auto brightness = image.getPixelAt(x, y).getBrightness();
            darkest = juce::jmin(darkest, brightness);
            brightest = juce::jmax(brightest, brightness);
        }
        const bool printed = brightest - darkest > 0.2f;
        runs += printed && !inRun ? 1 : 0;
        inRun = printed;
    }
    return runs;
}
} // namespace

TEST(AIMArtwork, TheFaderScalesLabelsAtTheFootOfTheTravelStandApart)
{
    // The label columns of each printed scale (picture pixels); from -20 dB down the labels
    // read 20, 30, 40, 60 and infinity, five runs of print where none runs into the next.
    struct Scale
    {
        const char* resource;
        int left, right;
    };
    const Scale scales[] = {
        {"AIMFaderBackgroundMistral_png", 149, 177},  {"AIMFaderBackgroundBrisa_png", 149, 177},
        {"AIMFaderBackgroundTalkback_png", 123, 151}, {"AIMBusBackgroundAux_png", 149, 177},
        {"AIMBusBackgroundMaster_png", 125, 153},     {"AIMBusBackgroundMaster_png", 45, 73},
    };
    for (const auto& scale : scales)
    {
        SCOPED_TRACE(testing::Message() << scale.resource << " x " << scale.left);
        const auto image = Decode(scale.resource);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(PrintedRuns(image, scale.left, scale.right, 390, 486), 5);
    }
}

namespace
{
juce::Image Decoded(const char* resource)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource(resource, size);
    return data != nullptr ? juce::ImageFileFormat::loadFrom(data, (size_t)size) : juce::Image();
}

/** The rows of a stacked frame that hold anything opaque. */
juce::Range<int> OpaqueRows(const juce::Image& strip, int frames, int frame)
{
    const auto height = strip.getHeight() / frames;
    int top = height, bottom = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < strip.getWidth(); ++x)
            if (strip.getPixelAt(x, frame * height + y).getAlpha() >= 128)
                top = juce::jmin(top, y), bottom = juce::jmax(bottom, y + 1);
    return {top, juce::jmax(top, bottom)};
}

int DifferingPixels(const juce::Image& strip, int frames, int a, int b)
{
    const auto height = strip.getHeight() / frames;
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < strip.getWidth(); ++x)
            count += strip.getPixelAt(x, a * height + y) != strip.getPixelAt(x, b * height + y) ? 1 : 0;
    return count;
}
} // namespace

TEST(AIMArtwork, SquareStripKeysLeaveTheCaptionRowUnderThemClear)
{
    // The INSERT caption starts 28 pixels below the key's top at the shown size, 56 in the picture.
    for (const auto* resource : {"AIMKeyYellow_png", "AIMKeyRed_png", "AIMKeyCyan_png"})
    {
        SCOPED_TRACE(resource);
        const auto strip = Decoded(resource);
        ASSERT_TRUE(strip.isValid());
        for (int frame = 0; frame < 9; ++frame)
            EXPECT_LE(OpaqueRows(strip, 9, frame).getEnd(), 56) << "frame " << frame;
    }
}

TEST(AIMArtwork, EveryMonitorKeyShowsItsLitStateInItsLitFrames)
{
    // Nine frames: 0 idle, 3 lit; a key whose picture shows no difference never shows it is on.
    for (const auto* resource : {"AIMAltSpkEnableKey_png", "AIMUserKeyRed_png", "AIMUserKeyYellow_png",
                                 "AIMUserKeyGreen_png", "AIMDimKey_png", "AIMCutKey_png", "AIMAltKey_png"})
    {
        SCOPED_TRACE(resource);
        const auto strip = Decoded(resource);
        ASSERT_TRUE(strip.isValid());
        EXPECT_GT(DifferingPixels(strip, 9, 0, 3), 40);
    }
}

TEST(AIMArtwork, TheControlSectionsFirstCaptionStandsBetweenTheRuleAndItsDropDown)
{
    // The rule under the CONTROL title takes rows 34 and 35 from x 16 to 16 short of the right edge;
    // the SAMPLE RATE drop-down's top is 25 pixels down on Brisa, 34 on Mistral (50 and 68 here).
    struct Section
    {
        const char* resource;
        int dropDownTop;
    };
    for (const auto& section : {Section{"AIMControlBrisa_png", 50}, Section{"AIMControlMistral_png", 68}})
    {
        SCOPED_TRACE(section.resource);
        const auto picture = Decoded(section.resource);
        ASSERT_TRUE(picture.isValid());
        const auto right = picture.getWidth() - 16;
        const auto rule = picture.getPixelAt(right - 1, 34);
        for (const int y : {34, 35})
            for (int x = 16; x < right; ++x)
                ASSERT_EQ(picture.getPixelAt(x, y), rule)
                    << "a letter crosses the rule at " << x << ", " << y;

        int letters = 0;
        const auto ground = picture.getPixelAt(4, section.dropDownTop - 6);
        for (int y = 36; y < section.dropDownTop; ++y)
            for (int x = 16; x < right; ++x)
                letters += picture.getPixelAt(x, y) != ground ? 1 : 0;
        EXPECT_GT(letters, 100) << "no caption above the drop-down";
    }
}
