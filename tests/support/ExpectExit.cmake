# Runs the headless program on an empty data directory and expects one exit status, echoing what it
# said so the test can match its message: cmake -DGLACETTE=... -DDATA=... -DSTATUS=2 -DARGS="a;b" -P ExpectExit.cmake
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND ${GLACETTE} --headless --frames 5 --data-dir ${DATA} ${ARGS}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${err}")
if(NOT rc STREQUAL "${STATUS}")
  message(FATAL_ERROR "glacette exited with ${rc}, not ${STATUS}; it printed ${out}")
endif()
