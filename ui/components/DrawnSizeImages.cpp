#include "DrawnSizeImages.h"

#include "PicturePool.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace Vantor::DrawnSizeImages
{
namespace
{
/** Device pixels per stored pixel are kept in 1/65536ths, so that one scale reached by two
    routes (a divisor, or a zoom times a fit) finds one copy. */
constexpr double kScaleUnit = 65536.0;

/** A picture keeps copies at no more sizes than this: the page's two zooms and a spare. */
constexpr int kSizesPerPicture = 4;

struct Key
{
    const juce::ImagePixelData* source;
    int frameCount;
    bool vertical;
    int scaleX, scaleY;

    bool operator==(const Key& other) const
    {
        return source == other.source && frameCount == other.frameCount && vertical == other.vertical &&
               scaleX == other.scaleX && scaleY == other.scaleY;
    }

    bool operator<(const Key& other) const
    {
        return std::tie(source, frameCount, vertical, scaleX, scaleY) <
               std::tie(other.source, other.frameCount, other.vertical, other.scaleX, other.scaleY);
    }
};

/** Part of a frame drawn on its own, at `offset` in the frame's pixels: a window onto the frame,
    or an opaque part copied without alpha. */
struct Piece
{
    juce::Image image;
    juce::Point<int> offset;
};

/** A frame of a copy and the parts of it that are not wholly clear. */
struct FrameCopy
{
    juce::Image image;
    /** Pieces of the frame holding every pixel that is not wholly clear; empty when the frame is
        drawn whole. A clear pixel blended changes nothing, yet costs as much as any other: a
        scale's ticks and figures cover a fifth of their frame. */
    std::vector<Piece> pieces;
};

struct Held
{
    /** The copy every frame is scaled into, in a slot of its own. */
    juce::Image copy;
    /** One per frame, cut out of the copy; a frame is scaled the first time it is drawn. */
    std::vector<FrameCopy> frames;
    juce::uint64 lastDrawn = 0;
};

/** The copies by source, frame layout and scale. A source is not held here, only watched: were
    it held, a source that the image cache holds would never be let go of, as each of the two
    would keep it for the other, and the pictures of every page once shown would stay for the
    program's life. A copy goes with its source, so nothing here holds a source's pixels. */
class Copies : private juce::ImagePixelData::Listener
{
public:
    ~Copies()
    {
        for (auto* source : m_watched)
            source->listeners.remove(this);
    }

    Held* Find(const Key& key)
    {
        // A page's repaint asks for a few hundred copies: hashed, not walked down the map.
        const auto found = m_index.find(key);
        return found != m_index.end() ? found->second : nullptr;
    }

    /** Adds `held` for `key`, first letting go of the least recently drawn size of its source
        where that has as many as a picture may keep. */
    Held& Add(const Key& key, Held held)
    {
        auto* source = const_cast<juce::ImagePixelData*>(key.source);
        if (m_watched.insert(source).second)
            source->listeners.add(this);

        // Entries of one source are next to each other in the map, from the smallest key.
        int sizes = 0;
        auto oldest = m_copies.end();
        for (auto it = m_copies.lower_bound(Key{key.source, 0, false, 0, 0});
             it != m_copies.end() && it->first.source == key.source; ++it, ++sizes)
            if (oldest == m_copies.end() || it->second.lastDrawn < oldest->second.lastDrawn)
                oldest = it;
        if (sizes >= kSizesPerPicture)
        {
            m_index.erase(oldest->first);
            m_copies.erase(oldest);
        }
        auto& added = m_copies.emplace(key, std::move(held)).first->second;
        m_index[key] = &added;
        return added;
    }

    size_t Count() const { return m_copies.size(); }

    size_t Bytes() const
    {
        size_t bytes = 0;
        for (const auto& entry : m_copies)
            bytes += BytesOf(entry.second);
        return bytes;
    }

    size_t BytesFor(const juce::ImagePixelData* source) const
    {
        size_t bytes = 0;
        for (auto it = m_copies.lower_bound(Key{source, 0, false, 0, 0});
             it != m_copies.end() && it->first.source == source; ++it)
            bytes += BytesOf(it->second);
        return bytes;
    }

private:
    static size_t BytesOf(const Held& held)
    {
        const juce::Image::BitmapData pixels(held.copy, juce::Image::BitmapData::readOnly);
        auto bytes = (size_t)pixels.lineStride * (size_t)pixels.height;
        for (const auto& frame : held.frames)
            for (const auto& piece : frame.pieces)
                if (!piece.image.hasAlphaChannel())
                    bytes += (size_t)piece.image.getWidth() * (size_t)piece.image.getHeight() * 3;
        return bytes;
    }

private:
    void imageDataChanged(juce::ImagePixelData*) override {} // sources are taken as unchanging

    void imageDataBeingDeleted(juce::ImagePixelData* source) override
    {
        m_watched.erase(source);
        for (auto it = m_copies.lower_bound(Key{source, 0, false, 0, 0});
             it != m_copies.end() && it->first.source == source;)
        {
            m_index.erase(it->first);
            it = m_copies.erase(it);
        }
    }

    struct KeyHash
    {
        size_t operator()(const Key& key) const noexcept
        {
            auto hash = (std::uint64_t) reinterpret_cast<std::uintptr_t>(key.source);
            hash = hash * 0x9e3779b97f4a7c15ull + (std::uint64_t)key.frameCount * 2 + (key.vertical ? 1 : 0);
            hash = hash * 0x9e3779b97f4a7c15ull + (std::uint64_t)(std::uint32_t)key.scaleX;
            hash = hash * 0x9e3779b97f4a7c15ull + (std::uint64_t)(std::uint32_t)key.scaleY;
            return (size_t)(hash ^ (hash >> 29));
        }
    };

    std::map<Key, Held> m_copies;
    std::set<juce::ImagePixelData*> m_watched;
    /** Each copy of m_copies by its key, to be found without comparing keys down the map. */
    std::unordered_map<Key, Held*, KeyHash> m_index;
};

Copies& TheCopies()
{
    static Copies copies;
    return copies;
}

juce::uint64& DrawCount()
{
    static juce::uint64 count = 0;
    return count;
}

size_t& MadeWhileDrawing()
{
    static size_t count = 0;
    return count;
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
    Held held;
    const auto last = Slot(strip, key, key.frameCount - 1);
    // An opaque picture is copied without an alpha channel: the renderer then copies its pixels
    // rather than blending them. Frames that do not scale to whole pixels (a page at 75 %) fill their
    // slots' last, partly covered column and row with their own edge (see Frame).
    held.copy = juce::Image(IsOpaque(strip) ? juce::Image::RGB : juce::Image::ARGB, last.getRight(),
                            last.getBottom(), true, *strip.getPixelData()->createType());
    held.frames.resize((size_t)key.frameCount);
    return held;
}

/** Clear gaps in a row narrower than this are drawn over rather than splitting the row: each
    piece drawn on its own costs the renderer a fixed amount besides its pixels. */
constexpr int kBridgedGap = 16;

/** Above this many pieces, drawing them costs more than the clear pixels they spare. */
constexpr size_t kMostAreas = 8;

/** Rows with the same number of stretches, each overlapping the one above, are one band. */
struct Band
{
    int top = 0, bottom = 0;
    std::vector<juce::Range<int>> runs;
};

/** The areas of `frame` (an ARGB picture) that hold all its pixels that are not wholly clear
    (every channel zero: drawn, such a pixel leaves what is under it as it is), or none when they
    would spare too little of it. */
std::vector<juce::Rectangle<int>> ShownAreas(const juce::Image& frame)
{
    const juce::Image::BitmapData data(frame, juce::Image::BitmapData::readOnly);
    std::vector<Band> bands;
    std::vector<juce::Range<int>> runs;
    for (int y = 0; y < data.height; ++y)
    {
        runs.clear();
        for (int x = 0; x < data.width; ++x)
        {
            if (reinterpret_cast<const juce::PixelARGB*>(data.getPixelPointer(x, y))->getNativeARGB() == 0)
                continue;
            if (!runs.empty() && x - runs.back().getEnd() < kBridgedGap)
                runs.back().setEnd(x + 1);
            else
                runs.push_back({x, x + 1});
        }
        if (runs.empty())
            continue;
        auto joins = !bands.empty() && bands.back().bottom == y && bands.back().runs.size() == runs.size();
        for (size_t i = 0; joins && i < runs.size(); ++i)
            joins = bands.back().runs[i].intersects(runs[i]);
        if (!joins)
        {
            bands.push_back({y, y, {}});
            bands.back().runs = runs;
        }
        else
            for (size_t i = 0; i < runs.size(); ++i)
                bands.back().runs[i] = bands.back().runs[i].getUnionWith(runs[i]);
        bands.back().bottom = y + 1;
    }

    std::vector<juce::Rectangle<int>> areas;
    for (const auto& band : bands)
        for (const auto& run : band.runs)
            areas.push_back({run.getStart(), band.top, run.getLength(), band.bottom - band.top});
    if (areas.size() > kMostAreas)
    {
        // Too finely cut: one area per band, else the whole of what is shown.
        areas.clear();
        for (const auto& band : bands)
            areas.push_back({band.runs.front().getStart(), band.top,
                             band.runs.back().getEnd() - band.runs.front().getStart(),
                             band.bottom - band.top});
        if (areas.size() > kMostAreas)
        {
            auto all = areas.front();
            for (const auto& area : areas)
                all = all.getUnion(area);
            areas = {all};
        }
    }

    // Clipping pays only where it spares a good part of the frame.
    juce::int64 shown = 0;
    for (const auto& area : areas)
        shown += (juce::int64)area.getWidth() * area.getHeight();
    if (shown * 4 > (juce::int64)data.width * data.height * 3)
        areas.clear();
    return areas;
}

/** Below this many pixels an opaque part is not drawn as a piece of its own. */
constexpr int kLeastOpaquePiece = 1024;

/** The largest part of `area` of `frame` whose edges are wholly opaque, if all of it is, else
    an empty rectangle. */
juce::Rectangle<int> OpaqueCore(const juce::Image::BitmapData& data, juce::Rectangle<int> area)
{
    const auto opaque = [&](int x, int y)
    { return reinterpret_cast<const juce::PixelARGB*>(data.getPixelPointer(x, y))->getAlpha() == 255; };
    const auto rowOpaque = [&](int y, juce::Rectangle<int> r)
    {
        for (int x = r.getX(); x < r.getRight(); ++x)
            if (!opaque(x, y))
                return false;
        return true;
    };
    const auto columnOpaque = [&](int x, juce::Rectangle<int> r)
    {
        for (int y = r.getY(); y < r.getBottom(); ++y)
            if (!opaque(x, y))
                return false;
        return true;
    };
    auto core = area;
    for (bool shrunk = true; shrunk && !core.isEmpty();)
    {
        shrunk = false;
        if (!rowOpaque(core.getY(), core))
            core.removeFromTop(1), shrunk = true;
        if (!core.isEmpty() && !rowOpaque(core.getBottom() - 1, core))
            core.removeFromBottom(1), shrunk = true;
        if (!core.isEmpty() && !columnOpaque(core.getX(), core))
            core.removeFromLeft(1), shrunk = true;
        if (!core.isEmpty() && !columnOpaque(core.getRight() - 1, core))
            core.removeFromRight(1), shrunk = true;
    }
    for (int y = core.getY(); y < core.getBottom(); ++y)
        if (!rowOpaque(y, core))
            return {};
    return core;
}

/** The pieces `frame` (an ARGB picture) is drawn in: none where it is best drawn whole. Wholly
    clear parts are left out, and a large opaque part is a piece without alpha, copied rather than
    blended: drawn, an opaque pixel replaces what is under it either way. */
std::vector<Piece> Pieces(const juce::Image& frame)
{
    auto areas = ShownAreas(frame);
    if (areas.empty())
        areas.push_back(frame.getBounds());
    const juce::Image::BitmapData data(frame, juce::Image::BitmapData::readOnly);
    std::vector<Piece> pieces;
    bool split = areas.size() > 1;
    for (const auto& area : areas)
    {
        const auto core = OpaqueCore(data, area);
        if (core.getWidth() * core.getHeight() < kLeastOpaquePiece)
        {
            pieces.push_back({frame.getClippedImage(area), area.getPosition()});
            continue;
        }
        split = true;
        pieces.push_back(
            {frame.getClippedImage(core).convertedToFormat(juce::Image::RGB), core.getPosition()});
        const juce::Rectangle<int> edges[] = {area.withBottom(core.getY()), area.withTop(core.getBottom()),
                                              core.withX(area.getX()).withRight(core.getX()),
                                              core.withX(core.getRight()).withRight(area.getRight())};
        for (const auto& edge : edges)
            if (!edge.isEmpty())
                pieces.push_back({frame.getClippedImage(edge), edge.getPosition()});
    }
    if (!split)
        pieces.clear();
    return pieces;
}

/** Frame `frame` of `held`, scaled out of `strip` into its slot first if it has not been drawn yet.
    Each frame is scaled on its own, as it is cut out and scaled when drawn alone: none bleeds into
    the next. */
const FrameCopy& Frame(Held& held, const juce::Image& strip, const Key& key, int frame)
{
    auto& copy = held.frames[(size_t)frame];
    auto& image = copy.image;
    if (image.isNull())
    {
        const auto slot = Slot(strip, key, frame);
        const auto cut = strip.getClippedImage(FrameArea(strip, key.frameCount, key.vertical, frame));
        juce::Graphics g(held.copy);
        g.setImageResamplingQuality(juce::Graphics::mediumResamplingQuality);
        const auto scaleX = key.scaleX / kScaleUnit, scaleY = key.scaleY / kScaleUnit;
        if (!held.copy.hasAlphaChannel() &&
            (cut.getWidth() * scaleX != slot.getWidth() || cut.getHeight() * scaleY != slot.getHeight()))
        {
            // A copy without alpha has no partly covered pixel: under the frame scaled exactly lies
            // the frame stretched to the whole slot, so the slot's last column and row show the
            // frame's own edge rather than black.
            g.drawImageTransformed(
                cut, juce::AffineTransform::scale((float)slot.getWidth() / (float)cut.getWidth(),
                                                  (float)slot.getHeight() / (float)cut.getHeight())
                         .translated((float)slot.getX(), (float)slot.getY()));
        }
        g.drawImageTransformed(cut, juce::AffineTransform::scale((float)scaleX, (float)scaleY)
                                        .translated((float)slot.getX(), (float)slot.getY()));
        // A single frame is the copy itself rather than a window onto it.
        image = key.frameCount == 1 ? held.copy : held.copy.getClippedImage(slot);
        if (image.hasAlphaChannel())
            copy.pieces = Pieces(image);
    }
    return copy;
}

/** Frame `frame` of `strip` at `scaleX` x `scaleY` device pixels per stored pixel. */
const FrameCopy& FrameAt(const juce::Image& strip, int frameCount, bool vertical, int frame, int scaleX,
                         int scaleY)
{
    auto& copies = TheCopies();
    // A single frame is the same stacked either way: one copy serves both.
    const Key key{strip.getPixelData(), frameCount, frameCount == 1 || vertical, scaleX, scaleY};
    auto* held = copies.Find(key);
    if (held == nullptr)
    {
        ++MadeWhileDrawing();
        held = &copies.Add(key, Make(strip, key));
        // A picture that can make its pixels again has every frame scaled now, so that it need
        // not keep them while this size is drawn.
        if (auto* releasable = dynamic_cast<ReleasablePixels*>(strip.getPixelData()))
        {
            for (int other = 0; other < frameCount; ++other)
                Frame(*held, strip, key, other);
            releasable->ReleasePixels();
        }
    }
    held->lastDrawn = ++DrawCount();
    return Frame(*held, strip, key, frame);
}

int ScaleKey(double scale)
{
    return (int)std::lround(scale * kScaleUnit);
}

/** The key DrawFrame draws `wanted` under, or none when it draws the strip itself. */
std::optional<Key> KeyOf(const Wanted& wanted)
{
    if (!wanted.strip.isValid() || wanted.frameCount < 1 ||
        FrameArea(wanted.strip, wanted.frameCount, wanted.vertical, 0).isEmpty())
        return std::nullopt;
    const auto scaleX = ScaleKey(wanted.scaleX), scaleY = ScaleKey(wanted.scaleY);
    if (scaleX <= 0 || scaleY <= 0 || scaleX >= (int)kScaleUnit || scaleY >= (int)kScaleUnit)
        return std::nullopt;
    return Key{wanted.strip.getPixelData(), wanted.frameCount, wanted.frameCount == 1 || wanted.vertical,
               scaleX, scaleY};
}

/** Everyone waiting for one Prepare's copies. */
struct Batch
{
    int remaining = 0;
    std::function<void()> ready;
};

/** The copies being made, each with the batches waiting for it. */
std::map<Key, std::vector<std::shared_ptr<Batch>>>& BeingMade()
{
    static std::map<Key, std::vector<std::shared_ptr<Batch>>> made;
    return made;
}

/** Every frame of `strip` at `key`, made whole: on a worker thread, touching only pictures. */
Held MakeWhole(const juce::Image& strip, const Key& key)
{
    auto held = Make(strip, key);
    for (int frame = 0; frame < key.frameCount; ++frame)
        Frame(held, strip, key, frame);
    if (auto* releasable = dynamic_cast<ReleasablePixels*>(strip.getPixelData()))
        releasable->ReleasePixels();
    return held;
}

/** A copy made on the pool, handed over on the message thread. */
void Arrived(const Key& key, Held held)
{
    auto& copies = TheCopies();
    // A paint that could not wait made it meanwhile: the one made first stays.
    if (copies.Find(key) == nullptr)
    {
        held.lastDrawn = ++DrawCount();
        copies.Add(key, std::move(held));
    }
    auto& beingMade = BeingMade();
    const auto found = beingMade.find(key);
    if (found == beingMade.end())
        return;
    const auto waiting = std::move(found->second);
    beingMade.erase(found);
    for (const auto& batch : waiting)
        if (--batch->remaining == 0 && batch->ready != nullptr)
        {
            const auto ready = std::move(batch->ready);
            ready();
        }
}
} // namespace

Wanted AtDividedSize(const juce::Image& strip, int frameCount, bool vertical, int divisor, double deviceScale)
{
    Wanted wanted{strip, frameCount, vertical, 1.0, 1.0};
    if (!strip.isValid() || frameCount < 1 || divisor < 1)
        return wanted;
    const auto stored = FrameArea(strip, frameCount, vertical, 0);
    if (stored.isEmpty())
        return wanted;
    // As DrawFrame's fit computes it, in floats, for an area of the divided size.
    const auto fitX = (float)(stored.getWidth() / divisor) / (float)stored.getWidth();
    const auto fitY = (float)(stored.getHeight() / divisor) / (float)stored.getHeight();
    wanted.scaleX = (double)fitX * deviceScale;
    wanted.scaleY = (double)fitY * deviceScale;
    return wanted;
}

Wanted InArea(const juce::Image& strip, int frameCount, bool vertical, juce::Rectangle<float> area,
              juce::RectanglePlacement placement, double deviceScale)
{
    Wanted wanted{strip, frameCount, vertical, 0.0, 0.0};
    if (!strip.isValid() || frameCount < 1 || area.isEmpty())
        return wanted;
    const auto stored = FrameArea(strip, frameCount, vertical, 0);
    if (stored.isEmpty())
        return wanted;
    // The same fit, in floats, as DrawFrame takes for the area.
    const auto fit = placement.getTransformToFit(stored.withZeroOrigin().toFloat(), area);
    if (fit.mat01 != 0.0f || fit.mat10 != 0.0f)
        return wanted;
    wanted.scaleX = (double)fit.mat00 * deviceScale;
    wanted.scaleY = (double)fit.mat11 * deviceScale;
    return wanted;
}

void GatherDrawnStrips(const juce::Component& root, std::vector<Wanted>& wanted)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // The zoom is the components' own transforms; the display's scale is the window's. Both are
    // taken once for the root and carried down: a page of thousands of components is walked once,
    // not once more up to the window for every one of them that draws. A child is never on the
    // desktop, so its scale is its parent's times its own transform's.
    auto rootScale = (double)juce::Component::getApproximateScaleFactorForComponent(&root);
    if (auto* peer = root.getPeer())
        rootScale *= peer->getPlatformScaleFactor();
    std::function<void(const juce::Component&, double)> visit =
        [&](const juce::Component& component, double scale)
    {
        if (const auto* drawer = dynamic_cast<const DrawsStrips*>(&component))
            drawer->AddDrawnStrips(wanted, scale > 0.0 ? scale : 1.0);
        for (auto* child : component.getChildren())
            visit(*child, child->isTransformed()
                              ? scale * std::sqrt(std::abs((double)child->getTransform().getDeterminant()))
                              : scale);
    };
    visit(root, rootScale);
}

