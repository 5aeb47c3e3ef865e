# benchmarks of engine/platform's preference store
archery_bench(prefs_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefs_bench.cpp
  DEPS engine_platform)
