# Install-time part of the desktop entries: they name the program under the prefix the install
# uses, which `cmake --install --prefix` and CPack's staging may change after configuring.
# Set before this runs: ZOLTA_DESKTOP_ENTRIES_TOOL, ZOLTA_INSTALL_BINDIR, ZOLTA_INSTALL_DATADIR.
string(RANDOM LENGTH 12 staging_key)
# A folder of its own, as packages may be made in parallel from one build.
set(staging "${CMAKE_CURRENT_BINARY_DIR}/desktop-entries-${staging_key}")
execute_process(COMMAND "${ZOLTA_DESKTOP_ENTRIES_TOOL}" "${staging}" "${CMAKE_INSTALL_PREFIX}/${ZOLTA_INSTALL_BINDIR}/zolta"
                COMMAND_ERROR_IS_FATAL ANY)
file(GLOB entries "${staging}/*.desktop")
file(INSTALL ${entries} DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZOLTA_INSTALL_DATADIR}/applications")
file(REMOVE_RECURSE "${staging}")
