# Runs the headless program on an empty data directory, so a win booked by an earlier run of the
# test does not move the next one on: cmake -DGLACETTE=... -DDATA=... -DARGS="a;b;c" -P FreshRun.cmake
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND ${GLACETTE} --headless --data-dir ${DATA} ${ARGS} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "glacette exited with ${rc}")
endif()
