/*
 * Checks the artwork lookup of the channel strips: which picture table a kind reads, what the
 * registration functions put in the tables, and when the pictures behind the entries are decoded.
 * The table tests register into a fresh ChannelStripResources and compare its entries with
 * expected rows, mostly through CheckTable. The later tests build real strip parts on a
 * TestStripHost, feed them values through a RecordingCommsManager and count decodings. Kept
 * pictures outlive a single test, so the tests that count decodings first call
 * KeptPictures::Clear() or work on their own copy of the data. A part is registered, given
 * validity and kind, drawn or waited for with PicturePool::Finish(), and deregistered before it
 * goes.
 */
#include "ChannelDynamicsExpanded.h"
#include "ChannelDynamicsMinimised.h"
#include "ChannelEQExpanded.h"
#include "ChannelEQMinimised.h"
#include "ChannelFilters.h"
#include "ChannelInputExpanded.h"
#include "ChannelInputMinimised.h"
#include "ChannelStripResources.h"
#include "ComponentImage.h"
#include "DrawnSizeImages.h"
#include "PicturePool.h"
#include "PluginMixerConstants.h"
#include "RecordingCommsManager.h"
#include "SendsExpanded.h"
#include "SendsMinimised.h"
#include "StripImageTables.h"
#include "StripPicture.h"
#include "StripTestHelpers.h"
#include "TestStripHost.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

using Kind = Vantor::ZelProperties::AssignerRegularity;

namespace
{
// Lets the tests write kinds as plain numbers. The cast checks nothing, so a number such as 0 or
// 90 passes through and shows how the tables treat it.
Kind K(int kind)
{
    return (Kind)kind;
}

// A picture of the generated artwork: 76 x 144 pixels.
const char* Png()
{
    return BinaryData::Strip_FaderCap_89_png;
}

int PngSize()
{
    return BinaryData::Strip_FaderCap_89_pngSize;
}
} // namespace

TEST(ChannelStripResourcesTest, KindsChooseTheirTablesWithoutFallingBack)
{
    ChannelStripResources resources;
    // Only the table that kind 89 reads is filled. Whatever is found for another kind below shows
    // that it shares this table, and whatever is missing shows that it has a table of its own.
    resources.GetTable(K(89)).AddImageStack(StripImageKey("x"), Png(), PngSize(), 1, 3, 4, true);

    // Kinds 0, 90 and 105 have no table of their own and read the one of kind 89, so they return
    // its 76-pixel-wide picture at (3, 4).
    for (int kind : {0, 89, 90, 105})
    {
        const auto stack = resources.GetImageStackData(K(kind), StripImageKey("x"));
        EXPECT_EQ(stack.position, juce::Point<int>(3, 4)) << kind;
        EXPECT_EQ(stack.image.getWidth(), 76) << kind;
    }
    for (int kind : {104, 113, 120, 142, 151, 148})
    {
        // On a miss, GetImageStackData still returns something drawable: a 50 x 50 pink square as
        // one vertical frame. MaybeGetImageStackData returns an empty optional instead, which is
        // the way to tell a missing entry from a real one.
        const auto stack = resources.GetImageStackData(K(kind), StripImageKey("x"));
        EXPECT_EQ(stack.image.getBounds(), juce::Rectangle<int>(50, 50)) << kind;
        EXPECT_EQ(stack.image.getPixelAt(10, 10), juce::Colours::pink) << kind;
        EXPECT_EQ(stack.numFrames, 1);
        EXPECT_TRUE(stack.isVertical);
        EXPECT_FALSE(resources.MaybeGetImageStackData(K(kind), StripImageKey("x")).has_value());
    }
    // Checked after the failed lookups on purpose: asking for a missing key must not leave an
    // entry behind in the table.
    EXPECT_EQ(resources.GetTable(K(104)).Size(), 0);
    EXPECT_EQ(ChannelStripResources::TableFor(K(151)), 5);
    EXPECT_EQ(ChannelStripResources::TableFor(K(148)), 6);
}

