# Sanitizer builds, each in a build folder of its own:
#   -DACTION_COMPANION_SANITIZE=ON  the program and its tests under AddressSanitizer and
#                                   UndefinedBehaviorSanitizer (scripts/test.sh: build-asan)
#   -DACTION_COMPANION_FUZZ=ON      the libFuzzer targets of fuzz/ only; needs clang
#                                   (scripts/test.sh: build-fuzz)
option(ACTION_COMPANION_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ACTION_COMPANION_FUZZ "Build the libFuzzer targets instead of the tests (clang only)" OFF)

if(ACTION_COMPANION_SANITIZE OR ACTION_COMPANION_FUZZ)
    # Undefined behaviour stops the run, so a test or fuzz input can't step over it.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(ACTION_COMPANION_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ACTION_COMPANION_FUZZ needs clang (CXX=clang++-14)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
