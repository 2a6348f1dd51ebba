#include "ChannelStripViewport.h"

ChannelStripViewport::ChannelStripViewport(const juce::String& name) : Vantor::Viewport(name)
{
    m_wheelEnabled = true;
    setScrollOnDragMode(juce::Viewport::ScrollOnDragMode::all);
    addMouseListener(&m_dragWatcher, true);
}

ChannelStripViewport::~ChannelStripViewport()
{
    removeMouseListener(&m_dragWatcher);
}

void ChannelStripViewport::DragWatcher::mouseDrag(const juce::MouseEvent& e)
{
    if (!m_showingDragCursor && m_owner.isCurrentlyScrollingOnDrag())
    {
        m_showingDragCursor = true;
        auto source = e.source;
        source.showMouseCursor(m_owner.m_dragCursor);
    }
}

void ChannelStripViewport::DragWatcher::mouseUp(const juce::MouseEvent& e)
{
    if (m_showingDragCursor)
    {
        m_showingDragCursor = false;
        auto source = e.source;
        source.showMouseCursor(e.eventComponent != nullptr
                                   ? e.eventComponent->getMouseCursor()
                                   : juce::MouseCursor(juce::MouseCursor::NormalCursor));
    }
}
