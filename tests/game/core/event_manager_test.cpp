/*
 * Tests the order in which a GameEvent calls its handlers, and what happens when handlers are
 * removed, added or raise further events. Listeners append their name and method to a journal
 * shared by pointer, so one vector comparison shows which handlers ran and in what order. The
 * journal is cleared between raises to judge each raise alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/event_manager.h"

namespace {

struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    game::GameEvent* chained = nullptr;
    void OnA() { journal->push_back(name + ".A"); }
    void OnB() { journal->push_back(name + ".B"); }
    void RaiseChained() {
        journal->push_back(name + ".raise");
        chained->Raise();
    }
    void SubscribeMore() {
        journal->push_back(name + ".sub");
        chained->Subscribe(this, &Listener::OnA);
    }
};

TEST(GameEvent, RaisingWithoutSubscribersDoesNothing) {
    game::GameEvent e;
    EXPECT_EQ(e.HandlerCount(), 1) << "the shared do-nothing handler";
    e.Raise();
}

TEST(GameEvent, HandlersRunInSubscriptionOrderAndUnsubscribeRemovesTheLatestPair) {
    std::vector<std::string> journal;
    Listener x{&journal, "x"};
    Listener y{&journal, "y"};
    game::GameEvent e;
    e.Subscribe(&x, &Listener::OnA);
    e.Subscribe(&y, &Listener::OnA);
    e.Subscribe(&x, &Listener::OnB);
    e.Subscribe(&x, &Listener::OnA);
    e.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"x.A", "y.A", "x.B", "x.A"}));

    journal.clear();
    // x.A stands both first and last; taking the last leaves x.A, y.A, x.B, whereas taking the
    // first would give y.A, x.B, x.A.
    e.Unsubscribe(&x, &Listener::OnA);
    e.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"x.A", "y.A", "x.B"}));

    journal.clear();
    e.Unsubscribe(&y, &Listener::OnB);  // never subscribed: nothing changes
    e.Unsubscribe(&x, &Listener::OnA);
    e.Unsubscribe(&x, &Listener::OnA);  // none left
    e.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"y.A", "x.B"}));
    // y.A and x.B remain, and the do-nothing handler counts as the third.
    EXPECT_EQ(e.HandlerCount(), 3);
}

TEST(GameEvent, NestedRaisesRunToCompletionAndLateSubscriptionsWaitForTheNextRaise) {
    std::vector<std::string> journal;
    game::GameEvent inner;
    game::GameEvent outer;
    Listener a{&journal, "a", &inner};
    // b is chained to the very event that calls it, so SubscribeMore adds b.A to outer in the
    // middle of outer's raise.
    Listener b{&journal, "b", &outer};
    inner.Subscribe(&a, &Listener::OnA);
    outer.Subscribe(&a, &Listener::RaiseChained);
    outer.Subscribe(&b, &Listener::SubscribeMore);
    outer.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.raise", "a.A", "b.sub"}));
    journal.clear();
    outer.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.raise", "a.A", "b.sub", "b.A"}));
}

}  // namespace
