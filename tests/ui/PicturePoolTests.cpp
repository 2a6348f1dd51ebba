#include "DrawnSizeImages.h"
#include "PicturePool.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <thread>
#include <vector>

namespace
{
using Vantor::DrawnSizeImages::Wanted;

/** A film strip of `frames` 40 x 30 frames stacked vertically, each frame its own colour with a
    clear border, so that scaling it shows in its pixels. */
juce::Image Strip(int frames, juce::uint8 shade = 0)
{
    juce::Image strip(juce::Image::ARGB, 40, 30 * frames, true, juce::SoftwareImageType());
    juce::Graphics g(strip);
    for (int i = 0; i < frames; ++i)
    {
        g.setColour(juce::Colour::fromRGB((juce::uint8)(40 * i + shade), 120, (juce::uint8)(200 - 30 * i)));
        g.fillEllipse(juce::Rectangle<float>(4.0f, 30.0f * (float)i + 3.0f, 32.0f, 24.0f));
    }
    return strip;
}

/** Frame `frame` of `strip` drawn at half its size, as a strip part draws it. */
juce::Image Drawn(const juce::Image& strip, int frames, int frame)
{
    juce::Image image(juce::Image::ARGB, 20, 15, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    Vantor::DrawnSizeImages::DrawFrame(g, strip, frames, true, frame, {0.0f, 0.0f, 20.0f, 15.0f},
                                       juce::RectanglePlacement::stretchToFit);
    return image;
}

bool Same(const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da(a, juce::Image::BitmapData::readOnly),
        db(b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < da.height; ++y)
        if (std::memcmp(da.getLinePointer(y), db.getLinePointer(y), (size_t)(da.width * da.pixelStride)) != 0)
            return false;
    return true;
}
} // namespace

TEST(PicturePool, RunsWorkOnAWorkerAndHandsWhatItMadeOverOnTheMessageThread)
{
    ASSERT_GE(Vantor::PicturePool::Threads(), 1);
    std::thread::id workedOn;
    bool doneOnMessageThread = false;
    int done = 0;
    for (int i = 0; i < 5; ++i)
        Vantor::PicturePool::Run([&] { workedOn = std::this_thread::get_id(); },
                                 [&]
                                 {
                                     doneOnMessageThread =
                                         juce::MessageManager::getInstance()->isThisTheMessageThread();
                                     ++done;
                                 });
    EXPECT_EQ(done, 0) << "nothing is handed over before the message loop runs";
    ASSERT_TRUE(Vantor::PicturePool::Finish());
    EXPECT_EQ(done, 5);
    EXPECT_TRUE(doneOnMessageThread);
    EXPECT_NE(workedOn, std::this_thread::get_id());
    EXPECT_EQ(Vantor::PicturePool::Outstanding(), 0);
}

TEST(DrawnSizeImages, CopiesMadeOnThePoolDrawAsThoseMadeWhileDrawingAndAreMadeOnceForEveryoneAsking)
{
    const auto threadsBefore = Vantor::PicturePool::Threads();
    for (int threads : {1, 3})
    {
        SCOPED_TRACE(threads);
        Vantor::PicturePool::SetThreads(threads);
        const auto pooled = Strip(3), drawnHere = Strip(3);
        const auto wanted = Vantor::DrawnSizeImages::AtDividedSize(pooled, 3, true, 2, 1.0);
        EXPECT_EQ(wanted.scaleX, 0.5);
        EXPECT_FALSE(Vantor::DrawnSizeImages::IsReady(wanted));

        // Two parts showing the same picture ask for it; it is made once and both hear of it.
        int first = 0, second = 0;
        EXPECT_FALSE(Vantor::DrawnSizeImages::Prepare({wanted}, [&] { ++first; }));
        EXPECT_FALSE(Vantor::DrawnSizeImages::Prepare({wanted, wanted}, [&] { ++second; }));
        EXPECT_EQ(Vantor::DrawnSizeImages::CountBeingMade(), 1u);
        ASSERT_TRUE(Vantor::PicturePool::Finish());
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        EXPECT_TRUE(Vantor::DrawnSizeImages::IsReady(wanted));
        EXPECT_TRUE(Vantor::DrawnSizeImages::Prepare({wanted}, [&] { ++first; })) << "made already";
        EXPECT_EQ(first, 1);

        // Drawing then makes nothing and shows what a copy made while drawing shows.
        const auto made = Vantor::DrawnSizeImages::CountMadeWhileDrawing();
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_TRUE(Same(Drawn(pooled, 3, frame), Drawn(drawnHere, 3, frame))) << frame;
        EXPECT_EQ(Vantor::DrawnSizeImages::CountMadeWhileDrawing(), made + 1) << "only the other picture's";
    }
    Vantor::PicturePool::SetThreads(threadsBefore);
}

TEST(DrawnSizeImages, APictureLetGoWhileItsCopyIsMadeAndAPartGoneBeforeItArrivesCostNothing)
{
    const auto held = Vantor::DrawnSizeImages::CountHeld();
    bool told = false;
    {
        juce::Component part;
        const juce::Component::SafePointer<juce::Component> safe(&part);
        auto strip = Strip(2, 7);
        Vantor::DrawnSizeImages::Prepare({Vantor::DrawnSizeImages::AtDividedSize(strip, 2, true, 2, 1.0)},
                                         [&told, safe]
                                         {
                                             if (safe != nullptr)
                                                 safe->setVisible(true);
                                             told = true;
                                         });
        // The page that asked goes, and with it every holder of the picture but the pool's.
    }
    ASSERT_TRUE(Vantor::PicturePool::Finish());
    EXPECT_TRUE(told);
    EXPECT_EQ(Vantor::DrawnSizeImages::CountBeingMade(), 0u);
    EXPECT_EQ(Vantor::DrawnSizeImages::CountHeld(), held) << "the copy went with its picture";
}

TEST(KeptPictures, KeepsWithinTheBudgetLettingGoOfTheLeastRecentlyUsedFirst)
{
    Vantor::KeptPictures::Clear();
    constexpr size_t kMB = 1024 * 1024;
    // Which pictures went, as they go.
    struct Gone : juce::ImagePixelData::Listener
    {
        void imageDataChanged(juce::ImagePixelData*) override {}
        void imageDataBeingDeleted(juce::ImagePixelData* data) override { gone.push_back(data); }
        std::vector<juce::ImagePixelData*> gone;
    } watch;
    // Three pictures of 1 MB each (512 x 512 x 4 bytes, no copies).
    std::vector<juce::Image> pictures;
    std::vector<juce::ImagePixelData*> data;
    for (int i = 0; i < 3; ++i)
    {
        pictures.emplace_back(juce::Image::ARGB, 512, 512, true, juce::SoftwareImageType());
        data.push_back(pictures.back().getPixelData());
        data.back()->listeners.add(&watch);
        Vantor::KeptPictures::Keep(pictures.back());
    }
    ASSERT_EQ(Vantor::KeptPictures::BytesOf(pictures[0]), kMB);
    Vantor::KeptPictures::Keep(pictures[0]); // used again: now the most recent

    // Held by a page still, a kept picture costs the budget nothing.
    EXPECT_EQ(Vantor::KeptPictures::BytesKept(), 0u);
    Vantor::KeptPictures::Trim(kMB);
    EXPECT_TRUE(watch.gone.empty());

    // The pages let go of them: the one used longest ago goes first.
    pictures.clear();
    EXPECT_EQ(Vantor::KeptPictures::BytesKept(), 3 * kMB);
    Vantor::KeptPictures::Trim(3 * kMB);
    EXPECT_TRUE(watch.gone.empty()) << "within the budget";
    Vantor::KeptPictures::Trim(2 * kMB);
    EXPECT_EQ(watch.gone, (std::vector<juce::ImagePixelData*>{data[1]}));
    Vantor::KeptPictures::Trim(kMB);
    EXPECT_EQ(watch.gone, (std::vector<juce::ImagePixelData*>{data[1], data[2]}));
    EXPECT_EQ(Vantor::KeptPictures::Count(), 1u);
    EXPECT_EQ(Vantor::KeptPictures::BytesKept(), kMB);
    Vantor::KeptPictures::Clear();
    EXPECT_EQ(watch.gone.size(), 3u);
}
