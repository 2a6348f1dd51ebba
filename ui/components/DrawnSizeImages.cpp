#include "DrawnSizeImages.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace Vantor::DrawnSizeImages
{
namespace
{
/** Device pixels per stored pixel are kept in 1/65536ths, so that one scale reached by two
    routes (a divisor, or a zoom times a fit) finds one copy. Zero marks the frames as stored. */
constexpr double kScaleUnit = 65536.0;

/** A picture keeps copies at no more sizes than this: the page's two zooms and a spare. */
constexpr int kSizesPerPicture = 4;

struct Key
{
    const juce::ImagePixelData* source;
    int frameCount;
    bool vertical;
    int scaleX, scaleY;

    bool operator<(const Key& other) const
    {
        return std::tie(source, frameCount, vertical, scaleX, scaleY) <
               std::tie(other.source, other.frameCount, other.vertical, other.scaleX, other.scaleY);
    }
};

struct Held
{
    juce::Image source;
    /** The copy every frame is scaled into, in a slot of its own (none for frames as stored). */
    juce::Image copy;
    /** One image per frame, cut out of the copy, or out of the source for frames as stored (which
        then hold the source's pixels too); a frame is scaled the first time it is drawn. */
    std::vector<juce::Image> frames;
    juce::uint64 lastDrawn = 0;

    int SourceReferences(const Key& key) const { return 1 + (key.scaleX == 0 ? (int)frames.size() : 0); }
};

using Copies = std::map<Key, Held>;

Copies& AllCopies()
{
    static Copies copies;
    return copies;
}

juce::uint64& DrawCount()
{
    static juce::uint64 count = 0;
    return count;
}

/** Lets go of the copies whose source nothing but this cache holds any more, and of the least
    recently drawn size of `keep`'s source where it has as many as a picture may keep. */
void LetGoOfUnused(const juce::ImagePixelData* keep)
{
    auto& copies = AllCopies();
    for (auto first = copies.begin(); first != copies.end();)
    {
        // Entries of one source are next to each other in the map.
        auto last = first;
        int held = 0, sizes = 0;
        auto oldest = first;
        for (; last != copies.end() && last->first.source == first->first.source; ++last)
        {
            held += last->second.SourceReferences(last->first);
            ++sizes;
            if (last->second.lastDrawn < oldest->second.lastDrawn)
                oldest = last;
        }
        const auto* data = first->second.source.getPixelData();
        if (data == nullptr || data->getReferenceCount() <= held)
            first = copies.erase(first, last);
        else
        {
            if (first->first.source == keep && sizes >= kSizesPerPicture)
                copies.erase(oldest);
            first = last;
        }
    }
}

juce::Rectangle<int> FrameArea(const juce::Image& strip, int frameCount, bool vertical, int frame)
{
    const auto w = vertical ? strip.getWidth() : strip.getWidth() / frameCount;
    const auto h = vertical ? strip.getHeight() / frameCount : strip.getHeight();
    return vertical ? juce::Rectangle<int>(0, frame * h, w, h) : juce::Rectangle<int>(frame * w, 0, w, h);
}

/** Whole device pixels covering `length` stored pixels at `scale`, rounding away float dust. */
int Covering(int length, double scale)
{
    return juce::jmax(1, (int)std::ceil((double)length * scale - 1.0e-3));
}

bool IsOpaque(const juce::Image& image)
{
    if (!image.hasAlphaChannel())
        return true;
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            if (data.getPixelColour(x, y).getAlpha() != 255)
                return false;
    return true;
}

/** The frame's slot in the copy: whole device pixels covering the frame scaled. */
juce::Rectangle<int> Slot(const juce::Image& strip, const Key& key, int frame)
{
    const auto stored = FrameArea(strip, key.frameCount, key.vertical, 0);
    const auto w = Covering(stored.getWidth(), (double)key.scaleX / kScaleUnit);
    const auto h = Covering(stored.getHeight(), (double)key.scaleY / kScaleUnit);
    return {key.vertical ? 0 : frame * w, key.vertical ? frame * h : 0, w, h};
}

Held Make(const juce::Image& strip, const Key& key)
{
    Held held{strip, {}, {}, 0};
    held.frames.reserve((size_t)key.frameCount);
    if (key.scaleX == 0)
    {
        for (int f = 0; f < key.frameCount; ++f)
            held.frames.push_back(strip.getClippedImage(FrameArea(strip, key.frameCount, key.vertical, f)));
        return held;
    }
    const auto last = Slot(strip, key, key.frameCount - 1);
    // An opaque picture whose frames scale to whole pixels is copied without an alpha channel: the
    // renderer then copies its pixels rather than blending them.
    const auto stored = FrameArea(strip, key.frameCount, key.vertical, 0);
    const auto whole = [](int length, int scale)
    { return (juce::int64)length * scale % (juce::int64)kScaleUnit == 0; };
    const auto format =
        whole(stored.getWidth(), key.scaleX) && whole(stored.getHeight(), key.scaleY) && IsOpaque(strip)
            ? juce::Image::RGB
            : juce::Image::ARGB;
    held.copy =
        juce::Image(format, last.getRight(), last.getBottom(), true, *strip.getPixelData()->createType());
    held.frames.resize((size_t)key.frameCount);
    return held;
}

/** Frame `frame` of `held`, scaled into its slot first if it has not been drawn yet. Each frame is
    scaled on its own, as it is cut out and scaled when drawn alone: none bleeds into the next. */
const juce::Image& Frame(Held& held, const Key& key, int frame)
{
    auto& image = held.frames[(size_t)frame];
    if (image.isNull())
    {
        const auto slot = Slot(held.source, key, frame);
        juce::Graphics g(held.copy);
        g.setImageResamplingQuality(juce::Graphics::mediumResamplingQuality);
        g.drawImageTransformed(
            held.source.getClippedImage(FrameArea(held.source, key.frameCount, key.vertical, frame)),
            juce::AffineTransform::scale((float)(key.scaleX / kScaleUnit), (float)(key.scaleY / kScaleUnit))
                .translated((float)slot.getX(), (float)slot.getY()));
        // A single frame is the copy itself rather than a window onto it.
        image = key.frameCount == 1 ? held.copy : held.copy.getClippedImage(slot);
    }
    return image;
}

/** Frame `frame` of `strip` at `scaleX` x `scaleY` device pixels per stored pixel (0: as stored). */
const juce::Image& FrameAt(const juce::Image& strip, int frameCount, bool vertical, int frame, int scaleX,
                           int scaleY)
{
    auto& copies = AllCopies();
    const Key key{strip.getPixelData(), frameCount, vertical, scaleX, scaleY};
    auto found = copies.find(key);
    if (found == copies.end())
    {
        LetGoOfUnused(key.source);
        found = copies.emplace(key, Make(strip, key)).first;
    }
    found->second.lastDrawn = ++DrawCount();
    return Frame(found->second, key, frame);
}

int ScaleKey(double scale)
{
    return (int)std::lround(scale * kScaleUnit);
}
} // namespace

juce::Image Get(const juce::Image& source, int divisor)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (divisor <= 1 || !source.isValid() || source.getWidth() % divisor != 0 ||
        source.getHeight() % divisor != 0)
        return {};
    const auto scale = ScaleKey(1.0 / divisor);
    return FrameAt(source, 1, true, 0, scale, scale);
}

