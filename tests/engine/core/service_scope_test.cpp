// The scope through which engine and sdk code reaches the service in use.
#include "engine/core/service_scope.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"

namespace engine {
namespace {

// Any plain type can serve as a service here; it needs no base class.
struct Meter {
  int id = 0;
};

TEST(ServiceScope, NoneOpenMeansNoServiceAndScopesNestInnermostFirst) {
  EXPECT_EQ(Service<Meter>::TryCurrent(), nullptr);
  EXPECT_FALSE(Service<Meter>::HasCurrent());
  Meter outer{1};
  Meter inner{2};
  {
    // An open scope makes its instance current and hides the one outside it, which returns when
    // the scope closes.
    ServiceScope<Meter> a(outer);
    EXPECT_EQ(Service<Meter>::TryCurrent(), &outer);
    {
      ServiceScope<Meter> b(inner);
      EXPECT_EQ(Service<Meter>::TryCurrent(), &inner);
      // The same instance may be scoped again while nested.
      ServiceScope<Meter> c(outer);
      EXPECT_EQ(Service<Meter>::TryCurrent(), &outer);
      c.Close();
      EXPECT_EQ(Service<Meter>::TryCurrent(), &inner);
      // c's first close already uncovered inner. A second one must not take b's entry with it, or
      // outer would show here.
      c.Close();  // closing twice does nothing
      EXPECT_EQ(Service<Meter>::TryCurrent(), &inner);
    }
    EXPECT_EQ(Service<Meter>::TryCurrent(), &outer);
    EXPECT_TRUE(Service<Meter>::IsScoped(&outer));
    EXPECT_FALSE(Service<Meter>::IsScoped(&inner));
  }
  EXPECT_EQ(Service<Meter>::TryCurrent(), nullptr);
}

TEST(ServiceScope, AScopeClosedOutOfOrderLeavesTheOthersInPlace) {
  Meter first{1};
  Meter second{2};
  Meter third{3};
  // Held by pointer so the scopes can end in an order that nested blocks would not allow.
  auto a = std::make_unique<ServiceScope<Meter>>(first);
  auto b = std::make_unique<ServiceScope<Meter>>(second);
  ServiceScope<Meter> c(third);
  // Closing a scope that is not innermost leaves the current service alone, so third remains. Once
  // c closes, the search passes over second and reaches first.
  b.reset();  // the middle one
  EXPECT_EQ(Service<Meter>::TryCurrent(), &third);
  c.Close();
  EXPECT_EQ(Service<Meter>::TryCurrent(), &first) << "the closed middle scope never returns";
  a.reset();
  EXPECT_EQ(Service<Meter>::TryCurrent(), nullptr);
}

TEST(ServiceScope, AWithdrawnInstanceLeavesEveryScopeOverIt) {
  Meter kept{1};
  Meter dying{2};
  ServiceScope<Meter> a(kept);
  auto b = std::make_unique<ServiceScope<Meter>>(dying);
  auto c = std::make_unique<ServiceScope<Meter>>(dying);
  // Withdrawing removes the instance from both scopes at once, although b and c are still open.
  // Their later closes then find nothing of their own and must leave kept in place.
  Service<Meter>::Withdraw(dying);
  EXPECT_EQ(Service<Meter>::TryCurrent(), &kept);
  c.reset();
  b.reset();
  EXPECT_EQ(Service<Meter>::TryCurrent(), &kept) << "later closes take nothing else away";
}

TEST(ServiceScope, AScopedServiceIsInUseForItsWholeLifetime) {
  {
    // The ScopedService holds the Meter itself, so instance and scope begin and end together.
    ScopedService<Meter> meter(Meter{7});
    ASSERT_EQ(Service<Meter>::TryCurrent(), &meter);
    EXPECT_EQ(Service<Meter>::TryCurrent()->id, 7);
  }
  EXPECT_EQ(Service<Meter>::TryCurrent(), nullptr);
}

TEST(WorldCurrent, TheNewestLiveWorldIsCurrentWhateverOrderWorldsEndIn) {
  EXPECT_EQ(World::TryCurrent(), nullptr);
  auto first = std::make_unique<World>();
  auto second = std::make_unique<World>();
  EXPECT_EQ(&World::Current(), second.get());
  first.reset();  // the older one ends first
  EXPECT_EQ(&World::Current(), second.get());
  auto third = std::make_unique<World>();
  EXPECT_EQ(&World::Current(), third.get());
  // Ending the newest world falls back to the newest one still alive, which is second, as first is
  // already gone.
  third.reset();
  EXPECT_EQ(&World::Current(), second.get());
  second.reset();
  EXPECT_EQ(World::TryCurrent(), nullptr);
}

}  // namespace
}  // namespace engine
