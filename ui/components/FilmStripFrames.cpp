#include "FilmStripFrames.h"

#include <map>
#include <tuple>

namespace FilmStripFrames
{
namespace
{
struct Key
{
    const juce::ImagePixelData* strip;
    int x, y, w, h;

    bool operator<(const Key& other) const
    {
        return std::tie(strip, x, y, w, h) < std::tie(other.strip, other.x, other.y, other.w, other.h);
    }
};

/** The cuts by strip and area, watched rather than held: a cut held here would hold its strip
    for the program's life. A cut holds its strip, so a strip named by a key outlives its entry. */
class Cuts : private juce::ImagePixelData::Listener
{
public:
    ~Cuts()
    {
        for (const auto& entry : m_cuts)
            entry.second->listeners.remove(this);
    }

    juce::Image Get(const juce::Image& strip, juce::Rectangle<int> frame)
    {
        const Key key{strip.getPixelData(), frame.getX(), frame.getY(), frame.getWidth(), frame.getHeight()};
        if (const auto found = m_cuts.find(key); found != m_cuts.end())
            return juce::Image(juce::ImagePixelData::Ptr(found->second));

        auto cut = strip.getClippedImage(frame);
        if (auto* pixels = cut.getPixelData())
        {
            pixels->listeners.add(this);
            m_cuts.emplace(key, pixels);
            m_keys.emplace(pixels, key);
        }
        return cut;
    }

    size_t Count() const { return m_cuts.size(); }

private:
    void imageDataChanged(juce::ImagePixelData*) override {}

    void imageDataBeingDeleted(juce::ImagePixelData* cut) override
    {
        if (const auto found = m_keys.find(cut); found != m_keys.end())
        {
            m_cuts.erase(found->second);
            m_keys.erase(found);
        }
    }

    std::map<Key, juce::ImagePixelData*> m_cuts;
    std::map<const juce::ImagePixelData*, Key> m_keys;
};

Cuts& TheCuts()
{
    static Cuts cuts;
    return cuts;
}
} // namespace

juce::Image Cut(const juce::Image& strip, juce::Rectangle<int> frame)
{
    JUCE_ASSERT_MESSAGE_THREAD
    frame = frame.getIntersection(strip.getBounds());
    if (!strip.isValid() || frame.isEmpty())
        return {};
    return TheCuts().Get(strip, frame);
}

size_t CountHeld()
{
    JUCE_ASSERT_MESSAGE_THREAD
    return TheCuts().Count();
}
} // namespace FilmStripFrames
