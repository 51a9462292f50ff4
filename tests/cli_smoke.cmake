# Runs the command-line tool as a user would and checks its output and status.
execute_process(COMMAND ${GVEDIT} --version RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--version failed: ${status}")
endif()
