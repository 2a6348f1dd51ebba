/*
 * Keeps the device cards in centred rows and turns dragging a surface's card into a new order for
 * the core. Count payloads rebuild the cards of a kind and order payloads change their positions;
 * resized() then derives the places from positions, card counts and the top. A card's number is
 * its index in the array and stays fixed, while its position changes. In a drag, itemDragMove
 * swaps positions, itemDropped slides the card home, and dragOperationEnded cleans up and sends
 * the result.
 */
#include "DeviceOrderingContainer.h"

#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "VantorOrvoBaseWidget.h"

#include <algorithm>

DeviceOrderingContainer::DeviceOrderingContainer(CommsManager& commsManager,
                                                 const VantorOrvoStyleManager& styles,
                                                 const VantorOrvoVmPath& path,
                                                 Vantor::MessageBoxes& messageBoxes)
    : m_commsManager(commsManager), m_styles(styles), m_messageBoxes(messageBoxes), m_path(path),
      m_orderPath(path.Extend("TileOrder"))
{
    // The container can span the whole page, so clicks between the cards must fall through to what
    // lies beneath; the cards still receive theirs.
    setInterceptsMouseClicks(false, true);
    m_numTalonsId = m_commsManager.RegisterForNotifications(this, m_path.Extend("NumTalonDevices"));
    m_numOthersId = m_commsManager.RegisterForNotifications(this, m_path.Extend("NumUnorderedDevices"));
    m_orderId = m_commsManager.RegisterForNotifications(this, m_orderPath);
}

DeviceOrderingContainer::~DeviceOrderingContainer()
{
    // Payloads and animator callbacks stop first, as both work on the card arrays emptied below.
    m_commsManager.UnregisterForNotifications(this);
    juce::Desktop::getInstance().getAnimator().removeChangeListener(this);
    m_otherCards.clear();
    m_talonCards.clear();
}

void DeviceOrderingContainer::SetTop(int top)
{
    if (top == m_top)
        return;
    m_top = top;
    // Called by hand, because a new top leaves the component's bounds unchanged and JUCE would not
    // lay it out again.
    resized();
}

bool DeviceOrderingContainer::UsesTwoRows() const
{
    return m_talonCards.size() + m_otherCards.size() > kCardsPerRow;
}

int DeviceOrderingContainer::GetTalonRowTop() const
{
    return m_top + (UsesTwoRows() ? kSecondRowOffset : kFirstRowOffset);
}

int DeviceOrderingContainer::GetSlotX(int column, int cardsInRow) const
{
    // Centres the row, then steps to the column. On a page 1280 wide with four cards of 266 each,
    // the row starts at (1280 - 1064) / 2 = 108, so column 1 is at 128 and column 2 at 394.
    return kMargin + (column - 1) * kColumnStep + (getWidth() - cardsInRow * kColumnStep) / 2;
}

juce::Point<int> DeviceOrderingContainer::GetTalonSlot(int position) const
{
    if (UsesTwoRows())
        return {GetSlotX(position, m_talonCards.size()), m_top + kSecondRowOffset};
    // In a shared row the other devices come first: with one of them and three surfaces, the
    // surface at position 1 sits in column 2 of 4.
    const auto others = m_otherCards.size();
    return {GetSlotX(others + position, others + m_talonCards.size()), m_top};
}

void DeviceOrderingContainer::resized()
{
    const bool twoRows = UsesTwoRows();
    const auto all = m_talonCards.size() + m_otherCards.size();
    for (auto* card : m_otherCards)
    {
        const auto position = card->GetPosition();
        const auto x = twoRows ? GetSlotX(position, m_otherCards.size()) : GetSlotX(position, all);
        card->setBounds(x, m_top + (twoRows ? kFirstRowOffset : 0), DeviceCard::kWidth, DeviceCard::kHeight);
    }
    for (auto* card : m_talonCards)
        card->setBounds(juce::Rectangle<int>(DeviceCard::kWidth, DeviceCard::kHeight)
                            .withPosition(GetTalonSlot(card->GetPosition())));
}

