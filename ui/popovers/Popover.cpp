/*
 * Shows a framed bubble with an arrow beside an anchor component. Mouse events of the anchor, the
 * holder and the group members arrive through mouse listeners and lead to Show or Hide according
 * to the trigger mode. Show makes deferred content, lets it size itself, finds a place and only
 * then becomes visible; a later resize of the content comes in through the component listener and
 * causes a new placement. Placement stores the geometry that hit testing and painting then use.
 * Hide, placement and the destructor ask a guard whether the anchor still exists.
 */
#include "Popover.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Vantor
{
const juce::Colour Popover::LightGrey{0xFFB4B4B4};
const juce::Colour Popover::DarkGrey{0xFF2B2B2B};

Popover::Content::Content() : juce::Component("Content") {}

Popover::Content::~Content() = default;

void Popover::Content::parentHierarchyChanged()
{
    // The content sits inside the popover's holder, so its owner is two levels up.
    if (m_popover != nullptr)
        return;
    // The cast gives null while the content is not inside a popover, and the next hierarchy change
    // tries again. Once found, the owner is kept.
    if (auto* holder = getParentComponent())
        m_popover = dynamic_cast<Popover*>(holder->getParentComponent());
}

Popover::Popover(juce::Component& anchor, std::unique_ptr<Content> content, Position position)
    : juce::Component("Popover"), m_position(position), m_anchor(anchor), m_content(std::move(content))
{
    // Without content nothing is registered, and Show returns early, so the popover stays inert.
    if (m_content == nullptr)
        return;

    // The holder must be a child of the popover before the content joins it, because the content
    // looks for its owner two levels up at that moment.
    PrepareHolder();
    AttachContent();
}

Popover::Popover(juce::Component& anchor, ContentMaker makeContent, Position position)
    : juce::Component("Popover"), m_position(position), m_anchor(anchor),
      m_makeContent(std::move(makeContent))
{
    if (!m_makeContent)
        return;

    PrepareHolder();
}

void Popover::PrepareHolder()
{
    m_shadow = juce::DropShadow(juce::Colour(0xB2000000), 10, {0, 5});
    m_anchor.addMouseListener(this, true);
    // Listening to the holder as well as the anchor lets the pointer move onto the bubble without
    // closing it: entering the holder stops the hide timer.
    m_holder.addMouseListener(this, true);
    m_holder.setVisible(true);
    addChildComponent(m_holder);
}

void Popover::AttachContent()
{
    // The content hears the anchor's events too, so its handlers have to check which component an
    // event came from.
    m_anchor.addMouseListener(m_content.get(), true);
    m_holder.addMouseListener(m_content.get(), false);

    m_holder.setBounds(0, 0, m_content->getWidth() + 2 * m_border, m_content->getHeight() + 2 * m_border);
    m_content->setBounds(m_border, m_border, m_content->getWidth(), m_content->getHeight());
    m_content->setVisible(true);
    m_holder.addChildComponent(*m_content);
    // Registered last, so placing the content inside the border above does not set off a placement
    // of the bubble.
    m_content->addComponentListener(this);
}

void Popover::MakeContentIfPending()
{
    // A popover whose anchor has gone shows nothing, so it needs no content.
    if (m_content != nullptr || !m_makeContent || m_anchorGuard == nullptr)
        return;
    // Made once: a maker that gives nothing leaves the popover inert, as a null content does.
    const auto make = std::exchange(m_makeContent, nullptr);
    m_content = make();
    if (m_content != nullptr)
        AttachContent();
}

Popover::Content* Popover::GetContent() const
{
    // Asking for the content creates it if that is still pending, so a call made merely to look
    // gives up the saving of deferred making. The result can be null.
    const_cast<Popover*>(this)->MakeContentIfPending();
    return m_content.get();
}

Popover::~Popover()
{
    stopTimer();
    if (isCurrentlyModal(false))
        exitModalState(0);

    // The anchor usually outlives its popovers, but an owner may delete them
    // in either order; only a live anchor is told to forget us.
    if (auto* anchor = m_anchorGuard.getComponent())
    {
        anchor->removeMouseListener(this);
        if (m_content != nullptr)
            anchor->removeMouseListener(m_content.get());
    }
    if (m_content != nullptr)
        m_content->removeComponentListener(this);
    // Group members are held by weak pointers, and those already deleted are passed over.
    for (auto& member : m_groupMembers)
        if (auto* live = member.getComponent())
            live->removeMouseListener(this);
}

void Popover::ListenToGroupMember(juce::Component& member)
{
    // A second request for the same member is ignored, which keeps one entry in the list for it.
    // Deleted members read as null and cannot match a live component.
    if (IsListeningTo(member))
        return;
    m_groupMembers.add(&member);
    member.addMouseListener(this, true);
}

bool Popover::IsListeningTo(const juce::Component& member) const
{
    return std::any_of(m_groupMembers.begin(), m_groupMembers.end(),
                       [&member](const auto& m) { return m.getComponent() == &member; });
}

void Popover::SetArrowSize(int length)
{
    m_arrowLength = length;
    // The base width follows the length through a fixed ratio and is rounded down. Nothing is
    // placed again here, so a bubble already placed keeps its shape until the next placement.
    m_arrowBaseWidth = std::floor(m_arrowBaseRatio * static_cast<float>(length));
}

void Popover::SetHideOtherPopoversFunction(std::function<void(Popover*)> function)
{
    m_hideOthers = std::move(function);
}

void Popover::Show()
{
    if (isVisible())
        return;
    MakeContentIfPending();
    if (m_content == nullptr)
        return;

    // This comes before placement because the content may resize itself here. HelpPopoverContent
    // does so, and the resize already places the bubble through componentMovedOrResized.
    m_content->OnPopoverAboutToBeShown();

    if (m_followAnchor || !m_isPlaced)
        SetBoundsAutomatically();
    // No spot was found, or there is no parent or anchor; the popover then stays hidden and the
    // shown hook is not called.
    if (!m_isPlaced)
        return;

    toFront(true);
    setVisible(true);
    // The function receives this popover so that it can tell it from the others; by now this one
    // is already visible.
    if (m_hideOthers)
        m_hideOthers(this);
    m_content->OnPopoverShown();
}

void Popover::Hide()
{
    // There is no test for being visible, so hiding twice calls the content's hidden hook twice.
    // The hook must tolerate that; mouseDown and mouseUp of one closing click both come here.
    stopTimer();
    setVisible(false);
    if (m_content != nullptr)
        m_content->OnPopoverHidden();
    // A popover may be hidden after its anchor is gone (a posted hide, or its
    // manager hiding every popover), so the anchor is reached only while it lives.
    if (m_triggerMode == TriggerMode::Click)
        if (auto* anchor = m_anchorGuard.getComponent())
            anchor->repaint();
}

bool Popover::PassesGate() const
{
    // isEnabled() already folds in every ancestor's enablement.
    if (!m_anchor.isEnabled())
        return false;

    switch (m_enablementMode)
    {
    case EnablementMode::FollowEnablement:
        return isEnabled();
    case EnablementMode::AlwaysEnabled:
        return true;
    case EnablementMode::NeverEnabled:
        return false;
    }
    return false;
}

void Popover::mouseEnter(const juce::MouseEvent&)
{
    if (!PassesGate() || m_triggerMode != TriggerMode::Hover)
        return;
    // Entering again within the delay cancels the pending hide, and Show then returns at once
    // because the bubble is still visible.
    stopTimer();
    Show();
}

void Popover::mouseExit(const juce::MouseEvent&)
{
    // The gate is not asked here, so a bubble that is open still closes after its anchor has been
    // disabled. A timer already running is left alone, so further exits do not extend the delay.
    if (m_triggerMode != TriggerMode::Hover || !isVisible() || isTimerRunning())
        return;
    if (m_content != nullptr && m_content->IsBeingEdited())
        return;
    // Even a delay of 0 goes through the timer, which gives an enter event on the bubble the
    // chance to cancel the hide.
    startTimer(juce::jmax(1, m_hideDelayMs));
}

void Popover::mouseDown(const juce::MouseEvent& event)
{
    if (!PassesGate() || m_triggerMode != TriggerMode::Click || !event.mods.isLeftButtonDown())
        return;

    if (isVisible())
    {
        // Closing happens on the press and opening on the release, so the release must know what
        // the press found. Without this flag, a click on the anchor of an open popover would hide
        // it and at once show it again.
        m_wasShowingAtMouseDown = true;
        if (!m_isModal)
            Hide();
    }
    else
    {
        m_wasShowingAtMouseDown = false;
    }
}

void Popover::mouseUp(const juce::MouseEvent& event)
{
    const auto wasShowing = m_wasShowingAtMouseDown;
    // The flag is cleared before the tests below, so a release that is ignored does not leave it
    // set for the next click.
    m_wasShowingAtMouseDown = false;

    // JUCE still reports the released button in the modifiers of a mouse-up event, so this test
    // does recognise a left click.
    if (!PassesGate() || m_triggerMode != TriggerMode::Click || !event.mods.isLeftButtonDown())
        return;

    const auto screenPos = event.getScreenPosition();
    // A release away from the anchor changes nothing, even if it came from a group member or the
    // bubble.
    if (!m_anchor.getScreenBounds().contains(screenPos))
        return;

    if (!isVisible() && !wasShowing)
    {
        stopTimer();
        Show();
        // Show may find no place, and a popover that did not appear must not become modal and
        // block input.
        if (m_isModal && isVisible())
            enterModalState(false);
    }
    else if (!m_isModal)
    {
        Hide();
    }
}

void Popover::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails&)
{
    // The wheel over the anchor, or over a child of the content, does not close the popover.
    if (event.eventComponent == m_content.get() || event.eventComponent == &m_holder)
        Hide();
}