TEST(ChannelStripResourcesTest, ALaterRegistrationReplacesAndTheShortFormSitsAtTheOrigin)
{
    PluginResourceMap table;
    const auto key = StripImageKey("y");
    table.AddImageStack(key, Png(), PngSize(), 1, 8, 9, true);
    // The same key is registered again, without coordinates. The entry is replaced as a whole: one
    // frame at (8, 9) becomes two frames at (0, 0), and the table still holds one entry.
    table.AddImageStack(key, Png(), PngSize(), 2, false);
    ASSERT_NE(table.Find(key), nullptr);
    EXPECT_EQ(table.Size(), 1);
    EXPECT_EQ(table.Find(key)->position, juce::Point<int>());
    EXPECT_EQ(table.Find(key)->numFrames, 2);
    EXPECT_FALSE(table.Find(key)->isVertical);

    // Data that does not decode still makes an entry, with an invalid picture.
    const char junk[] = "not a picture";
    // The size passed is 14 bytes, the 13 characters and the terminating null. Find has to return
    // the entry, so a caller that finds one must still check image.isValid() before relying on its
    // pixels.
    table.AddImageStack(StripImageKey("z"), junk, (int)sizeof(junk), 1, true);
    ASSERT_NE(table.Find(StripImageKey("z")), nullptr);
    EXPECT_FALSE(table.Find(StripImageKey("z"))->image.isValid());
    EXPECT_EQ(StripImageKey(""), 0);
}

namespace
{
// One expected table entry. Width and height are those of the whole stack, not of a frame: 80 x
// 5002 with 61 frames means frames 82 pixels high.
struct Expected
{
    const char* image;
    int kind;
    int width, height, frames;
    int x, y;
};

// Registers into fresh resources and looks each row up under its kind and hashed name. Only the
// listed rows are checked, so surplus entries go unnoticed and the callers test Size() where that
// matters. Each row must be a vertical stack, so horizontal ones have to be checked elsewhere.
void CheckTable(void (*registerImages)(ChannelStripResources&), const std::vector<Expected>& rows)
{
    ChannelStripResources resources;
    registerImages(resources);
    for (const auto& row : rows)
    {
        // The failing line is the same for all rows, so the trace is what names the image and kind
        // at fault.
        SCOPED_TRACE(juce::String(row.image) + " " + juce::String(row.kind));
        const auto stack = resources.MaybeGetImageStackData(K(row.kind), StripImageKey(row.image));
        // A missing entry ends the helper here, before the optional is read. The rows after it are
        // then not checked, but the calling test goes on.
        ASSERT_TRUE(stack.has_value());
        EXPECT_EQ(stack->image.getWidth(), row.width);
        EXPECT_EQ(stack->image.getHeight(), row.height);
        EXPECT_EQ(stack->numFrames, row.frames);
        EXPECT_TRUE(stack->isVertical);
        EXPECT_EQ(stack->position, juce::Point<int>(row.x, row.y));
    }
}
} // namespace

