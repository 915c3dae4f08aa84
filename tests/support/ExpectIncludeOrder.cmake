# Runs the include-order check on a planted tree and compares what it reports with the expected text;
# the check must also fail.
execute_process(COMMAND ${CHECK} ${ROOT} ${ROOT}/order.txt OUTPUT_VARIABLE out RESULT_VARIABLE rc)
file(READ ${ROOT}/expected.txt expected)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "the check exited ${rc}, not 1:\n${out}")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "the check reported:\n${out}\ninstead of:\n${expected}")
endif()