void Popover::visibilityChanged() {}

bool Popover::hitTest(int x, int y)
{
    // The component is larger than the bubble by the shadow margin; the hit area decides which
    // points belong to the popover, and the rest are left to what lies beneath.
    return m_hitArea.contains(x, y);
}

void Popover::enablementChanged()
{
    // In the other two modes the popover's own enablement plays no part, so a change of it is
    // ignored.
    if (m_enablementMode == EnablementMode::FollowEnablement && !isEnabled())
        Hide();
}

void Popover::handleCommandMessage(int commandId)
{
    if (commandId == kModalHideCommand)
        Hide();
}

void Popover::inputAttemptWhenModal()
{
    if (m_content != nullptr)
        m_content->OnPopoverLeavingModalState();
    exitModalState(0);
    // Hiding is deferred so the click that ended the modal state finishes first.
    postCommandMessage(kModalHideCommand);
}

void Popover::timerCallback()
{
    Hide();
}

void Popover::componentMovedOrResized(juce::Component& component, bool, bool wasResized)
{
    if (&component != m_content.get() || !wasResized)
        return;
    // The mark is cleared because SetBoundsAutomatically would otherwise stop at an unmoved anchor
    // and keep the place of the old size.
    m_isPlaced = false;
    m_holder.setSize(m_content->getWidth() + 2 * m_border, m_content->getHeight() + 2 * m_border);
    SetBoundsAutomatically();
}