TEST(StripImageTablesTest, FaderAssemblyTablesHoldEveryRowOfItsKinds)
{
    std::vector<Expected> rows;
    // The position arrays below run parallel to this one, so their order must match. For example,
    // index 2 is kind 113, whose fader cap is expected at (44, 53). Kind 148 is left out because
    // it has none of these controls.
    const int kinds[] = {89, 104, 113, 120, 142, 151};
    for (int kind : {89, 104, 113, 120, 142, 151, 148})
        rows.push_back({"faderAssemblyBgImg", kind, 214, 612, 1, 0, 0});
    const int capX[] = {43, 44, 44, 44, 38, 40}, capY[] = {53, 53, 53, 53, 54, 56};
    const int safeX[] = {5, 4, 4, 0, 8, 10}, safeY[] = {177, 176, 175, 176, 174, 161};
    const int textX[] = {10, 10, 12, 6, 0, 0}, textY[] = {165, 163, 165, 164, 154, 131};
    const int soloX[] = {4, 3, 0, 0, 0, -5}, soloY[] = {68, 68, 66, 66, 65, 65};
    const int cutX[] = {4, 3, 0, 0, 0, -5}, cutY[] = {109, 109, 105, 105, 104, 105};
    // Only five entries, because kind 151, at index 5, has no such switch. The `!d32` test in the
    // loop keeps that index from being read.
    const int listenX[] = {5, 4, 4, 0, 8}, listenY[] = {229, 230, 228, 230, 227};
    for (size_t i = 0; i < 6; ++i)
    {
        const auto kind = kinds[i];
        const bool d32 = kind == 151;
        rows.push_back({"faderCapImg", kind, d32 ? 116 : 76, d32 ? 100 : 144, 1, capX[i], capY[i]});
        // Both sizes divide evenly into 61 frames: 5002 / 61 = 82 and 4392 / 61 = 72 pixels a
        // frame.
        rows.push_back({"rotaryPanWidth", kind, d32 ? 72 : 80, d32 ? 4392 : 5002, 61, 0, 0});
        rows.push_back({"buttonSmallSafeImg", kind, 40, 306, 9, safeX[i], safeY[i]});
        rows.push_back(
            {"soloSafeTextImage", kind, (kind == 142 || d32) ? 214 : 64, 16, 1, textX[i], textY[i]});
        // Solo and cut share one stack size per kind, and each height must divide by the nine
        // frames: 630 gives 70, 540 gives 60, 576 gives 64 and 594 gives 66 pixels.
        const int w = kind == 113 ? 96 : kind == 142 ? 60 : 64;
        const int h = kind == 113 ? 630 : kind == 142 ? 540 : d32 ? 576 : 594;
        for (auto* image : {"soloButtonImg", "safeSoloButtonImg"})
            rows.push_back({image, kind, w, h, 9, soloX[i], soloY[i]});
        for (auto* image : {"cutButtonImg", "externalCutImg"})
            rows.push_back({image, kind, w, h, 9, cutX[i], cutY[i]});
        if (!d32)
            rows.push_back({"sidechainListenButtonImg", kind, 40, 306, 9, listenX[i], listenY[i]});
    }
    rows.push_back({"dawFaderCapImg", 89, 76, 144, 1, 43, 53});
    rows.push_back({"dawRotaryPan", 89, 80, 5002, 61, 0, 0});
    // Kind 151 has two listen switches in place of the single one, 30 pixels apart in the same
    // column.
    rows.push_back({"gateScListenButtonImg", 151, 40, 306, 9, 10, 208});
    rows.push_back({"compScListenButtonImg", 151, 40, 306, 9, 10, 238});
    for (int kind : {89, 148, 104, 113, 142})
        for (auto* image : {"widthKnobPicture", "panKnobPicture"})
            rows.push_back({image, kind, 114, 136, 1, 0, 0});
    // Kind 151 has smaller knob pictures than the kinds above, so it gets its own rows.
    for (auto* image : {"widthKnobPicture", "panKnobPicture"})
        rows.push_back({image, 151, 84, 112, 1, 0, 0});
    CheckTable(&RegisterChannelFaderAssemblyImages, rows);

    // The stub has its background only; the Duvavevu strip has no plain listen switch.
    ChannelStripResources resources;
    RegisterChannelFaderAssemblyImages(resources);
    // The three entries are the background and the two knob pictures. CheckTable would not notice
    // a fourth.
    EXPECT_EQ(resources.GetTable(K(148)).Size(), 3);
    EXPECT_FALSE(resources.MaybeGetImageStackData(K(151), StripImageKey("sidechainListenButtonImg")));
    EXPECT_FALSE(resources.MaybeGetImageStackData(K(104), StripImageKey("dawFaderCapImg")));
    // Shared art is one picture.
    EXPECT_EQ(resources.GetImageStackData(K(151), StripImageKey("gateScListenButtonImg")).image,
              resources.GetImageStackData(K(151), StripImageKey("compScListenButtonImg")).image);
    // Sharing also holds across tables: kinds 89 and 148 read different ones, yet both refer to
    // the same picture.
    EXPECT_EQ(resources.GetImageStackData(K(89), StripImageKey("widthKnobPicture")).image,
              resources.GetImageStackData(K(148), StripImageKey("widthKnobPicture")).image);
}

TEST(StripImageTablesTest, OutputRowTablesHoldEveryRowOfItsKinds)
{
    std::vector<Expected> rows;
    for (int kind : {89, 104, 113, 120, 142, 151, 148})
        rows.push_back({"PossibleImageStackComponent::Background", kind, 214, 56, 1, 0, 0});
    const int kinds[] = {89, 104, 113, 120, 142, 151};
    // Positions again follow the order of `kinds`. Negative values are meant: the stack of kind
    // 151 starts two pixels left of the component.
    const int soloX[] = {0, 0, 0, 0, -1, -2}, soloY[] = {3, 3, 2, 2, 1, 1};
    const int cutX[] = {25, 21, 0, 25, 22, 21}, cutY[] = {3, 3, 2, 2, 1, 1};
    for (size_t i = 0; i < 6; ++i)
    {
        const auto kind = kinds[i];
        const int w = kind == 113 ? 96 : kind == 142 ? 60 : 64;
        const int h = kind == 113 ? 630 : kind == 142 ? 540 : kind == 151 ? 576 : 594;
        for (auto* image : {"PossibleImageStackComponent::Solo", "PossibleImageStackComponent::SoloAlt"})
            rows.push_back({image, kind, w, h, 9, soloX[i], soloY[i]});
        for (auto* image : {"PossibleImageStackComponent::Cut", "PossibleImageStackComponent::CutAlt"})
            rows.push_back({image, kind, w, h, 9, cutX[i], cutY[i]});
    }
    CheckTable(&RegisterChannelOutputMinimisedImages, rows);

    ChannelStripResources resources;
    RegisterChannelOutputMinimisedImages(resources);
    // The background is the only entry here, so the solo and cut loop above leaves kind 148 out.
    EXPECT_EQ(resources.GetTable(K(148)).Size(), 1);
}

