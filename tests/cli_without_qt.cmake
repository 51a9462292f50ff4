# The command-line tools run from a copy of gvedit alone in a folder, without
# the editor module beside it and without a display, and the program itself
# names no Qt library: a command-line run never loads the toolkit.
# Called by ctest with GVEDIT, SAMPLES and WORK (a scratch folder, emptied first).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${GVEDIT} DESTINATION ${WORK})
get_filename_component(name ${GVEDIT} NAME)
set(program ${WORK}/${name})

function(run)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=xcb ${program} ${ARGN}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN}: status ${result}\n${output}\n${error}")
  endif()
endfunction()

execute_process(COMMAND ldd ${program} OUTPUT_VARIABLE libraries RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR libraries MATCHES "libQt")
  message(FATAL_ERROR "gvedit links the toolkit:\n${libraries}")
endif()

run(--version)
run(--info ${SAMPLES}/truck.obx ${SAMPLES}/truck.pcx ${SAMPLES}/truck.vhx)
run(--render ${SAMPLES}/truck.obx ${SAMPLES}/truck.pcx --output ${WORK}/view.png --size 96x64)
run(--check ${SAMPLES}/truck.vhx ${SAMPLES}/truck.obx)
foreach(picture view.png view-texture.png)
  file(READ ${WORK}/${picture} signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${picture} is not a PNG file: ${signature}")
  endif()
endforeach()

# Without the module the editor cannot open, and says so.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${program} ${SAMPLES}/truck.obx
  RESULT_VARIABLE result ERROR_VARIABLE error)
if(result EQUAL 0 OR NOT error MATCHES "cannot load the editor")
  message(FATAL_ERROR "the editor without its module: status ${result}\n${error}")
endif()
