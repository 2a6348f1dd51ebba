#include "PartShownWhole.h"

#include <algorithm>
#include <vector>

namespace Vantor
{
namespace
{
// Few at a time (one meter window a page): looked through on every look of a page being built.
std::vector<const PartShownWhole*>& Parts()
{
    static std::vector<const PartShownWhole*> parts;
    return parts;
}
} // namespace

PartShownWhole::PartShownWhole()
{
    Parts().push_back(this);
}

PartShownWhole::~PartShownWhole()
{
    auto& parts = Parts();
    parts.erase(std::remove(parts.begin(), parts.end(), this), parts.end());
}

bool PartShownWhole::AllWholeIn(const juce::Component& page)
{
    for (const auto* part : Parts())
        if (const auto* component = dynamic_cast<const juce::Component*>(part);
            component != nullptr && page.isParentOf(component) && !part->IsWhole())
            return false;
    return true;
}
} // namespace Vantor