TEST(StripImageTablesTest, GenericKnobFacesBelongToTheGenericKindOnly)
{
    ChannelStripResources resources;
    RegisterChannelStripSectionImages(resources);
    for (auto* image : {"genericKnobDarkImg", "genericKnobLightImg"})
    {
        const auto stack = resources.MaybeGetImageStackData(K(120), StripImageKey(image));
        ASSERT_TRUE(stack.has_value());
        EXPECT_EQ(stack->image.getBounds(), juce::Rectangle<int>(80, 118));
        // Kind 89 is the one to test because other kinds fall back on its table: a generic knob
        // registered there would show up for them too.
        EXPECT_FALSE(resources.MaybeGetImageStackData(K(89), StripImageKey(image)));
    }
}

TEST(PluginMixerConstantsTest, CopiesFollowTheirSources)
{
    using namespace PluginMixerConstants;
    EXPECT_EQ(PluginListBgHoverColour, SidebarExpandedBackgroundColour);
    // The comparison above would also pass if both colours were still unset, so the copy is
    // checked against its literal value as well.
    EXPECT_EQ(PluginListBgHoverColour.getARGB(), 0xFF27292Bu);
    EXPECT_EQ(kiMinimisedCentreSectionWidth, 56);
    // The first byte is alpha: 0x7F is about half opaque, and 0x59 in the gradient below about 35
    // percent.
    EXPECT_EQ(HeritageBBypassedTextColour.getARGB(), 0x7FFFBBA0u);
    EXPECT_EQ(kHeaderShadowGradient.getColour(0).getARGB(), 0x59000000u);
    EXPECT_EQ(kHeaderShadowGradient.point2.y, 10.0f);

    juce::StringArray split =
        juce::StringArray::fromTokens(LogicProTrackLimitAlertMessage.replace("\r\n", "\n"), "\n", "");
    // Line ends are first reduced to "\n", so no token keeps a trailing "\r" whichever way the
    // text was stored. Empty lines count as tokens, which is why the blank third line appears as
    // split[2]. The size is asserted because the indexing below depends on it.
    ASSERT_EQ(split.size(), 5);
    EXPECT_EQ(split[1], "200 track range will be unavailable.");
    EXPECT_EQ(split[2], "");
    EXPECT_TRUE(
        split[4].endsWith(juce::String(juce::CharPointer_UTF8("Orvo\xc2\xb0, or reduce the track count."))));
}