void Popover::valueChanged(juce::Value&) {}

void Popover::changeListenerCallback(juce::ChangeBroadcaster*)
{
    if (m_content != nullptr)
        m_content->Refresh();
}

void Popover::SetBoundsAutomatically()
{
    auto* parent = getParentComponent();
    if (parent == nullptr || m_anchorGuard == nullptr)
        return;

    m_parentArea = parent->getLocalBounds();

    // The anchor may sit deeper in the hierarchy, so its bounds are converted to the parent's
    // coordinates, in which the bubble is placed.
    const auto anchorRect = parent->getLocalArea(&m_anchor, m_anchor.getLocalBounds());
    if (m_isPlaced && anchorRect == m_anchorRect)
        return;

    if (m_parentArea.isEmpty())
        return;

    const auto hw = m_holder.getWidth();
    const auto hh = m_holder.getHeight();
    // Growing the anchor by the holder's size gives roughly the zone a bubble could reach; if that
    // misses the parent, the anchor has moved too far out of view to follow.
    if (m_followAnchor && !anchorRect.expanded(hw, hh).intersects(m_parentArea))
        return;

    m_anchorRect = anchorRect;

    auto side = static_cast<int>(m_position);
    if (side < 0 || side > 3)
        side = 0;
    // The preferred side is tried first, then the others in enum order with wrap-around: starting
    // from 2 the order is 2, 3, 0, 1.
    for (int attempt = 0; attempt < 4; ++attempt)
        if (TryPlace(static_cast<Position>((side + attempt) % 4)))
            return;

    // With an empty hit area hitTest refuses every point. A popover that was not placed before
    // stays unplaced, and Show gives up.
    m_hitArea = {};
}

