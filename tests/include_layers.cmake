# Fails when a source file includes a header from a folder it must not
# depend on. Each folder lists the folders (besides itself) it may include;
# a folder missing from the table may include nothing else. Run with
# -DSRC=<the src folder>.

get_filename_component(SRC "${SRC}" ABSOLUTE)

set(ALLOWED_model "")
set(ALLOWED_render "model")
# The mesh importers give new faces texture coordinates with texture's projections.
set(ALLOWED_formats "model;texture")
set(ALLOWED_texture "model;formats;render")
set(ALLOWED_view "model;render;texture")
set(ALLOWED_edit "model;render;texture;view")
set(ALLOWED_vehicle "model;formats")
# Models and images of other tools, read for the shell's file types and flows.
set(ALLOWED_interchange "model;formats;texture")
set(CORE "model;formats;texture;render;view;edit;vehicle;interchange")
set(ALLOWED_app "${CORE}")
set(ALLOWED_app/dialogs "${CORE};app")
set(ALLOWED_app/tools "${CORE};app")
set(ALLOWED_app/commands "${CORE};app;app/dialogs;app/tools")
set(ALLOWED_app/session "${CORE};app;app/dialogs;app/tools;app/commands")
set(ALLOWED_app/cli "${CORE}")
set(ALLOWED_app/qt "${CORE};app;app/dialogs;app/tools;app/commands;app/session")
set(ALLOWED_main "${CORE};app;app/cli;app/qt")

# The folder a path below src/ belongs to: "view", "app", "app/tools", ...
function(folder_of path result)
  if(path MATCHES "^app/([a-z_]+)/")
    set(${result} "app/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^([a-z_]+)/")
    set(${result} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${result} "main" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(violations "")
foreach(source IN LISTS sources)
  folder_of("${source}" from)
  file(STRINGS "${SRC}/${source}" includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    folder_of("${header}" to)
    if(to STREQUAL from)
      continue()
    endif()
    list(FIND ALLOWED_${from} "${to}" found)
    if(found EQUAL -1)
      string(APPEND violations "  ${source} includes ${header}\n")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes against the folder layers:\n${violations}")
endif()
