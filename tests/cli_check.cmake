# gvedit --check as a modder's build script runs it: findings on standard
# output, status 1 only for errors. Called by ctest with GVEDIT, SAMPLES and WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/cli_runner.cmake)

function(expect_status code)
  if(NOT status EQUAL ${code})
    message(FATAL_ERROR "expected status ${code}, got ${status}\nout: ${out}\nerr: ${err}")
  endif()
endfunction()

# The sample truck, with the object that holds its relative vertices.
gvedit(--check ${SAMPLES}/truck.vhx ${SAMPLES}/truck.obx ${SAMPLES}/truck.pcx)
expect_status(0)
if(out MATCHES ": error: ")
  message(FATAL_ERROR "the sample truck has errors:\n${out}")
endif()

# The sample car: no error, and each wheel's hinge a floppy mode of its own.
gvedit(--check ${SAMPLES}/car.vhx ${SAMPLES}/car.geo ${SAMPLES}/car.pcx)
expect_status(0)
if(out MATCHES ": error: ")
  message(FATAL_ERROR "the sample car has errors:\n${out}")
endif()
foreach(wheel 12 13 14 15)
  expect_match("${out}" "car.vhx: warning: atom ${wheel} can swing without stretching a rigid link\n")
endforeach()

# Three atoms, the last linked to nothing, and one rigid link twice.
file(WRITE ${WORK}/broken.vhd "3\n0 0 0  0 0\n1 0 0  0 0\n5 0 0  0 0\n2\n0 1 1048576 1.0 0.5 1.5\n1 0 1048576 1.0 0.5 1.5\n")
gvedit(--check broken.vhd)
expect_status(1)
expect_match("${out}" "broken.vhd: error: atom 2 has no link\n")
expect_match("${out}" "broken.vhd: warning: links 0 and 1 are both rigid links between atoms 0 and 1\n")

gvedit(--check broken.vhd --json)
expect_status(1)
expect_match("${out}" "^\\[\n  {\"file\": \"broken.vhd\", \"findings\": \\[\n")
expect_match("${out}" "{\"level\": \"error\", \"text\": \"atom 2 has no link\", \"atoms\": \\[2\\], \"links\": \\[\\]")

# A vehicle that cannot be read is a failure too; a check of nothing is a usage error.
file(WRITE ${WORK}/bad.vhd "-1\n")
gvedit(--check bad.vhd)
expect_status(1)
expect_match("${err}" "^bad.vhd: [^\n]+\nbad.vhd: not read\n")
gvedit(--check ${SAMPLES}/truck.obx)
expect_status(2)
