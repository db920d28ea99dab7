# Precompiled headers for the targets whose sources include Qt or <windows.h>
# heavily (the Qt backend, the core's Windows services), and for the Qt
# build's tests (GoogleTest and Qt): those headers are parsed once per target,
# or once per folder of tests, instead of once per
# source. Only headers of those libraries, never the project's own: they
# change only with the system, and the precompiled header names no folder of
# the clone, so the compiler cache shares it, and everything compiled with it,
# between clones (see compilercache.cmake). The fuzz build (clang, a few
# sources) does without.
set(GAMEMENU_QT_HEADERS
  <QApplication> <QWidget> <QPainter> <QImage> <QString> <QTimer> <QPointer> <QMouseEvent> <QKeyEvent>)
set(GAMEMENU_WINDOWS_HEADERS <windows.h>)
set(GAMEMENU_TEST_HEADERS <gtest/gtest.h>)
if(GAMEMENU_FUZZ)
  set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
endif()

# precompile_test_headers(TARGET): GoogleTest's and Qt's headers for a test
# target of the Qt build, precompiled for the first such target of its folder
# and reused by the others there. gcc uses a precompiled header only where
# each macro defined when it was made is defined the same way, and Qt's test
# library defines the folder's paths: so one per folder, made for a target
# whose definitions the others there all have. (The core's tests do without:
# there gcc 12 warns falsely of array bounds where a header is precompiled.)
function(precompile_test_headers target)
  get_directory_property(first GAMEMENU_TEST_PCH_TARGET)
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
  else()
    target_precompile_headers(${target} PRIVATE ${GAMEMENU_TEST_HEADERS} ${GAMEMENU_QT_HEADERS})
    set_directory_properties(PROPERTIES GAMEMENU_TEST_PCH_TARGET ${target})
  endif()
endfunction()
