# Cross-compiles for 32-bit Windows, the program that ships; its tests run
# under 32-bit Wine.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(mingw_prefix i686-w64-mingw32)
set(GAMEMENU_WINE_ARCH win32 CACHE INTERNAL "The kind of Wine prefix that runs this build's programs")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
