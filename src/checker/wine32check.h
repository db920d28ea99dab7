#pragma once

#include "checkcontext.h"

#include <string>

// Whether a Wine can start 32-bit Windows programs, as far as its files tell.
enum class Wine32 { Yes, No, CannotTell };

// Judged from the runner the menu would use (a path, as WindowsProgramRunner
// finds it; symbolic links followed):
// - a 32-bit Wine loader (ELF class 32): yes;
// - a 64-bit loader named wine64 (Wine's older layout, which starts 32-bit
//   programs with a 32-bit loader named wine beside it): yes where that
//   loader is there or Wine's 32-bit Unix part is (PREFIX/lib/wine/i386-unix,
//   PREFIX/lib/i386-linux-gnu/wine/i386-unix, PREFIX/lib32/wine/i386-unix),
//   else no;
// - a shell script, such as Debian's /usr/bin/wine, which starts the 32-bit
//   loader PREFIX/lib/wine/wine where there is one and the 64-bit loader
//   otherwise: yes where that loader or the 32-bit Unix part is there, else
//   no;
// - anything else (a 64-bit loader named wine, as newer Wine builds that run
//   32-bit programs in the 64-bit process install it): cannot tell.
// PREFIX is the folder above the runner's folder, and above that.
Wine32 CanRun32BitPrograms(const std::string& runner);

// A 32-bit Windows program that the menu starts through the runner: noted,
// and a warning where the runner's Wine cannot start 32-bit programs.
void Report32BitProgram(CheckContext& context, const std::string& name, const std::string& game,
                        const std::string& file, const std::string& runner);
