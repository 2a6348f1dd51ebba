#include "DrawnSizeImages.h"

#include <map>
#include <utility>

namespace Vantor::DrawnSizeImages
{
namespace
{
struct Held
{
    juce::Image source;
    juce::Image scaled;
};

using Key = std::pair<const juce::ImagePixelData*, int>;

std::map<Key, Held>& Copies()
{
    static std::map<Key, Held> copies;
    return copies;
}

/** Lets go of the copies whose source nothing but this cache holds any more. */
void LetGoOfUnused()
{
    auto& copies = Copies();
    for (auto it = copies.begin(); it != copies.end();)
    {
        const auto* data = it->second.source.getPixelData();
        it = data == nullptr || data->getReferenceCount() <= 1 ? copies.erase(it) : std::next(it);
    }
}
} // namespace

juce::Image Get(const juce::Image& source, int divisor)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (divisor <= 1 || !source.isValid() || source.getWidth() % divisor != 0 ||
        source.getHeight() % divisor != 0)
        return {};

    auto& copies = Copies();
    const Key key{source.getPixelData(), divisor};
    if (const auto found = copies.find(key); found != copies.end())
        return found->second.scaled;

    LetGoOfUnused();
    auto scaled = source.rescaled(source.getWidth() / divisor, source.getHeight() / divisor,
                                  juce::Graphics::mediumResamplingQuality);
    copies.emplace(key, Held{source, scaled});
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
