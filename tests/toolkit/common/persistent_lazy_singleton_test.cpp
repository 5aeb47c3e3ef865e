// The persistent lazy singleton base and the enumeration helpers.
#include "toolkit/common/persistent_lazy_singleton.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/support/test_world.h"
#include "toolkit/common/connection_result.h"
#include "toolkit/common/enum_utils.h"
#include "toolkit/common/kobu_data.h"

namespace KobuToolKit::testing {

// These types stay outside the unnamed namespace, so the full type name used for the object has no
// unnamed part. Each type has its own instance and destroyed mark.
class Radio : public PersistentLazySingleton<Radio> {};
class Lamp : public PersistentLazySingleton<Lamp> {};
// A service that keeps the name its host has always had.
class Clock : public PersistentLazySingleton<Clock> {
 public:
  // When present, this name is used for the host object instead of the full type name.
  static constexpr const char* kObjectName = "WallClock";
};
// A companion: found on another object, never made by Instance().
class Shade : public PersistentLazySingleton<Shade> {
 public:
  // Returning null here leaves Instance() with nothing to make. The instance is set only when a
  // host adds the component.
  static Shade* CreateSingleton() { return nullptr; }
};

namespace {

TEST(PersistentLazySingletonTest, MakesOnePersistentObjectNamedAfterTheFullTypeName) {
  engine::testing::TestWorld tw;
  Radio* radio = Radio::Instance();
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(Radio::Instance(), radio);
  EXPECT_EQ(radio->gameObject().name, "KobuToolKit::testing::Radio");
  EXPECT_TRUE(radio->gameObject().IsPersistent());

  // A second component made by hand removes itself at the end of the frame.
  engine::GameObject& other = engine::GameObject::Create("Other");
  // Adding the duplicate is not refused; it takes itself away, which needs the frame below to
  // finish.
  other.AddComponent<Radio>();
  tw.Frames(1);
  EXPECT_EQ(other.GetComponent<Radio>(), nullptr);
  EXPECT_EQ(Radio::Instance(), radio);
  // The duplicate's removal must not count as the end of the real instance, or later calls would
  // get null.
  EXPECT_FALSE(Radio::singletonDestroyed());
}

TEST(PersistentLazySingletonTest, AServiceMayNameItsHostOrBeACompanionMadeElsewhere) {
  engine::testing::TestWorld tw;
  Clock* clock = Clock::Instance();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->gameObject().name, "WallClock");

  EXPECT_EQ(Shade::Instance(), nullptr) << "nothing made before its host adds it";
  EXPECT_EQ(Shade::Live(), nullptr);
  Shade* shade = clock->gameObject().AddComponent<Shade>();
  // Instance() finds the component added by hand, although CreateSingleton still returns null.
  EXPECT_EQ(Shade::Instance(), shade) << "the first one made becomes the instance";
  EXPECT_EQ(Shade::Live(), shade);
}

TEST(PersistentLazySingletonTest, AfterTheInstanceIsDestroyedLateCallersGetNone) {
  engine::testing::TestWorld tw;
  Lamp* lamp = Lamp::Instance();
  ASSERT_NE(lamp, nullptr);
  engine::Destroy(lamp->gameObject());
  // Destruction takes effect with the frame, so one has to run before the mark is checked.
  tw.Frames(1);
  EXPECT_TRUE(Lamp::singletonDestroyed());
  engine::Log::ClearRecent();
  EXPECT_EQ(Lamp::Instance(), nullptr);
  // Live() gives null as well, but the log line comes from asking Instance().
  EXPECT_EQ(Lamp::Live(), nullptr);
  EXPECT_TRUE(engine::Log::Contains(
      "[Singleton] Singleton was already destroyed by quiting game. Returning null"));
  EXPECT_EQ(engine::GameObject::Find("KobuToolKit::testing::Lamp"), nullptr) << "no new object";

  // One made by hand later removes itself too.
  engine::GameObject& late = engine::GameObject::Create("Late");
  // No instance is alive at this point, so it is the destroyed mark, not a rival, that makes this
  // one remove itself.
  late.AddComponent<Lamp>();
  tw.Frames(1);
  EXPECT_EQ(late.GetComponent<Lamp>(), nullptr);
}

TEST(PersistentLazySingletonTest, ANewWorldStartsWithoutTheEarlierRunsInstanceOrDestroyedMark) {
  {
    engine::testing::TestWorld first;
    // The first run must make an instance, so that its end leaves something behind for the second
    // run to clear. The marks are static and would otherwise outlive the world.
    ASSERT_NE(Lamp::Instance(), nullptr);
  }  // the world's end destroys the instance
  engine::testing::TestWorld second;
  EXPECT_FALSE(Lamp::singletonDestroyed());
  EXPECT_EQ(Lamp::Live(), nullptr);
  Lamp* lamp = Lamp::Instance();
  ASSERT_NE(lamp, nullptr) << "a new run makes its own";
  // Guards against a stale pointer: the new instance has to belong to the world running now.
  EXPECT_EQ(&lamp->gameObject().world(), &second.world());
}

TEST(EnumUtilsTest, TheDefaultIsTheFirstMemberAndRandomDrawsCoverEveryMember) {
  EXPECT_EQ(EnumUtils::GetDefaultEnum<ConnectionResult>(), ConnectionResult::Working);
  EXPECT_EQ(EnumUtils::GetDefaultEnum<KobuDataKeyName>(),
            KobuDataKeyName::kobukey_totalLevelcompleted);

  // A fixed seed keeps the result the same on every run.
  engine::Random::Seed(7);
  std::set<ConnectionResult> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(EnumUtils::GetRandomEnum<ConnectionResult>());
  // The set drops repeats, so a size of 3 means that each of the three members was drawn at least
  // once.
  EXPECT_EQ(drawn.size(), 3u);

  // Seeded draws repeat.
  engine::Random::Seed(42);
  std::vector<KobuDataKeyName> first;
  for (int i = 0; i < 20; ++i) first.push_back(EnumUtils::GetRandomEnum<KobuDataKeyName>());
  // Seeding with the same value restarts the sequence, so the draws must match one by one and in
  // order.
  engine::Random::Seed(42);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(EnumUtils::GetRandomEnum<KobuDataKeyName>(), first[static_cast<std::size_t>(i)]);
}

}  // namespace
}  // namespace KobuToolKit::testing
