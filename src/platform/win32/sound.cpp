// On Windows the system plays the cues: each cue is read with the menu's own
// file reading and handed to PlaySoundW from memory, so that its name's
// length and letters do not matter (the system's multimedia file functions
// take names of 128 characters at most); a cue that is missing or cannot be
// played gives the system's default sound, as a name PlaySoundW cannot play
// would.
#include "sound.h" // before <mmsystem.h>, whose SND_ macros would clash with its constants

#include "datafile.h"
#include "logging.h"
#include "soundbackend.h"
#include "soundcalls_win.h"
#include "systemlibrary.h"
#include "wavecheck_win.h"

#include <memory>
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
BOOL WINAPI WinmmPlaySound(LPCWSTR sound, HMODULE module, DWORD flags)
{
    static const auto play = [] {
        const auto function = SystemFunction<decltype(&::PlaySoundW)>(L"winmm.dll", "PlaySoundW");
        if (!function)
            MenuLog(LogCategory::Sound) << "the system's winmm.dll cannot be loaded: no cue plays";
        return function;
    }();
    return play ? play(sound, module, flags) : FALSE;
}

BOOL Play(LPCWSTR sound, DWORD flags)
{
    return SystemSoundCalls().play(sound, nullptr, flags);
}

// The cue playing from memory: its bytes must stay while the system plays
// them, and go only once it has stopped.
std::unique_ptr<FileBytes>& PlayingCue()
{
    static std::unique_ptr<FileBytes> bytes;
    return bytes;
}

} // namespace

SoundCalls& SystemSoundCalls()
{
    static SoundCalls calls{&WinmmPlaySound};
    return calls;
}

const bool kLogQuotesCueNames = true;

bool DoPlaySound(const char* sound, void*, unsigned flags)
{
    if (!sound) {
        const BOOL stopped = Play(nullptr, 0);
        PlayingCue().reset();
        return stopped != FALSE;
    }
    const DWORD asked = static_cast<DWORD>(flags) & ~static_cast<DWORD>(SND_FILENAME);
    std::unique_ptr<FileBytes> bytes;
    std::string problem;
    try {
        bytes = std::make_unique<FileBytes>(ReadDataFile(sound, kMaxCueFileBytes));
        problem = WaveDataProblem(bytes->view());
    } catch (const Exception& e) {
        problem = e.Message();
    } catch (const std::bad_alloc&) {
        problem = "not enough memory to read it";
    }
    if (!problem.empty()) {
        MenuLog(LogCategory::Sound) << "the default sound replaces \"" << sound << "\": " << problem;
        return Play(L"SystemDefault", SND_ALIAS | asked) != FALSE;
    }
    // The cue still playing stops before its bytes go.
    Play(nullptr, 0);
    PlayingCue() = std::move(bytes);
    return Play(reinterpret_cast<LPCWSTR>(PlayingCue()->data()), SND_MEMORY | asked) != FALSE;
}

// One silent play at the start readies the system's sound output: the first
// call is otherwise late.
void DoStartSoundOutput()
{
    Play(reinterpret_cast<const wchar_t*>(&Silence()), SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

void DoStopSoundOutput()
{
    Play(nullptr, 0);
}