TEST(StripImageTablesTest, ProcessingSectionTablesUseTheNameHashAsKey)
{
    // The generator and the program hash the names independently: both must agree.
    EXPECT_EQ(StripImageKey("ChannelInputExpanded::Phase"), 331619479066184903LL);
    // Keys are signed 64-bit numbers, so a negative hash such as the next one is valid.
    EXPECT_EQ(StripImageKey("ChannelEQExpanded::LFGain"), 2276904261534673341LL);
    EXPECT_EQ(StripImageKey("ChannelDynamicsExpanded::CompMeter"), -4173629528602931118LL);

    // A sample of rows rather than the full table. The same name can differ by kind: the meter is
    // 23 frames of 42 pixels for kind 104 (966 / 23) but 16 frames of 32 for kind 151 (512 / 16).
    CheckTable(&RegisterChannelInputExpandedImages,
               {{"ChannelInputExpanded::Background", 148, 214, 226, 1, 0, 0},
                {"ChannelInputExpanded::Phase", 142, 72, 648, 9, 63, -1},
                {"ChannelInputExpanded::Input", 89, 80, 5002, 61, 8, 32},
                {"ChannelInputExpanded::Meter", 104, 42, 966, 23, 34, 92},
                {"ChannelInputExpanded::Meter", 151, 32, 512, 16, 41, 94}});
    // The frame count differs between knobs of one section: 410 / 5 and 492 / 6 both give frames
    // 82 pixels high, so a wrong count would cut the stack in the wrong places.
    CheckTable(&RegisterChannelDynamicsExpandedImages,
               {{"ChannelDynamicsExpanded::CompRatio", 104, 80, 410, 5, 8, 64},
                {"ChannelDynamicsExpanded::CompRelease", 104, 80, 492, 6, 8, 134},
                {"ChannelDynamicsExpanded::GateDepth", 151, 72, 4392, 61, 8, 206}});
    CheckTable(&RegisterChannelDynamicsMinimisedImages,
               {{"ChannelDynamicsMinimised::CompMeter", 120, 30, 480, 16, 70, 7},
                {"ChannelDynamicsMinimised::MeterInvalid", 120, 30, 30, 1, 0, 0}});
    CheckTable(&RegisterChannelFiltersExpandedImages,
               {{"ChannelFiltersExpanded::HighPass", 104, 80, 5002, 61, 59, 42}});
    CheckTable(&RegisterChannelEQExpandedImages,
               {{"ChannelEQExpanded::In", 104, 64, 792, 9, 75, 215},
                {"ChannelEQExpanded::In", 113, 68, 864, 9, 51, 214},
                {"ChannelEQExpanded::HMFFreq", 151, 72, 4392, 61, 63, 151}});

    // Checked directly because CheckTable demands vertical stacks, and the meter looked up here is
    // a horizontal one.
    ChannelStripResources resources;
    RegisterChannelDynamicsExpandedImages(resources);
    // Horizontal meter strips; the stub has its background only; shared art is one picture.
    EXPECT_FALSE(
        resources.GetImageStackData(K(89), StripImageKey("ChannelDynamicsExpanded::CompMeter")).isVertical);
    EXPECT_EQ(resources.GetTable(K(148)).Size(), 1);
    EXPECT_EQ(resources.GetImageStackData(K(89), StripImageKey("ChannelDynamicsExpanded::CompFast")).image,
              resources.GetImageStackData(K(89), StripImageKey("ChannelDynamicsExpanded::GateExp")).image);
    ChannelStripResources eq;
    RegisterChannelEQExpandedImages(eq);
    EXPECT_EQ(eq.GetImageStackData(K(113), StripImageKey("ChannelEQExpanded::LFGain")).image,
              eq.GetImageStackData(K(113), StripImageKey("ChannelEQExpanded::LowBandKnobBrown")).image);
}

