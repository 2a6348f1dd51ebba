#pragma once

#include "DisplayRefresh.h"
#include "VantorViewport.h"

#include <functional>
#include <memory>

/** The viewport of the mixers' strip rows: the user scrolls it by dragging anywhere
    on its content with the left button (besides the wheel and the scrollbars), and
    it reports every change of its visible area to its owner, which keeps several
    of them in step. While a drag lasts the view follows the pointer once per
    display refresh rather than once per mouse event, so viewports kept in step
    re-lay their content at most once a frame. Controls that drag themselves set
    the framework's viewport-ignore-drag flag; a press on them or inside them
    scrolls nothing. */
class ChannelStripViewport : public Vantor::Viewport
{
public:
    explicit ChannelStripViewport(const juce::String& name);
    ~ChannelStripViewport() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    /** No key scrolls the strips: every key goes on to the parents. */
    bool keyPressed(const juce::KeyPress& key) override;
    void visibleAreaChanged(const juce::Rectangle<int>& newVisibleArea) override;

    /** Starts applying the drag target at every display refresh. */
    virtual void StartDrag(const juce::MouseEvent& e);
    /** Stops following the pointer and settles the view on the last target. */
    virtual void EndDrag(const juce::MouseEvent& e);

    /** The cursor shown on the dragged component while a drag scrolls (four-way resize at first). */
    void SetDragCursor(const juce::MouseCursor& dragCursor) { m_dragCursor = dragCursor; }
    const juce::MouseCursor& GetDragCursor() const noexcept { return m_dragCursor; }

    /** Whether dragging the content scrolls it; switching it off ends a drag at its next move. */
    void SetDragScrollEnabled(bool enabled) noexcept { m_isDragScrollEnabled = enabled; }
    bool IsDragScrollEnabled() const noexcept { return m_isDragScrollEnabled; }
    bool IsDragging() const noexcept { return m_isDragging; }

    /** Where the display refreshes come from (the framework's vertical blank at first).
        Takes effect from the next drag; the source must outlive the viewport. */
    void SetDisplayRefresh(Vantor::DisplayRefresh& displayRefresh) noexcept
    {
        m_displayRefresh = &displayRefresh;
    }

    /** Called with the new visible area after every change of it; empty at first. */
    std::function<void(juce::Rectangle<int>)> onVisibleAreaChanged;

protected:
    juce::ScrollBar* createScrollBarComponent(bool isVertical) override;

private:
    bool IsOwnScrollBar(const juce::Component* component);
    bool IgnoresDrag(const juce::Component* component) const;
    bool ContentExceedsView() const;
    void SetViewPositionIfShowing(juce::Point<int> position);

    Vantor::DisplayRefresh* m_displayRefresh = &Vantor::DisplayRefresh::Framework();
    std::unique_ptr<Vantor::DisplayRefresh::Attachment> m_vblankAttachment;
    juce::WeakReference<juce::Component> m_draggedComponent;
    juce::MouseCursor m_dragCursor{juce::MouseCursor::UpDownLeftRightResizeCursor};
    juce::MouseCursor m_savedCursor;
    bool m_isDragScrollEnabled = true;
    bool m_isDragging = false;
    juce::Point<int> m_dragStartPosition;
    juce::Point<int> m_dragTargetPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelStripViewport)
};
