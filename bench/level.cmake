# benchmarks of the game as a whole: a frame of the busiest shipped level, and 60 s of play
archery_bench(level_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/level_bench.cpp
  DEPS app_archery)
