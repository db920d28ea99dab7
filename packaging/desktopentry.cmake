# Writes the desktop entry while installing: its Exec names the launcher in
# the prefix the files go to, which `cmake --install --prefix` and CPack choose
# only then. Given SOURCE, OUTPUT, APP_ID and LAUNCHER (below the prefix, or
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
configure_file("${SOURCE}" "${OUTPUT}" @ONLY)
