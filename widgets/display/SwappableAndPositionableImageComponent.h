#pragma once

#include "PropertyTypes.pb.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

namespace Vantor
{
/** An image component that can take another film strip and move itself, with the
    components that travel with it for each kind of assigner. The owner fills
    `m_additionalComponents` and places those components when it moves this one. */
class SwappableAndPositionableImageComponent
{
public:
    /** A component placed at an offset from this one's position (bounds position),
        at its own size (bounds size). Not owned. */
    struct AdditionalComponentData
    {
        juce::Component* component = nullptr;
        juce::Rectangle<int> bounds;
    };

    /** Takes the new strip and moves to (x, y) at the frame size divided by `scaleDivisor`. */
    virtual void SwapImageAndReposition(const juce::Image& strip, int frameCount, bool vertical,
                                        int scaleDivisor, int x, int y) = 0;
    virtual ~SwappableAndPositionableImageComponent() = default;

    std::map<Vantor::ZelProperties::AssignerRegularity, juce::Array<AdditionalComponentData>>
        m_additionalComponents;
};
} // namespace Vantor
