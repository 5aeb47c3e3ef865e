# benchmarks of engine/tween: the cost of the tweens step per frame
archery_bench(tween_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tween_bench.cpp
  DEPS engine_tween)
