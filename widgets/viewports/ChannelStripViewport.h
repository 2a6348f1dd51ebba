#pragma once

#include "VantorViewport.h"

/** The strip area of the mixer pages: a viewport the user scrolls by dragging the
    strips (as well as by the wheel and the scroll bars), showing the drag cursor
    while a drag scrolls it. */
class ChannelStripViewport : public Vantor::Viewport
{
public:
    explicit ChannelStripViewport(const juce::String& name);
    ~ChannelStripViewport() override;

    /** The cursor shown while a drag scrolls the view (four-way resize at first). */
    void SetDragCursor(const juce::MouseCursor& dragCursor) { m_dragCursor = dragCursor; }
    const juce::MouseCursor& GetDragCursor() const noexcept { return m_dragCursor; }

private:
    /** Watches the drags over the strips to show the drag cursor while they scroll. */
    class DragWatcher : public juce::MouseListener
    {
    public:
        explicit DragWatcher(ChannelStripViewport& owner) : m_owner(owner) {}
        void mouseDrag(const juce::MouseEvent& e) override;
        void mouseUp(const juce::MouseEvent& e) override;

    private:
        ChannelStripViewport& m_owner;
        bool m_showingDragCursor = false;
    };

    juce::MouseCursor m_dragCursor{juce::MouseCursor::UpDownLeftRightResizeCursor};
    DragWatcher m_dragWatcher{*this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelStripViewport)
};
