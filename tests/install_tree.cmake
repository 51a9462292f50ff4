# Installs the build into a scratch DESTDIR as a package would and checks the
# tree: the program, a desktop entry that validates, a MIME package that
# update-mime-database takes, the icons and the thumbnailer entry, and that
# the entries declare every type the MIME package names; then runs the
# installed program, which must load its window module and end cleanly.
# Called by ctest with BUILD (the build folder), SAMPLES (the samples folder)
# and WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${error}")
endif()

set(share ${WORK}/usr/share)
foreach(file bin/gvedit libexec/gvedit/gvedit-qt.so libexec/gvedit/gvedit-import share/applications/gvedit.desktop share/mime/packages/gvedit.xml
    share/thumbnailers/gvedit.thumbnailer share/icons/hicolor/scalable/apps/gvedit.svg
    share/icons/hicolor/16x16/apps/gvedit.png share/icons/hicolor/48x48/apps/gvedit.png
    share/icons/hicolor/256x256/apps/gvedit.png)
  if(NOT EXISTS ${WORK}/usr/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT "${err}" STREQUAL "")
    message(FATAL_ERROR "${ARGN}: status ${status}\n${out}${err}")
  endif()
endfunction()

# The manual page: compressed, read by man without a warning, and naming
# every option and keyword that --help names.
set(man ${share}/man/man1/gvedit.1.gz)
if(NOT EXISTS ${man} OR NOT EXISTS ${share}/doc/gvedit/copyright OR NOT EXISTS ${share}/doc/gvedit/changelog.gz)
  message(FATAL_ERROR "no manual page, copyright file or changelog")
endif()
execute_process(COMMAND gzip -dc ${man} OUTPUT_VARIABLE page RESULT_VARIABLE status)
execute_process(COMMAND ${WORK}/usr/bin/gvedit --help OUTPUT_VARIABLE help)
string(REGEX MATCHALL "(--[a-z][a-z-]*|2[a-z]+:)" options "${help}")
list(REMOVE_DUPLICATES options)
string(REPLACE "\\-" "-" plain "${page}")
foreach(option ${options})
  if(NOT plain MATCHES "${option}")
    message(FATAL_ERROR "the manual page does not name ${option}")
  endif()
endforeach()
find_program(MAN man)
if(MAN)
  run(${CMAKE_COMMAND} -E env MANWIDTH=80 ${MAN} --warnings -l ${man})
endif()

find_program(VALIDATE desktop-file-validate REQUIRED)
find_program(UPDATE_MIME update-mime-database REQUIRED)
run(${VALIDATE} ${share}/applications/gvedit.desktop)
# The MIME package alone, compiled as the shared-mime-info trigger does.
file(COPY ${share}/mime/packages/gvedit.xml DESTINATION ${WORK}/mime/packages)
run(${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${WORK} ${UPDATE_MIME} ${WORK}/mime)

file(READ ${share}/mime/packages/gvedit.xml package)
string(REGEX MATCHALL "<mime-type type=\"[^\"]+\"" declared "${package}")
file(READ ${share}/applications/gvedit.desktop desktop)
file(READ ${share}/thumbnailers/gvedit.thumbnailer thumbnailer)
if(NOT thumbnailer MATCHES "\nExec=gvedit --thumbnail %i %o %s\n")
  message(FATAL_ERROR "thumbnailer entry: ${thumbnailer}")
endif()
foreach(entry ${declared})
  string(REGEX REPLACE "<mime-type type=\"([^\"]+)\"" "\\1" type "${entry}")
  if(NOT desktop MATCHES "\nMimeType=([^\n]*;)?${type};" OR NOT thumbnailer MATCHES "\nMimeType=([^\n]*;)?${type};")
    message(FATAL_ERROR "${type} is named by the MIME package but not declared by both entries")
  endif()
endforeach()

# The installed program opens its windows from the module in libexec/gvedit: on
# the offscreen platform it opens the sample, draws, ends by itself and
# writes its settings, the sample first among the recent files, into a home
# folder of the test's own.
set(home ${WORK}/home)
file(MAKE_DIRECTORY ${home})
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen GVEDIT_EXIT_AFTER_START=1
    HOME=${home} XDG_CONFIG_HOME=${home}/config XDG_DATA_HOME=${home}/data XDG_CACHE_HOME=${home}/cache
    ${WORK}/usr/bin/gvedit ${SAMPLES}/truck.obx
  TIMEOUT 60 RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(settings ${home}/config/Taldreth/Editor.conf)
if(EXISTS ${settings})
  file(READ ${settings} settings)
endif()
if(NOT status EQUAL 0 OR NOT settings MATCHES "\nRecent1=${SAMPLES}/truck.obx\n")
  message(FATAL_ERROR "the installed editor did not open the sample and end: status ${status}\n${out}${err}")
endif()

# The Debian package of the build, where lintian is installed: no error and
# no warning.
find_program(LINTIAN lintian)
if(LINTIAN)
  get_filename_component(cmake_bin ${CMAKE_COMMAND} DIRECTORY)
  execute_process(COMMAND ${cmake_bin}/cpack -G DEB -B ${WORK}/package --config ${BUILD}/CPackConfig.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(GLOB deb ${WORK}/package/gvedit_*.deb)
  if(NOT status EQUAL 0 OR NOT deb)
    message(FATAL_ERROR "cpack failed: ${out}${err}")
  endif()
  execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${deb} RESULT_VARIABLE status OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" found "${out}")
  if(NOT status EQUAL 0 OR found)
    message(FATAL_ERROR "lintian of ${deb}: status ${status}\n${out}${err}")
  endif()
endif()

# The import choices are kept as the plain numbers the command line reads back.
if(NOT settings MATCHES "\nImport_Scale=1000\n" OR NOT settings MATCHES "\nImport_Up=0\n")
  message(FATAL_ERROR "the import choices are not kept as numbers:\n${settings}")
endif()

# The installed program runs the installed importer.
file(WRITE ${WORK}/model.obj "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_CONFIG_HOME=${home}/config
    ${WORK}/usr/bin/gvedit --info ${WORK}/model.obj
  TIMEOUT 60 RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "format: OBJ\nvertices: 3\n")
  message(FATAL_ERROR "the installed program did not import a model: status ${status}\n${out}${err}")
endif()