bool IsReady(const Wanted& wanted)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto key = KeyOf(wanted);
    return !key.has_value() || TheCopies().Find(*key) != nullptr;
}

bool Prepare(std::vector<Wanted> wanted, std::function<void()> ready)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto batch = std::make_shared<Batch>();
    batch->ready = std::move(ready);
    std::set<Key> asked;
    for (auto& one : wanted)
    {
        const auto key = KeyOf(one);
        if (!key.has_value() || TheCopies().Find(*key) != nullptr || !asked.insert(*key).second)
            continue;
        auto& waiting = BeingMade()[*key];
        const auto queued = !waiting.empty();
        waiting.push_back(batch);
        ++batch->remaining;
        if (queued)
            continue;
        // Both sides hold the strip, so that it is let go of on the message thread, as its copies
        // are (they go with it).
        auto made = std::make_shared<Held>();
        PicturePool::Run([strip = one.strip, key = *key, made] { *made = MakeWhole(strip, key); },
                         [strip = one.strip, key = *key, made] { Arrived(key, std::move(*made)); });
    }
    if (batch->remaining > 0)
        return false;
    batch->ready = nullptr;
    return true;
}

size_t CountMadeWhileDrawing()
{
    JUCE_ASSERT_MESSAGE_THREAD
    return MadeWhileDrawing();
}

