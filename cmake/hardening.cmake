# Debian's hardening flags for the Linux build (build/, from which the
# package is made and which the tests run): fortified libc calls, stack
# protector, full RELRO with immediate binding; gcc builds position-
# independent programs by default. Taken from dpkg-buildflags
# (hardening=+all), minus what the build type and the compiler cache decide:
# no -g/-O2 (the build type's), and no -ffile-prefix-map with the clone's
# absolute path, which would give every clone its own cache entries.
# Not for the sanitized and fuzz builds, whose instrumentation replaces the
# fortified calls, nor for the Windows build.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT GAMEMENU_SANITIZE AND NOT GAMEMENU_FUZZ)
  find_program(GAMEMENU_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
              "DEB_CXXFLAGS_MAINT_STRIP=-g -O2" ${GAMEMENU_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    foreach(flag IN LISTS flags)
      if(flag MATCHES "prefix-map=")
        message(FATAL_ERROR "dpkg-buildflags gave ${flag}, which would keep clones from sharing the compiler cache")
      endif()
    endforeach()
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()
