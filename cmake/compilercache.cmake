# A compiler cache where the machine has one (scripts/setup installs ccache):
# a build of sources already built once, in another build folder or another
# clone of the project (as CI's), takes its objects from the cache. Paths
# are taken relative to the project's folder, and the folder a compiler runs
# in is left out, so that clones in other places share the cache.
#
# The precompiled headers (precompiledheaders.cmake) are cached too, and what
# is compiled with them: ccache hashes the precompiled header's contents and
# needs to be told that it may (pch_defines: the macros a source defines
# before it; time_macros: __DATE__ and __TIME__, which the project does not
# use), and gcc's preprocessor has to name the header it uses
# (-fpch-preprocess).
find_program(GAMEMENU_CCACHE ccache)
if(GAMEMENU_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros ${GAMEMENU_CCACHE})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  endif()
endif()
