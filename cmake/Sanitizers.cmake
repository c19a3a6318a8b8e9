# SPDX-License-Identifier: GPL-3.0-or-later
# Sanitizer builds, in a build folder of their own:
#   -DACTION_COMPANION_SANITIZE=ON  the program and its tests under AddressSanitizer and
#                                   UndefinedBehaviorSanitizer
#   -DACTION_COMPANION_FUZZ=ON      also the libFuzzer targets of fuzz/ (clang only); with
#                                   -DBUILD_TESTING=OFF the fuzz targets alone
# scripts/test.sh builds both in one clang folder, build-sanitizers, and runs the suite and the
# short fuzz runs there.
option(ACTION_COMPANION_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ACTION_COMPANION_FUZZ "Also build the libFuzzer targets (clang only)" OFF)

if(ACTION_COMPANION_SANITIZE OR ACTION_COMPANION_FUZZ)
    # Undefined behaviour stops the run, so a test or fuzz input can't step over it.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(ACTION_COMPANION_SANITIZE)
    # For the test suite a report needs file and line only; full debug info and optimisation
    # make this build much slower and find nothing more. (These come after the build type's
    # flags, so they win.) A fuzz-only build keeps its optimisation for long runs.
    add_compile_options(-O0 $<IF:$<CXX_COMPILER_ID:Clang>,-gline-tables-only,-g1>)
endif()
if(ACTION_COMPANION_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ACTION_COMPANION_FUZZ needs clang (CXX=clang++-14)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# What every test of a sanitizer build runs with: a finding ends the test with a stack, and leaks
# of the system libraries the tests load (not ours) are told apart by tests/sanitizers/.
set(SANITIZER_TEST_ENVIRONMENT "")
if(ACTION_COMPANION_SANITIZE OR ACTION_COMPANION_FUZZ)
    set(sanitizer_files ${PROJECT_SOURCE_DIR}/tests/sanitizers)
    set(SANITIZER_TEST_ENVIRONMENT
        "LSAN_OPTIONS=suppressions=${sanitizer_files}/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
