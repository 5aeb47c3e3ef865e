# Runs the game once and checks how it ended: exit code EXIT, and SAYS (a regular expression)
# found exactly once in what it printed, so a refusal is made and said, and a failure is said
# once rather than once per line or frame. ARGS is a shell fragment (so an empty argument, ''
# and characters made by printf survive); RUNNER, when set, runs the game (the Xvfb wrapper).
#   cmake -DARCHERY=<exe> -DARGS=<fragment> -DEXIT=<code> -DSAYS=<regex> [-DRUNNER=<exe>]
#         -P expect_run.cmake
execute_process(COMMAND sh -c "${RUNNER} \"${ARCHERY}\" ${ARGS}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(printed "${out}${err}")
if(RUNNER AND code EQUAL 77)
  message("skipped: ${printed}")
  return()
endif()
string(REGEX MATCHALL "${SAYS}" said "${printed}")
list(LENGTH said times)
if(NOT code EQUAL EXIT OR NOT times EQUAL 1)
  message(FATAL_ERROR "archery ${ARGS}\n  exit ${code} (expected ${EXIT}); '${SAYS}' said "
                      "${times} times (expected once). It printed:\n${printed}")
endif()
