#pragma once

// Records the repaints that reach a component, by standing in as its cached image:
// a child's repaint reaches its parent's cached image as an area of the parent.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class RepaintCounter : public juce::CachedComponentImage
{
public:
    /** Installs a counter on `owner`, which owns and deletes it. The repaint that
        installing causes is not counted. */
    static RepaintCounter& InstallOn(juce::Component& owner)
    {
        auto* counter = new RepaintCounter(owner);
        owner.setCachedComponentImage(counter);
        counter->Clear();
        return *counter;
    }

    /** The areas repainted since the last `Clear`, in the owner's coordinates. */
    std::vector<juce::Rectangle<int>> areas;

    void Clear() { areas.clear(); }

    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        areas.push_back(m_owner.getLocalBounds());
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        areas.push_back(area);
        return true;
    }
    void releaseResources() override {}

private:
    explicit RepaintCounter(juce::Component& owner) : m_owner(owner) {}

    juce::Component& m_owner;
};
