#include "SubscriptionTable.h"

#include <gtest/gtest.h>

using VantorOrvoCore::SubscriptionTable;

TEST(SubscriptionTable, OneUnsubscribeTakesBackOneSubscription)
{
    SubscriptionTable table;
    EXPECT_EQ(table.Add(7, "DataRoot.A"), 1);
    EXPECT_EQ(table.Add(7, "DataRoot.A"), 2);
    EXPECT_EQ(table.Add(9, "DataRoot.B"), 1);

    EXPECT_EQ(table.Remove(7), 1);
    EXPECT_EQ(table.GetCount(7), 1);
    EXPECT_EQ(table.Remove(7), 0);
    EXPECT_EQ(table.Remove(7), 0) << "never below zero";
    EXPECT_EQ(table.Remove(123), 0);
    EXPECT_EQ(table.GetCount(9), 1);

    // The path stays known after the last unsubscribe, so a later value on it still finds it.
    EXPECT_EQ(table.GetPath(7), "DataRoot.A");
    EXPECT_EQ(table.GetPath(123), "");

    table.Clear();
    EXPECT_EQ(table.GetCount(9), 0);
}
