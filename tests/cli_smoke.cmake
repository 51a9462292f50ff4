# Runs the command-line tool as a user would and checks its output and status.
# Called by ctest with GVEDIT (the program), SAMPLES (the samples folder) and
# WORK (a scratch folder, emptied first).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs gvedit with the arguments; sets out, err and status in the caller.
function(gvedit)
  execute_process(COMMAND ${GVEDIT} ${ARGN} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  set(out "${output}" PARENT_SCOPE)
  set(err "${error}" PARENT_SCOPE)
  set(status "${result}" PARENT_SCOPE)
endfunction()

function(expect)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "failed: ${ARGN}\nstatus: ${status}\nout: ${out}\nerr: ${err}")
  endif()
endfunction()

function(expect_match text pattern)
  if(NOT "${text}" MATCHES "${pattern}")
    message(FATAL_ERROR "expected '${pattern}' in:\n${text}\nerr: ${err}")
  endif()
endfunction()

gvedit(--version)
expect(status EQUAL 0)
expect_match("${out}" "Gorvan Car Editor v2.2.2")

gvedit(--help)
expect(status EQUAL 0)
expect_match("${out}" "--info FILE")

# An object summary.
gvedit(--info ${SAMPLES}/truck.obx)
expect(status EQUAL 0)
expect_match("${out}" "file: ${SAMPLES}/truck.obx\nformat: OBX\nvertices: 58\nfaces: 30 \\(2 sprites, 4 lines, 24 triangles\\)\nflags: 0\ntexture: truck.pcx\n\n")

# A corrupt object: its message on standard error, status 1.
file(WRITE ${WORK}/broken.obx "OBX\\0garbage")
gvedit(--info ${WORK}/broken.obx)
expect(status EQUAL 1)
expect_match("${err}" "Not a valid .OBX file.")

gvedit(--info ${WORK}/missing.obx)
expect(status EQUAL 1)
expect_match("${err}" "Cannot open file.")

gvedit(--no-such-option)
expect(status EQUAL 2)
