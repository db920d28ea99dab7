// On Windows the system plays the cues: the name goes to its own PlaySoundW,
// which resolves it, falls back to the default sound and cuts off the
// previous cue by itself.
#include "sound.h" // before <mmsystem.h>, whose SND_ macros would clash with its constants

#include "logging.h"
#include "systemlibrary.h"
#include "widetext.h"

#include <ios>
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
BOOL SystemPlaySound(LPCWSTR sound, HMODULE module, DWORD flags)
{
    static const auto play = [] {
        const auto function = SystemFunction<decltype(&::PlaySoundW)>(L"winmm.dll", "PlaySoundW");
        if (!function)
            MenuLog(LogCategory::Sound) << "the system's winmm.dll cannot be loaded: no cue plays";
        return function;
    }();
    return play ? play(sound, module, flags) : FALSE;
}

SoundRecorder& Recorder()
{
    static SoundRecorder recorder;
    return recorder;
}

} // namespace

bool PlaySoundA(const char* sound, void* module, unsigned flags)
{
    const std::string name = sound ? std::string(sound) : std::string();
    MenuLog(LogCategory::Sound) << "cue " << (sound ? '"' + name + '"' : std::string("(none)")) << " flags 0x"
                                << std::hex << flags;
    if (const SoundRecorder recorder = Recorder()) {
        recorder(name, flags);
        return true;
    }
    const std::wstring wide = ToWide(name);
    return SystemPlaySound(sound ? wide.c_str() : nullptr, static_cast<HMODULE>(module), static_cast<DWORD>(flags))
        != FALSE;
}

// One silent play at the start readies the system's sound output: the first
// call is otherwise late.
void StartSoundOutput()
{
    if (Recorder())
        return;
    SystemPlaySound(reinterpret_cast<const wchar_t*>(&Silence()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

void StopSoundOutput()
{
    SystemPlaySound(nullptr, nullptr, 0);
}

void SetSoundRecorder(SoundRecorder recorder)
{
    Recorder() = std::move(recorder);
}
