# The Debian package, made by CPack from the install rules (scripts/package):
# build/gamemenu_VERSION-REVISION_ARCH.deb.

# The Debian revision comes from the changelog's latest entry, whose version
# must be the program's.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS changelog description.txt)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^gamemenu \\(([^-]+)-([^)]+)\\)")
  message(FATAL_ERROR "packaging/changelog: the latest entry does not start with \"gamemenu (VERSION-REVISION)\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: the latest entry is of version ${CMAKE_MATCH_1}, "
                      "the program's is ${PROJECT_VERSION}: add an entry for it")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gamemenu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "gamemenu maintainers <maintainers@users.noreply.c-seed-6f05d72e.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "start-up menu of a game collection on a disc or in a folder")
# Read here: CPack would escape the file's apostrophes as XML.
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
# Not "games": Debian keeps that for the games themselves (in /usr/games).
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; the sound
# libraries are loaded while the menu runs, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpulse0, libsndfile1, libsamplerate0")
# Wine starts a collection's Windows installers; the layouts' fonts have
# metric-compatible stand-ins in fonts-liberation.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine, fonts-liberation")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
