#include "StripPicture.h"

#include "DrawnSizeImages.h"
#include "PicturePool.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace
{
std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::atomic<int>& DecodedOnMessageThread()
{
    static std::atomic<int> count{0};
    return count;
}

/** Pixel data that decodes its PNG on first access and then lends the decoded
    pixels to every reader. The width, height and format are the header's, so
    the pixels always match what the image said before decoding. Once the
    drawn-size copies it is drawn from are made, the decoded pixels go; they are
    decoded again should anything read them after that. */
class LazyPngPixelData : public juce::ImagePixelData, public Vantor::DrawnSizeImages::ReleasablePixels
{
public:
    LazyPngPixelData(const char* data, int dataSize, juce::Image::PixelFormat format, int pixelWidth,
                     int pixelHeight)
        : juce::ImagePixelData(format, pixelWidth, pixelHeight), m_data(data), m_dataSize(dataSize)
    {
    }

    /** Pixels made by `make` rather than decoded from a file. */
    LazyPngPixelData(std::function<juce::Image()> make, juce::Image::PixelFormat format, int pixelWidth,
                     int pixelHeight)
        : juce::ImagePixelData(format, pixelWidth, pixelHeight), m_data(nullptr), m_dataSize(0),
          m_make(std::move(make))
    {
    }

    ~LazyPngPixelData() override;

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        return Decoded()->createLowLevelContext();
    }

    juce::ImagePixelData::Ptr clone() override { return Decoded()->clone(); }

    std::unique_ptr<juce::ImageType> createType() const override
    {
        return std::make_unique<juce::SoftwareImageType>();
    }

    void initialiseBitmapData(juce::Image::BitmapData& bitmap, int x, int y,
                              juce::Image::BitmapData::ReadWriteMode mode) override
    {
        auto decoded = Decoded();
        decoded->initialiseBitmapData(bitmap, x, y, mode);
        // The reader keeps the pixels it points into, even should they be let go meanwhile.
        bitmap.dataReleaser = std::make_unique<Keeper>(std::move(decoded));
        if (mode != juce::Image::BitmapData::readOnly)
            sendDataChangeMessage();
    }

    bool IsDecoded() const
    {
        const std::lock_guard<std::mutex> guard(Lock());
        return m_decoded != nullptr;
    }

    int Decodes() const
    {
        const std::lock_guard<std::mutex> guard(Lock());
        return m_decodes;
    }

    /** The decoded pixels, decoded now if they were not (any thread). */
    juce::ImagePixelData::Ptr DecodeNow() { return Decoded(); }

    void ReleasePixels() override
    {
        juce::ImagePixelData::Ptr released;
        const std::lock_guard<std::mutex> guard(Lock());
        released = std::move(m_decoded);
    }

    bool HoldsPixels() const override { return IsDecoded(); }

    const char* Data() const noexcept { return m_data; }

private:
    struct Keeper : juce::Image::BitmapData::BitmapDataReleaser
    {
        explicit Keeper(juce::ImagePixelData::Ptr kept) : m_kept(std::move(kept)) {}
        juce::ImagePixelData::Ptr m_kept;
    };

    juce::ImagePixelData::Ptr Decoded()
    {
        {
            const std::lock_guard<std::mutex> guard(Lock());
            if (m_decoded != nullptr)
                return m_decoded;
        }
        // Decoded outside the lock, which every picture shares, so that the pool's threads decode
        // side by side; should two decode one picture at once, the first to finish is kept.
        // Not through the image cache: it would keep the pixels after they are let go here.
        auto image =
            m_make != nullptr ? m_make() : juce::ImageFileFormat::loadFrom(m_data, (size_t)m_dataSize);
        if (!image.isValid() || image.getWidth() != width || image.getHeight() != height)
            image = juce::Image(pixelFormat, width, height, true, juce::SoftwareImageType());
        else if (image.getFormat() != pixelFormat)
            image = image.convertedToFormat(pixelFormat);
        const std::lock_guard<std::mutex> guard(Lock());
        if (m_decoded == nullptr)
        {
            m_decoded = image.getPixelData();
            ++m_decodes;
            if (juce::MessageManager::existsAndIsCurrentThread())
                ++DecodedOnMessageThread();
        }
        return m_decoded;
    }

    const char* const m_data;
    const int m_dataSize;
    const std::function<juce::Image()> m_make;
    juce::ImagePixelData::Ptr m_decoded;
    int m_decodes = 0;
};

