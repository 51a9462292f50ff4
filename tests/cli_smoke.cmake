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

# Texture conversion keywords.
file(COPY_FILE ${SAMPLES}/truck.pcx ${WORK}/t.pcx)

# The first bytes in hex: 424d58 "BMX", 0a0501 a run-length PCX.
function(expect_signature path expected)
  file(READ ${path} start LIMIT 3 HEX)
  if(NOT start STREQUAL expected)
    message(FATAL_ERROR "${path} starts with '${start}', not '${expected}'")
  endif()
endfunction()

gvedit(--info t.pcx)
expect(status EQUAL 0)
expect_match("${out}" "format: PCX\nwidth: 256\nheight: 256\ncolours used: [0-9]+\n")
string(REPLACE "format: PCX" "format: BMX" info_as_bmx "${out}")
set(info_as_pcx "${out}")

gvedit(2bmx:t.pcx)
expect(status EQUAL 0)
expect_signature(${WORK}/t.pcx "424d58")
gvedit(--info t.pcx)
expect(out STREQUAL info_as_bmx)

gvedit(2pcx:t.pcx)
expect(status EQUAL 0)
gvedit(--info t.pcx)
expect(out STREQUAL info_as_pcx)
file(SHA256 ${SAMPLES}/truck.pcx sample_hash)
file(SHA256 ${WORK}/t.pcx round_trip_hash)
expect(sample_hash STREQUAL round_trip_hash)

gvedit(2bmx:missing.pcx)
expect(status EQUAL 1)
expect_match("${err}" "Cannot open file\\.")

# Keywords ignore case, paths keep theirs; a keyword inside an argument is no keyword.
file(COPY_FILE ${SAMPLES}/truck.pcx ${WORK}/Paint.PCX)
gvedit(2BMX=Paint.PCX x2bmx:t.pcx)
expect(status EQUAL 0)
expect_signature(${WORK}/Paint.PCX "424d58")
expect_signature(${WORK}/t.pcx "0a0501")

# Every conversion is tried; one failure makes the status 1.
gvedit(2pcx:missing.bmx 2pcx:Paint.PCX)
expect(status EQUAL 1)
expect_signature(${WORK}/Paint.PCX "0a0501")

# The sample vehicle is summarised with its counts; a corrupt vehicle fails.
gvedit(--info ${SAMPLES}/truck.vhx)
expect(status EQUAL 0)
expect_match("${out}" "format: VHX\natoms: 12\nlinks: 33 \\(19 rigid, 12 spring, 2 zero-force\\)\natom faces: 12\ndirt triangles: 3\n")
# A payload size ("corr") far past the end of the file.
file(WRITE ${WORK}/corrupt.vhx "VHX corrupt vehicle")
file(WRITE ${WORK}/corrupt.vhd "3\r\n1 2 3\r\n")
foreach(corrupt corrupt.vhx corrupt.vhd)
  gvedit(--info ${WORK}/${corrupt})
  expect(status EQUAL 1)
  expect_match("${err}" "Cannot load file.")
endforeach()

# Pictures of the sample without a display: the 3D view and the texture window.
# Reads the size from a PNG's IHDR chunk (bytes 16-23).
function(expect_png_size path width height)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} was not written\nerr: ${err}")
  endif()
  file(READ ${path} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 w)
  string(SUBSTRING "${header}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT w EQUAL width OR NOT h EQUAL height)
    message(FATAL_ERROR "${path}: ${signature} ${w}x${h}, expected a ${width}x${height} PNG")
  endif()
endfunction()

gvedit(--render ${SAMPLES}/truck.obx ${SAMPLES}/truck.pcx ${SAMPLES}/truck.vhx --output ${WORK}/x.png)
expect(status EQUAL 0)
expect_png_size(${WORK}/x.png 320 256)
expect_png_size(${WORK}/x-texture.png 256 256)

gvedit(--render ${SAMPLES}/truck.obx --select-all --shade-unselected 2 --size 642x100 --texture-size 64x32
       --output ${WORK}/options.png)
expect(status EQUAL 0)
expect_png_size(${WORK}/options.png 640 100)
expect_png_size(${WORK}/options-texture.png 64 32)

# Bad requests: usage errors give 2 and write nothing; an unreadable file gives 1.
foreach(bad "--size;3x10" "--size;big" "--shade-selected;7" "--texture-size;0x5" "--frobnicate")
  gvedit(--render ${SAMPLES}/truck.obx ${bad} --output ${WORK}/bad.png)
  expect(status EQUAL 2)
endforeach()
gvedit(--render ${SAMPLES}/truck.obx)
expect(status EQUAL 2)
gvedit(--render ${WORK}/broken.obx --output ${WORK}/bad.png)
expect(status EQUAL 1)
expect_match("${err}" "Not a valid .OBX file.")
gvedit(--render ${SAMPLES}/truck.pcx ${WORK}/model.xyz --output ${WORK}/bad.png)
expect(status EQUAL 1)
expect_match("${err}" "Unsupported file type.")
expect(NOT EXISTS ${WORK}/bad.png)
