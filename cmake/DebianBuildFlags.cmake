# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening, as its packages are built: dpkg-buildflags with every hardening feature
# (fortified functions, stack protector, format checks, read-only relocations bound at start),
# so that the package made from any optimised build folder has them. Left out where it can't
# hold: a build without optimisation (fortify needs it) and the sanitizer build, whose own
# checks replace these.
option(ACTION_COMPANION_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(ACTION_COMPANION_HARDENING AND DPKG_BUILDFLAGS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug"
   AND NOT ACTION_COMPANION_SANITIZE AND NOT ACTION_COMPANION_FUZZ)
    foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
        # Run in the source folder, whose path the file-prefix map then keeps out of the program.
        execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                                ${DPKG_BUILDFLAGS} --get ${kind}
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                        COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        # The build type keeps its own optimisation and debug information.
        list(FILTER flags EXCLUDE REGEX "^-(O[0-9s]?|g[0-9]?)$")
        if(kind STREQUAL LDFLAGS)
            add_link_options(${flags})
        else()
            add_compile_options(${flags})
        endif()
    endforeach()
endif()
