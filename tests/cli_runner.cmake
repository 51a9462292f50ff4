# What the command-line test scripts share: running gvedit in WORK and
# matching what it printed.

# Runs gvedit with the arguments; sets out, err and status in the caller.
function(gvedit)
  execute_process(COMMAND ${GVEDIT} ${ARGN} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  set(out "${output}" PARENT_SCOPE)
  set(err "${error}" PARENT_SCOPE)
  set(status "${result}" PARENT_SCOPE)
endfunction()

function(expect_match text pattern)
  if(NOT "${text}" MATCHES "${pattern}")
    message(FATAL_ERROR "expected '${pattern}' in:\n${text}\nerr: ${err}")
  endif()
endfunction()
