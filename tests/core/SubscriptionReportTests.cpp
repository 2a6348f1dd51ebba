// What the core keeps for tests about each client's subscriptions, how it reports it, and the
// control pipe that asks for reports.
#include "CoreControl.h"
#include "SubscriptionReport.h"
#include "VantorTargetHash.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace VantorOrvoCore;

// The ledger keeps a running balance for each path, plus two lists that only grow: unknown paths,
// and paths subscribed again while still subscribed. The return value of AddSubscribe is true just
// for the first subscribe to an unknown path.
TEST(SubscriptionLedger, KeepsSubscribesMinusUnsubscribesAndEachUnknownPathOnce)
{
    SubscriptionLedger ledger;
    EXPECT_FALSE(ledger.AddSubscribe("DataRoot.A", true));
    EXPECT_FALSE(ledger.AddSubscribe("DataRoot.A", true));
    EXPECT_TRUE(ledger.AddSubscribe("DataRoot.Nowhere", false)) << "first time: the caller warns";
    EXPECT_FALSE(ledger.AddSubscribe("DataRoot.Nowhere", false)) << "second time: no second warning";
    ledger.AddUnsubscribe("DataRoot.A");
    ledger.AddUnsubscribe("DataRoot.Nowhere");
    ledger.AddUnsubscribe("DataRoot.Nowhere");
    ledger.AddUnsubscribe("DataRoot.Never");

    // Two subscribes minus one unsubscribe leave 1; Nowhere has two of each and comes to 0.
    EXPECT_EQ(ledger.GetBalance("DataRoot.A"), 1);
    EXPECT_EQ(ledger.GetBalance("DataRoot.Nowhere"), 0);
    EXPECT_EQ(ledger.GetBalance("DataRoot.Never"), -1) << "an unsubscribe without subscribe shows";
    EXPECT_EQ(ledger.GetUnknownPaths(), juce::StringArray{"DataRoot.Nowhere"})
        << "unknown paths stay listed after their unsubscribe";

    // Paths with a balance of 0 are left out, while a negative balance counts as unbalanced too.
    const std::map<juce::String, int> unbalanced{{"DataRoot.A", 1}, {"DataRoot.Never", -1}};
    EXPECT_EQ(ledger.GetUnbalanced(), unbalanced);
    EXPECT_EQ(ledger.GetPathsSubscribedTwice(), juce::StringArray({"DataRoot.A", "DataRoot.Nowhere"}))
        << "each path subscribed again while subscribed, once";

    // Here the balance returns to 0 before every new subscribe, so three rounds on one path are
    // not a double subscription.
    SubscriptionLedger paired;
    for (int i = 0; i < 3; ++i)
    {
        paired.AddSubscribe("DataRoot.A", true);
        paired.AddUnsubscribe("DataRoot.A");
    }
    EXPECT_TRUE(paired.GetPathsSubscribedTwice().isEmpty()) << "subscribed again only after leaving";
}

TEST(SubscriptionLedger, PathsWhoseIdsAreTheSameKeepBalancesOfTheirOwn)
{
    // The path id is h * 101 + code point: "A" and U+00C6 end at 65 * 101 + 198, as "Ba" does.
    const auto shared = juce::String(juce::CharPointer_UTF8("DataRoot.A\xc3\x86"));
    // Makes sure that the two paths really collide; without that the checks below would prove
    // nothing.
    ASSERT_EQ(VantorTargetHash(shared), VantorTargetHash("DataRoot.Ba"));

    SubscriptionLedger ledger;
    ledger.AddSubscribe("DataRoot.Ba", true);
    ledger.AddSubscribe(shared, true);
    ledger.AddSubscribe(shared, true);
    ledger.AddUnsubscribe("DataRoot.Ba");

    // With one shared entry for both paths the sum would be 1 + 2 - 1 = 2 for each. Kept apart, Ba
    // comes to 0 and the other path to 2.
    EXPECT_EQ(ledger.GetBalance("DataRoot.Ba"), 0);
    EXPECT_EQ(ledger.GetBalance(shared), 2);
    EXPECT_EQ(ledger.GetUnbalanced(), (std::map<juce::String, int>{{shared, 2}}));
    EXPECT_EQ(ledger.GetPathsSubscribedTwice(), juce::StringArray{shared});
}

