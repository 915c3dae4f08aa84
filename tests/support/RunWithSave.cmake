# Runs the headless program on a fresh data directory holding one saved player record.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
file(COPY_FILE ${SAVE} ${DATA}/player.dat)
execute_process(COMMAND ${GLACETTE} --headless --frames 60 --data-dir ${DATA} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "glacette exited with ${rc}")
endif()
