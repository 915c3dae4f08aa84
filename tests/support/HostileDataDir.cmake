# Runs the headless program on a data directory in a hostile state and checks what the run did:
# cmake -DGLACETTE=... -DDATA=... -DSAVE=<a played player.dat> -DCASE=<case> -P HostileDataDir.cmake
# Cases that need unreadable files print "permissions do not bite" and stop when run as root (or with
# the right to override permissions), where such files read all the same.
# A run cut short may have left the folder closed.
if(EXISTS ${DATA})
  execute_process(COMMAND chmod -R u+rwx ${DATA})
endif()
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})

# Runs the program with the given arguments (after "ENV a=b ..." for its environment); sets rc, and
# out to its log lines followed by its JSON line.
function(run_glacette)
  cmake_parse_arguments(RUN "" "" "ENV" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${RUN_ENV} ${GLACETTE} --headless ${RUN_UNPARSED_ARGUMENTS}
                  RESULT_VARIABLE code OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 60)
  set(rc ${code} PARENT_SCOPE)
  set(out "${stderr}${stdout}" PARENT_SCOPE)
endfunction()

function(expect_run expected_rc regex)
  if(NOT rc STREQUAL expected_rc OR NOT out MATCHES "${regex}")
    message(FATAL_ERROR "expected exit ${expected_rc} and output matching '${regex}', got exit ${rc}:\n${out}")
  endif()
endfunction()

function(expect_same_file a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${a} was changed")
  endif()
endfunction()

set(played "\"level\":37")
set(fresh "\"level\":1,")

if(CASE STREQUAL "unreadable-save")
  # The player's save cannot be read: the run plays level 1, the save is neither set aside nor
  # touched, and the next run that can read it plays on from it.
  file(COPY_FILE ${SAVE} ${DATA}/player.dat)
  execute_process(COMMAND chmod 000 ${DATA}/player.dat)
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${DATA}/player.dat RESULT_VARIABLE unreadable OUTPUT_QUIET ERROR_QUIET)
  if(NOT unreadable)
    message("Skipped: permissions do not bite here")
    return()
  endif()
  run_glacette(--frames 60 --data-dir ${DATA})
  execute_process(COMMAND chmod 600 ${DATA}/player.dat)
  expect_run(0 "cannot be read.*${fresh}")
  expect_same_file(${SAVE} ${DATA}/player.dat)
  file(GLOB aside ${DATA}/player.dat.corrupt*)
  if(aside)
    message(FATAL_ERROR "the save was set aside: ${aside}")
  endif()
  run_glacette(--frames 60 --data-dir ${DATA})
  expect_run(0 "${played}")
elseif(CASE STREQUAL "folder-save")
  # A folder where the save should be: level 1, and the folder is left where it is.
  file(MAKE_DIRECTORY ${DATA}/player.dat)
  run_glacette(--frames 60 --data-dir ${DATA})
  expect_run(0 "cannot be read.*${fresh}")
  if(NOT IS_DIRECTORY ${DATA}/player.dat OR EXISTS ${DATA}/player.dat.corrupt)
    message(FATAL_ERROR "the folder was moved")
  endif()
elseif(CASE STREQUAL "closed-data-dir")
  # A data directory the game may not enter: it plays on the defaults.
  execute_process(COMMAND chmod 000 ${DATA})
  execute_process(COMMAND ${CMAKE_COMMAND} -E touch ${DATA}/probe RESULT_VARIABLE closed OUTPUT_QUIET ERROR_QUIET)
  if(NOT closed)
    execute_process(COMMAND chmod 700 ${DATA})
    message("Skipped: permissions do not bite here")
    return()
  endif()
  run_glacette(--frames 60 --data-dir ${DATA})
  execute_process(COMMAND chmod 700 ${DATA})
  expect_run(0 "${fresh}.*\"scene\":1")
elseif(CASE STREQUAL "uncreatable-data-dir")
  # A --data-dir that cannot be made is the player's mistake: said, and exit 2.
  file(WRITE ${DATA}/blocker "a file, not a folder")
  run_glacette(--frames 5 --data-dir ${DATA}/blocker/data)
  expect_run(2 "blocker/data")
elseif(CASE STREQUAL "default-dir-fallback")
  # The default folder cannot be made: the run goes on in the temporary folder and says so, naming both.
  file(WRITE ${DATA}/home "a file, not a folder")
  file(MAKE_DIRECTORY ${DATA}/tmp)
  run_glacette(--frames 5 ENV --unset=XDG_DATA_HOME HOME=${DATA}/home TMPDIR=${DATA}/tmp)
  expect_run(0 "home/.local/share/glacette[^\n]*${DATA}/tmp/glacette instead.*${fresh}")
  if(NOT EXISTS ${DATA}/tmp/glacette/device-id)
    message(FATAL_ERROR "the run did not use ${DATA}/tmp/glacette")
  endif()
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
