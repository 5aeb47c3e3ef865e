# benchmarks of engine/navigation: the per-frame agent step and the mesh build
archery_bench(navigation_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/navigation_bench.cpp
  DEPS engine_navigation)
