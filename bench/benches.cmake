# Each module lists its benchmarks in a file of its own here.
foreach(module core prefs tween physics navigation render level)
  include(${CMAKE_CURRENT_SOURCE_DIR}/${module}.cmake OPTIONAL)
endforeach()