// Builds both forms of five sections, gives them one kind, and follows each picture they name.
// Nothing may be decoded before rendering, and afterwards only pictures that the shown kind names.
TEST(ChannelStripResourcesTest, AStripDecodesOnlyThePicturesOfItsKindAndOnlyWhenDrawn)
{
    using namespace StripTest;
    LoadStripFonts();
    // Pictures kept since earlier strips went would come decoded.
    Vantor::KeptPictures::Clear();
    constexpr int kShown = 104;
    RecordingCommsManager comms;
    TestStripHost host(comms);
    ChannelInputMinimised inputMin(kMixer, 0, &host);
    ChannelInputExpanded inputExp(kMixer, 0, &host);
    ChannelDynamicsMinimised dynMin(kMixer, 0, &host);
    ChannelDynamicsExpanded dynExp(kMixer, 0, &host);
    ChannelFiltersMinimised filtMin(kMixer, 0, &host);
    ChannelFiltersExpanded filtExp(kMixer, 0, &host);
    ChannelEQMinimised eqMin(kMixer, 0, &host);
    ChannelEQExpanded eqExp(kMixer, 0, &host);
    SendsMinimised sendsMin(kMixer, 0, &host);
    SendsExpanded sendsExp(kMixer, 0, &host);
    ChannelStripSection* forms[] = {&inputMin, &inputExp, &dynMin, &dynExp,   &filtMin,
                                    &filtExp,  &eqMin,    &eqExp,  &sendsMin, &sendsExp};
    for (auto* form : forms)
    {
        // Registration comes before the injections, since the loop over Subscribed() below can
        // only reach paths that are already subscribed.
        form->RegisterChildren();
        form->setVisible(true);
    }
    InjectAllValid(comms);
    // As the core has it, only the Heritage E strip shows the EQ colour selectors.
    for (const auto& path : comms.Subscribed())
        if (path.contains(".EqColour.") && path.endsWith(".OutputValid"))
            comms.InjectValidity(path, 1);
    InjectKind(comms, 0, kShown);
    comms.InjectInt(Slot(0) + ".MeterDataSlot.IntValue", 1);

    // Every picture a form names, by whether the shown kind names it too.
    std::map<juce::ImagePixelData*, std::pair<juce::Image, bool>> pictures;
    for (auto* form : forms)
        for (int kind : {89, 104, 113, 120, 142, 151, 148})
            form->GetResources().GetTable(K(kind)).ForEach(
                [&](juce::int64, const ImageStackData& stack)
                {
                    // Keyed by pixel data because several entries can share one picture. It counts
                    // as belonging to the shown kind if any entry of that kind names it. Without
                    // the `||`, a later entry of another kind would clear the mark, and the shared
                    // picture would wrongly be expected to stay undecoded.
                    auto& entry = pictures[stack.image.getPixelData()];
                    // Keeping the image also keeps its pixel data alive, so the pointer used as
                    // key stays valid.
                    entry.first = stack.image;
                    entry.second = entry.second || kind == kShown;
                });

    // Built, given their kind and laid out, the forms have decoded nothing yet.
    for (const auto& [data, picture] : pictures)
        EXPECT_FALSE(StripPicture::IsDecoded(picture.first)) << picture.first.getWidth();

    int shownDecoded = 0;
    for (auto* form : forms)
        ComponentImage::Render(*form);
    for (const auto& [data, picture] : pictures)
    {
        SCOPED_TRACE(juce::String(picture.first.getWidth()) + "x" + juce::String(picture.first.getHeight()));
        // A picture of the shown kind need not be decoded, as a form may not draw all it names, so
        // these are only counted. For the other pictures a single decoding is a failure.
        if (picture.second)
            shownDecoded += StripPicture::Decodes(picture.first) > 0 ? 1 : 0;
        else
            EXPECT_EQ(StripPicture::Decodes(picture.first), 0);
    }
    EXPECT_GT(shownDecoded, 10);
    // Exactly one: zero would mean that the background was not drawn, two that its pixels were let
    // go and decoded again.
    EXPECT_EQ(StripPicture::Decodes(
                  eqExp.GetResources()
                      .GetImageStackData(K(kShown), StripImageKey("ChannelEQExpanded::Background"))
                      .image),
              1);
    // The forms are deregistered while the host and comms manager, declared before them, still
    // exist.
    for (auto* form : forms)
        form->DeregisterChildren();
}

TEST(ChannelStripResourcesTest, APictureIsSizedBeforeDecodingAndDecodesToThePngsPixels)
{
    const auto undecoded = StripPicture::FromPng(Png(), PngSize());
    // Has to come before anything reads a pixel. The size and format checks that follow use only
    // what is known without decoding.
    EXPECT_FALSE(StripPicture::IsDecoded(undecoded));
    EXPECT_EQ(undecoded.getBounds(), juce::Rectangle<int>(76, 144));
    EXPECT_EQ(undecoded.getFormat(), juce::Image::ARGB);
    // Shared data is one picture.
    EXPECT_EQ(StripPicture::FromPng(Png(), PngSize()), undecoded);

    const auto direct = juce::PNGImageFormat::loadFrom(Png(), (size_t)PngSize());
    ASSERT_TRUE(direct.isValid());
    // Covers the first and last pixel, the centre and one more point. The first getPixelAt makes
    // the picture decode itself, which the check after the loop confirms.
    for (auto [x, y] : {std::pair{0, 0}, {38, 72}, {75, 143}, {20, 100}})
        EXPECT_EQ(undecoded.getPixelAt(x, y), direct.getPixelAt(x, y)) << x << "," << y;
    EXPECT_TRUE(StripPicture::IsDecoded(undecoded));

    // Drawn, it paints as the decoded picture does.
    juce::Image a(juce::Image::ARGB, 76, 144, true), b(juce::Image::ARGB, 76, 144, true);
    juce::Graphics(a).drawImageAt(StripPicture::FromPng(Png(), PngSize()), 0, 0);
    juce::Graphics(b).drawImageAt(direct, 0, 0);
    const juce::Image::BitmapData da(a, juce::Image::BitmapData::readOnly),
        db(b, juce::Image::BitmapData::readOnly);
    // Both images have the same size and format and start out cleared, so their lines can be
    // compared byte for byte.
    EXPECT_EQ(std::memcmp(da.data, db.data, (size_t)(da.lineStride * 144)), 0);
}