// Writes a report for two clients to a file and parses it again, so the JSON that a reader
// receives is what gets checked.
TEST(SubscriptionReport, ListsEveryClientWithItsUnknownPathsAndUnbalancedPaths)
{
    SubscriptionReport::Client first;
    first.clientId = 1;
    first.connectionName = "studio mac";
    first.heartbeats = 7;
    first.ledger.AddSubscribe("DataRoot.A.BoolLedState", true);
    first.ledger.AddSubscribe("DataRoot.B.Value", true);
    first.ledger.AddUnsubscribe("DataRoot.B.Value");
    first.ledger.AddSubscribe("DataRoot.Nowhere", false);
    // Path A is subscribed twice and left once, so it must appear both as subscribed twice and
    // with a balance of 1.
    first.ledger.AddSubscribe("DataRoot.A.BoolLedState", true);
    first.ledger.AddUnsubscribe("DataRoot.A.BoolLedState");

    SubscriptionReport::Client second;
    second.clientId = 2;
    second.connected = true;

    juce::TemporaryFile file(".json");
    ASSERT_TRUE(SubscriptionReport::Write(file.getFile(), "tag 3", {first, second}));
    const auto report = juce::JSON::parse(file.getFile().loadFileAsString());

    EXPECT_EQ(report["request"].toString(), "tag 3");
    const auto* clients = report["clients"].getArray();
    // The array pointer is null if the entry is missing or is no array, so this check has to come
    // before it is used.
    ASSERT_NE(clients, nullptr);
    ASSERT_EQ(clients->size(), 2);

    const auto& one = clients->getReference(0);
    EXPECT_EQ(static_cast<int>(one["clientId"]), 1);
    EXPECT_EQ(one["connectionName"].toString(), "studio mac");
    // The first client leaves the flag unset, which shows that its default is false.
    EXPECT_FALSE(static_cast<bool>(one["connected"]));
    EXPECT_EQ(static_cast<int>(one["heartbeats"]), 7);
    EXPECT_EQ(one["unknownPaths"], juce::var(juce::Array<juce::var>{"DataRoot.Nowhere"}));
    EXPECT_EQ(one["subscribedTwice"], juce::var(juce::Array<juce::var>{"DataRoot.A.BoolLedState"}));
    const auto balance = one["balance"];
    ASSERT_NE(balance.getDynamicObject(), nullptr);
    EXPECT_EQ(balance.getDynamicObject()->getProperties().size(), 2) << "balanced paths are left out";
    EXPECT_EQ(static_cast<int>(balance["DataRoot.A.BoolLedState"]), 1);
    EXPECT_EQ(static_cast<int>(balance["DataRoot.Nowhere"]), 1);

    const auto& two = clients->getReference(1);
    EXPECT_TRUE(static_cast<bool>(two["connected"]));
    EXPECT_EQ(two["unknownPaths"].size(), 0);
    EXPECT_EQ(two["subscribedTwice"].size(), 0);
}

namespace
{
// Opens and closes the pipe for each call, as separate writers would. With O_NONBLOCK, opening a
// pipe that has no reader fails at once instead of hanging the test.
void WriteTo(const juce::File& pipe, const std::string& bytes)
{
    const int descriptor = ::open(pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(descriptor, 0);
    EXPECT_EQ(::write(descriptor, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(descriptor);
}
} // namespace

// Follows the pipe from creation to removal. ReadLines must return without waiting, hand out
// finished lines only, and keep an unfinished rest for the next call.
TEST(CoreControl, ReadsWholeLinesFromAPipeItMakesAndRemoves)
{
    juce::TemporaryFile folder;
    ASSERT_TRUE(folder.getFile().createDirectory());
    const auto path = folder.getFile().getChildFile("control");

    {
        juce::String error;
        auto control = CoreControl::Open(path, error);
        ASSERT_NE(control, nullptr) << error;
        EXPECT_TRUE(control->ReadLines().isEmpty()) << "nothing written: no wait, no lines";

        WriteTo(path, "report first\n  \npage-command GoTo");
        // The blank line is dropped, and the text after the last newline is held back until its
        // own newline arrives.
        EXPECT_EQ(control->ReadLines(), juce::StringArray{"report first"});
        // The writer closed its end: that is no end of the pipe, and a line may come in pieces.
        WriteTo(path, "Home\n\xc3");
        // The split falls inside a two-byte UTF-8 character, so bytes have to be collected up to
        // the newline before they are decoded as text.
        WriteTo(path, "\xa9t\xc3\xa9\n");
        juce::StringArray expected{"page-command GoToHome"};
        expected.add(juce::String::fromUTF8("\xc3\xa9t\xc3\xa9"));
        EXPECT_EQ(control->ReadLines(), expected);
    }
    // The inner block has ended and destroyed the control object, which is what removes the pipe.
    EXPECT_FALSE(path.exists()) << "the pipe the core made goes with it";

    juce::String error;
    ASSERT_TRUE(path.replaceWithText("a plain file"));
    EXPECT_EQ(CoreControl::Open(path, error), nullptr);
    EXPECT_TRUE(error.contains("not a named pipe")) << error;
    EXPECT_TRUE(path.existsAsFile()) << "what was there is left alone";
    // The folder still holds the plain file, and deleting a directory without its contents would
    // fail.
    folder.getFile().deleteRecursively();
}
