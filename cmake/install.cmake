# What `cmake --install` puts into a prefix, and the Debian package of it:
# the program, its desktop entry, the file types it opens, its icon and the
# thumbnailer entry that file managers call for previews.
include(GNUInstallDirs)
set(GV_DESKTOP ${PROJECT_SOURCE_DIR}/desktop)

install(TARGETS gvedit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The windows live in a module the program loads only to open them; it looks
# for it in ../libexec/gvedit beside its own folder: a private folder outside
# the library path, so the package needs no ldconfig run for it.
install(TARGETS gvedit_qt LIBRARY DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/gvedit)
# The model importer (linked with assimp, so the package depends on libassimp5
# through the shared-library scan) sits beside the module, where gvedit runs it.
install(TARGETS gvedit_import RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/gvedit)
install(FILES ${GV_DESKTOP}/gvedit.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GV_DESKTOP}/gvedit-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME gvedit.xml)
install(FILES ${GV_DESKTOP}/gvedit.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${GV_DESKTOP}/gvedit.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${GV_DESKTOP}/icons/${size}x${size}/gvedit.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Who answers for the package: its Maintainer field and the changelog's trailer.
set(GV_MAINTAINER "gvedit developers <gvedit@taldreth.example>" CACHE STRING "Maintainer of the Debian package")

# The manual page and the changelog, compressed as Debian wants them (-n: no
# name or time stamp, so the same sources give the same bytes).
find_program(GV_GZIP gzip REQUIRED)
configure_file(${PROJECT_SOURCE_DIR}/docs/gvedit.1 ${PROJECT_BINARY_DIR}/package/gvedit.1 COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/package/changelog.in ${PROJECT_BINARY_DIR}/package/changelog @ONLY)
set(GV_MAN_PAGE ${PROJECT_BINARY_DIR}/package/gvedit.1.gz)
set(GV_CHANGELOG ${PROJECT_BINARY_DIR}/package/changelog.gz)
foreach(compressed ${GV_MAN_PAGE} ${GV_CHANGELOG})
  string(REGEX REPLACE "[.]gz$" "" plain ${compressed})
  add_custom_command(OUTPUT ${compressed} COMMAND ${GV_GZIP} -9nkf ${plain} DEPENDS ${plain} VERBATIM)
endforeach()
add_custom_target(gvedit_docs ALL DEPENDS ${GV_MAN_PAGE} ${GV_CHANGELOG})
install(FILES ${GV_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${GV_CHANGELOG} ${PROJECT_SOURCE_DIR}/package/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack -G DEB. The package's dependencies come from the libraries the
# program links (dpkg-shlibdeps); the MIME and icon caches are refreshed by
# the triggers of shared-mime-info and the icon theme.
set(CPACK_PACKAGE_NAME gvedit)
set(CPACK_PACKAGE_VENDOR "Taldreth")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the objects, textures and vehicles of the off-road racing game")
set(CPACK_PACKAGE_CONTACT "${GV_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GV_MAINTAINER}")
# The extended description, its lines as the package shows them.
set(CPACK_PACKAGE_DESCRIPTION "gvedit edits the assets of the off-road racing game: textured 3D objects
(triangles, sprites and lines), their 8-bit palettised textures and the
soft-body vehicles of atoms and links that carry them. It reads and writes
the game's own formats (GEO, OBX, PCX, BMX, VHD, VHX and more), imports 3D
Studio meshes and draws its 3D view with its own software renderer.

The command line converts files in place, prints summaries of them (also as
JSON), renders them into PNG pictures and makes the previews that file
managers show through the thumbnailer entry.")
# Every installed program and module without its symbols.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY gvedit)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, hicolor-icon-theme")
include(CPack)
