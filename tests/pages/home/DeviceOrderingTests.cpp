/*
 * Plays both sides of a DeviceOrderingContainer: injected property messages stand for the core,
 * and direct calls to the drag callbacks stand for the user. Counts decide how many cards exist,
 * an order message decides where the surfaces' cards sit, and a drag changes the places and sends
 * an order back. The tests read the outcome from the cards' positions and from the arrays the
 * comms recorder has kept. Expectations follow each injection directly, so a message has to take
 * full effect before the inject call returns.
 */
#include "DeviceOrderingContainer.h"
#include "RecordingCommsManager.h"
#include "RecordingMessageBoxes.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kHome = "DataRoot.HomePage";

struct OrderingFixture : ::testing::Test
{
    OrderingFixture()
    {
        // The width of 1400 enters the centring sums of the layout test, and the top of 100 is the
        // y expected of the first row.
        container = std::make_unique<DeviceOrderingContainer>(comms, TestPageContext::Styles(), kHome, boxes);
        container->setSize(1400, 800);
        container->SetTop(100);
    }

    // The counts go out as two messages, surfaces first, so the container passes through a state
    // with the new surface count and the old count of other devices.
    void Counts(int talons, int others)
    {
        comms.InjectInt(kHome + ".NumTalonDevices", talons);
        comms.InjectInt(kHome + ".NumUnorderedDevices", others);
    }

    void Order(std::vector<int> order)
    {
        // The values are surface numbers starting at 1, listed from the leftmost place on: {2, 3,
        // 1} puts surface 2 first.
        Vantor::ZelProperties::ZelPropertyIntArray message;
        for (const auto value : order)
            message.add_m_value(value);
        comms.Inject(kHome + ".TileOrder", message);
    }

    /** The surfaces' numbers (card index + 1) as shown from left to right. */
    std::vector<int> ShownOrder() const
    {
        // Pairs sort by x first, so reading the second members afterwards gives the numbers from
        // left to right. The card list itself stays in surface order whatever is shown.
        std::vector<std::pair<int, int>> byX;
        const auto& cards = container->GetTalonCards();
        for (int i = 0; i < cards.size(); ++i)
            byX.emplace_back(cards[i]->getX(), i + 1);
        std::sort(byX.begin(), byX.end());
        std::vector<int> order;
        for (const auto& [x, number] : byX)
            order.push_back(number);
        return order;
    }

    // The source details hold the card through a weak reference, which turns null when the card is
    // deleted; the test of a card deleted during its drag depends on that.
    juce::DragAndDropTarget::SourceDetails Drag(DeviceCard* card, juce::Point<int> at) const
    {
        return {juce::var(), card, at};
    }

    // The container is declared last so that it is destroyed first, while the comms manager and
    // message boxes it was given still exist.
    RecordingCommsManager comms;
    RecordingMessageBoxes boxes;
    std::unique_ptr<DeviceOrderingContainer> container;
};
} // namespace

TEST_F(OrderingFixture, SubscribesCountsAndOrderAndBuildsCardsByCount)
{
    EXPECT_EQ(comms.Subscribed(), juce::StringArray(kHome + ".NumTalonDevices",
                                                    kHome + ".NumUnorderedDevices", kHome + ".TileOrder"));
    Counts(2, 1);
    ASSERT_EQ(container->GetTalonCards().size(), 2);
    ASSERT_EQ(container->GetOtherCards().size(), 1);
    EXPECT_EQ(container->GetTalonCards()[1]->GetBasePath().GetPath(), kHome + ".TalonDevices[1]");
    EXPECT_EQ(container->GetOtherCards()[0]->GetBasePath().GetPath(), kHome + ".UnorderedDevices[0]");
    EXPECT_TRUE(container->GetTalonCards()[0]->IsDraggable());
    EXPECT_FALSE(container->GetOtherCards()[0]->IsDraggable());

    // An equal count keeps the cards; a changed one rebuilds that kind.
    auto* first = container->GetTalonCards()[0];
    auto* other = container->GetOtherCards()[0];
    comms.InjectInt(kHome + ".NumTalonDevices", 2);
    EXPECT_EQ(container->GetTalonCards()[0], first);
    comms.InjectInt(kHome + ".NumTalonDevices", 1);
    ASSERT_EQ(container->GetTalonCards().size(), 1);
    EXPECT_FALSE(container->GetTalonCards()[0]->IsDraggable()) << "a lone surface is not draggable";
    EXPECT_EQ(container->GetOtherCards()[0], other);

    comms.InjectBody(kHome + ".NumTalonDevices", "\xff");
    // One card is left from the step before, so a count wrongly read as zero would show here. A
    // negative count, next, does clear the cards.
    EXPECT_EQ(container->GetTalonCards().size(), 1) << "a count that does not parse changes nothing";
    comms.InjectInt(kHome + ".NumTalonDevices", -2);
    EXPECT_EQ(container->GetTalonCards().size(), 0);
}

