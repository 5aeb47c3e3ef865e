# benchmarks of engine/render/gl: a whole frame of the busiest level drawn into a 540 x 960
# window. It needs a display: run it as
#   tests/engine/render_gl/run_under_xvfb.sh build/bench/render_bench
archery_bench(render_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp
  DEPS app_archery engine_render_gl)
