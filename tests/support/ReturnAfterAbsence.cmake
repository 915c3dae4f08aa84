# Two headless runs on one fresh data directory: the first stamps the time as it quits, the second
# starts OFFSET seconds of clock later and takes ARGS; its JSON line is the test's output:
# cmake -DGLACETTE=... -DDATA=... -DOFFSET=7200 -DARGS="a;b;c" -P ReturnAfterAbsence.cmake
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND ${GLACETTE} --headless --frames 3 --data-dir ${DATA} OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first run exited with ${rc}")
endif()
execute_process(COMMAND ${GLACETTE} --headless --data-dir ${DATA} --clock-offset ${OFFSET} ${ARGS} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the second run exited with ${rc}")
endif()
