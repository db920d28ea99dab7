// The sound calls' front, the same with either backend: the log line of each
// cue and the tests' recorder; the playing is the backend's (soundbackend.h).
#include "sound.h"

#include "logging.h"
#include "soundbackend.h"

#include <cstdio>
#include <string>
#include <utility>

namespace {

SoundRecorder& Recorder()
{
    static SoundRecorder recorder;
    return recorder;
}

std::string NameInLog(const char* sound)
{
    if (!sound)
        return "(none)";
    return kLogQuotesCueNames ? '"' + std::string(sound) + '"' : std::string(sound);
}

} // namespace

bool PlaySoundA(const char* sound, void* module, unsigned flags)
{
    char flagText[16];
    std::snprintf(flagText, sizeof flagText, "0x%x", flags);
    MenuLog(LogCategory::Sound) << "cue " << NameInLog(sound) << " flags " << flagText;
    if (const SoundRecorder recorder = Recorder()) {
        recorder(sound ? sound : "", flags);
        return true;
    }
    return DoPlaySound(sound, module, flags);
}

void StartSoundOutput()
{
    if (!Recorder())
        DoStartSoundOutput();
}

void StopSoundOutput()
{
    DoStopSoundOutput();
}

void SetSoundRecorder(SoundRecorder recorder)
{
    Recorder() = std::move(recorder);
}
