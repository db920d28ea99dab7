// On Windows the system plays the cues: the name goes to its own PlaySoundW,
// which resolves it, falls back to the default sound and cuts off the
// previous cue by itself.
#include "sound.h" // before <mmsystem.h>, whose SND_ macros would clash with its constants

#include "logging.h"
#include "soundbackend.h"
#include "systemlibrary.h"
#include "widetext.h"

#include <string>

#include <windows.h>
#include <mmsystem.h>

namespace {

// A wave file of 10 ms of silence (8-bit PCM, mono, 8000 Hz).
struct SilentWave {
    char header[44];
    unsigned char samples[80];
};

const SilentWave& Silence()
{
    static const SilentWave wave = [] {
        SilentWave w = {{'R', 'I', 'F', 'F', 36 + 80, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                         1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a', 80, 0, 0,
                         0},
                        {}};
        for (unsigned char& sample : w.samples)
            sample = 0x80;
        return w;
    }();
    return wave;
}

// PlaySoundW of winmm, which is not one of the KnownDLLs: loaded from the
// system folder, never from the program's own (see systemlibrary.h).
BOOL WinmmPlaySound(LPCWSTR sound, HMODULE module, DWORD flags)
{
    static const auto play = [] {
        const auto function = SystemFunction<decltype(&::PlaySoundW)>(L"winmm.dll", "PlaySoundW");
        if (!function)
            MenuLog(LogCategory::Sound) << "the system's winmm.dll cannot be loaded: no cue plays";
        return function;
    }();
    return play ? play(sound, module, flags) : FALSE;
}

} // namespace

const bool kLogQuotesCueNames = true;

bool BackendPlaySound(const char* sound, void* module, unsigned flags)
{
    const std::wstring wide = ToWide(sound ? sound : "");
    return WinmmPlaySound(sound ? wide.c_str() : nullptr, static_cast<HMODULE>(module), static_cast<DWORD>(flags))
        != FALSE;
}

// One silent play at the start readies the system's sound output: the first
// call is otherwise late.
void BackendStartSoundOutput()
{
    WinmmPlaySound(reinterpret_cast<const wchar_t*>(&Silence()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

void BackendStopSoundOutput()
{
    WinmmPlaySound(nullptr, nullptr, 0);
}
