#pragma once

#include "ChannelStripSection.h"
#include "LoopbackCoreTest.h"

namespace LoopbackCore
{
/** The value popover of a strip control, made first (as the pointer coming over the control
    makes it) if it still waits for its first showing. */
inline Vantor::ValuePopoverContent& StripPopoverOf(Vantor::TooltipManager& tooltips,
                                                   const juce::Component* anchor)
{
    for (auto* c = anchor != nullptr ? anchor->getParentComponent() : nullptr; c != nullptr;
         c = c->getParentComponent())
        if (auto* section = dynamic_cast<ChannelStripSection*>(c))
        {
            section->MakePopoverOf(*anchor);
            break;
        }
    return PopoverOf(tooltips, anchor);
}
} // namespace LoopbackCore
