# Runs `archery --headless --level LEVEL --random-play --seconds SECONDS --seed SEED` on a fresh
# data directory under WORK: the careless player must see no fault (exit 0) and say so in its
# summary line.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${ARCHERY} --headless --level ${LEVEL} --random-play --seconds ${SECONDS}
                        --seed ${SEED} --data-dir ${WORK}/data --assets ${ASSETS}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
message("${out}")
if(NOT out MATCHES "random play ${LEVEL}: [0-9]+ shots")
  string(LENGTH "${err}" err_length)
  if(err_length GREATER 4000)
    math(EXPR from "${err_length} - 4000")
    string(SUBSTRING "${err}" ${from} -1 err)
  endif()
  message(FATAL_ERROR "no summary from the careless player (exit ${code})\n${err}")
endif()
if(NOT code EQUAL 0 OR NOT out MATCHES ", no faults")
  message(FATAL_ERROR "the careless player saw faults in ${LEVEL} with seed ${SEED} (exit ${code})")
endif()
