# What `cmake --install` lays out under the prefix, and the .deb CPack makes of it: the program,
# its content (found from the program's folder), the icon, and the desktop entries.
install(TARGETS zolta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zolta/content)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/package/zolta.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(CODE "set(ZOLTA_DESKTOP_ENTRIES_TOOL \"$<TARGET_FILE:zolta-desktop-entries>\")
  set(ZOLTA_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(ZOLTA_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/package/InstallDesktopEntries.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zolta)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Zolta developers <zolta@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lane-driving delivery game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The install runs with the real prefix under a staging root, so the entries name /usr/bin/zolta.
set(CPACK_SET_DESTDIR ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links come from dpkg-shlibdeps; these are opened by name or by SDL
# at run time: the default font, EGL, curl for the login and SDL_mixer for sound.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libegl1, libcurl4, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0, xdg-utils")
include(CPack)
