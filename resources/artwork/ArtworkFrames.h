#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace ArtworkFrames
{
/** Draws a film strip of `frames` equal frames, stacked vertically or side by side in a
    picture of w x h: each frame is drawn with its own clip and its origin at its corner. */
inline void Each(juce::Graphics& g, int w, int h, int frames, bool vertical,
                 const std::function<void(juce::Graphics&, int fw, int fh, int frame)>& draw)
{
    const auto fw = vertical ? w : w / frames;
    const auto fh = vertical ? h / frames : h;
    for (int frame = 0; frame < frames; ++frame)
    {
        juce::Graphics::ScopedSaveState state(g);
        const auto x = vertical ? 0 : frame * fw;
        const auto y = vertical ? frame * fh : 0;
        g.reduceClipRegion(x, y, fw, fh);
        g.setOrigin(x, y);
        draw(g, fw, fh, frame);
    }
}
} // namespace ArtworkFrames
