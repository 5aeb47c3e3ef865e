# Plays LEVELS levels from the launch headless on a fresh data directory and checks the run:
# exit 0, one line per won level and the closing line, and in its event log one
# "loading_end" and a "level_start"/"level_end" pair per level. With -DNATIVE_PAGES=ON also
# that native interstitial pages came up (the run only gets through them by closing them).
#   cmake -DARCHERY=<exe> -DASSETS=<dir> -DWORK=<dir> -DLEVELS=<n> [-DNATIVE_PAGES=ON]
#         -P run_levels.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${ARCHERY} --headless --play --autoplay --levels ${LEVELS} --seed 5
          --data-dir ${WORK}/data --events-out ${WORK}/events.jsonl --assets ${ASSETS}
          --log-file ${WORK}/log.txt
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
set(failures "")
if(NOT code EQUAL 0)
  string(APPEND failures "  exit ${code} (expected 0)\n")
endif()
foreach(level RANGE 1 ${LEVELS})
  if(NOT out MATCHES "level ${level}/${LEVELS}: won Level_[0-9]+ in [0-9]+ shots")
    string(APPEND failures "  no line for level ${level}\n")
  endif()
endforeach()
if(NOT out MATCHES "won ${LEVELS} of ${LEVELS} levels")
  string(APPEND failures "  no closing line\n")
endif()
file(STRINGS ${WORK}/events.jsonl firebase REGEX "\"service\": \"firebase\", \"kind\": \"event\"")
set(counts "")
foreach(name loading_start loading_end level_start level_end)
  set(n 0)
  foreach(line IN LISTS firebase)
    if(line MATCHES "\"name\": \"${name}\"")
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
  set(count_${name} ${n})
endforeach()
if(NOT count_loading_start EQUAL 1 OR NOT count_loading_end EQUAL 1)
  string(APPEND failures "  ${count_loading_start} loading_start, ${count_loading_end} loading_end (expected 1 each)\n")
endif()
if(NOT count_level_start EQUAL LEVELS OR NOT count_level_end EQUAL LEVELS)
  string(APPEND failures "  ${count_level_start} level_start, ${count_level_end} level_end (expected ${LEVELS} each)\n")
endif()
if(NATIVE_PAGES)
  # The page logs "=======> 22222" as it opens.
  file(STRINGS ${WORK}/log.txt pages REGEX "=======> 22222")
  list(LENGTH pages page_count)
  if(page_count EQUAL 0)
    string(APPEND failures "  no native interstitial page came up\n")
  endif()
endif()
if(failures)
  message(FATAL_ERROR "archery --headless --play --autoplay --levels ${LEVELS}:\n${failures}It printed:\n${out}${err}")
endif()
message("${out}")
