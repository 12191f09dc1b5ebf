/*
 * Checks whom an event calls, in what order, and what happens when handlers change or raise the
 * event while it is being raised. Three listeners share one list of heard calls, so its contents
 * give the order across all of them. A listener can be told to subscribe, unsubscribe or raise
 * again from inside its own handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace {

using Strings = std::vector<std::string>;
using IntEvent = Engine::Event<int>;

// A listener that notes each call as "name:value"; on its next call it may subscribe or
// unsubscribe another listener, and it may raise the event again with value - 1.
struct Listener {
  Strings& heard;
  std::string name;
  IntEvent* event = nullptr;
  Listener* subscribes = nullptr;
  Listener* unsubscribes = nullptr;
  bool raisesAgain = false;

  void Hear(int value) {
    heard.push_back(name + ":" + std::to_string(value));
    // The pointer is cleared as it is passed on, so the change happens on one call only and later
    // raises don't repeat it.
    if (subscribes) event->Subscribe<&Listener::Hear>(std::exchange(subscribes, nullptr));
    if (unsubscribes) event->Unsubscribe<&Listener::Hear>(std::exchange(unsubscribes, nullptr));
    // Each nested raise lowers the value by one and the chain stops at 0, so the recursion is
    // bounded.
    if (raisesAgain && value > 0) event->Raise(value - 1);
  }
};

// A free function has no listener to write into, so its calls go to a global list, which the
// fixture clears before each test.
Strings freeHeard;
void FreeHandler(int value) { freeHeard.push_back("free:" + std::to_string(value)); }

class EventTest : public ::testing::Test {
 protected:
  EventTest() { freeHeard.clear(); }
  Strings heard;
  IntEvent event;
  Listener a{heard, "a", &event};
  Listener b{heard, "b", &event};
  Listener c{heard, "c", &event};
};

TEST_F(EventTest, RaiseCallsInSubscriptionOrderAndTwiceMeansTwice) {
  event.Subscribe<&Listener::Hear>(&a);
  event.Subscribe<&Listener::Hear>(&b);
  event.Subscribe<&Listener::Hear>(&a);
  event.Raise(7);
  EXPECT_EQ(heard, (Strings{"a:7", "b:7", "a:7"}));
  EXPECT_EQ(event.Count(), 3u);
}

// From a, b, a the second a goes, leaving a, b. Removing the first one would give b, a.
TEST_F(EventTest, UnsubscribeRemovesTheLastOccurrenceOnly) {
  event.Subscribe<&Listener::Hear>(&a);
  event.Subscribe<&Listener::Hear>(&b);
  event.Subscribe<&Listener::Hear>(&a);
  event.Unsubscribe<&Listener::Hear>(&a);
  event.Raise(1);
  EXPECT_EQ(heard, (Strings{"a:1", "b:1"}));
  event.Unsubscribe<&Listener::Hear>(&c);  // never subscribed: nothing changes
  EXPECT_EQ(event.Count(), 2u);
}

TEST_F(EventTest, FreeFunctionsAndMembersAreToldApart) {
  event.Subscribe(IntEvent::Handler::Free<&FreeHandler>());
  event.Subscribe<&Listener::Hear>(&a);
  event.Subscribe<&Listener::Hear>(&b);
  event.Unsubscribe<&Listener::Hear>(&a);
  event.Raise(2);
  EXPECT_EQ(freeHeard, Strings{"free:2"});
  EXPECT_EQ(heard, Strings{"b:2"});
  event.Unsubscribe(IntEvent::Handler::Free<&FreeHandler>());
  event.Raise(3);
  EXPECT_EQ(freeHeard, Strings{"free:2"});
}

// During the first raise, a adds c and removes b, yet b is still called and c isn't. The second
// raise calls a and c.
TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
  a.subscribes = &c;
  a.unsubscribes = &b;
  event.Subscribe<&Listener::Hear>(&a);
  event.Subscribe<&Listener::Hear>(&b);
  event.Raise(1);
  EXPECT_EQ(heard, (Strings{"a:1", "b:1"}));
  heard.clear();
  event.Raise(2);
  EXPECT_EQ(heard, (Strings{"a:2", "c:2"}));
}

// Since a raises again before b has had its turn, the innermost raise finishes first: b hears 0,
// then 1, then 2.
TEST_F(EventTest, ARaiseInsideAHandlerRunsToTheEndFirst) {
  a.raisesAgain = true;
  event.Subscribe<&Listener::Hear>(&a);
  event.Subscribe<&Listener::Hear>(&b);
  event.Raise(2);
  EXPECT_EQ(heard, (Strings{"a:2", "a:1", "a:0", "b:0", "b:1", "b:2"}));
}

// An event emptied by unsubscribing must also accept a new listener afterwards.
TEST_F(EventTest, RaisingWithoutSubscribersCallsNothing) {
  event.Subscribe<&Listener::Hear>(&a);
  event.Unsubscribe<&Listener::Hear>(&a);
  event.Raise(5);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(event.Count(), 0u);
  event.Subscribe<&Listener::Hear>(&b);
  event.Raise(6);
  EXPECT_EQ(heard, Strings{"b:6"});
}

}  // namespace
