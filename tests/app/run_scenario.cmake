# Runs one scenario file headless on a fresh data directory under WORK (cmake -DARCHERY=...
# -DCHECK=... -DASSETS=... -DSCENARIO=... -DWORK=... -P run_scenario.cmake): the exit code
# must be the scenario's "expect"."exit" (default 0), then scenario_check reads the event log,
# the log and the dumps (written in WORK) against the rest of "expect". With -DTWICE=1 it runs
# twice on fresh data and the two event logs must be the same, line for line.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${SCENARIO} text)
string(JSON expected_exit ERROR_VARIABLE no_exit GET "${text}" expect exit)
if(no_exit)
  set(expected_exit 0)
endif()

function(run_once tag)
  file(REMOVE_RECURSE ${WORK}/data-${tag})
  execute_process(
    COMMAND ${ARCHERY} --headless --scenario ${SCENARIO} --seed 1 --data-dir ${WORK}/data-${tag}
            --events-out ${WORK}/events-${tag}.jsonl --log-file ${WORK}/log-${tag}.txt
            --assets ${ASSETS}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
    TIMEOUT 600)
  if(NOT code EQUAL expected_exit)
    string(LENGTH "${err}" length)
    if(length GREATER 6000)
      math(EXPR from "${length} - 6000")
      string(SUBSTRING "${err}" ${from} -1 err)
    endif()
    message(FATAL_ERROR "exit ${code}, expected ${expected_exit}\n${err}")
  endif()
endfunction()

run_once(1)
execute_process(COMMAND ${CHECK} ${SCENARIO} ${WORK}/events-1.jsonl ${WORK}/log-1.txt
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the run's event log does not show what the scenario expects "
                      "(${WORK}/events-1.jsonl)")
endif()
if(TWICE)
  run_once(2)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/events-1.jsonl
                          ${WORK}/events-2.jsonl RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "two runs of one scenario and seed wrote different event logs "
                        "(${WORK}/events-1.jsonl, ${WORK}/events-2.jsonl)")
  endif()
endif()
