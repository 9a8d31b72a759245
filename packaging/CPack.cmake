# The Debian package, from the same install rules as `cmake --install`:
# `cpack -G DEB` in the build folder (tools/horavell-dev package builds one
# and checks it).
set(CPACK_PACKAGE_NAME horavell)
set(CPACK_PACKAGE_VENDOR "Horavell maintainers")
set(CPACK_PACKAGE_CONTACT "Horavell maintainers <${HORAVELL_SUPPORT_MAIL}>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
# Installed as the one component every rule is in: the build folder's own
# install records (install_manifest.txt and the folders it made, for the
# uninstall target) are then left as they are.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
# Binaries carry no debugging symbols whatever the build type.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${HORAVELL_WEBSITE})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "desktop clock whose picture follows the time of day
Horavell shows the time in large digits over a picture, in a small
borderless window kept above all others. The picture and the colour of the
digits change with the four periods of the day, from theme packs (.dcp
files) or a custom theme. It has up to nine alarms, a full-screen clock and
a time sync that sets the computer's clock from a daytime server.")
# The libraries from dpkg-shlibdeps; beside them what is loaded at run time:
# Qt's X11 platform plugin, GStreamer's decoders for the alarm sounds, the
# digits' font and the desktop's alarm sound.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-ocr-a, sound-theme-freedesktop")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