TEST_F(OrderingFixture, OneRowThenTwoRows)
{
    struct Case
    {
        int talons, others;
        bool twoRows;
    };
    // Four cards in all still share a row, while five or six are split by kind. The container is
    // reused, so going from 3 + 1 to 3 + 3 keeps the surface count at 3 and yet has to move those
    // cards to the second row.
    for (const auto c :
         {Case{2, 2, false}, Case{3, 1, false}, Case{3, 3, true}, Case{5, 0, true}, Case{1, 4, true}})
    {
        SCOPED_TRACE(juce::String(c.talons) + " + " + juce::String(c.others));
        Counts(c.talons, c.others);
        const auto step = DeviceOrderingContainer::kColumnStep;
        const auto& others = container->GetOtherCards();
        const auto& talons = container->GetTalonCards();
        const auto all = c.talons + c.others;

        for (int i = 0; i < others.size(); ++i)
        {
            // A shared row is centred by the total count, a split row by the count of its own
            // kind.
            const auto inRow = c.twoRows ? c.others : all;
            EXPECT_EQ(others[i]->getPosition(),
                      juce::Point<int>(20 + i * step + (1400 - inRow * step) / 2, 100));
        }
        for (int i = 0; i < talons.size(); ++i)
        {
            // In a shared row the other devices take the leading columns. With 3 + 1 the other
            // device has column 0 and the surfaces have columns 1 to 3.
            const auto column = c.twoRows ? i : c.others + i;
            const auto inRow = c.twoRows ? c.talons : all;
            EXPECT_EQ(
                talons[i]->getPosition(),
                juce::Point<int>(20 + column * step + (1400 - inRow * step) / 2, c.twoRows ? 356 : 100));
            // With a height of 244, a first row at 100 ends at 344, which leaves 12 pixels before
            // the second row at 356.
            EXPECT_EQ(talons[i]->getWidth(), 226);
            EXPECT_EQ(talons[i]->getHeight(), 244);
        }
        EXPECT_EQ(container->GetTalonRowTop(), c.twoRows ? 356 : 100);
    }
}

TEST_F(OrderingFixture, FollowsOnlyOrdersThatArePermutations)
{
    Counts(3, 1);
    Order({2, 3, 1});
    EXPECT_EQ(ShownOrder(), (std::vector<int>{2, 3, 1}));

    struct Case
    {
        const char* name;
        std::vector<int> order;
    };
    // Each list breaks one rule for three surfaces. {1, 2, 4} has the right length and no repeats,
    // so only a range check rejects it; {1, 1, 2} is in range, so only a check for repeats does.
    const Case invalid[] = {
        {"duplicate", {1, 1, 2}},   {"gap", {1, 2, 4}},  {"too short", {1, 2}},
        {"too long", {1, 2, 3, 4}}, {"zero", {0, 1, 2}}, {"empty", {}},
    };
    for (const auto& c : invalid)
    {
        Order(c.order);
        EXPECT_EQ(ShownOrder(), (std::vector<int>{2, 3, 1})) << c.name;
        // The stored places are checked apart from the x positions, because an order applied
        // halfway could spoil the numbers without moving a card.
        std::vector<int> positions;
        for (auto* card : container->GetTalonCards())
            positions.push_back(card->GetPosition());
        std::sort(positions.begin(), positions.end());
        EXPECT_EQ(positions, (std::vector<int>{1, 2, 3})) << c.name;
    }
    EXPECT_TRUE(comms.SentIntArrays(kHome + ".TileOrder").empty()) << "receiving an order sends none";
}

TEST_F(OrderingFixture, AnOrderThatArrivesBeforeItsCountIsAppliedOnceTheCardsMatch)
{
    Counts(2, 0);
    Order({3, 1, 2});
    EXPECT_EQ(ShownOrder(), (std::vector<int>{1, 2}));
    comms.InjectInt(kHome + ".NumTalonDevices", 3);
    EXPECT_EQ(ShownOrder(), (std::vector<int>{3, 1, 2}));

    // The kept order also survives a rebuild of the same size.
    comms.InjectInt(kHome + ".NumTalonDevices", 0);
    // The count of 0 deleted all the cards, so the order can't come from their old places; the
    // container has to hold it itself.
    comms.InjectInt(kHome + ".NumTalonDevices", 3);
    EXPECT_EQ(ShownOrder(), (std::vector<int>{3, 1, 2}));
}

