# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` in the build folder makes the Debian package; its library dependencies are
# computed from the installed program by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME action-companion)
set(CPACK_PACKAGE_VENDOR "The Action Companion developers")
set(CPACK_PACKAGE_CONTACT "The Action Companion developers <maintainers@actioncompanion.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "change the settings and the clock of an action camera")
# Debian shows the description in 80 columns, each line after a leading blank.
set(CPACK_PACKAGE_DESCRIPTION
    "Shows and changes the settings of an action camera connected by USB, sets\n"
    "its clock and its menu language. Finds the camera's drive by itself.\n"
    "action-companion-cli does the same from a shell, on one camera or a rig.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not found by dpkg-shlibdeps: the window-system plugins of Qt, and
# libcurl, opened on the first firmware transfer (7.85 brought the protocol lists it is given);
# Debian 13 names its package libcurl4t64. libblkid, libsodium and SQLite are opened on first
# use too.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libcurl4 (>= 7.85.0) | libcurl4t64 (>= 7.85.0), libblkid1, libsodium23, libsqlite3-0")
# https firmware servers are verified against the system's certificate store.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-noto-cjk, ca-certificates")
include(CPack)
