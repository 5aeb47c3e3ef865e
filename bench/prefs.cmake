# benchmarks of engine/platform's preference store, each beside the same write with SQLite alone
find_package(SQLite3 REQUIRED)
archery_bench(prefs_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefs_bench.cpp
  DEPS engine_platform SQLite::SQLite3)