TEST_F(OrderingFixture, DraggingSwapsPlacesAndSendsTheOrder)
{
    Counts(3, 1);
    Order({2, 3, 1});
    const auto& talons = container->GetTalonCards();
    auto* dragged = talons[1]; // surface 2, shown first
    ASSERT_EQ(dragged->GetPosition(), 1);

    const auto details = Drag(dragged, {0, 0});
    EXPECT_TRUE(container->isInterestedInDragSource(details));
    container->dragOperationStarted(details);
    EXPECT_FALSE(dragged->isVisible());

    // Over the second surface's column: the two swap; the grab offset is 0,
    // so the card's centre is the drag position plus half its width.
    const auto secondColumnCentre = container->GetTalonSlot(2).x + 113;
    // The slot is at column 2 of a shared row of four, so its x is 20 + 2 * step + (1400 - 4 *
    // step) / 2 = 720 for any step. The card's centre is then at 833, exactly the slot's centre.
    container->itemDragMove(Drag(dragged, {secondColumnCentre - 113, 150}));
    EXPECT_EQ(dragged->GetPosition(), 2);
    // The card takes its new slot during the move already, before any drop.
    EXPECT_EQ(dragged->getPosition(), container->GetTalonSlot(2));

    container->itemDropped(Drag(dragged, {secondColumnCentre - 113, 150}));
    container->dragOperationEnded(Drag(dragged, {secondColumnCentre - 113, 150}));
    const auto sent = comms.SentIntArrays(kHome + ".TileOrder");
    ASSERT_EQ(sent.size(), 2u) << "a drop on the container sends the order twice";
    // Surface 2 moves from the first place to the second and surface 3 takes the first, so {2, 3,
    // 1} becomes {3, 2, 1}.
    EXPECT_EQ(sent[0], (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(sent[1], (std::vector<int>{3, 2, 1}));

    // Over the other device's column the surface goes to the first surface place.
    container->itemDragMove(Drag(dragged, {0, 150}));
    // A drag x of 0 puts the centre at 113, left of the surfaces' columns. The place stops at 1
    // there, since 0 or less would not be a valid place in an order.
    EXPECT_EQ(dragged->GetPosition(), 1);
}

TEST_F(OrderingFixture, ACardDeletedDuringItsDragIsIgnoredByEveryCallback)
{
    Counts(3, 0);
    juce::Component::SafePointer<DeviceCard> dragged(container->GetTalonCards()[0]);
    auto details = Drag(dragged, {0, 0});
    container->dragOperationStarted(details);

    // The device list changes under the drag: the cards are rebuilt.
    comms.InjectInt(kHome + ".NumTalonDevices", 2);
    // Going from 3 to 2 replaces every surface card, not just the last. Without this check the
    // callbacks below might run with a live card and prove nothing.
    ASSERT_EQ(dragged.getComponent(), nullptr);
    EXPECT_EQ(details.sourceComponent.get(), nullptr);

    container->itemDragMove(details);
    container->itemDropped(details);
    container->dragOperationEnded(details);
    EXPECT_TRUE(comms.SentIntArrays(kHome + ".TileOrder").empty());
    for (auto* card : container->GetTalonCards())
        EXPECT_TRUE(card->isVisible());

    // A card of another container is no source of this one's.
    DeviceCard stranger(comms, TestPageContext::Styles(), kHome + ".TalonDevices[0]", boxes);
    // The stranger has the same base path as this container's first card, so it can only be told
    // apart by the card object itself, not by its path.
    container->itemDragMove(Drag(&stranger, {0, 0}));
    EXPECT_EQ(stranger.GetPosition(), 0);
}

TEST_F(OrderingFixture, ADragEndsTheIdentificationItsPressStarted)
{
    Counts(2, 0);
    auto* card = container->GetTalonCards()[0];
    card->mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {10.0f, 10.0f},
                                     juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f,
                                     0.0f, 0.0f, 0.0f, card, card, juce::Time::getCurrentTime(),
                                     {10.0f, 10.0f}, juce::Time::getCurrentTime(), 1, false));
    EXPECT_TRUE(card->IsIdentifying());
    EXPECT_EQ(card->GetGrabOffset(), juce::Point<int>(10, 10));

    // No drag start or drop comes first, so ending the identification has to be the work of this
    // callback alone.
    container->dragOperationEnded(Drag(card, {0, 0}));
    EXPECT_FALSE(card->IsIdentifying());
    int ends = 0;
    for (const auto& command : comms.Commands())
        ends += command.endsWith(".EndIdentifyTile") ? 1 : 0;
    EXPECT_EQ(ends, 1);
}
