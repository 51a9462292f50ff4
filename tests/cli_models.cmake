# The models of other tools on the command line: --info and 2obx:/2geo: of a
# glTF (.gltf and .glb), an OBJ with its .mtl, an FBX and a Collada file, all
# written here (the .glb and the .fbx through assimp's exporter); a broken
# model is status 1 with a message naming it; objects exported as .glb come
# back. Called by ctest with GVEDIT, EXPORTER (the test exporter), SAMPLES
# and WORK (a scratch folder, emptied first).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The remembered import choices are a first run's.
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} TIMEOUT 60
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  set(out "${output}" PARENT_SCOPE)
  set(err "${error}" PARENT_SCOPE)
  set(status "${result}" PARENT_SCOPE)
endfunction()

function(expect expected pattern text)
  if(NOT status STREQUAL expected OR NOT "${text}" MATCHES "${pattern}")
    message(FATAL_ERROR "expected status ${expected} and '${pattern}'\nstatus: ${status}\nout: ${out}\nerr: ${err}")
  endif()
endfunction()

# A unit quad and, 5 along z, a triangle; three faces on eight vertices.
file(WRITE ${WORK}/car.gltf [[{"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
 "nodes":[{"mesh":0,"children":[1]},{"mesh":1,"translation":[0,0,5]}],
 "meshes":[{"primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":1},"indices":2}]},
           {"primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":1},"indices":3}]}],
 "buffers":[{"byteLength":116,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAACAPwAAgD8AAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAgD8AAIA/AAAAAAAAgD8AAAAAAQAAAAIAAAAAAAAAAgAAAAMAAAAAAAAAAQAAAAIAAAA="}],
 "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":48},{"buffer":0,"byteOffset":48,"byteLength":32},
   {"buffer":0,"byteOffset":80,"byteLength":24},{"buffer":0,"byteOffset":104,"byteLength":12}],
 "accessors":[{"bufferView":0,"componentType":5126,"count":4,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
   {"bufferView":1,"componentType":5126,"count":4,"type":"VEC2"},
   {"bufferView":2,"componentType":5125,"count":6,"type":"SCALAR"},
   {"bufferView":3,"componentType":5125,"count":3,"type":"SCALAR"}]}
]])
file(WRITE ${WORK}/box.mtl "newmtl paint\nKd 0 1 0\n")
file(WRITE ${WORK}/box.obj "mtllib box.mtl\nv 0 0 0\nv 2 0 0\nv 2 2 0\nv 0 2 0\nusemtl paint\nf 1 2 3 4\n")
file(WRITE ${WORK}/tri.dae [[<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
 <asset><up_axis>Y_UP</up_axis></asset>
 <library_geometries><geometry id="tri"><mesh>
  <source id="p"><float_array id="pa" count="9">0 0 0 1 0 0 0 1 0</float_array>
   <technique_common><accessor source="#pa" count="3" stride="3">
    <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
   </accessor></technique_common></source>
  <vertices id="v"><input semantic="POSITION" source="#p"/></vertices>
  <triangles count="1"><input semantic="VERTEX" source="#v" offset="0"/><p>0 1 2</p></triangles>
 </mesh></geometry></library_geometries>
 <library_visual_scenes><visual_scene id="s"><node id="n"><instance_geometry url="#tri"/></node></visual_scene></library_visual_scenes>
 <scene><instance_visual_scene url="#s"/></scene>
</COLLADA>
]])
run(${EXPORTER} ${WORK}/car.gltf ${WORK}/car.glb glb2)
expect(0 "" "")
# (assimp 5.2 cannot read back the binary FBX it writes: the ASCII form.)
run(${EXPORTER} ${WORK}/tri.dae ${WORK}/tri.fbx fbxa)
expect(0 "" "")

# (assimp's exporter leaves out the one vertex of the .gltf that no face uses.)
foreach(case "car.gltf;glTF;8;3" "car.glb;glTF;7;3" "box.obj;OBJ;4;2" "tri.fbx;FBX;3;1" "tri.dae;Collada;3;1")
  list(GET case 0 file)
  list(GET case 1 format)
  list(GET case 2 vertices)
  list(GET case 3 faces)
  run(${GVEDIT} --info ${file})
  expect(0 "format: ${format}\nvertices: ${vertices}\nfaces: ${faces} \\(0 sprites, 0 lines, ${faces} triangles\\)" "${out}")
  string(REGEX REPLACE "\\.[a-z]+$" "" base ${file})
  foreach(target obx geo)
    file(REMOVE ${WORK}/${base}.${target})
    run(${GVEDIT} 2${target}:${file})
    expect(0 "" "")
    run(${GVEDIT} --info ${base}.${target})
    expect(0 "vertices: ${vertices}\nfaces: ${faces} " "${out}")
  endforeach()
endforeach()