//==============================================================================
bool DeviceOrderingContainer::IsPermutation(const std::vector<int>& order, int count)
{
    if (static_cast<int>(order.size()) != count)
        return false;
    // With the right length, no value out of range and none repeated, each number must occur. For
    // count 3, {2, 3, 1} passes and {1, 1, 3} fails at its second entry; an empty order passes for
    // count 0.
    std::vector<bool> seen(static_cast<size_t>(count), false);
    for (const auto value : order)
    {
        if (value < 1 || value > count || seen[static_cast<size_t>(value - 1)])
            return false;
        seen[static_cast<size_t>(value - 1)] = true;
    }
    return true;
}

bool DeviceOrderingContainer::ApplyOrder(const std::vector<int>& order)
{
    // Positions must stay a permutation of 1..S: the layout and the order sent
    // after a drag rely on it. An order for another number of surfaces waits
    // until the cards match it.
    if (!IsPermutation(order, m_talonCards.size()))
        return false;

    bool changed = false;
    for (size_t i = 0; i < order.size(); ++i)
    {
        // An order lists card numbers by position: {3, 1, 2} puts card 3 at position 1, card 1 at
        // 2 and card 2 at 3. SendTileOrder builds the inverse.
        auto* card = m_talonCards[order[i] - 1];
        const auto position = static_cast<int>(i) + 1;
        changed = changed || card->GetPosition() != position;
        card->SetPosition(position);
    }
    return changed;
}

void DeviceOrderingContainer::RebuildCards(juce::OwnedArray<DeviceCard>& cards, const juce::String& listName,
                                           int count, bool talons)
{
    // This can delete a card in the middle of its drag; GetTalonCardOf then returns null and the
    // drag callbacks do nothing.
    cards.clear();
    for (int k = 0; k < count; ++k)
    {
        auto* card = cards.add(new DeviceCard(
            m_commsManager, m_styles, m_path.Extend(listName + "[" + juce::String(k) + "]"), m_messageBoxes));
        card->SetPosition(k + 1);
        card->SetDraggable(talons && count > 1);
        addAndMakeVisible(card);
    }
    if (talons)
        ApplyOrder(m_lastValidOrder);
    repaint();
    // Lays out both kinds, since the new total can cross the one-row limit and move the other
    // kind's cards too.
    resized();
}

void DeviceOrderingContainer::ProcessPayload(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    if (id == m_numTalonsId || id == m_numOthersId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        const auto count = VantorOrvo::CoreValueBounds::Limit(message.m_value(), 0, kMaxCards, payload,
                                                              m_commsManager, "devices", "the page");
        auto& cards = id == m_numTalonsId ? m_talonCards : m_otherCards;
        if (count != cards.size())
            RebuildCards(cards, id == m_numTalonsId ? "TalonDevices" : "UnorderedDevices", count,
                         id == m_numTalonsId);
    }
    else if (id == m_orderId)
    {
        Vantor::ZelProperties::ZelPropertyIntArray message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // No order is whole for more surfaces than the page shows cards for.
        const auto length = VantorOrvo::CoreValueBounds::ListSize(message.m_value_size(), payload,
                                                                  m_commsManager, "the page", kMaxCards);
        const std::vector<int> order(message.m_value().begin(), message.m_value().begin() + length);
        // Keep an order that is whole in itself even when it names another
        // number of surfaces than the cards show: the count may follow.
        if (!IsPermutation(order, static_cast<int>(order.size())))
            return;
        // Stored before ApplyOrder, which may refuse it for now; RebuildCards tries it again after
        // the count changes.
        m_lastValidOrder = order;
        if (ApplyOrder(order))
            resized();
    }
}

void DeviceOrderingContainer::SendTileOrder()
{
    // Zero marks a position that no card holds. Cards 1, 2 and 3 at positions 2, 3 and 1 give {3,
    // 1, 2}.
    std::vector<int> order(static_cast<size_t>(m_talonCards.size()), 0);
    for (int index = 0; index < m_talonCards.size(); ++index)
    {
        const auto position = m_talonCards[index]->GetPosition();
        if (position >= 1 && position <= m_talonCards.size())
            order[static_cast<size_t>(position - 1)] = index + 1;
    }
    m_commsManager.SendValueChangedMsg(m_orderPath, order.data(), static_cast<int>(order.size()));
}

//==============================================================================
DeviceCard* DeviceOrderingContainer::GetTalonCardOf(const SourceDetails& details) const
{
    // The card may have been deleted during the drag (its device went away).
    auto* card = dynamic_cast<DeviceCard*>(details.sourceComponent.get());
    return card != nullptr && m_talonCards.contains(card) ? card : nullptr;
}