TEST(ChannelStripResourcesTest, APictureLetGoAfterItsCopiesComesBackAtAnotherZoom)
{
    // A picture of its own, so that no copy made elsewhere spares it the decoding.
    const juce::MemoryBlock data(Png(), (size_t)PngSize());
    // Paired with the Release() after the block, when `picture` and its drawn results have gone
    // out of scope.
    StripPicture::Retain();
    {
        const auto picture =
            StripPicture::FromPng(static_cast<const char*>(data.getData()), (int)data.getSize());
        const auto direct = juce::PNGImageFormat::loadFrom(Png(), (size_t)PngSize());
        ASSERT_TRUE(direct.isValid());

        // Each frame of the 76x144 picture taken as a strip of two frames, drawn at `zoom` into a
        // frame's size at 100 % (half its stored size), from the picture and from its pixels decoded
        // once and kept.
        const auto drawn = [](const juce::Image& strip, float zoom, int frame)
        {
            // A frame is 76 x 72 pixels, so 38 x 36 is half of it. The software image type keeps
            // the result in plain memory, where the two drawings can be compared.
            juce::Image image(juce::Image::ARGB, 38, 36, true, juce::SoftwareImageType());
            juce::Graphics g(image);
            // The target rectangle stays the same and the scale alters the pixels it covers: 19 x
            // 18 at 0.5, 38 x 36 at 1.0, and 76 x 72 at 2.0, of which the image holds the top left
            // quarter.
            g.addTransform(juce::AffineTransform::scale(zoom));
            Vantor::DrawnSizeImages::DrawFrame(g, strip, 2, true, frame, {0.0f, 0.0f, 38.0f, 36.0f},
                                               juce::RectanglePlacement::stretchToFit);
            return image;
        };
        const auto same = [](const juce::Image& a, const juce::Image& b)
        {
            const juce::Image::BitmapData da(a, juce::Image::BitmapData::readOnly),
                db(b, juce::Image::BitmapData::readOnly);
            return std::memcmp(da.data, db.data, (size_t)(da.lineStride * da.height)) == 0;
        };

        // What is expected after drawing at one zoom. `decodes` is the running total since the
        // picture was made, not the number for this zoom, so the order of the cases matters.
        // `decoded` tells whether the picture still holds its pixels afterwards.
        struct Case
        {
            float zoom;
            int decodes;
            bool decoded;
        };
        // 100 %, then 50 %: each size decodes the picture to make its copy and lets it go; back at
        // 100 % the copy is still there; 200 % draws the picture itself, which then stays.
        for (const auto& c :
             {Case{1.0f, 1, false}, Case{0.5f, 2, false}, Case{1.0f, 2, false}, Case{2.0f, 3, true}})
            for (int frame : {1, 0})
            {
                SCOPED_TRACE(juce::String(c.zoom) + " frame " + juce::String(frame));
                EXPECT_TRUE(same(drawn(picture, c.zoom, frame), drawn(direct, c.zoom, frame)));
                // The total is the same for both frames, so the first drawing at a new size has to
                // serve the other frame too. At 1.0, frame 1 brings the total to 1 and frame 0
                // leaves it there. At 2.0 the drawn size equals the stored one, so no smaller copy
                // is made.
                EXPECT_EQ(StripPicture::Decodes(picture), c.decodes);
                EXPECT_EQ(StripPicture::IsDecoded(picture), c.decoded);
            }
    }
    StripPicture::Release();
    // The picture's data goes with the test.
    Vantor::KeptPictures::Clear();
}

