# Runs the headless program expecting it to refuse: exit status 2 and an error on stderr matching
# REASON. cmake -DGLACETTE=... -DDATA=... -DREASON=regex -DARGS="a;b" -P ExpectRefusal.cmake
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND ${GLACETTE} --headless --data-dir ${DATA} ${ARGS} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "glacette exited with ${rc}, not 2: ${err}")
endif()
if(NOT err MATCHES "${REASON}")
  message(FATAL_ERROR "the error does not say \"${REASON}\": ${err}")
endif()
