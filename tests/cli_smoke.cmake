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

# An object file is what its first bytes say: OBX under a .geo name is read as OBX.
file(COPY_FILE ${SAMPLES}/truck.obx ${WORK}/body.geo)
gvedit(--info body.geo)
expect(status EQUAL 0)
expect_match("${out}" "format: OBX\nvertices: 58\nfaces: 30 ")

# A texture name that ends in a line feed converts to a GEO file that reads back.
file(COPY_FILE ${SAMPLES}/truck.obx ${WORK}/lf.obx)
file(APPEND ${WORK}/lf.obx "\n")
gvedit(2geo:lf.obx)
expect(status EQUAL 0)
gvedit(--info lf.obx)
expect(status EQUAL 0)
expect_match("${out}" "format: GEO\nvertices: 58\nfaces: 30 \\(2 sprites, 4 lines, 24 triangles\\)\nflags: 0\ntexture: truck.pcx\n\n")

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
# A VHD vehicle and a PCX texture under its other name, .acx.
file(WRITE ${WORK}/two.vhd "2\r\n0 0 0  0 0\r\n1 0 0  0 0\r\n0\r\n")
file(COPY_FILE ${SAMPLES}/truck.pcx ${WORK}/t.acx)
gvedit(--info ${WORK}/two.vhd ${WORK}/t.acx)
expect(status EQUAL 0)
expect_match("${out}" "format: VHD\natoms: 2\nlinks: 0 ")
expect_match("${out}" "t.acx\nformat: PCX\nwidth: 256\n")
# A vehicle past a capacity says which, and the side file of a good one that
# cannot be used in full says how much was read.
string(REPEAT "0 0 0  0 0\r\n" 201 atoms)
file(WRITE ${WORK}/big.vhd "201\r\n${atoms}0\r\n")
gvedit(--info ${WORK}/big.vhd)
expect(status EQUAL 1)
expect_match("${err}" "Too many atoms \\(limit 200\\)\\.")
file(COPY_FILE ${SAMPLES}/truck.vhx ${WORK}/cut.vhx)
file(WRITE ${WORK}/cut.atf "3\r\n0 1 2\r\n")
gvedit(--info ${WORK}/cut.vhx)
expect(status EQUAL 0)
expect_match("${err}" "Atom faces file is damaged: 1 of 3 read\\.")

# Object conversions in place, --info on every object format, and a corrupt
# file that must fail with its message and stay as it was.
set(data ${CMAKE_CURRENT_LIST_DIR}/formats/data)
set(OBJ ${WORK}/objects)
file(MAKE_DIRECTORY ${OBJ})
set(geo_text "3DG3\r\n0 wheel.pcx\r\n3 1.0 0  0.000000 0.000000 0.000000  0.001953 0.001953 0.072266 0.001953 0.072266 0.197266 0.001953 0.197266 0\r\n0.0000 0.0000 0.0000\t0.000000 0.000000 1.000000\r\n1.0000 0.0000 0.0000\t0.000000 0.000000 1.000000\r\n0.0000 1.0000 0.0000\t0.000000 0.000000 1.000000\r\n3 0 1 2 32767 0.000 0.000 64.000 0.000 0.000 64.000\r\n0\r\n")
file(WRITE ${OBJ}/x.geo "${geo_text}")
# GEO text under the name x.obx; converting it makes it a real OBX file.
file(WRITE ${OBJ}/x.obx "${geo_text}")
file(COPY ${data}/tiny.3ds ${data}/tiny.3d1 ${data}/tiny.3d2 DESTINATION ${OBJ})
file(RENAME ${OBJ}/tiny.3ds ${OBJ}/x.3ds)
file(WRITE ${OBJ}/x.asc "Named Object: \"A\"\r\nTri-mesh, Vertices: 3     Faces: 1\r\nVertex list:\r\nVertex 0:  X: 0 Y: 0 Z: 0\r\nVertex 1:  X: 1 Y: 0 Z: 0\r\nVertex 2:  X: 0 Y: 1 Z: 0\r\nFace list:\r\nFace 0:  A: 0 B: 1 C: 2\r\n")

