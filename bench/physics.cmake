# benchmarks of engine/physics, each beside the same work done with Bullet alone
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_BULLET REQUIRED bullet)
archery_bench(physics_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp
  DEPS engine_physics BulletDynamics BulletCollision LinearMath)
target_include_directories(physics_bench SYSTEM PRIVATE ${BENCH_BULLET_INCLUDE_DIRS})
target_compile_options(physics_bench PRIVATE ${BENCH_BULLET_CFLAGS_OTHER})