bool Popover::TryPlace(Position side)
{
    const auto hw = m_holder.getWidth();
    const auto hh = m_holder.getHeight();
    const auto ax = m_anchorRect.getX(), ay = m_anchorRect.getY();
    const auto aw = m_anchorRect.getWidth(), ah = m_anchorRect.getHeight();
    const auto arrow = m_arrowLength;
    const auto ox = m_offset.x, oy = m_offset.y;
    const auto header = m_content != nullptr ? m_content->m_headerHeight : 0.0f;
    const auto farrow = static_cast<float>(arrow);

    // When the arrow would point into the content's header it points at the
    // header's middle instead, and is then filled in the header's colour.
    const auto reachesHeader = [&](float v) { return header > v - m_arrowBaseWidth; };
    const auto headerAware = [&](float v) { return reachesHeader(v) ? std::ceil(header / 2.0f) : v; };

    struct Variant
    {
        juce::Point<int> position;
        juce::Point<float> tip;
        bool headerColoured;
    };

    // At least the arrow's length is kept between tip and bubble corner, even when the anchor is
    // very narrow or low.
    const auto halfAw = juce::jmax(static_cast<float>(aw) / 2.0f, farrow);
    const auto halfAh = juce::jmax(static_cast<float>(ah) / 2.0f, farrow);
    const auto halfHh = juce::jmax(static_cast<float>(hh) / 2.0f, farrow);

    juce::Point<int> size, holderOffset;
    // The candidates come in order of preference: centred on the anchor, aligned with its left or
    // top edge, aligned with its right or bottom edge. Positions are in the parent's coordinates,
    // tips relative to the bubble.
    Variant variants[3];

    switch (side)
    {
    case Position::Above:
    {
        size = {hw, arrow + hh};
        const auto y = ay - (arrow + hh) + oy;
        const auto tipY = static_cast<float>(arrow + hh) - 0.1f;
        // Without an offset, a holder 100 wide over an anchor 40 wide at x 10 would start at -20
        // and be rejected. The second candidate starts at 10 with its tip at 20, which is the
        // anchor's centre at 30, provided the arrow is no longer than 20.
        const auto centredX = ax - juce::roundToInt(std::round((hw - aw) / 2.0)) + ox;
        variants[0] = {{centredX, y}, {hw / 2.0f, tipY}, false};
        variants[1] = {{ax + ox, y}, {halfAw, tipY}, false};
        variants[2] = {{ax + aw - hw + ox, y}, {static_cast<float>(hw) - halfAw, tipY}, false};
        break;
    }
    case Position::Below:
    {
        size = {hw, arrow + hh};
        holderOffset = {0, arrow};
        const auto y = ay + ah + oy;
        // Below the anchor the arrow sits on the top edge, where the header is, so it takes the
        // header's colour whenever there is one.
        const auto coloured = header > 0.0f;
        variants[0] = {{ax - (hw - aw) / 2 + ox, y}, {hw / 2.0f, 0.1f}, coloured};
        variants[1] = {{ax + ox, y}, {halfAw, 0.1f}, coloured};
        variants[2] = {{ax + aw - hw + ox, y}, {static_cast<float>(hw) - halfAw, 0.1f}, coloured};
        break;
    }
    case Position::Right:
    case Position::Left:
    {
        size = {arrow + hw, hh};
        const auto right = side == Position::Right;
        holderOffset = right ? juce::Point<int>(arrow, 0) : juce::Point<int>();
        const auto x = right ? ax + aw + ox : ax - (arrow + hw) + ox;
        const auto tipX = right ? 0.1f : static_cast<float>(arrow + hw) - 0.1f;
        const auto topTip = right ? juce::jmax(headerAware(halfAh), farrow) : headerAware(halfAh);
        variants[0] = {{x, ay - (hh - ah) / 2 + oy}, {tipX, headerAware(halfHh)}, reachesHeader(halfHh)};
        variants[1] = {{x, ay + oy}, {tipX, topTip}, reachesHeader(halfAh)};
        variants[2] = {{x, ay + ah - hh + oy}, {tipX, static_cast<float>(hh) - halfAh}, false};
        break;
    }
    }

    for (const auto& variant : variants)
    {
        const juce::Rectangle<int> bubble(variant.position.x, variant.position.y, size.x, size.y);
        // Only holder and arrow have to fit inside the parent; the shadow margin is added later
        // and may be cut off at the parent's edge.
        if (bubble.getX() < 0 || bubble.getY() < 0 || bubble.getRight() > m_parentArea.getWidth() ||
            bubble.getBottom() > m_parentArea.getHeight())
            continue;

        m_bubble = bubble;
        m_arrowTip = variant.tip;
        m_headerColouredArrow = variant.headerColoured;
        m_placedSide = side;
        m_holderOffsetBounds = {holderOffset.x, holderOffset.y, hw, hh};

        const auto b = static_cast<float>(2 * m_border);
        const auto m = m_shadowMargin;
        switch (side)
        {
        case Position::Above:
            m_innerTipOffset = {0.0f, -b};
            m_hitArea = {m, m, hw, arrow + hh + juce::jmax(-oy, 0)};
            break;
        case Position::Below:
            m_innerTipOffset = {0.0f, b};
            // An offset away from the anchor opens a gap, and the hit area is stretched to bridge
            // it: an offset of 6 moves its top up by 6 and makes it 6 taller. An offset towards
            // the anchor adds nothing.
            m_hitArea = {m, m - juce::jmax(oy, 0), hw, arrow + hh + juce::jmax(oy, 0)};
            break;
        case Position::Right:
            m_innerTipOffset = {b, 0.0f};
            m_hitArea = {m - juce::jmax(ox, 0), m, arrow + hw + juce::jmax(ox, 0), hh};
            break;
        case Position::Left:
            m_innerTipOffset = {-b, 0.0f};
            m_hitArea = {m, m, arrow + hw + juce::jmax(-ox, 0), hh};
            break;
        }

        // The mark is set only after a spot is accepted, so the fields above describe a complete
        // placement whenever they are drawn from.
        m_isPlaced = true;
        PrepareForDrawing();
        return true;
    }
    return false;
}

