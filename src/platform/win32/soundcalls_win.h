#pragma once

#include <windows.h>

// The system's sound call that the cues go to, which tests replace: Wine
// without a sound device plays nothing, and nothing shows what it was given.
// Defaults to PlaySoundW of winmm, loaded from the system folder.
struct SoundCalls {
    BOOL(WINAPI* play)(LPCWSTR sound, HMODULE module, DWORD flags) = nullptr;
};

SoundCalls& SystemSoundCalls();
