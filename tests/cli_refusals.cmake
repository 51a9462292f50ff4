# What the command line refuses, naming the file and answering at once: cut
# files, broken files already in the format asked for, pipes, options with
# one dash, and the editor without a display.
# Called by ctest with GVEDIT, SAMPLES, DATA (tests/formats/data) and WORK
# (a scratch folder, emptied first).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs gvedit in WORK, with the environment changes given after ENV; a run
# that takes 5 s has waited on something and fails.
function(gvedit)
  cmake_parse_arguments(PARSE_ARGV 0 run "" "" "ENV")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${run_ENV} ${GVEDIT} ${run_UNPARSED_ARGUMENTS}
    WORKING_DIRECTORY ${WORK} TIMEOUT 5 RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  set(out "${output}" PARENT_SCOPE)
  set(err "${error}" PARENT_SCOPE)
  set(status "${result}" PARENT_SCOPE)
endfunction()

# The status and a pattern of standard error of the last run.
function(expect_refusal expected pattern)
  if(NOT status STREQUAL expected OR NOT "${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "expected status ${expected} and '${pattern}'\nstatus: ${status}\nout: ${out}\nerr: ${err}")
  endif()
endfunction()

# The first `length` bytes of a file, under another name.
function(cut_copy from to length)
  execute_process(COMMAND head -c ${length} ${from} OUTPUT_FILE ${WORK}/${to} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot cut ${from}")
  endif()
endfunction()

# Cut files that end where a whole file could: inside the palette block of a
# PCX, or without it; inside the last number of a GEO; a 3D2 without its end.
file(SIZE ${SAMPLES}/truck.pcx pcx_size)
math(EXPR inside_palette "${pcx_size} - 100")
math(EXPR without_palette "${pcx_size} - 769")
cut_copy(${SAMPLES}/truck.pcx palette_cut.pcx ${inside_palette})
cut_copy(${SAMPLES}/truck.pcx palette_gone.pcx ${without_palette})
foreach(cut palette_cut.pcx palette_gone.pcx)
  gvedit(--info ${cut})
  expect_refusal(1 "${cut}: Not a valid .PCX file.")
  gvedit(2bmx:${cut})
  expect_refusal(1 "${cut}: Not a valid .PCX file.")
  gvedit(2pcx:${cut})
  expect_refusal(1 "${cut}: Not a valid .PCX file.")
endforeach()

file(WRITE ${WORK}/cut.geo "3DG3\r\n0 wheel.pcx\r\n3 1.0 0\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n3 0 1 2 32767 0.000 0.000 64.000 0.000 0.000 2")
gvedit(--info cut.geo)
expect_refusal(1 "cut.geo: Not a valid .GEO file.")

file(SIZE ${DATA}/tiny.3d2 tiny_size)
math(EXPR without_end "${tiny_size} - 1")
cut_copy(${DATA}/tiny.3d2 cut.3d2 ${without_end})
gvedit(--info cut.3d2)
expect_refusal(1 "cut.3d2: Cannot load file.")

# A file already in the format asked for is read first; the message names it.
file(WRITE ${WORK}/broken.obx "OBX\\0garbage")
gvedit(2obx:broken.obx)
expect_refusal(1 "^broken.obx: Not a valid .OBX file.\n")
file(COPY_FILE ${SAMPLES}/truck.obx ${WORK}/truck.obx)
gvedit(2obx:truck.obx)
expect_refusal(0 "^truck.obx: File is already an .OBX file.\n$")
gvedit(2geo:truck.obx)
expect_refusal(0 "^$")
gvedit(2geo:truck.obx 2geo:${WORK}/truck.obx)
expect_refusal(0 "^truck.obx: File is already a .GEO file.\n${WORK}/truck.obx: File is already a .GEO file.\n$")

# An export of a broken or unknown file names it and writes nothing.
gvedit(2glb:broken.obx 2obj:broken.obx)
expect_refusal(1 "^broken.obx: Not a valid .OBX file.\nbroken.obx: Cannot load file.\n2glb:broken.obx: not converted\n")
file(WRITE ${WORK}/notes.txt "not an object")
gvedit(2glb:notes.txt 2png:notes.txt)
expect_refusal(1 "^notes.txt: Cannot convert file.\n2glb:notes.txt: not converted\nnotes.txt: Not a valid .PCX file.\n")
foreach(unwritten broken.glb broken.obj broken.mtl broken.png notes.glb notes.png)
  if(EXISTS ${WORK}/${unwritten})
    message(FATAL_ERROR "${unwritten} was written")
  endif()
endforeach()

# A pipe that no program writes to is refused at once by every tool.
execute_process(COMMAND mkfifo ${WORK}/pipe.geo ${WORK}/pipe.pcx RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot make the pipes")
endif()
set(not_regular "Not a regular file")
gvedit(--info pipe.geo pipe.pcx)
expect_refusal(1 "pipe.geo: ${not_regular}.*pipe.pcx: ${not_regular}")
gvedit(--thumbnail pipe.geo out.png 64)
expect_refusal(1 "pipe.geo: ${not_regular}")
gvedit(--thumbnail pipe.pcx out.png 64)
expect_refusal(1 "pipe.pcx: ${not_regular}")
gvedit(--render pipe.geo --output out.png)
expect_refusal(1 "pipe.geo: ${not_regular}")
gvedit(2geo:pipe.geo)
expect_refusal(1 "pipe.geo: ${not_regular}")
gvedit(2bmx:pipe.pcx)
expect_refusal(1 "pipe.pcx: ${not_regular}")
gvedit(2glb:pipe.geo 2png:pipe.pcx)
expect_refusal(1 "pipe.geo: ${not_regular}.*pipe.pcx: ${not_regular}")

# Options with one dash are refused as unknown ones are; -h is the help.
foreach(option -V -x -)
  gvedit(${option})
  expect_refusal(2 "Unknown option ${option}\nUsage: gvedit")
  gvedit(truck.obx ${option})
  expect_refusal(2 "Unknown option ${option}\n")
endforeach()
gvedit(-h)
expect_refusal(0 "^$")

# The editor needs a display and says so, naming the tools that need none;
# after "--" a name with a dash is a file, so that run gets as far.
set(no_display ENV --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
foreach(args "" "truck.obx" "--;-x.geo")
  gvedit(${args} ${no_display})
  expect_refusal(1 "gvedit: the editor's windows need a display, and none is set.*--info, --render, --thumbnail")
endforeach()
gvedit(truck.obx ENV DISPLAY=:9999 --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
expect_refusal(1 "the display :9999 \\(DISPLAY\\) cannot be reached")