void Popover::PrepareForDrawing()
{
    const auto m = m_shadowMargin;
    setBounds(m_bubble.expanded(juce::jmax(0, m)));
    // The component's origin lies one margin outside the bubble, so the holder and the arrow tip
    // are shifted by the margin to stay where they were placed.
    m_holder.setBounds(m_holderOffsetBounds.translated(m, m));

    // Without an arrow paint uses a plain rounded rectangle and needs no paths.
    if (m_arrowLength <= 0)
        return;

    const auto tip = m_arrowTip + juce::Point<float>(static_cast<float>(m), static_cast<float>(m));
    const auto b = static_cast<float>(m_border);
    const auto whole = getLocalBounds().toFloat();
    const auto holder = m_holder.getBounds().toFloat();

    m_outerPath.clear();
    m_outerPath.addBubble(holder, whole, tip, m_cornerSize, m_arrowBaseWidth);

    m_innerPath.clear();
    const auto shrink = [b](juce::Rectangle<float> r)
    {
        // The origin moves in by the border and the size loses it on both sides: 100 wide with a
        // border of 2 becomes 96. The limit at 0 covers a holder smaller than its border.
        return r.reduced(b).withSize(juce::jmax(0.0f, r.getWidth() - 2 * b),
                                     juce::jmax(0.0f, r.getHeight() - 2 * b));
    };
    // The inner tip is drawn back towards the body by twice the border, so a frame-coloured edge
    // remains around the arrow.
    m_innerPath.addBubble(shrink(holder), shrink(whole), tip + m_innerTipOffset, 2.0f, m_arrowBaseWidth - b);
}

void Popover::paint(juce::Graphics& g)
{
    if (m_arrowLength > 0)
    {
        if (m_hasShadow)
            m_shadow.drawForPath(g, m_outerPath);
        g.setColour(m_frameColour);
        g.fillPath(m_outerPath);
        // The content is a child and is painted on top of this, so what this fill mainly colours
        // is the arrow.
        g.setColour(m_headerColouredArrow ? m_frameColour : m_bodyColour);
        g.fillPath(m_innerPath);
        return;
    }

    const auto holder = m_holder.getBounds();
    if (m_hasShadow)
        m_shadow.drawForRectangle(g, holder);
    g.setColour(m_frameColour);
    g.fillRoundedRectangle(holder.toFloat(), m_cornerSize);
}
} // namespace Vantor