function(run_gvedit expected_status)
  execute_process(COMMAND ${GVEDIT} ${ARGN} WORKING_DIRECTORY ${OBJ}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "gvedit ${ARGN}: status ${status}, expected ${expected_status}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_prefix path signature)
  string(LENGTH "${signature}" length)
  string(HEX "${signature}" expected)
  file(READ ${OBJ}/${path} head LIMIT ${length} HEX)
  if(NOT head STREQUAL expected)
    message(FATAL_ERROR "${path} starts with '${head}', expected '${signature}'")
  endif()
endfunction()

run_gvedit(0 2obx:x.obx)
expect_prefix(x.obx "OBX")
run_gvedit(0 2geo:x.obx)
expect_prefix(x.obx "3DG3")
file(READ ${OBJ}/x.obx converted HEX)
file(READ ${OBJ}/x.geo original HEX)
if(NOT converted STREQUAL original)
  message(FATAL_ERROR "GEO to OBX and back changed the file")
endif()
run_gvedit(0 2obx:x.geo 2OBX=x.3ds)
expect_prefix(x.geo "OBX")
expect_prefix(x.3ds "OBX")
run_gvedit(0 2geo:x.geo)
expect_prefix(x.geo "3DG3")

file(RENAME ${OBJ}/x.3ds ${OBJ}/converted.obx)
file(COPY ${data}/tiny.3ds DESTINATION ${OBJ})
run_gvedit(0 --info x.geo converted.obx tiny.3ds x.asc tiny.3d1 tiny.3d2)
foreach(format GEO OBX 3DS ASC 3D1 3D2)
  if(NOT out MATCHES "format: ${format}\nvertices: 3\nfaces: 1 \\(0 sprites, 0 lines, 1 triangles\\)")
    message(FATAL_ERROR "--info misses the ${format} file:\n${out}")
  endif()
endforeach()

set(corrupt "3DG3\r\n0 a\r\n5 1.0 0\r\n0 0 0\r\n")
file(WRITE ${OBJ}/bad.geo "${corrupt}")
run_gvedit(1 2obx:bad.geo)
if(NOT err MATCHES "^bad.geo: Not a valid .GEO file.\nbad.geo: Cannot load file.\n")
  message(FATAL_ERROR "a corrupt GEO file gave: ${err}")
endif()
file(READ ${OBJ}/bad.geo after HEX)
string(HEX "${corrupt}" corrupt)
if(NOT after STREQUAL corrupt)
  message(FATAL_ERROR "a failed conversion changed its file")
endif()
run_gvedit(1 2geo:missing.obx)
run_gvedit(1 --info bad.geo)
file(GLOB leftovers ${OBJ}/*.tmp* ${OBJ}/.gvedit-save-*)
if(leftovers)
  message(FATAL_ERROR "temporary files left behind: ${leftovers}")
endif()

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
# An unknown extension is read as GEO, as the start-up does.
gvedit(--render ${SAMPLES}/truck.pcx ${WORK}/model.xyz --output ${WORK}/bad.png)
expect(status EQUAL 1)
expect_match("${err}" "Cannot open file.")
expect(NOT EXISTS ${WORK}/bad.png)

# The camera of --render: a view preset and Frame All.
gvedit(--render ${SAMPLES}/truck.obx --view top --fit --output ${WORK}/top.png)
expect(status EQUAL 0)
expect_png_size(${WORK}/top.png 320 256)
gvedit(--render ${SAMPLES}/truck.obx --view above --output ${WORK}/bad.png)
expect(status EQUAL 2)
expect(NOT EXISTS ${WORK}/bad.png)

# Previews as file managers ask for them: each kind, square, at the size asked.
foreach(sample truck.obx truck.pcx truck.vhx)
  gvedit(--thumbnail ${SAMPLES}/${sample} ${WORK}/${sample}.png 96)
  expect(status EQUAL 0)
  expect_png_size(${WORK}/${sample}.png 96 96)
endforeach()
gvedit(--thumbnail ${WORK}/broken.obx ${WORK}/broken.png 96)
expect(status EQUAL 1)
expect_match("${err}" "broken.obx: not read")
expect(NOT EXISTS ${WORK}/broken.png)
gvedit(--thumbnail ${SAMPLES}/truck.obx ${WORK}/bad.png)
expect(status EQUAL 2)

# An image of another program becomes a texture beside it: in a palette made
# for it, or in the palette of the texture of that name already there.
gvedit(--render ${SAMPLES}/truck.pcx --texture-size 64x48 --output ${WORK}/pic.png)
expect(status EQUAL 0)
gvedit(2pcx:pic-texture.png)
expect(status EQUAL 0)
expect_signature(${WORK}/pic-texture.pcx 0a0501)
expect_png_size(${WORK}/pic-texture.png 64 48)
gvedit(--info pic-texture.pcx)
expect_match("${out}" "format: PCX\nwidth: 64\nheight: 48\n")
gvedit(2bmx:pic-texture.png --palette keep --dither)
expect(status EQUAL 1)
expect_match("${err}" "pic-texture.png: --palette keep takes the palette of pic-texture.bmx, which cannot be read.")
expect(NOT err MATCHES "Cannot open file")  # which would read as if about the image
expect(NOT EXISTS ${WORK}/pic-texture.bmx)
file(COPY_FILE ${SAMPLES}/truck.pcx ${WORK}/pic-texture.bmx)
gvedit(2bmx:pic-texture.png --palette keep --dither)
expect(status EQUAL 0)
expect_signature(${WORK}/pic-texture.bmx 424d58)
gvedit(2pcx:pic-texture.png --palette odd)
expect(status EQUAL 2)
expect_match("${err}" "--palette takes keep or new")
file(WRITE ${WORK}/cut.png "not a picture")
gvedit(2pcx:cut.png)
expect(status EQUAL 1)
expect_match("${err}" "cut.png: Not a valid .PNG file.")
expect(NOT EXISTS ${WORK}/cut.pcx)