/** The lazy pictures, by their data: shared art is one picture. While a store holds the artwork
    every picture made is held here; after that the kept pictures are found again. */
struct Registry
{
    std::unordered_map<const char*, juce::ImagePixelData::Ptr> held;
    /** Every picture alive, held or not. */
    std::unordered_map<const char*, LazyPngPixelData*> alive;
    int retained = 0;
};

/** Everyone waiting for one Decode's pictures. */
struct Batch
{
    int remaining = 0;
    std::function<void()> ready;
};

/** The pictures being decoded on the pool, each with the batches waiting for it. Message thread. */
std::map<const juce::ImagePixelData*, std::vector<std::shared_ptr<Batch>>>& BeingDecoded()
{
    static std::map<const juce::ImagePixelData*, std::vector<std::shared_ptr<Batch>>> decoding;
    return decoding;
}

/** The innermost gathering alive. Message thread. */
StripPicture::Gathering*& Innermost()
{
    static StripPicture::Gathering* innermost = nullptr;
    return innermost;
}

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

LazyPngPixelData::~LazyPngPixelData()
{
    const std::lock_guard<std::mutex> guard(Lock());
    auto& alive = TheRegistry().alive;
    if (const auto found = alive.find(m_data); found != alive.end() && found->second == this)
        alive.erase(found);
}

juce::uint32 BigEndian(const unsigned char* bytes)
{
    return ((juce::uint32)bytes[0] << 24) | ((juce::uint32)bytes[1] << 16) | ((juce::uint32)bytes[2] << 8) |
           (juce::uint32)bytes[3];
}

struct PngHeader
{
    int width = 0, height = 0;
    juce::Image::PixelFormat format = juce::Image::UnknownFormat;
};

/** The size and decoded format of a PNG: the image cache's decoder makes ARGB
    pictures of PNGs with an alpha channel or a transparency chunk, RGB ones of
    the rest. */
PngHeader ReadHeader(const char* data, int dataSize)
{
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (data == nullptr || dataSize < 33 || std::memcmp(bytes, signature, sizeof(signature)) != 0 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return {};

    PngHeader header;
    header.width = (int)BigEndian(bytes + 16);
    header.height = (int)BigEndian(bytes + 20);
    const auto colourType = bytes[25];
    bool alpha = colourType == 4 || colourType == 6;
    // The chunks before the pixel data say whether there is a transparency chunk.
    for (size_t at = 8; !alpha && at + 8 <= (size_t)dataSize;)
    {
        const auto length = BigEndian(bytes + at);
        const auto* type = bytes + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0)
            break;
        alpha = std::memcmp(type, "tRNS", 4) == 0;
        at += 12 + (size_t)length;
    }
    if (header.width <= 0 || header.height <= 0 || header.width > 1 << 16 || header.height > 1 << 16)
        return {};
    header.format = alpha ? juce::Image::ARGB : juce::Image::RGB;
    return header;
}
} // namespace