# A model drawn and previewed as the object files are.
run(${GVEDIT} --render car.gltf --output car.png --fit)
expect(0 "car.png: 320x256" "${out}")
run(${GVEDIT} --thumbnail box.obj box-thumb.png 64)
expect(0 "" "")
if(NOT EXISTS ${WORK}/car.png OR NOT EXISTS ${WORK}/box-thumb.png)
  message(FATAL_ERROR "no picture of a model")
endif()

# A broken model: status 1, the file named.
file(WRITE ${WORK}/broken.glb "glTF but not really")
run(${GVEDIT} 2obx:broken.glb)
expect(1 "broken.glb" "${err}")
if(EXISTS ${WORK}/broken.obx)
  message(FATAL_ERROR "a broken model was converted")
endif()
run(${GVEDIT} --info broken.glb)
expect(1 "broken.glb: broken.glb is not a model that can be read" "${err}")

# A model over the capacities is refused where no one can be asked to simplify it.
set(grid "")
foreach(y RANGE 80)
  foreach(x RANGE 80)
    string(APPEND grid "v ${x} 0 ${y}\n")
  endforeach()
endforeach()
foreach(y RANGE 79)
  foreach(x RANGE 79)
    math(EXPR a "${y} * 81 + ${x} + 1")
    math(EXPR b "${a} + 1")
    math(EXPR c "${a} + 81")
    math(EXPR d "${a} + 82")
    string(APPEND grid "f ${a} ${c} ${d}\nf ${a} ${d} ${b}\n")
  endforeach()
endforeach()
file(WRITE ${WORK}/grid.obj "${grid}")
run(${GVEDIT} 2obx:grid.obj)
expect(1 "grid.obj: Too many faces \\(limit 8000\\)\\." "${err}")
if(EXISTS ${WORK}/grid.obx)
  message(FATAL_ERROR "a model over the capacities was converted")
endif()

# The import options: a bad value is the usage; sound ones are taken.
run(${GVEDIT} --import-scale nothing --info tri.dae)
expect(2 "--import-scale needs a positive number" "${err}")
run(${GVEDIT} --import-up x 2obx:tri.dae)
expect(2 "--import-up needs y or z" "${err}")
run(${GVEDIT} --import-scale 2 --import-up z --info tri.dae)
expect(0 "vertices: 3" "${out}")

# An object out to .glb and back: `2obx:` of the .glb writes beside it, so
# the original is moved aside first. A triangles-only object keeps its
# vertices and faces.
function(glb_round_trip name)
  file(COPY ${SAMPLES}/${name}.obx ${SAMPLES}/${name}.pcx DESTINATION ${WORK}/trip)
  file(RENAME ${WORK}/trip/${name}.obx ${WORK}/trip/${name}-orig.obx)
  file(COPY_FILE ${WORK}/trip/${name}-orig.obx ${WORK}/trip/${name}.obx)
  run(${GVEDIT} 2glb:trip/${name}.obx)
  expect(0 "" "")
  file(REMOVE ${WORK}/trip/${name}.obx)
  run(${GVEDIT} 2obx:trip/${name}.glb)
  expect(0 "" "")
  run(${GVEDIT} --info --json trip/${name}-orig.obx trip/${name}.obx)
  expect(0 "" "")
  set(json "${out}" PARENT_SCOPE)
endfunction()

function(json_of index key)
  string(JSON value GET "${json}" ${index} ${ARGN})
  set(${key} "${value}" PARENT_SCOPE)
endfunction()

glb_round_trip(car)
foreach(key vertices "faces;count" "faces;triangles")
  json_of(0 before ${key})
  json_of(1 after ${key})
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "car through .glb: ${key} ${before} became ${after}\n${json}")
  endif()
endforeach()

# The sample truck's 24 triangles keep their material words, in their order
# (the words read from a GEO of each); its 4 lines and 2 sprites come back as
# two triangles each.
glb_round_trip(truck)
json_of(0 triangles faces triangles)
json_of(1 after faces triangles)
if(NOT triangles EQUAL 24 OR NOT after EQUAL 36)
  message(FATAL_ERROR "truck through .glb: ${triangles} triangles became ${after}\n${json}")
endif()
function(triangle_words object words)
  file(COPY_FILE ${WORK}/trip/${object} ${WORK}/trip/words.obx)
  run(${GVEDIT} 2geo:trip/words.obx)
  expect(0 "" "")
  file(STRINGS ${WORK}/trip/words.obx lines REGEX "^3 [0-9]+ [0-9]+ [0-9]+ [0-9]+ ")
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^3 [0-9]+ [0-9]+ [0-9]+ ([0-9]+) .*" "\\1" word "${line}")
    list(APPEND found ${word})
  endforeach()
  set(${words} "${found}" PARENT_SCOPE)
endfunction()
triangle_words(truck-orig.obx before)
triangle_words(truck.obx after)
list(LENGTH before count)
list(SUBLIST after 0 24 kept)
if(NOT count EQUAL 24 OR NOT before STREQUAL kept)
  message(FATAL_ERROR "truck through .glb: material words ${before}\nbecame ${kept}")
endif()