size_t CountBeingMade()
{
    JUCE_ASSERT_MESSAGE_THREAD
    return BeingMade().size();
}

size_t BytesHeldFor(const juce::Image& source)
{
    JUCE_ASSERT_MESSAGE_THREAD
    return source.isValid() ? TheCopies().BytesFor(source.getPixelData()) : 0;
}

juce::Image Get(const juce::Image& source, int divisor)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (divisor <= 1 || !source.isValid() || source.getWidth() % divisor != 0 ||
        source.getHeight() % divisor != 0)
        return {};
    const auto scale = ScaleKey(1.0 / divisor);
    return FrameAt(source, 1, true, 0, scale, scale).image;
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
    return TheCopies().Count();
}

size_t BytesHeld()
{
    JUCE_ASSERT_MESSAGE_THREAD
    return TheCopies().Bytes();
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
        // Cut out as it is drawn, not kept: a frame kept here would hold the strip's pixels.
        g.drawImageTransformed(
            frameCount == 1 ? strip : strip.getClippedImage(FrameArea(strip, frameCount, vertical, frame)),
            fit);
        return;
    }

    // One device pixel of the copy per device pixel: the renderer copies it at the nearest
    // whole pixel instead of resampling it.
    const auto& copy = FrameAt(strip, frameCount, vertical, frame, scaleX, scaleY);
    const auto tx = fit.getTranslationX(), ty = fit.getTranslationY();
    // At one device pixel per unit, a frame placed on whole units lands on whole pixels and is
    // copied as it is; elsewhere the renderer is told to copy it at the nearest whole pixel.
    const auto onWholePixels = device == 1.0 && tx == std::floor(tx) && ty == std::floor(ty);
    if (!onWholePixels)
    {
        g.saveState();
        g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    }
    if (device == 1.0 && !copy.pieces.empty())
    {
        // Each piece lands a whole number of pixels from where the frame would, so its pixels go
        // where drawing the frame whole would put them.
        for (const auto& piece : copy.pieces)
            g.drawImageTransformed(piece.image, juce::AffineTransform::translation(
                                                    (float)piece.offset.x + tx, (float)piece.offset.y + ty));
    }
    else
    {
        g.drawImageTransformed(copy.image,
                               juce::AffineTransform::scale((float)(1.0 / device)).translated(tx, ty));
    }
    if (!onWholePixels)
        g.restoreState();
}

