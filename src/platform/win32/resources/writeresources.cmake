# Writes the resource script of gamemenu.exe (cmake -P):
#   ARTWORK  the folder of the artwork tool's pictures (icon32.png, icon16.png)
#   VERSION  the program's version, as 1.0 or 1.2.3
#   OUTPUT   the resource script to write
foreach(size 32 16)
  file(SIZE ${ARTWORK}/icon${size}.png bytes${size})
endforeach()

string(REPLACE "." ";" parts "${VERSION}")
list(LENGTH parts count)
while(count LESS 4)
  list(APPEND parts 0)
  math(EXPR count "${count} + 1")
endwhile()
list(JOIN parts "," version_numbers)
list(JOIN parts "." version_text)

file(WRITE ${OUTPUT} "// Written by writeresources.cmake.
#include <windows.h>

// The icon: its two pictures (RT_ICON) and the group that lists them
// (RT_GROUP_ICON: reserved, type 1, count; then per picture width | height << 8,
// colour count, planes, bits a pixel, size in bytes, resource number).
2 3 \"${ARTWORK}/icon32.png\"
3 3 \"${ARTWORK}/icon16.png\"
1 14
{
  0, 1, 2,
  0x2020, 0, 1, 32, ${bytes32}L, 2,
  0x1010, 0, 1, 32, ${bytes16}L, 3
}

VS_VERSION_INFO VERSIONINFO
FILEVERSION ${version_numbers}
PRODUCTVERSION ${version_numbers}
FILEOS VOS_NT_WINDOWS32
FILETYPE VFT_APP
{
  BLOCK \"StringFileInfo\"
  {
    BLOCK \"040904B0\"
    {
      VALUE \"FileDescription\", \"Start-up menu of a game collection\"
      VALUE \"FileVersion\", \"${version_text}\"
      VALUE \"InternalName\", \"gamemenu\"
      VALUE \"OriginalFilename\", \"gamemenu.exe\"
      VALUE \"ProductName\", \"gamemenu\"
      VALUE \"ProductVersion\", \"${version_text}\"
    }
  }
  BLOCK \"VarFileInfo\"
  {
    VALUE \"Translation\", 0x0409, 1200
  }
}
")