DeviceCard* DeviceOrderingContainer::FindTalonAt(int position) const
{
    for (auto* card : m_talonCards)
        if (card->GetPosition() == position)
            return card;
    return nullptr;
}

bool DeviceOrderingContainer::isInterestedInDragSource(const SourceDetails& details)
{
    // Accepts the cards of other devices too; the handlers then ignore them through
    // GetTalonCardOf.
    return dynamic_cast<DeviceCard*>(details.sourceComponent.get()) != nullptr;
}

void DeviceOrderingContainer::dragOperationStarted(const juce::DragAndDropTarget::SourceDetails& details)
{
    if (auto* card = GetTalonCardOf(details))
        card->setVisible(false);
}

void DeviceOrderingContainer::itemDragMove(const SourceDetails& details)
{
    auto* card = GetTalonCardOf(details);
    if (card == nullptr)
        return;

    const auto width = getWidth();
    const auto talons = m_talonCards.size();
    const bool twoRows = UsesTwoRows();
    // The card's centre, not the pointer, picks the column, so it does not matter where the card
    // was grabbed.
    const auto centre = details.localPosition.x - card->GetGrabOffset().x + card->getWidth() / 2;
    const auto cardsInRow = twoRows ? talons : talons + m_otherCards.size();
    const auto left = (width - cardsInRow * kColumnStep) / 2;

    // With a width of 1280, one other device and three surfaces, left is 108. A centre at 500
    // gives (500 - 108) / 266 + 1 = column 2, which is surface position 1.
    int column = 0;
    if (centre <= left)
        column = 1;
    else if (centre > width - left)
        column = cardsInRow;
    else
        column = (centre - left) / kColumnStep + 1;

    // The clamp keeps surfaces behind the other devices in a shared row, and catches a centre
    // exactly on the row's right edge, where the division gives one column too many. The upper
    // limit is at least 1, because the dragged card is among the surfaces.
    const auto target = juce::jlimit(1, talons, twoRows ? column : column - m_otherCards.size());
    auto* other = FindTalonAt(target);
    if (other == nullptr || other == card || other->GetPosition() == card->GetPosition())
        return;

    // A swap keeps the positions a permutation. The old position must be handed over before the
    // card takes the target; cards skipped by a fast drag stay where they are.
    other->SetPosition(card->GetPosition());
    card->SetPosition(target);
    // The hidden card moves at once, so it is already in its slot if the drag ends without a drop
    // here.
    card->setTopLeftPosition(GetTalonSlot(target));
    other->AnimateTo(GetTalonSlot(other->GetPosition()));
}

void DeviceOrderingContainer::itemDropped(const SourceDetails& details)
{
    auto* card = GetTalonCardOf(details);
    if (card == nullptr)
        return;
    card->setVisible(true);
    card->setTopLeftPosition(details.localPosition.toInt() - card->GetGrabOffset());
    card->AnimateTo(GetTalonSlot(card->GetPosition()));
    SendTileOrder();
}

void DeviceOrderingContainer::dragOperationEnded(const juce::DragAndDropTarget::SourceDetails& details)
{
    auto* card = GetTalonCardOf(details);
    if (card == nullptr)
        return;

    // The press that started the drag never sees its release.
    card->EndIdentify();

    auto& animator = juce::Desktop::getInstance().getAnimator();
    // While the card slides, showing it is left to changeListenerCallback, which waits for the
    // slide to end.
    if (animator.isAnimating(card))
    {
        if (!m_listeningToAnimator)
            animator.addChangeListener(this);
        m_listeningToAnimator = true;
    }
    else
        card->setVisible(true);
    // Swaps made while dragging stand even if the card is let go outside and itemDropped never
    // runs, so the order is sent from here too.
    SendTileOrder();
}

void DeviceOrderingContainer::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // The desktop's animator is shared and may report other components, so the surfaces' cards are
    // checked themselves.
    auto& animator = juce::Desktop::getInstance().getAnimator();
    for (auto* card : m_talonCards)
        if (animator.isAnimating(card))
            return;

    for (auto* card : m_talonCards)
        card->setVisible(true);
    animator.removeChangeListener(this);
    m_listeningToAnimator = false;
}
