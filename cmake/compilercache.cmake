# A compiler cache where the machine has one (scripts/setup installs ccache):
# a build of sources already built once, in another build folder or another
# clone of the project (as CI's), takes its objects from the cache. Paths
# are taken relative to the project's folder, and the folder a compiler runs
# in is left out, so that clones in other places share the cache.
find_program(GAMEMENU_CCACHE ccache)
if(GAMEMENU_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true ${GAMEMENU_CCACHE})
endif()
