# What `cmake --install` puts into a prefix, and the Debian package of it:
# the program, its desktop entry, the file types it opens, its icon and the
# thumbnailer entry that file managers call for previews.
include(GNUInstallDirs)
set(GV_DESKTOP ${PROJECT_SOURCE_DIR}/desktop)

install(TARGETS gvedit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The windows live in a module the program loads only to open them; it looks
# for it in ../lib/gvedit beside its own folder.
install(TARGETS gvedit_qt LIBRARY DESTINATION lib/gvedit)
# The model importer (linked with assimp, so the package depends on libassimp5
# through the shared-library scan) sits beside the module, where gvedit runs it.
install(TARGETS gvedit_import RUNTIME DESTINATION lib/gvedit)
install(FILES ${GV_DESKTOP}/gvedit.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GV_DESKTOP}/gvedit-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME gvedit.xml)
install(FILES ${GV_DESKTOP}/gvedit.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${GV_DESKTOP}/gvedit.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${GV_DESKTOP}/icons/${size}x${size}/gvedit.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# cpack -G DEB. The package's dependencies come from the libraries the
# program links (dpkg-shlibdeps); the MIME and icon caches are refreshed by
# the triggers of shared-mime-info and the icon theme.
set(CPACK_PACKAGE_NAME gvedit)
set(CPACK_PACKAGE_VENDOR "Taldreth")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the objects, textures and vehicles of the off-road racing game")
set(CPACK_PACKAGE_CONTACT "gvedit developers <gvedit@localhost>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY gvedit)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, hicolor-icon-theme")
include(CPack)
