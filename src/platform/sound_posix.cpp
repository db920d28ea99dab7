// Placeholder: replaced by the real output.
#include "sound.h"

namespace {
SoundRecorder& Recorder()
{
    static SoundRecorder recorder;
    return recorder;
}
} // namespace

bool PlaySoundA(const char* sound, void*, unsigned flags)
{
    if (Recorder())
        Recorder()(QString::fromUtf8(sound), flags);
    return true;
}

void StartSoundOutput() {}
void StopSoundOutput() {}
void SetSoundRecorder(SoundRecorder recorder) { Recorder() = std::move(recorder); }
