# benchmarks of the game as a whole: frames of the busiest shipped level and of crowd levels
# grown from it (tools/make_crowd_levels.py writes them into this build folder, never into the
# packaged assets), and 60 s of play
archery_bench(level_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/level_bench.cpp
  DEPS app_archery)
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(ARCHERY_CROWD_ASSETS ${CMAKE_CURRENT_BINARY_DIR}/crowd_assets)
  add_custom_command(
    OUTPUT ${ARCHERY_CROWD_ASSETS}/scenes/Crowd_200.json
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_crowd_levels.py
            --assets ${ARCHERY_ASSETS_DIR} --out ${ARCHERY_CROWD_ASSETS}
            --template Level_20 --counts 10 50 100 200
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_crowd_levels.py ${ARCHERY_ASSETS_DIR}/scenes/Level_20.json
    COMMENT "Growing the crowd levels for level_bench")
  add_custom_target(level_bench_crowds DEPENDS ${ARCHERY_CROWD_ASSETS}/scenes/Crowd_200.json)
  add_dependencies(level_bench level_bench_crowds)
  target_compile_definitions(level_bench PRIVATE ARCHERY_CROWD_ASSETS="${ARCHERY_CROWD_ASSETS}")
endif()
