# Cross-compiles the same source for 64-bit Windows: on machines whose kernel
# refuses 32-bit programs, where 32-bit Wine cannot start, the Windows tests
# run this build under 64-bit Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_prefix x86_64-w64-mingw32)
set(GAMEMENU_WINE_ARCH win64 CACHE INTERNAL "The kind of Wine prefix that runs this build's programs")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
