#pragma once

#include <functional>
#include <string>

// The flags of the system's sound call that the menu uses.
inline constexpr unsigned SND_ASYNC = 0x0001;
inline constexpr unsigned SND_NOWAIT = 0x2000;
inline constexpr unsigned SND_FILENAME = 0x20000;

// Plays a wave file named the Windows way and returns at once. A new sound
// cuts off the program's sound still playing; a file that is missing or cannot
// be decoded plays the default sound instead; with no audio device nothing is
// heard and nothing is reported. The result tells whether a sound was asked
// of the output (callers ignore it).
bool PlaySoundA(const char* sound, void* module, unsigned flags);

// Readies the sound output ahead of the first cue, so that it sounds at once.
// Called before the first window is built.
void StartSoundOutput();

// Silences the program's sound at once, without waiting. Called before the
// process ends.
void StopSoundOutput();

// Tests replace the output: while a recorder is set, PlaySoundA hands it the
// file name and plays nothing.
using SoundRecorder = std::function<void(const std::string& fileName, unsigned flags)>;
void SetSoundRecorder(SoundRecorder recorder);