namespace
{
/** A cover copy's key: no film strip has no frames, and the two scales are the copy's device size. */
constexpr int kCoverCopy = 0;

/** `value` when it is a whole number, give or take float dust. */
std::optional<int> Whole(double value)
{
    const auto rounded = std::round(value);
    if (std::abs(value - rounded) > 1.0e-3)
        return std::nullopt;
    return (int)rounded;
}
} // namespace

void DrawCover(juce::Graphics& g, const juce::Image& source, juce::Rectangle<float> area, float opacity)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (!source.isValid() || area.isEmpty())
        return;

    const auto scale =
        juce::jmax(area.getWidth() / (float)source.getWidth(), area.getHeight() / (float)source.getHeight());
    const auto width = (float)source.getWidth() * scale, height = (float)source.getHeight() * scale;
    const auto fit = juce::AffineTransform::scale(scale).translated(area.getCentreX() - width / 2.0f,
                                                                    area.getCentreY() - height / 2.0f);

    const juce::Graphics::ScopedSaveState state(g);
    g.reduceClipRegion(area.getSmallestIntegerContainer());
    g.setOpacity(opacity);

    const auto device = (double)g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto left = Whole(area.getX() * device), top = Whole(area.getY() * device);
    const auto w = Whole(area.getWidth() * device), h = Whole(area.getHeight() * device);
    if (device <= 0.0 || !left || !top || !w || !h || *w <= 0 || *h <= 0 || *w >= 1 << 15 || *h >= 1 << 15)
    {
        g.drawImageTransformed(source, fit);
        return;
    }

    // The copy depends on the source and the area's device size only: the picture is centred on it.
    const Key key{source.getPixelData(), kCoverCopy, false, *w, *h};
    auto& copies = TheCopies();
    auto* held = copies.Find(key);
    if (held == nullptr)
    {
        ++MadeWhileDrawing();
        Held made;
        made.copy = juce::Image(source.hasAlphaChannel() ? juce::Image::ARGB : juce::Image::RGB, *w, *h, true,
                                *source.getPixelData()->createType());
        {
            juce::Graphics into(made.copy);
            into.drawImageTransformed(
                source, fit.translated(-area.getX(), -area.getY()).scaled((float)device, (float)device));
        }
        held = &copies.Add(key, std::move(made));
    }
    held->lastDrawn = ++DrawCount();
    g.drawImageTransformed(
        held->copy, juce::AffineTransform::scale((float)(1.0 / device)).translated(area.getX(), area.getY()));
}