// Follows a part from hidden to shown: its kind arrives, its pictures are made through the pool,
// and it then appears without a second setVisible call.
TEST(ChannelStripResourcesTest, APartInTheGridShowsOnceItsPicturesAreMadeAndItsFirstPaintMakesNone)
{
    using namespace StripTest;
    LoadStripFonts();
    for (int kind : {89, 104})
    {
        SCOPED_TRACE(kind);
        // Nothing kept from earlier strips: the pictures are decoded afresh.
        Vantor::KeptPictures::Clear();
        RecordingCommsManager comms;
        TestStripHost host(comms);
        host.m_pictureScale = 1.0;
        ChannelInputMinimised part(kMixer, 0, &host);
        // The host's grid holds plain pointers, here keyed by row and strip index. The part is
        // entered before its kind arrives, which is when its pictures become pending.
        host.m_parts[{StripHost::Row::Middle, 0}] = &part;
        part.RegisterChildren();
        part.setVisible(true);
        InjectAllValid(comms);
        InjectKind(comms, 0, kind);
        // setVisible(true) was called above, yet the part reports itself hidden. While pictures
        // are pending, isVisible() does not tell what was asked for.
        EXPECT_TRUE(part.ArePicturesPending());
        EXPECT_FALSE(part.isVisible()) << "hidden until its pictures are made";

        // Waits for the outstanding work, so the test needs no timing of its own. It is asserted
        // because the checks below mean nothing if pictures are still being made.
        ASSERT_TRUE(Vantor::PicturePool::Finish());
        EXPECT_FALSE(part.ArePicturesPending());
        EXPECT_TRUE(part.isVisible());
        // The counter is a running total over earlier drawing as well, so only its change across
        // the render matters.
        const auto made = Vantor::DrawnSizeImages::CountMadeWhileDrawing();
        ComponentImage::Render(part);
        EXPECT_EQ(Vantor::DrawnSizeImages::CountMadeWhileDrawing(), made) << "the first paint made no copy";

        // A second strip of the kind finds them made and shows at once.
        ChannelInputMinimised next(kMixer, 1, &host);
        host.m_parts[{StripHost::Row::Middle, 1}] = &next;
        next.RegisterChildren();
        next.setVisible(true);
        InjectKind(comms, 1, kind);
        // No Finish() comes before this check: the pictures must be ready as soon as the kind
        // arrives. The first strip is still alive here, so its pictures are in use as well as
        // kept.
        EXPECT_FALSE(next.ArePicturesPending());
        EXPECT_TRUE(next.isVisible());
        part.DeregisterChildren();
        next.DeregisterChildren();
        // Cleared before the two parts are destroyed at the end of the pass. The host outlives
        // them and would otherwise hold dangling pointers.
        host.m_parts.clear();
    }
}

// Two visits to the same strip. The first part is destroyed with its pictures still pending, and
// the second must find the finished result and show at once.
TEST(ChannelStripResourcesTest,
     AStripGoneWhileItsPicturesAreMadeLeavesNothingBehindAndTheNextVisitFindsThemMade)
{
    using namespace StripTest;
    LoadStripFonts();
    Vantor::KeptPictures::Clear();
    // Copies from earlier tests may still be held, so the later check compares with this count
    // instead of zero.
    const auto held = Vantor::DrawnSizeImages::CountHeld();
    RecordingCommsManager comms;
    TestStripHost host(comms);
    host.m_pictureScale = 1.0;
    {
        ChannelInputExpanded part(kMixer, 0, &host);
        host.m_parts[{StripHost::Row::Middle, 0}] = &part;
        part.RegisterChildren();
        part.setVisible(true);
        InjectAllValid(comms);
        InjectKind(comms, 0, 89);
        // Makes sure that the part really leaves in the middle of the work. With nothing pending,
        // the rest would pass without testing it.
        ASSERT_TRUE(part.ArePicturesPending());
        part.DeregisterChildren();
        host.m_parts.clear();
        // The page is left before the pool hands the pictures over.
    }
    // The part no longer exists when the work completes, so handing the pictures over must not
    // reach for it. Finish() also has to succeed without it.
    ASSERT_TRUE(Vantor::PicturePool::Finish());
    EXPECT_EQ(Vantor::DrawnSizeImages::CountBeingMade(), 0u);
    // What the strip's pictures and their copies take is kept within the budget.
    EXPECT_GT(Vantor::KeptPictures::Count(), 0u);
    // The copies made for the departed strip are still held, which is what lets the next visit
    // skip the work.
    EXPECT_GT(Vantor::DrawnSizeImages::CountHeld(), held);
    EXPECT_LE(Vantor::KeptPictures::BytesKept(), Vantor::KeptPictures::kBudgetBytes);

    // Back on the page, the strip shows at once: nothing is decoded again.
    ChannelInputExpanded again(kMixer, 0, &host);
    host.m_parts[{StripHost::Row::Middle, 0}] = &again;
    again.RegisterChildren();
    again.setVisible(true);
    InjectAllValid(comms);
    InjectKind(comms, 0, 89);
    // Checked without calling Finish() first, so a picture that had to be made again would show up
    // as pending.
    EXPECT_FALSE(again.ArePicturesPending());
    EXPECT_TRUE(again.isVisible());
    const auto background = again.GetResources()
                                .GetImageStackData(K(89), StripImageKey("ChannelInputExpanded::Background"))
                                .image;
    // The count belongs to the picture, not to the part. The one decoding is from the first visit,
    // and showing the strip again has added none.
    EXPECT_EQ(StripPicture::Decodes(background), 1);
    again.DeregisterChildren();
    host.m_parts.clear();
}
