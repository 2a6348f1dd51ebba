#include "ChannelStripViewport.h"

ChannelStripViewport::ChannelStripViewport(const juce::String& name) : Vantor::Viewport(name)
{
    // The framework's own drag-scrolling would move the view on every mouse event
    // and would not know our ignore rules; this class scrolls on drag itself.
    setScrollOnDragMode(juce::Viewport::ScrollOnDragMode::never);
    // The base made its scrollbars before this class existed, so make them again
    // from the override below.
    recreateScrollbars();
    // Presses and drags on any child reach the viewport too.
    addMouseListener(this, true);
}

ChannelStripViewport::~ChannelStripViewport()
{
    removeMouseListener(this);
    onVisibleAreaChanged = nullptr;
    m_vblankAttachment.reset();
}

void ChannelStripViewport::mouseDown(const juce::MouseEvent& e)
{
    m_isDragging = false;

    if (e.mods.isLeftButtonDown() && e.eventComponent != this && !IsOwnScrollBar(e.eventComponent) &&
        !IgnoresDrag(e.eventComponent) && ContentExceedsView())
    {
        m_isDragging = true;
        m_dragStartPosition = getViewPosition();
        m_dragTargetPosition = m_dragStartPosition;
        StartDrag(e);
        return;
    }

    m_vblankAttachment.reset();
}

void ChannelStripViewport::mouseDrag(const juce::MouseEvent& e)
{
    // A second pointer, or a second button held with the left one, ends the drag.
    const bool leftButtonOnly = (e.mods.getRawFlags() & juce::ModifierKeys::allMouseButtonModifiers) ==
                                juce::ModifierKeys::leftButtonModifier;
    const bool onePointer = juce::Desktop::getInstance().getNumDraggingMouseSources() == 1;

    if (!m_isDragScrollEnabled || !m_isDragging || !onePointer || !leftButtonOnly)
    {
        EndDrag(e);
        return;
    }

    if (e.eventComponent != m_draggedComponent.get())
    {
        m_draggedComponent = e.eventComponent;
        if (e.eventComponent != nullptr)
        {
            m_savedCursor = e.eventComponent->getMouseCursor();
            e.eventComponent->setMouseCursor(m_dragCursor);
        }
    }

    // Applied at the next display refresh, not now.
    m_dragTargetPosition = m_dragStartPosition - e.getOffsetFromDragStart();
}

void ChannelStripViewport::mouseUp(const juce::MouseEvent& e)
{
    EndDrag(e);
}

bool ChannelStripViewport::keyPressed(const juce::KeyPress& key)
{
    juce::ignoreUnused(key);
    return false;
}

void ChannelStripViewport::visibleAreaChanged(const juce::Rectangle<int>& newVisibleArea)
{
    if (onVisibleAreaChanged)
        onVisibleAreaChanged(newVisibleArea);
}

void ChannelStripViewport::StartDrag(const juce::MouseEvent& e)
{
    juce::ignoreUnused(e);
    m_vblankAttachment.reset();
    m_vblankAttachment =
        m_displayRefresh->Attach(*this, [this] { SetViewPositionIfShowing(m_dragTargetPosition); });
}

void ChannelStripViewport::EndDrag(const juce::MouseEvent& e)
{
    m_vblankAttachment.reset();
    if (m_isDragging)
        SetViewPositionIfShowing(m_dragTargetPosition);
    m_isDragging = false;

    // A dragged component deleted since leaves the reference empty: nothing to give back.
    if (e.eventComponent != nullptr && e.eventComponent == m_draggedComponent.get())
    {
        e.eventComponent->setMouseCursor(m_savedCursor);
        m_draggedComponent = nullptr;
    }
}

juce::ScrollBar* ChannelStripViewport::createScrollBarComponent(bool isVertical)
{
    auto* scrollBar = new juce::ScrollBar(isVertical);
    scrollBar->setOpaque(true);
    return scrollBar;
}

bool ChannelStripViewport::IsOwnScrollBar(const juce::Component* component)
{
    return component == &getHorizontalScrollBar() || component == &getVerticalScrollBar();
}

bool ChannelStripViewport::IgnoresDrag(const juce::Component* component) const
{
    for (auto* c = component; c != nullptr && c != this; c = c->getParentComponent())
        if (c->getViewportIgnoreDragFlag())
            return true;
    return false;
}

bool ChannelStripViewport::ContentExceedsView() const
{
    if (getViewPosition() != juce::Point<int>())
        return true;
    const auto* content = getViewedComponent();
    return content != nullptr &&
           (content->getRight() > getViewWidth() || content->getBottom() > getViewHeight());
}

void ChannelStripViewport::SetViewPositionIfShowing(juce::Point<int> position)
{
    if (getViewedComponent() != nullptr)
        setViewPosition(position);
}
