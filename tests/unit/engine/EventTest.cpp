/*
 * Checks what Event does when its handlers come and go, above all while a raise is under way.
 * Handlers note their calls in a local vector or counter, and the Subscription returned by
 * Subscribe keeps a handler attached until it is reset or goes out of scope.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Event.h"

TEST(EventTest, HandlersRunInSubscriptionOrderAndRaisingWithNoneDoesNothing) {
    Event<int> e;
    e.Raise(1);
    std::vector<int> seen;
    auto a = e.Subscribe([&](int v) { seen.push_back(v * 10 + 1); });
    auto b = e.Subscribe([&](int v) { seen.push_back(v * 10 + 2); });
    e.Raise(3);
    // Each handler adds its own last digit to the value times ten, so raising 3 gives 31 and then
    // 32.
    EXPECT_EQ(seen, (std::vector<int>{31, 32}));
}

TEST(EventTest, UnsubscribingDuringARaiseSkipsTheRemovedHandler) {
    Event<> e;
    std::vector<int> seen;
    // Declared before the first handler, which captures it by reference, and filled in afterwards.
    Subscription second;
    auto first = e.Subscribe([&] {
        seen.push_back(1);
        second.Reset();  // removes the next handler mid-raise
    });
    second = e.Subscribe([&] { seen.push_back(2); });
    Subscription self;
    self = e.Subscribe([&] {
        seen.push_back(3);
        self.Reset();  // a handler removing itself
    });
    e.Raise();
    e.Raise();
    // The first raise gives 1 and 3, with 2 skipped. By the second raise handler 3 has gone as
    // well, which leaves 1.
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 1}));
    EXPECT_EQ(e.ListenerCount(), 1);
}

TEST(EventTest, HandlerAddedDuringARaiseRunsFromTheNextRaise) {
    Event<> e;
    int late = 0;
    Subscription added;
    auto s = e.Subscribe([&] {
        // The check stops the second raise from subscribing again.
        if (!added.Active()) added = e.Subscribe([&] { ++late; });
    });
    e.Raise();
    EXPECT_EQ(late, 0);
    e.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, SubscriptionDroppedOrOutlivingTheEventIsSafe) {
    int calls = 0;
    Subscription keep;
    {
        Event<> e;
        {
            auto s = e.Subscribe([&] { ++calls; });
        }
        // The inner subscription has left its scope, so this raise reaches nobody and the final
        // count of 1 comes from the next one.
        e.Raise();
        keep = e.Subscribe([&] { ++calls; });
        e.Raise();
    }
    keep.Reset();  // the event is gone already
    EXPECT_EQ(calls, 1);
}
