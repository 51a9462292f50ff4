# Runs the command-line tool as a user would and checks its output and status.
execute_process(COMMAND ${GVEDIT} --version RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--version failed: ${status}")
endif()

# Texture conversion keywords, in a folder of their own.
set(TEX ${WORK}/textures)
file(REMOVE_RECURSE ${TEX})
file(MAKE_DIRECTORY ${TEX})
file(COPY_FILE ${SAMPLES}/truck.pcx ${TEX}/t.pcx)

function(gvedit_in_tex)
  execute_process(COMMAND ${GVEDIT} ${ARGN} WORKING_DIRECTORY ${TEX}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(status "${status}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# The first bytes in hex: 424d58 "BMX", 0a0501 a run-length PCX.
function(expect_signature path expected)
  file(READ ${path} start LIMIT 3 HEX)
  if(NOT start STREQUAL expected)
    message(FATAL_ERROR "${path} starts with '${start}', not '${expected}'")
  endif()
endfunction()

gvedit_in_tex(--info t.pcx)
if(NOT status EQUAL 0 OR NOT out MATCHES "format: PCX\nwidth: 256\nheight: 256\ncolours used: [0-9]+\n")
  message(FATAL_ERROR "--info t.pcx: ${status} ${out} ${err}")
endif()
string(REPLACE "format: PCX" "format: BMX" info_as_bmx "${out}")
set(info_as_pcx "${out}")

gvedit_in_tex(2bmx:t.pcx)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "2bmx:t.pcx failed: ${status} ${err}")
endif()
expect_signature(${TEX}/t.pcx "424d58")
gvedit_in_tex(--info t.pcx)
if(NOT out STREQUAL info_as_bmx)
  message(FATAL_ERROR "--info after 2bmx: ${out}")
endif()

gvedit_in_tex(2pcx:t.pcx)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "2pcx:t.pcx failed: ${status} ${err}")
endif()
gvedit_in_tex(--info t.pcx)
file(SHA256 ${SAMPLES}/truck.pcx sample_hash)
file(SHA256 ${TEX}/t.pcx round_trip_hash)
if(NOT out STREQUAL info_as_pcx OR NOT sample_hash STREQUAL round_trip_hash)
  message(FATAL_ERROR "2bmx then 2pcx did not give back the same texture: ${out}")
endif()

gvedit_in_tex(2bmx:missing.pcx)
if(NOT status EQUAL 1 OR NOT err MATCHES "Cannot open file\\.")
  message(FATAL_ERROR "2bmx:missing.pcx: status ${status}, stderr: ${err}")
endif()

# Keywords ignore case, paths keep theirs; a keyword inside an argument is no keyword.
file(COPY_FILE ${SAMPLES}/truck.pcx ${TEX}/Paint.PCX)
gvedit_in_tex(2BMX=Paint.PCX x2bmx:t.pcx)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "2BMX=Paint.PCX failed: ${status} ${err}")
endif()
expect_signature(${TEX}/Paint.PCX "424d58")
expect_signature(${TEX}/t.pcx "0a0501")

# Every conversion is tried; one failure makes the status 1.
gvedit_in_tex(2pcx:missing.bmx 2pcx:Paint.PCX)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "a failed conversion gave status ${status}")
endif()
expect_signature(${TEX}/Paint.PCX "0a0501")
