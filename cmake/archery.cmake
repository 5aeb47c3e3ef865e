# Shared compile settings and the helper that makes one library target per folder.
# A target links only the layers it may know, so the layer rules are enforced by the build.

add_library(archery_options INTERFACE)
target_compile_options(archery_options INTERFACE -Wall -Wextra -Wpedantic
  -Wno-missing-field-initializers)
# Warnings are errors where we pick the compiler (the presets); a user's own Release build
# with another compiler version shows them and still compiles.
if(ARCHERY_WARNINGS_AS_ERRORS)
  target_compile_options(archery_options INTERFACE -Werror)
endif()
target_include_directories(archery_options INTERFACE ${CMAKE_SOURCE_DIR})
if(ARCHERY_SANITIZE)
  target_compile_options(archery_options INTERFACE -fsanitize=address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(archery_options INTERFACE -fsanitize=address,undefined)
endif()

# archery_library(<target> SOURCES ... [PUBLIC_DEPS ...] [DEPS ...]): PUBLIC_DEPS are the
# libraries the target's headers expose to its users; DEPS only its sources need.
function(archery_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_link_libraries(${target} PUBLIC archery_options ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
endfunction()

# archery_test(<name> SOURCES ... DEPS ...): one GoogleTest executable, its cases listed in CTest.
function(archery_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE archery_options test_support ${ARG_DEPS}
    GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "ARCHERY_ASSETS_DIR=${ARCHERY_ASSETS_DIR}")
endfunction()