namespace
{
/** DrawButtonImage's work: the picture drawn by `drawPicture`, the overlay filling `image`. */
void DrawButtonPicture(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area,
                       juce::Colour overlay, float opacity, bool enabled,
                       const std::function<void()>& drawPicture)
{
    if (!image.isValid())
        return;
    if (!enabled)
        opacity *= 0.3f;
    if (!overlay.isOpaque())
    {
        g.setOpacity(opacity);
        drawPicture();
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
} // namespace

void DrawButtonImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area,
                     juce::Colour overlay, float opacity, bool enabled)
{
    DrawButtonPicture(
        g, image, area, overlay, opacity, enabled,
        [&] { DrawFrame(g, image, 1, true, 0, area.toFloat(), juce::RectanglePlacement::stretchToFit); });
}

void DrawButtonFrame(juce::Graphics& g, const juce::Image& strip, int frameCount, bool vertical, int frame,
                     const juce::Image& image, juce::Rectangle<int> area, juce::Colour overlay, float opacity,
                     bool enabled)
{
    DrawButtonPicture(g, image, area, overlay, opacity, enabled,
                      [&]
                      {
                          DrawFrame(g, strip, frameCount, vertical, frame, area.toFloat(),
                                    juce::RectanglePlacement::stretchToFit);
                      });
}
} // namespace Vantor::DrawnSizeImages

