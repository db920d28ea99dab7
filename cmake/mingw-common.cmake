# What the two Windows toolchains share (mingw-i686.cmake, mingw-x86_64.cmake
# set mingw_prefix, the processor and GAMEMENU_WINE_ARCH, then include this).
# Debian's mingw-w64: the -posix compilers have std::thread and std::mutex,
# which GoogleTest needs; the runtimes are linked statically so that the
# programs import only system DLLs.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The Windows programs run here under Wine (scripts/wine-run) in a prefix of
# this build's kind, which also lets CTest run the tests.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run --arch ${GAMEMENU_WINE_ARCH}
                                  ${CMAKE_BINARY_DIR}/wineprefix)
