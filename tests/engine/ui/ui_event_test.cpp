/*
 * Checks how an event calls its listeners and lets go of them, by the id AddListener returns, by
 * the caller's key pointer or all together. Listeners write to counters and lists local to each
 * test, which are compared after Invoke. The later tests change the listener list from inside a
 * running listener and let one throw.
 */
#include "engine/ui/ui_event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::ui {
namespace {

TEST(UIEventTest, AddingTwiceCallsTwiceAndRemovingByKeyRemovesEveryCopy) {
  UIEvent<> e;
  int calls = 0;
  // The address of this variable is the key; its value plays no part.
  const int key = 0;
  e.AddListener([&] { ++calls; }, &key);
  e.AddListener([&] { ++calls; }, &key);
  e.Invoke();
  EXPECT_EQ(calls, 2);
  e.RemoveListener(&key);
  e.Invoke();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(e.listenerCount(), 0u);
}

TEST(UIEventTest, RemoveThenAddOnEveryRefreshKeepsASingleListener) {
  // Screens re-wire their buttons each time they open.
  UIEvent<> e;
  int calls = 0;
  const int screen = 0;
  for (int refresh = 0; refresh < 3; ++refresh) {
    e.RemoveListener(&screen);
    e.AddListener([&] { ++calls; }, &screen);
  }
  e.Invoke();
  EXPECT_EQ(calls, 1);
}

TEST(UIEventTest, ListenersAreRemovedByIdByKeyOrAllAtOnceAndOthersStay) {
  UIEvent<int> e;
  std::vector<std::string> seen;
  // Both hold 0 and are still told apart, because the listeners are matched by address.
  const int a = 0, b = 0;
  const ListenerId anon = e.AddListener([&](int v) { seen.push_back("anon" + std::to_string(v)); });
  e.AddListener([&](int v) { seen.push_back("a" + std::to_string(v)); }, &a);
  e.AddListener([&](int v) { seen.push_back("b" + std::to_string(v)); }, &b);
  e.RemoveListener(nullptr);  // a null key names nobody
  e.Invoke(1);
  e.RemoveListener(anon);
  e.RemoveListener(&a);
  e.Invoke(2);
  e.RemoveAllListeners();
  e.Invoke(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"anon1", "a1", "b1", "b2"}));
}

TEST(UIEventTest, ChangesDuringAnInvokeApplyFromTheNextOne) {
  UIEvent<> e;
  std::vector<std::string> seen;
  const int later = 0, victim = 0;
  e.AddListener(
      [&] {
        seen.push_back("first");
        e.RemoveListener(&victim);
        e.AddListener([&] { seen.push_back("added"); }, &later);
      },
      &later);
  e.AddListener([&] { seen.push_back("victim"); }, &victim);
  e.Invoke();
  // A listener removed before its turn is skipped even in the running Invoke, while one added
  // during it has to wait for the next.
  EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
}

TEST(UIEventTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  // Old log lines are dropped first, so that the final check can match only what this test logs.
  Log::ClearRecent();
  UIEvent<> e;
  int calls = 0;
  e.AddListener([] { throw std::runtime_error("boom"); });
  e.AddListener([&] { ++calls; });
  EXPECT_NO_THROW(e.Invoke());
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Log::Contains("boom"));
}

}  // namespace
}  // namespace engine::ui
