/*
 * Lets the user drag three processing blocks into a new order and click each one to switch it,
 * keeping both in step with the core. A routing number from the core is turned into a block order
 * through Orders, and a changed order is turned back into its number and sent. The blocks are
 * buttons inside a container, so a press may end as a click or as a drag; the mouse handlers and
 * the change callback record which it was, and a drag does not also send the button's value.
 */
#include "Duvavevu32cProcessOrder.h"

#include "CommsManager.h"
#include "DrawnSizeImages.h"
#include "StripPicture.h"

#include <BinaryData.h>

namespace
{
// Used for both registering and sending, so the two directions address the same value.
const juce::String kRoutingLeaf{"DuvavevuRouting.EnumValue"};
} // namespace

// Holds the six possible orders of three blocks, keyed by the number exchanged with the core; 3,
// for example, means Eq, Gate, Comp. It is built once, on first use. Each order must appear only
// once, or the reverse search in changeListenerCallback would find the lower number.
const std::map<int, Duvavevu32cProcessOrder::Order>& Duvavevu32cProcessOrder::Orders()
{
    static const std::map<int, Order> orders{{0, {Gate, Comp, Eq}}, {1, {Gate, Eq, Comp}},
                                             {2, {Comp, Gate, Eq}}, {3, {Eq, Gate, Comp}},
                                             {4, {Eq, Comp, Gate}}, {5, {Comp, Eq, Gate}}};
    return orders;
}

Duvavevu32cProcessOrder::Duvavevu32cProcessOrder(const VantorOrvoVmPath& slotPath, CommsManager& comms)
    : m_slotPath(slotPath), m_comms(comms)
{
    // Sized from the PNG headers; the pixels are decoded when first drawn.
    m_background =
        StripPicture::FromPng(BinaryData::Strip_BlockOrderBg_png, BinaryData::Strip_BlockOrderBg_pngSize);
    // These images pair by position with the leaves below, and GetBlock uses a block's number as
    // its position among the container's items, so the three sequences must agree.
    const juce::Image blocks[] = {
        StripPicture::FromPng(BinaryData::Strip_GateBlock_png, BinaryData::Strip_GateBlock_pngSize),
        StripPicture::FromPng(BinaryData::Strip_CompBlock_png, BinaryData::Strip_CompBlock_pngSize),
        StripPicture::FromPng(BinaryData::Strip_EqBlock_png, BinaryData::Strip_EqBlock_pngSize)};
    setSize(m_background.getWidth() / 2, m_background.getHeight() / 2);

    m_container = std::make_unique<DragDrop::OrderableContainer>();
    // Empty parts of the container let clicks through, while the blocks inside still receive them.
    m_container->setInterceptsMouseClicks(false, true);
    m_container->setViewportIgnoreDragFlag(true);
    addAndMakeVisible(*m_container);

    const char* leaves[] = {"GateIn", "CompIn", "EqSectionIn"};
    for (size_t i = 0; i < 3; ++i)
    {
        auto block = std::make_unique<VantorOrvo::CommsImageButton>(
            &comms, blocks[i], 4, slotPath.Extend(leaves[i]), true, 0.0f, 1.0f, true, leaves[i], true);
        block->SetFrameConfig(VantorImageButton::Toggle);
        // Pressed on release, so that a press that became a drag can be dropped.
        block->setTriggeredOnMouseDown(false);
        block->m_pressReleaseConfirmation = [this](std::function<void()> send, bool)
        {
            // Both tests are needed. The flag catches a block dragged away and back to where it
            // began, once that change was announced; the comparison catches a new order whose
            // change message has not been delivered yet.
            const bool moved = m_reordered || m_container->GetOrderManager().GetOrder() != m_orderAtPress;
            if (!moved)
                send();
        };
        m_container->AddOrderableComponent(std::move(block));
    }
    m_container->setBounds(9, 8, 56, 90);
    m_container->GetOrderManager().addChangeListener(this);

    m_routingId = m_comms.RegisterForNotifications(this, slotPath.Extend(kRoutingLeaf));
    // True includes nested children, so mouseDown and mouseUp here also hear presses on the
    // blocks.
    addMouseListener(this, true);
}

