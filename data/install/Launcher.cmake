# Run by `cmake --install`: the launcher entry names the installed program by
# its full path under the prefix given then, and bin/ gets a link to it.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(exe "${CMAKE_INSTALL_PREFIX}/${HORAVELL_INSTALL_APPDIR}/horavell")

# Exec quoting of the desktop entry format: inside double quotes '"', '`',
# '$' and '\' take a backslash; '%' is doubled; then the value's own escape
# doubles every backslash.
string(REPLACE "\\" "\\\\" quoted "${exe}")
foreach(c "\"" "`" "$")
  string(REPLACE "${c}" "\\${c}" quoted "${quoted}")
endforeach()
string(REPLACE "%" "%%" quoted "${quoted}")
set(HORAVELL_EXEC "\"${quoted}\"")
string(REPLACE "\\" "\\\\" HORAVELL_EXEC "${HORAVELL_EXEC}")

set(entry "${root}/share/applications/horavell.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${TEMPLATE}" "${entry}" @ONLY)

set(link "${root}/bin/horavell")
message(STATUS "Installing: ${link}")
file(MAKE_DIRECTORY "${root}/bin")
file(REMOVE "${link}")
file(RELATIVE_PATH target "${root}/bin" "${root}/${HORAVELL_INSTALL_APPDIR}/horavell")
file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
# The manifest names files without DESTDIR, as CMake's own entries do.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES
  "${CMAKE_INSTALL_PREFIX}/share/applications/horavell.desktop"
  "${CMAKE_INSTALL_PREFIX}/bin/horavell")
