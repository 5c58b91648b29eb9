# The language, the warnings and the build types.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
add_compile_options(-Wall -Wextra)

option(TMB_LTO "Link-time optimisation for the machines, whose hot paths cross source files" OFF)

set(CMAKE_CXX_FLAGS_SANITIZE
    "-O1 -g1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS")

# A seam (common/host.h, processor/bus.h) is declared low in the layout and defined above, so the linker has to look
# through the libraries more than once.
string(REPLACE "<LINK_LIBRARIES>" "-Wl,--start-group <LINK_LIBRARIES> -Wl,--end-group"
       CMAKE_CXX_LINK_EXECUTABLE "${CMAKE_CXX_LINK_EXECUTABLE}")

if(TMB_LTO)
    add_link_options(-flto=auto)
endif()

# Coverage-guided fuzzing needs clang: everything is built with the sanitizers and libFuzzer's coverage hooks, and the
# targets in fuzz/ link libFuzzer's driver.
option(TMB_FUZZ "Build the fuzz targets (clang only)" OFF)
if(TMB_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TMB_FUZZ needs clang++ as CMAKE_CXX_COMPILER")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
                        -D_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()