// Listeners and the registration go first, so no callback reaches a half-destroyed object. The
// blocks must be deregistered before the container is reset, since they are reached through it.
Duvavevu32cProcessOrder::~Duvavevu32cProcessOrder()
{
    removeMouseListener(this);
    m_container->GetOrderManager().removeChangeListener(this);
    m_comms.UnregisterForNotifications(this);
    DeregisterChildren();
    m_container.reset();
}

// The unchecked cast holds because the constructor adds nothing but CommsImageButton objects to
// the container.
VantorOrvo::CommsImageButton& Duvavevu32cProcessOrder::GetBlock(Block block) const noexcept
{
    return *static_cast<VantorOrvo::CommsImageButton*>(m_container->GetItems()[(int)block]);
}

void Duvavevu32cProcessOrder::RegisterChildren() const
{
    ContentContainer::RegisterChildren();
    for (auto* item : m_container->GetItems())
        if (auto* widget = dynamic_cast<VantorOrvoBaseWidget*>(item))
            widget->RegisterForNotifications();
}

void Duvavevu32cProcessOrder::DeregisterChildren() const
{
    ContentContainer::DeregisterChildren();
    if (m_container == nullptr)
        return;
    for (auto* item : m_container->GetItems())
        if (auto* widget = dynamic_cast<VantorOrvoBaseWidget*>(item))
            widget->DeregisterForNotifications();
}

void Duvavevu32cProcessOrder::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_routingId || m_container == nullptr)
        return;
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    const auto found = Orders().find(message.m_value());
    // An unknown number is ignored and the current order stays.
    if (found == Orders().end())
        return;
    juce::Array<int> order;
    for (auto block : found->second)
        order.add(block);
    m_container->SetComponentOrder(order);
}

// Searches Orders for the container's present order, so Eq, Gate, Comp sends 3. The size is
// compared first to keep the index in range, and an order without a match sends nothing.
void Duvavevu32cProcessOrder::changeListenerCallback(juce::ChangeBroadcaster*)
{
    const auto& current = m_container->GetOrderManager().GetOrder();
    for (const auto& [value, order] : Orders())
    {
        if (current.size() != (int)order.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < order.size(); ++i)
            same = same && current[(int)i] == order[i];
        if (!same)
            continue;
        // A change counts as a drag only while the mouse is held; one that comes from the core at
        // another time must not suppress a later click.
        m_reordered = m_mouseHeld;
        auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
        message->set_m_value(value);
        m_comms.SendValueChangedMsg(m_slotPath.Extend(kRoutingLeaf), std::move(message));
        return;
    }
}

void Duvavevu32cProcessOrder::mouseDown(const juce::MouseEvent&)
{
    m_mouseHeld = true;
    m_orderAtPress = m_container->GetOrderManager().GetOrder();
}

// JUCE calls a block's own mouseUp before its listeners, so the flag is still set while the button
// handles the release and is cleared afterwards for the next press.
void Duvavevu32cProcessOrder::mouseUp(const juce::MouseEvent&)
{
    m_mouseHeld = false;
    m_reordered = false;
}

// Paints the background alone; the blocks are child components and draw themselves over it.
void Duvavevu32cProcessOrder::paint(juce::Graphics& g)
{
    // Stored at twice its size: drawn from the shared copy at the drawn size, not resampled each paint.
    Vantor::DrawnSizeImages::DrawFrame(g, m_background, 1, true, 0, getLocalBounds().toFloat(),
                                       juce::RectanglePlacement::centred |
                                           juce::RectanglePlacement::onlyReduceInSize);
}
