#pragma once

#include "ContentContainer.h"
#include "DeviceCard.h"
#include "MessageBoxes.h"
#include "PacketListener.h"
#include "VantorOrvoVmPath.h"

#include <vector>

class CommsManager;
class VantorOrvoStyleManager;

/** Holds the home page's device cards: one per 8-fader surface and one per
    other device, in one centred row, or two (the other devices above the
    surfaces) when more than four cards are shown. The cards of a kind are
    rebuilt when their count changes. The surfaces' cards can be dragged to
    reorder them; the order is a property of the core ("TileOrder", the
    surfaces' numbers by position), sent after a drag and followed when the
    core sends it. */
class DeviceOrderingContainer : public VantorOrvo::ContentContainer,
                                public juce::DragAndDropContainer,
                                public juce::DragAndDropTarget,
                                public PacketListener,
                                public juce::ChangeListener
{
public:
    static constexpr int kMargin = 20;
    static constexpr int kCardsPerRow = 4;
    /** A card is built for each device of a list: more than any studio connects. */
    static constexpr int kMaxCards = 16;
    static constexpr int kFirstRowOffset = 0;
    static constexpr int kSecondRowOffset = 256;
    static constexpr int kColumnStep = DeviceCard::kWidth + 2 * kMargin;

    /** Subscribes the device counts and the order below `path`; `commsManager`
        and `messageBoxes` must outlive the container. */
    DeviceOrderingContainer(CommsManager& commsManager, const VantorOrvoStyleManager& styles,
                            const VantorOrvoVmPath& path, Vantor::MessageBoxes& messageBoxes);
    ~DeviceOrderingContainer() override;

    /** The y of the first row; the status area sets it as it lays itself out. */
    void SetTop(int top);
    int GetTop() const noexcept { return m_top; }
    /** The y of the row that holds the 8-fader surfaces' cards. */
    int GetTalonRowTop() const;

    /** Sends the surfaces' order, as the cards show it, to "TileOrder". */
    void SendTileOrder();

    /** Where a card at `column` (1-based) of a row of `cardsInRow` cards goes. */
    int GetSlotX(int column, int cardsInRow) const;
    /** The slot of an 8-fader card at `position`. */
    juce::Point<int> GetTalonSlot(int position) const;

    void resized() override;
    void dragOperationStarted(const juce::DragAndDropTarget::SourceDetails& details) override;
    void dragOperationEnded(const juce::DragAndDropTarget::SourceDetails& details) override;
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;
    void ProcessPayload(const TargetedPayload& payload) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    const juce::OwnedArray<DeviceCard>& GetTalonCards() const noexcept { return m_talonCards; }
    const juce::OwnedArray<DeviceCard>& GetOtherCards() const noexcept { return m_otherCards; }
    /** The last order the core sent that was a permutation of the surfaces' numbers. */
    const std::vector<int>& GetLastValidOrder() const noexcept { return m_lastValidOrder; }

    /** True when `order` holds each of 1..count exactly once. */
    static bool IsPermutation(const std::vector<int>& order, int count);

private:
    bool UsesTwoRows() const;
    void RebuildCards(juce::OwnedArray<DeviceCard>& cards, const juce::String& listName, int count,
                      bool talons);
    /** Gives the surfaces' cards the positions of `order`, when it fits them. */
    bool ApplyOrder(const std::vector<int>& order);
    /** The dragged card, when it is one of this container's surface cards. */
    DeviceCard* GetTalonCardOf(const SourceDetails& details) const;
    DeviceCard* FindTalonAt(int position) const;

    CommsManager& m_commsManager;
    const VantorOrvoStyleManager& m_styles;
    Vantor::MessageBoxes& m_messageBoxes;
    VantorOrvoVmPath m_path;
    VantorOrvoVmPath m_orderPath;
    juce::OwnedArray<DeviceCard> m_talonCards;
    juce::OwnedArray<DeviceCard> m_otherCards;
    juce::int64 m_numTalonsId = 0;
    juce::int64 m_numOthersId = 0;
    juce::int64 m_orderId = 0;
    int m_top = 0;
    std::vector<int> m_lastValidOrder;
    bool m_listeningToAnimator = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeviceOrderingContainer)
};
