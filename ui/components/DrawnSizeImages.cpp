#include "DrawnSizeImages.h"

#include <map>
#include <set>
#include <utility>

namespace Vantor::DrawnSizeImages
{
namespace
{
using Key = std::pair<const juce::ImagePixelData*, int>;

/** The copies by source and divisor. A source is not held here, only watched: were it held, a
    source that the image cache holds would never be let go of, as each of the two would keep it
    for the other, and the pictures of every page once shown would stay for the program's life.
    A copy goes with its source. */
class Copies : private juce::ImagePixelData::Listener
{
public:
    ~Copies()
    {
        for (auto* source : m_watched)
            source->listeners.remove(this);
    }

    juce::Image Find(const Key& key) const
    {
        const auto found = m_copies.find(key);
        return found != m_copies.end() ? found->second : juce::Image();
    }

    void Add(const Key& key, const juce::Image& scaled)
    {
        auto* source = const_cast<juce::ImagePixelData*>(key.first);
        if (m_watched.insert(source).second)
            source->listeners.add(this);
        m_copies.emplace(key, scaled);
    }

private:
    void imageDataChanged(juce::ImagePixelData*) override {} // sources are taken as unchanging

    void imageDataBeingDeleted(juce::ImagePixelData* source) override
    {
        m_watched.erase(source);
        for (auto it = m_copies.begin(); it != m_copies.end();)
            it = it->first.first == source ? m_copies.erase(it) : std::next(it);
    }

    std::map<Key, juce::Image> m_copies;
    std::set<juce::ImagePixelData*> m_watched;
};

Copies& TheCopies()
{
    static Copies copies;
    return copies;
}
} // namespace

juce::Image Get(const juce::Image& source, int divisor)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (divisor <= 1 || !source.isValid() || source.getWidth() % divisor != 0 ||
        source.getHeight() % divisor != 0)
        return {};

    auto& copies = TheCopies();
    const Key key{source.getPixelData(), divisor};
    if (auto found = copies.Find(key); found.isValid())
        return found;

    auto scaled = source.rescaled(source.getWidth() / divisor, source.getHeight() / divisor,
                                  juce::Graphics::mediumResamplingQuality);
    copies.Add(key, scaled);
    return scaled;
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