juce::Image ForArea(const juce::Image& source, int width, int height, const juce::Graphics& g)
{
    if (width <= 0 || height <= 0 || !source.isValid() || source.getWidth() % width != 0 ||
        source.getWidth() / width != source.getHeight() / juce::jmax(1, height) ||
        source.getHeight() % height != 0 || g.getInternalContext().getPhysicalPixelScaleFactor() > 1.0f)
        return source;
    const auto copy = Get(source, source.getWidth() / width);
    return copy.isValid() ? copy : source;
}

size_t CountHeld()
{
    JUCE_ASSERT_MESSAGE_THREAD
    LetGoOfUnused(nullptr);
    return AllCopies().size();
}

void DrawFrame(juce::Graphics& g, const juce::Image& strip, int frameCount, bool vertical, int frame,
               juce::Rectangle<float> area, juce::RectanglePlacement placement)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (!strip.isValid() || frameCount < 1 || frame < 0 || frame >= frameCount)
        return;
    const auto stored = FrameArea(strip, frameCount, vertical, 0);
    if (stored.isEmpty() || area.isEmpty())
        return;

    const auto fit = placement.getTransformToFit(stored.withZeroOrigin().toFloat(), area);
    const auto device = (double)g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto scaleX = ScaleKey(fit.mat00 * device), scaleY = ScaleKey(fit.mat11 * device);
    const auto reduces = fit.mat01 == 0.0f && fit.mat10 == 0.0f && device > 0.0 && scaleX > 0 && scaleY > 0 &&
                         scaleX < (int)kScaleUnit && scaleY < (int)kScaleUnit;
    if (!reduces)
    {
        g.drawImageTransformed(FrameAt(strip, frameCount, vertical, frame, 0, 0), fit);
        return;
    }

    // One device pixel of the copy per device pixel: the renderer copies it at the nearest
    // whole pixel instead of resampling it.
    const auto& copy = FrameAt(strip, frameCount, vertical, frame, scaleX, scaleY);
    juce::Graphics::ScopedSaveState state(g);
    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed(copy, juce::AffineTransform::scale((float)(1.0 / device))
                                     .translated(fit.getTranslationX(), fit.getTranslationY()));
}

void DrawButtonImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area,
                     juce::Colour overlay, float opacity, bool enabled)
{
    if (!image.isValid())
        return;
    if (!enabled)
        opacity *= 0.3f;
    if (!overlay.isOpaque())
    {
        g.setOpacity(opacity);
        DrawFrame(g, image, 1, true, 0, area.toFloat(), juce::RectanglePlacement::stretchToFit);
    }
    if (!overlay.isTransparent())
    {
        // The overlay fills the picture's shape: the copy at the drawn size has the same shape.
        const auto drawn = ForArea(image, area.getWidth(), area.getHeight(), g);
        g.setColour(overlay);
        g.drawImageTransformed(drawn,
                               juce::RectanglePlacement(juce::RectanglePlacement::stretchToFit)
                                   .getTransformToFit(drawn.getBounds().toFloat(), area.toFloat()),
                               true);
    }
}
} // namespace Vantor::DrawnSizeImages

namespace Vantor
{
void DrawnSizeImageComponent::paint(juce::Graphics& g)
{
    const auto image = getImage();
    // An exact multiple of the bounds fills them the same way whichever placement scales it.
    if ((getImagePlacement().getFlags() & juce::RectanglePlacement::doNotResize) == 0 && image.isValid())
    {
        const auto drawn = DrawnSizeImages::ForArea(image, getWidth(), getHeight(), g);
        if (drawn.getWidth() == getWidth() && drawn.getHeight() == getHeight())
        {
            g.setOpacity(1.0f);
            g.drawImageAt(drawn, 0, 0);
            return;
        }
    }
    juce::ImageComponent::paint(g);
}
} // namespace Vantor