namespace StripPicture
{
juce::Image FromPng(const char* data, int dataSize)
{
    const auto header = ReadHeader(data, dataSize);
    if (header.format == juce::Image::UnknownFormat)
        return juce::ImageCache::getFromMemory(data, dataSize);

    auto& registry = TheRegistry();
    const std::lock_guard<std::mutex> guard(Lock());
    auto& picture = registry.held[data];
    if (picture == nullptr)
    {
        // A picture kept since its page was left comes back decoded, its copies with it.
        auto& alive = registry.alive[data];
        if (alive == nullptr)
            alive = new LazyPngPixelData(data, dataSize, header.format, header.width, header.height);
        picture = alive;
    }
    juce::Image image(picture);
    if (juce::MessageManager::existsAndIsCurrentThread())
        Gathering::Add(image);
    return image;
}

juce::Image Made(int width, int height, juce::Image::PixelFormat format, std::function<juce::Image()> make)
{
    if (width <= 0 || height <= 0 || make == nullptr)
        return {};
    juce::Image image(new LazyPngPixelData(std::move(make), format, width, height));
    if (juce::MessageManager::existsAndIsCurrentThread())
        Gathering::Add(image);
    return image;
}

int CountDecodedOnMessageThread()
{
    return DecodedOnMessageThread().load();
}

bool IsDecoded(const juce::Image& picture)
{
    if (auto* lazy = dynamic_cast<const LazyPngPixelData*>(picture.getPixelData()))
        return lazy->IsDecoded();
    return true;
}

int Decodes(const juce::Image& picture)
{
    if (auto* lazy = dynamic_cast<const LazyPngPixelData*>(picture.getPixelData()))
        return lazy->Decodes();
    return 1;
}

void Retain()
{
    const std::lock_guard<std::mutex> guard(Lock());
    ++TheRegistry().retained;
}

void Release()
{
    std::unordered_map<const char*, juce::ImagePixelData::Ptr> left;
    {
        auto& registry = TheRegistry();
        const std::lock_guard<std::mutex> guard(Lock());
        if (--registry.retained > 0)
            return;
        left.swap(registry.held);
    }
    // The pictures stay within the budget of pictures kept; the others go with their last holders,
    // and the copies drawn from them with them. Let go of outside the lock, which their going takes.
    for (const auto& [data, picture] : left)
        Vantor::KeptPictures::Keep(juce::Image(picture));
    left.clear();
    Vantor::KeptPictures::Trim();
}

bool Decode(const std::vector<juce::Image>& pictures, std::function<void()> ready)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto batch = std::make_shared<Batch>();
    auto& beingDecoded = BeingDecoded();
    for (const auto& picture : pictures)
    {
        auto* lazy = dynamic_cast<LazyPngPixelData*>(picture.getPixelData());
        if (lazy == nullptr || lazy->IsDecoded())
            continue;
        auto& waiting = beingDecoded[lazy];
        if (std::find(waiting.begin(), waiting.end(), batch) != waiting.end())
            continue;
        const auto queued = !waiting.empty();
        waiting.push_back(batch);
        ++batch->remaining;
        if (queued)
            continue;
        // The pixels decoded go back to the message thread with the picture, so that neither is
        // let go of last on a worker.
        auto decoded = std::make_shared<juce::ImagePixelData::Ptr>();
        Vantor::PicturePool::Run(
            [picture, decoded]
            {
                if (auto* one = dynamic_cast<LazyPngPixelData*>(picture.getPixelData()))
                    *decoded = one->DecodeNow();
            },
            [picture, decoded]
            {
                decoded->reset();
                auto& decoding = BeingDecoded();
                const auto found = decoding.find(picture.getPixelData());
                if (found == decoding.end())
                    return;
                const auto batches = std::move(found->second);
                decoding.erase(found);
                for (const auto& one : batches)
                    if (--one->remaining == 0 && one->ready != nullptr)
                    {
                        const auto whenReady = std::move(one->ready);
                        whenReady();
                    }
            });
    }
    if (batch->remaining == 0)
        return true;
    batch->ready = std::move(ready);
    return false;
}

Gathering::Gathering() : m_outer(Innermost())
{
    JUCE_ASSERT_MESSAGE_THREAD
    Innermost() = this;
}

Gathering::~Gathering()
{
    Innermost() = m_outer;
}

NotGathered::NotGathered() : m_innermost(Innermost())
{
    JUCE_ASSERT_MESSAGE_THREAD
    Innermost() = nullptr;
}

NotGathered::~NotGathered()
{
    Innermost() = m_innermost;
}

void Gathering::Add(const juce::Image& picture)
{
    for (auto* gathering = Innermost(); gathering != nullptr; gathering = gathering->m_outer)
    {
        auto& gathered = gathering->m_pictures;
        if (std::find(gathered.begin(), gathered.end(), picture) == gathered.end())
            gathered.push_back(picture);
    }
}
} // namespace StripPicture
