// On Windows the system plays the cues: the name goes to its own PlaySoundA,
// which resolves it, falls back to the default sound and cuts off the
// previous cue by itself.
#include "sound.h" // before <mmsystem.h>, whose SND_ macros would clash with its constants

#include "logging.h"

#include <windows.h>
#include <mmsystem.h>

#ifdef _MSC_VER
#pragma comment(lib, "winmm.lib")
#endif

namespace {

SoundRecorder& Recorder()
{
    static SoundRecorder recorder;
    return recorder;
}

} // namespace

bool PlaySoundA(const char* sound, void* module, unsigned flags)
{
    qCDebug(lcSound).noquote() << "cue" << (sound ? QString::fromLocal8Bit(sound) : QStringLiteral("(none)"))
                               << "flags" << Qt::hex << Qt::showbase << flags;
    if (const SoundRecorder recorder = Recorder()) {
        recorder(sound ? QString::fromLocal8Bit(sound) : QString(), flags);
        return true;
    }
    return ::PlaySoundA(sound, static_cast<HMODULE>(module), static_cast<DWORD>(flags)) != FALSE;
}

// The system keeps its own connection to the sound device.
void StartSoundOutput() {}

void StopSoundOutput()
{
    // Typed arguments pick the system's function, not the one above.
    ::PlaySoundA(nullptr, HMODULE{}, DWORD{0});
}

void SetSoundRecorder(SoundRecorder recorder)
{
    Recorder() = std::move(recorder);
}