namespace Vantor
{
void DrawnSizeImageComponent::paint(juce::Graphics& g)
{
    PaintPicture(g, 1.0f);
}

bool DrawnSizeImageComponent::DrawsAsStrip() const
{
    // An exact multiple of the bounds fills them the same way whichever placement scales it.
    const auto& picture = getImage();
    const auto w = getWidth(), h = getHeight();
    return (getImagePlacement().getFlags() & juce::RectanglePlacement::doNotResize) == 0 &&
           picture.isValid() && w > 0 && h > 0 && picture.getWidth() % w == 0 &&
           picture.getHeight() % h == 0 && picture.getWidth() / w == picture.getHeight() / h;
}

void DrawnSizeImageComponent::AddDrawnStrips(std::vector<DrawnSizeImages::Wanted>& wanted,
                                             double deviceScale) const
{
    if (DrawsAsStrip())
        wanted.push_back(DrawnSizeImages::InArea(getImage(), 1, true, getLocalBounds().toFloat(),
                                                 juce::RectanglePlacement::stretchToFit, deviceScale));
}

void DrawnSizeImageComponent::PaintPicture(juce::Graphics& g, float opacity)
{
    const auto picture = getImage();
    g.setOpacity(opacity);
    if (DrawsAsStrip())
    {
        DrawnSizeImages::DrawFrame(g, picture, 1, true, 0, getLocalBounds().toFloat(),
                                   juce::RectanglePlacement::stretchToFit);
        return;
    }
    g.drawImage(picture, getLocalBounds().toFloat(), getImagePlacement());
}
} // namespace Vantor
