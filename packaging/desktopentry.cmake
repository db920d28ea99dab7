# Writes the desktop's files that start the opener (the desktop entry, KDE's
# device and folder actions) straight into the tree being installed: their
# Exec names the opener in the prefix the files go to, which
# `cmake --install --prefix` and CPack choose only then. Given SOURCE,
# DESTINATION (below the prefix), APP_ID and LAUNCHER (below the prefix, or
# absolute).
if(IS_ABSOLUTE "${LAUNCHER}")
  set(launcher "${LAUNCHER}")
else()
  set(launcher "${CMAKE_INSTALL_PREFIX}/${LAUNCHER}")
endif()
# Quoted as Exec wants it: \ " ` $ escaped inside the quotes, % doubled, and
# every backslash doubled again for the entry's string value.
string(REPLACE "\\" "\\\\" quoted "${launcher}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(EXEC_LAUNCHER "\"${quoted}\"")
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${DESTINATION}")
message(STATUS "Installing: ${target}")
configure_file("${SOURCE}" "${target}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
