#include "PicturePool.h"

#include "DrawnSizeImages.h"

#include <juce_events/juce_events.h>

#include <list>
#include <thread>

namespace juce
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace Vantor
{
namespace
{
std::atomic<int>& OutstandingCount()
{
    static std::atomic<int> count{0};
    return count;
}

int DefaultThreads()
{
    const auto processors = (int)std::thread::hardware_concurrency();
    return juce::jlimit(1, 3, processors - 1);
}

/** The threads, made on first use and ended with the framework, on the message thread. */
class Workers : public juce::DeletedAtShutdown
{
public:
    ~Workers() override
    {
        // Work not started is dropped; work running finishes (a picture's decoding is short).
        if (m_pool != nullptr)
            m_pool->removeAllJobs(true, 10000);
        clearSingletonInstance();
    }

    void Add(std::function<void()> job)
    {
        if (m_pool == nullptr)
            m_pool = std::make_unique<juce::ThreadPool>(m_threads);
        m_pool->addJob(std::move(job));
    }

    void SetThreads(int threads)
    {
        threads = juce::jmax(1, threads);
        if (threads == m_threads)
            return;
        if (m_pool != nullptr)
            m_pool->removeAllJobs(false, 10000);
        m_pool.reset();
        m_threads = threads;
    }

    int GetThreads() const noexcept { return m_threads; }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL(Workers)

private:
    std::unique_ptr<juce::ThreadPool> m_pool;
    int m_threads = DefaultThreads();
};

JUCE_IMPLEMENT_SINGLETON(Workers)
} // namespace

void PicturePool::Run(std::function<void()> work, std::function<void()> done)
{
    JUCE_ASSERT_MESSAGE_THREAD
    ++OutstandingCount();
    // The result goes back as a message: what `done` captured is let go of on the message thread.
    auto result = std::make_shared<std::function<void()>>(std::move(done));
    Workers::getInstance()->Add(
        [work = std::move(work), result]() mutable
        {
            {
                // What the work holds goes before the result is handed over: after that, this
                // thread holds nothing that the message thread may let go of last.
                const auto running = std::move(work);
                running();
            }
            const auto posted = juce::MessageManager::callAsync(
                [result]
                {
                    const auto finish = std::move(*result);
                    *result = nullptr;
                    finish();
                    --OutstandingCount();
                });
            if (!posted)
                --OutstandingCount();
        });
}

int PicturePool::Threads()
{
    return Workers::getInstance()->GetThreads();
}

void PicturePool::SetThreads(int threads)
{
    JUCE_ASSERT_MESSAGE_THREAD
    Workers::getInstance()->SetThreads(threads);
}

int PicturePool::Outstanding()
{
    return OutstandingCount().load();
}

bool PicturePool::Finish(int timeoutMs)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32)timeoutMs;
    while (OutstandingCount().load() > 0)
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
    }
    return true;
}

//==============================================================================
namespace
{
struct Kept
{
    juce::Image picture;
    juce::uint64 used = 0;
};

struct KeptList
{
    // Oldest first.
    std::list<Kept> pictures;
    juce::uint64 clock = 0;
};

KeptList& TheKept()
{
    static KeptList kept;
    return kept;
}

/** Lets go of the kept pictures when the framework ends, on the message thread, rather than at
    the program's very end. */
class KeptUntilShutdown : public juce::DeletedAtShutdown
{
public:
    ~KeptUntilShutdown() override
    {
        TheKept().pictures.clear();
        clearSingletonInstance();
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL(KeptUntilShutdown)
};

JUCE_IMPLEMENT_SINGLETON(KeptUntilShutdown)

/** Whether anything besides the kept list holds the picture. */
bool HeldElsewhere(const juce::Image& picture)
{
    // One reference is the list's own.
    return picture.getReferenceCount() > 1;
}
} // namespace

void KeptPictures::Keep(const juce::Image& picture)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (!picture.isValid())
        return;
    KeptUntilShutdown::getInstance();
    auto& kept = TheKept();
    for (auto it = kept.pictures.begin(); it != kept.pictures.end(); ++it)
        if (it->picture.getPixelData() == picture.getPixelData())
        {
            kept.pictures.splice(kept.pictures.end(), kept.pictures, it);
            it->used = ++kept.clock;
            return;
        }
    kept.pictures.push_back({picture, ++kept.clock});
}

void KeptPictures::Trim(size_t budgetBytes)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& kept = TheKept();
    size_t bytes = 0;
    // From the most recently used back: what no longer fits goes.
    for (auto it = kept.pictures.end(); it != kept.pictures.begin();)
    {
        --it;
        if (HeldElsewhere(it->picture))
            continue;
        const auto cost = BytesOf(it->picture);
        if (bytes + cost <= budgetBytes)
        {
            bytes += cost;
            continue;
        }
        it = kept.pictures.erase(it);
    }
}

void KeptPictures::Clear()
{
    JUCE_ASSERT_MESSAGE_THREAD
    TheKept().pictures.clear();
}

size_t KeptPictures::BytesKept()
{
    JUCE_ASSERT_MESSAGE_THREAD
    size_t bytes = 0;
    for (const auto& entry : TheKept().pictures)
        if (!HeldElsewhere(entry.picture))
            bytes += BytesOf(entry.picture);
    return bytes;
}

size_t KeptPictures::Count()
{
    JUCE_ASSERT_MESSAGE_THREAD
    return TheKept().pictures.size();
}

size_t KeptPictures::BytesOf(const juce::Image& picture)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (!picture.isValid())
        return 0;
    auto* data = picture.getPixelData();
    size_t bytes = DrawnSizeImages::BytesHeldFor(picture);
    const auto* releasable = dynamic_cast<const DrawnSizeImages::ReleasablePixels*>(data);
    if (releasable == nullptr || releasable->HoldsPixels())
        bytes += (size_t)picture.getWidth() * (size_t)picture.getHeight() *
                 (size_t)(picture.getFormat() == juce::Image::RGB ? 3
                          : picture.isSingleChannel()             ? 1
                                                                  : 4);
    return bytes;
}
} // namespace Vantor
