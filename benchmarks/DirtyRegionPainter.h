#pragma once

// Keeps what a component invalidated and paints just that into a software image, as a window
// paints the regions it was asked to repaint into its backing store. Benchmarks install it as the
// component's cached image so that paint cost is measured at the visible size, not per repaint call.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class DirtyRegionPainter : public juce::CachedComponentImage
{
public:
    /** Installs a painter as `owner`'s cached image, which the component owns and deletes when it
        is replaced or the component goes: the painter is only ever made here, on the heap. The
        image has the component's size, or `size` where the component is not laid out yet. */
    static DirtyRegionPainter& InstallOn(juce::Component& owner, juce::Rectangle<int> size = {})
    {
        auto* painter = new DirtyRegionPainter(owner, size);
        owner.setCachedComponentImage(painter);
        return *painter;
    }

    /** Paints what was invalidated since the last call. */
    void PaintDirty()
    {
        if (m_dirty.isEmpty())
            return;
        juce::Graphics g(m_image);
        g.addTransform(juce::AffineTransform::scale(m_scale));
        g.reduceClipRegion(m_dirty);
        m_owner.paintEntireComponent(g, true);
        m_dirty.clear();
    }

    /** Paints the component scaled, as a page zoomed out shows it (1 by default). */
    void SetScale(float scale) noexcept { m_scale = scale; }

    /** The pixels waiting to be painted. */
    int64_t DirtyArea() const
    {
        int64_t area = 0;
        for (const auto& r : m_dirty)
            area += (int64_t)r.getWidth() * r.getHeight();
        return area;
    }

    /** The repaint requests that reached the component since it was installed. */
    int64_t Invalidations() const noexcept { return m_invalidations; }

    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        // Kept in the list's own storage, as a window keeps its repaint regions.
        m_dirty.clear();
        m_dirty.add(m_owner.getLocalBounds());
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        ++m_invalidations;
        m_dirty.add(area);
        return true;
    }
    void releaseResources() override {}

private:
    DirtyRegionPainter(juce::Component& owner, juce::Rectangle<int> size)
        : m_owner(owner),
          m_image(juce::Image::ARGB, size.isEmpty() ? owner.getWidth() : size.getWidth(),
                  size.isEmpty() ? owner.getHeight() : size.getHeight(), true, juce::SoftwareImageType())
    {
    }

    juce::Component& m_owner;
    juce::Image m_image;
    juce::RectangleList<int> m_dirty;
    int64_t m_invalidations = 0;
    float m_scale = 1.0f;
};
