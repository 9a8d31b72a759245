# What a system-wide install adds beside the application folder: the theme
# pack file type with its icon, the AppStream metadata, the manual page and
# the copyright and changelog (compressed as Debian keeps them: gzip -9n, so
# that two builds give the same bytes).
set(pkg ${CMAKE_BINARY_DIR}/packaging)
set(HORAVELL_METAINFO_ID example.horavell.Horavell)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${HORAVELL_METAINFO_ID}.metainfo.xml.in
               ${pkg}/${HORAVELL_METAINFO_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/horavell.1.in ${pkg}/horavell.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright ${pkg}/copyright @ONLY)

# The changelog's newest entry is the version packaged.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog top LIMIT_COUNT 1)
if(NOT top MATCHES "^horavell \\(${PROJECT_VERSION}\\) ")
  message(WARNING "packaging/changelog: its first entry is not version ${PROJECT_VERSION}")
endif()

find_program(GZIP gzip REQUIRED)
foreach(f horavell.1 changelog)
  if(f STREQUAL changelog)
    set(src ${PROJECT_SOURCE_DIR}/packaging/changelog)
  else()
    set(src ${pkg}/${f})
  endif()
  add_custom_command(OUTPUT ${pkg}/${f}.gz
    COMMAND ${GZIP} -9n -c ${src} > ${pkg}/${f}.gz
    DEPENDS ${src}
    VERBATIM)
endforeach()
add_custom_target(horavell_package_files ALL DEPENDS ${pkg}/horavell.1.gz ${pkg}/changelog.gz)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/horavell-mime.xml
  DESTINATION share/mime/packages RENAME horavell.xml)
install(FILES ${HORAVELL_PICTURES}/dcicon.png DESTINATION share/icons/hicolor/48x48/mimetypes
  RENAME application-x-horavell-theme-pack.png)
install(FILES ${pkg}/${HORAVELL_METAINFO_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${pkg}/horavell.1.gz DESTINATION share/man/man1)
install(FILES ${pkg}/copyright ${pkg}/changelog.gz DESTINATION share/doc/horavell)
