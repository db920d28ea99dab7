#pragma once

// Supplied by the backend: what it does for the sound calls of sound.h. The
// front that both share (common/sound.cpp) logs each cue and, while a test's
// recorder is set, hands the cue to it instead of calling these.

#include <cstdint>

// The largest wave file read to play a cue; a larger one gives the default
// sound.
inline constexpr std::int64_t kMaxCueFileBytes = 16 * 1024 * 1024;

// Plays the wave file named the Windows way, or silences the program's sound
// for no name; returns at once.
bool DoPlaySound(const char* sound, void* module, unsigned flags);
// Readies the output ahead of the first cue.
void DoStartSoundOutput();
// Silences the program's sound at once, without waiting.
void DoStopSoundOutput();

// Whether the log writes a cue's name in quotes: the Windows program's log
// has always quoted it, the Linux program's has not, and scripts read both.
extern const bool kLogQuotesCueNames;
